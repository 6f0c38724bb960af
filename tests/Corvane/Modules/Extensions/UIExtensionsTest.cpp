/*
 * Checks the helpers for UI controls, toggle groups, event triggers and graphics on objects placed
 * under one canvas. Listeners that bump a counter show which setters notify and which stay silent.
 * Controls are driven by direct calls, so no input or frame is needed.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/Extensions/UIExtensions.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITypes.h"

using Corvane::UIExtensions;
using engine::GameObject;
using engine::RectTransform;

namespace {

struct UIExtensionsTest : ::testing::Test {
    void SetUp() override {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
    }
    engine::World world;
    // Created by a member initialiser, so it must stay declared after the world, and it exists
    // before SetUp registers the types.
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    // Without a parent the object goes under the canvas. Each object gets a RectTransform.
    GameObject* Make(const char* name, engine::Transform* parent = nullptr) {
        return GameObject::CreateWith<RectTransform>(name, parent ? parent : canvas->transform());
    }
};

}  // namespace

TEST_F(UIExtensionsTest, SetValueTellsNoListener) {
    // One counter serves all four controls, so a single zero below proves that none of them
    // notified.
    int told = 0;
    auto* slider = Make("Slider")->AddComponent<engine::Slider>();
    slider->onValueChanged().AddListener([&](float) { ++told; });
    auto* toggle = Make("Toggle")->AddComponent<engine::Toggle>();
    toggle->onValueChanged().AddListener([&](bool) { ++told; });
    auto* field = Make("Field")->AddComponent<engine::InputField>();
    field->onValueChanged().AddListener([&](const std::string&) { ++told; });
    auto* dropdown = Make("Dropdown")->AddComponent<engine::Dropdown>();
    dropdown->AddOptions(std::vector<std::string>{"Low", "High", "High"});
    dropdown->onValueChanged().AddListener([&](int) { ++told; });

    UIExtensions::SetValue(slider, 0.75f);
    // Flipping the current state guarantees a real change; setting the same value again could stay
    // silent for that reason alone.
    UIExtensions::SetValue(toggle, !toggle->isOn());
    UIExtensions::SetValue(field, std::string("abc"));
    UIExtensions::SetValue(dropdown, 1);
    EXPECT_EQ(told, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(UIExtensions::StringValue(dropdown), "High");

    // Unlike SetValue, choosing by text does notify: the index goes from 1 to 0 and the counter to
    // 1. Text that matches no option leaves both as they were.
    UIExtensions::SetStringValue(dropdown, "Low");
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(told, 1);
    UIExtensions::SetStringValue(dropdown, "Missing");
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(told, 1);
}

TEST_F(UIExtensionsTest, ToggleGroupActiveElement) {
    auto* group = Make("Group")->AddComponent<engine::ToggleGroup>();
    // Lets all toggles be off at once, which the last check needs.
    group->SetAllowSwitchOff(true);
    std::vector<engine::Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        auto* t = Make(name, group->transform())->AddComponent<engine::Toggle>();
        // Turned off before joining, so the group starts with no active toggle and no listener
        // hears of it.
        t->SetIsOnWithoutNotify(false);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(UIExtensions::GetActiveElement(group), toggles[1]);

    // The index follows the order in which the toggles were made. Turning one on switches the
    // others off, and with three toggles index 3 is already out of range.
    UIExtensions::SetActiveElement(group, 0, true);
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_THROW(UIExtensions::SetActiveElement(group, 3, true), std::out_of_range);

    for (auto* t : toggles) t->SetIsOnWithoutNotify(false);
    // With nothing switched on, the lookup throws instead of returning null.
    EXPECT_THROW(UIExtensions::GetActiveElement(group), std::runtime_error);
}

TEST_F(UIExtensionsTest, EventTriggerEntriesAndGraphicsUnderAnObject) {
    GameObject* button = Make("Button");
    auto* trigger = button->AddComponent<engine::EventTrigger>();
    int clicks = 0;
    UIExtensions::AddListener(trigger, engine::EventTriggerType::PointerClick,
                              [&](engine::PointerEventData&) { ++clicks; });
    // A listener of another type sits between the two click listeners, so the removal below has to
    // clear matches on both sides of it and leave this one.
    UIExtensions::AddListener(trigger, engine::EventTriggerType::PointerDown, [&](engine::PointerEventData&) {});
    UIExtensions::AddListener(trigger, engine::EventTriggerType::PointerClick,
                              [&](engine::PointerEventData&) { ++clicks; });
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::PointerEventData data(events);
    // Calls the handler directly, and both click listeners run: the second does not replace the
    // first.
    trigger->OnPointerClick(data);
    EXPECT_EQ(clicks, 2);
    UIExtensions::RemoveAllListeners(trigger, engine::EventTriggerType::PointerClick);
    ASSERT_EQ(trigger->triggers().size(), 1u);
    EXPECT_EQ(trigger->triggers()[0].eventID, engine::EventTriggerType::PointerDown);

    auto* image = button->AddComponent<engine::Image>();
    GameObject* hidden = Make("Hidden", button->transform());
    auto* inner = hidden->AddComponent<engine::Image>();
    // An inactive object is easily missed by a component search, so this proves that both helpers
    // reach graphics on inactive children as well.
    hidden->SetActive(false);
    UIExtensions::DisableAllGraphics(button);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(inner->enabled());
    UIExtensions::EnableAllGraphics(button);
    EXPECT_TRUE(inner->enabled());
}
