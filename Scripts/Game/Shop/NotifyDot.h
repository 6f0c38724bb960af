#pragma once
// The dot on the menu's shop button: shown while the next skin of a kind is for sale and the
// balance covers it. The next skin's price is the price table's entry at the number of owned
// skins of that kind (true entries of the saved list). Refreshed on every coin change and on
// every entry to MENU or SKIN.
#include <vector>

#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "Scripts/GameTemplate/State.h"
#include "Scripts/Run/Level/Library.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class NotifyDot : public engine::Component {
public:
    // Subscribes in Start, before the game manager enters its first state.
    static constexpr int kExecutionOrder = GameExecutionOrder::kStateListener;

    engine::Handle<engine::Image> m_Image;

    void VisitFields(engine::FieldVisitor& v) { v("m_Image", m_Image); }

    void Start() override;
    void OnDestroy() override;

    void CheckEnable();
    static bool CheckCanUnlockSkin(const std::vector<bool>& list, Run::SkinType kind);
    bool Shown() const;

private:
    engine::Subscription m_CoinsSubscription;
    engine::Subscription m_StateSubscription;
};
