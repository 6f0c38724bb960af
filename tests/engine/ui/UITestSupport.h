#pragma once
// A world with a 720 x 1280 screen, fresh input and the UI types registered, plus builders for
// the objects the tests put on a canvas.
#include <gtest/gtest.h>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/UIWorld.h"

namespace engine::testing {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterUITypes();
        Screen::SetSize(720, 1280);
        Screen::SetDpi(Screen::kFallbackDpi);
        Input::Reset();
        m_poll = m_world.phases().Add(FramePhase::PollInput, [this] { Input::Poll(m_world.time().realtime); });
    }
    void TearDown() override { Input::Reset(); }

    // One frame of 1/60 s (input polled, events, layout, graphics).
    void Frame(int n = 1) { m_world.RunFrames(n, 1.0f / 60.0f); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortingOrder);
        c->DriveRootRect();
        return c;
    }
    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
    // A child rect with point anchors at the centre: position and size in canvas units.
    static GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 position = Vector2::zero,
                                Vector2 size = Vector2(100, 100)) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        RT(go)->SetSizeDelta(size);
        RT(go)->SetAnchoredPosition(position);
        return go;
    }
    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 position = Vector2::zero,
                            Vector2 size = Vector2(100, 100)) {
        return MakeRect(name, parent, position, size)->AddComponent<Image>();
    }
    EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    void Touch(InputEvent::Type type, Vector2 position, int finger = 0) {
        Input::Queue(InputEvent::Touch(type, finger, position));
    }

    World m_world;
    Subscription m_poll;
};

}  // namespace engine::testing
