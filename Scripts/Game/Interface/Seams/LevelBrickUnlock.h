#pragma once
// The progress screen towards the next unlockable track piece, shown after a win.
//
// Seam: the pictures, the fill animation, the unlock looks and the next button come with the
// progress screen's change. So far the screen answers whether a piece is still to come from
// the pieces' unlock levels (m_LevelUnlocks, ascending, standing in for the pieces), and Open
// and Close show and hide its content and are counted.
#include <cstdint>
#include <vector>

#include "Scripts/GameTemplate/CanvasBehaviour.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

class LevelBrickUnlock : public Hollowmere::GameTemplate::CanvasBehaviour {
public:
    std::vector<std::int32_t> m_LevelUnlocks;
    engine::Handle<engine::GameObject> m_Container;

    // Whether a piece unlocks after the saved level index (false without a record).
    bool HasNextUnlockLevelBrick() const;
    void Open() override;
    void Close() override;

    bool IsOpen() const { return m_IsOpen; }
    int OpenCount() const { return m_OpenCount; }
    int CloseCount() const { return m_CloseCount; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_LevelUnlocks", m_LevelUnlocks);
        v("m_Container", m_Container);
    }

private:
    bool m_IsOpen = false;
    int m_OpenCount = 0;
    int m_CloseCount = 0;
};
