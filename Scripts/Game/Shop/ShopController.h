#pragma once
// The menu's shop button: its canvas is on from the library's UnlockLevelShop (level 2) on,
// checked on every MENU entry.
#include "Scripts/Game/Frame/ExecutionOrder.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Canvas.h"

class ShopController : public engine::Component {
public:
    // Subscribes in Start, before the game manager enters its first state.
    static constexpr int kExecutionOrder = GameExecutionOrder::kStateListener;

    engine::Handle<engine::Canvas> m_Canvas;

    void VisitFields(engine::FieldVisitor& v) { v("m_Canvas", m_Canvas); }

    void Start() override;
    void OnDestroy() override;
    void UpdateShopButton();

private:
    engine::Subscription m_StateSubscription;
};
