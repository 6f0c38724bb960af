#pragma once
// The menu's upgrade buttons and their tutorial.
//
// Seam: the buttons, prices and tutorial come with the upgrades change. So far the refresh
// the interface asks for on every menu entry is only counted.
#include "engine/scene/Component.h"

class UpgradeButtonController : public engine::Component {
public:
    void UpdateUpgradeButtons() { ++m_UpdateCount; }
    int UpdateCount() const { return m_UpdateCount; }

private:
    int m_UpdateCount = 0;
};
