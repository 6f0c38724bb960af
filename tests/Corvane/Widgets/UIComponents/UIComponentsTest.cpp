// The small UI components: the pointer relay under real touches, the pseudo-3D button's press,
// the back key's gating, and the layout rebuilder.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Widgets/UIComponents/AndroidBackButton.h"
#include "Corvane/Widgets/UIComponents/AutoLayoutRebuilder.h"
#include "Corvane/Widgets/UIComponents/ButtonEventTrigger.h"
#include "Corvane/Widgets/UIComponents/PerspectiveButton.h"
#include "Corvane/Widgets/UIComponents/UIComponentTypes.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using Corvane::AndroidBackButton;
using Corvane::ButtonEventTrigger;
using Corvane::PerspectiveButton;

// Base for the tests of this suite: each test starts with its own canvas and event system, and
// drives them by queueing input and then stepping frames.
class UIComponentsTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Done before a test adds a component, because the button components are expected to bring
        // others along: PerspectiveButton a ButtonEventTrigger, AndroidBackButton a Button.
        Corvane::RegisterUIComponentTypes();
        canvas = MakeCanvas();
        MakeEventSystem();
    }
    // Screen point of a canvas position (the canvas covers the screen at scale 1, origin at its centre).
    static Vector2 At(float x, float y) { return {360.0f + x, 640.0f + y}; }
    // Only queues the event. Callers run a Frame afterwards to have it handled.
    void Key(InputEvent::Type type) { Input::Queue(InputEvent::Key(type, KeyCode::Escape)); }
    // A full tap of the back key. Down and up get a frame each, so two calls in a row are two
    // separate presses and not one long hold.
    void PressBack() {
        Key(InputEvent::Type::KeyDown);
        Frame();
        Key(InputEvent::Type::KeyUp);
        Frame();
    }

    Canvas* canvas = nullptr;
};

TEST_F(UIComponentsTest, TheRelayReportsReleasedAnywhereButUpOnlyOverTheObject) {
    Image* image = MakeImage("Button", canvas->transform());
    auto* trigger = image->gameObject()->AddComponent<ButtonEventTrigger>();
    std::vector<std::string> events;
    int authored = 0;
    // This listener sits on the inherited PointerDown entry, beside the trigger's own Down event.
    // The count has to stay 0 although Down is raised for the same presses.
    trigger->EntryFor(EventTriggerType::PointerDown).AddListener([&](BaseEventData&) { ++authored; }, trigger);
    trigger->Down.AddFunction([&] { events.push_back("down"); });
    trigger->Up.AddFunction([&] { events.push_back("up"); });
    trigger->Released.AddFunction([&] { events.push_back("released"); });
    Frame();

    // Pressed and released in place.
    Touch(InputEvent::Type::TouchDown, At(0, 0));
    Frame();
    Touch(InputEvent::Type::TouchUp, At(0, 0));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "released"}));

    // Pressed, dragged off, released away from it.
    events.clear();
    Touch(InputEvent::Type::TouchDown, At(0, 0));
    Frame();
    // At(300, 500) is screen point (660, 1140), clear of the image at the centre. The move gets
    // its own frame so that the pointer has left before the finger is lifted.
    Touch(InputEvent::Type::TouchMove, At(300, 500));
    Frame();
    EXPECT_FALSE(trigger->IsPointerOver());
    Touch(InputEvent::Type::TouchUp, At(300, 500));
    Frame();
    // Up is left out because the finger was lifted elsewhere, while Released still comes. Code
    // that must undo a press has to listen to Released.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "released"}));
    EXPECT_EQ(authored, 0);  // the base's own entries for these notifications do not run

    // After Clear only the release is heard.
    events.clear();
    trigger->Clear();
    // Clear removes the listeners of Down and Up but keeps the one of Released, so a full press in
    // place now yields a single event.
    Touch(InputEvent::Type::TouchDown, At(0, 0));
    Frame();
    Touch(InputEvent::Type::TouchUp, At(0, 0));
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"released"});
}

class PerspectiveButtonTest : public UIComponentsTest {
protected:
    // Builds the button with Body, Fill and Label under the root and Icon inside Body. Without the
    // shadow, m_Shadow stays null, which is the case the button has to refuse.
    void Build(bool withShadow) {
        root = MakeRect("Button", canvas->transform(), Vector2(10, 20), Vector2(200, 80));
        background = root->AddComponent<Image>();
        body = RT(MakeRect("Body", root->transform(), Vector2(3, 4)));
        // The fill starts 1 high, so a later height of 8 can only come from the button resizing it
        // to the shadow's depth.
        fill = MakeImage("Fill", root->transform(), Vector2(0, 0), Vector2(200, 1));
        icon = RT(MakeRect("Icon", body->transform(), Vector2(-40, 5), Vector2(20, 20)));
        label = RT(MakeRect("Label", root->transform(), Vector2(30, 6)));
        if (withShadow) {
            shadow = body->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Shadow>();
            shadow->SetEffectDistance({2.0f, -8.0f});
            shadow->SetEffectColor({0.1f, 0.2f, 0.3f, 1.0f});
        }
        // Set up inactive, as content arrives, so the references are in place before Awake.
        root->SetActive(false);
        button = root->AddComponent<PerspectiveButton>();
        button->m_Body = body;
        button->m_Background = background;
        button->m_ShadowFill = fill;
        button->m_Shadow = shadow;
        // Icon hangs under Body and Label under the root, yet both are listed, so each is expected
        // to shift in its own local position.
        button->m_Elements = {icon, label};
        root->SetActive(true);
        Frame();
    }
    // Blank event data for calling the trigger's handlers directly, without sending a touch
    // through the event system.
    PointerEventData pointer;
    GameObject* root = nullptr;
    Image* background = nullptr;
    RectTransform* body = nullptr;
    Image* fill = nullptr;
    RectTransform* icon = nullptr;
    RectTransform* label = nullptr;
    Shadow* shadow = nullptr;
    PerspectiveButton* button = nullptr;
};

TEST_F(PerspectiveButtonTest, APressSinksTheBodyByTheShadowDepthAndReleaseRestoresIt) {
    Build(true);
    auto* trigger = root->GetComponent<ButtonEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The height keeps the sign of the shadow's y offset, -8, so adding it to a y position moves
    // downwards.
    EXPECT_FLOAT_EQ(button->m_Height, -8.0f);
    EXPECT_EQ(fill->color(), shadow->effectColor());
    // The fill takes the size of the depth without its sign, 8, keeps its width of 200, and is
    // centred half the depth down: -8 / 2 = -4.
    EXPECT_FLOAT_EQ(RT(fill->gameObject())->rect().height, 8.0f);
    EXPECT_FLOAT_EQ(RT(fill->gameObject())->rect().width, 200.0f);
    EXPECT_EQ(fill->transform()->localPosition(), Vector3(0, -4, 0));
    // Taken before the press. The three rest positions differ, so the checks below show that the
    // depth is added to each position and does not replace it.
    const Vector3 bodyRest = body->localPosition(), iconRest = icon->localPosition(),
                  labelRest = label->localPosition();

    trigger->OnPointerDown(pointer);
    EXPECT_EQ(body->localPosition(), Vector3(bodyRest.x, bodyRest.y - 8.0f, 0));
    EXPECT_EQ(icon->localPosition(), Vector3(iconRest.x, iconRest.y - 8.0f, 0));
    EXPECT_EQ(label->localPosition(), Vector3(labelRest.x, labelRest.y - 8.0f, 0));
    EXPECT_FALSE(shadow->enabled());
    EXPECT_FALSE(fill->enabled());

    // Released after sliding off still lifts it.
    trigger->OnPointerExit(pointer);
    // Once the pointer has left, the trigger raises Released but not Up. A button that lifted
    // itself on Up alone would stay sunk here.
    trigger->OnPointerUp(pointer);
    EXPECT_EQ(body->localPosition(), bodyRest);
    EXPECT_EQ(icon->localPosition(), iconRest);
    EXPECT_EQ(label->localPosition(), labelRest);
    EXPECT_TRUE(shadow->enabled());
    EXPECT_TRUE(fill->enabled());

    // Gone, the button no longer hears its trigger.
    Destroy(button);
    Frame();
    // The frame before this carries out the deferred Destroy. The trigger is still on the root and
    // still raises its event, so the body stays at rest only if the button's listener is gone.
    trigger->OnPointerDown(pointer);
    EXPECT_EQ(body->localPosition(), bodyRest);
}

TEST_F(PerspectiveButtonTest, WithoutAShadowItRemovesItselfAndNeverReacts) {
    Build(false);
    EXPECT_EQ(root->GetComponent<PerspectiveButton>(), nullptr);
    // The trigger is missing as well: a button that gives up for want of a shadow leaves no helper
    // component behind.
    EXPECT_EQ(root->GetComponent<ButtonEventTrigger>(), nullptr);
    const Vector3 rest = body->localPosition();
    // (10, 20) is where Build places the root, so this touch lands on the button's own area.
    Touch(InputEvent::Type::TouchDown, At(10, 20));
    Frame();
    EXPECT_EQ(body->localPosition(), rest);
}

// The defaults describe a button that can be clicked, and the cases below fill the fields by
// position, so reordering them changes what the cases mean. The clicks field is the number
// expected for one press of the key.
struct BackCase {
    const char* name;
    bool interactable = true;
    bool hasGroup = false;
    bool groupInteractable = true;
    bool hasCanvas = true;
    bool canvasEnabled = true;
    bool parentCanvasActive = true;
    int clicks = 1;
};
// Lets googletest show the case by its name in messages instead of dumping the bytes of the
// struct.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class AndroidBackButtonTest : public UIComponentsTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(AndroidBackButtonTest, TheBackKeyClicksOnlyAButtonATouchCouldPress) {
    const BackCase& c = GetParam();
    // Screen canvas > nested canvas > group > button; without canvases the button stands alone.
    GameObject* parent = nullptr;
    Canvas* nested = nullptr;
    if (c.hasCanvas) {
        nested = MakeRect("Screen", canvas->transform())->AddComponent<Canvas>();
        nested->SetEnabled(c.canvasEnabled);
        parent = nested->gameObject();
    } else {
        parent = GameObject::CreateWith<RectTransform>("Loose");
    }
    if (c.hasGroup) {
        GameObject* groupObject = MakeRect("Group", parent->transform());
        groupObject->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
        parent = groupObject;
    }
    GameObject* go = MakeRect("Back", parent->transform());
    auto* back = go->AddComponent<AndroidBackButton>();
    // The test never adds a Button. It must have come with AndroidBackButton.
    auto* button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->SetInteractable(c.interactable);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; }, back);
    Frame();
    if (!c.parentCanvasActive) {
        // The screen canvas's object switched off while the button's own object stays active is
        // not possible; a nested canvas object made inactive hides the button too, so the
        // check goes through the root's enabled flag instead.
        canvas->SetEnabled(false);
    }

    PressBack();
    Frame(3);  // holding nothing further
    PressBack();
    // Two presses give 2 * 1 = 2 clicks or 2 * 0 = 0. The second press shows that the first leaves
    // nothing behind that blocks or doubles a click.
    EXPECT_EQ(clicks, 2 * c.clicks);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Each case expecting 0 clicks switches off a single condition.
INSTANTIATE_TEST_SUITE_P(Cases, AndroidBackButtonTest,
                         ::testing::Values(BackCase{"OnTheActiveScreen"},
                                           BackCase{"NotInteractable", false, false, true, true, true, true, 0},
                                           BackCase{"GroupInteractable", true, true, true},
                                           BackCase{"GroupNotInteractable", true, true, false, true, true, true, 0},
                                           BackCase{"NestedCanvasDisabled", true, false, true, true, false, true, 0},
                                           BackCase{"RootCanvasDisabled", true, false, true, true, true, false, 0},
                                           BackCase{"NoCanvasAtAll", true, false, true, false}),
                         [](const ::testing::TestParamInfo<BackCase>& p) { return std::string(p.param.name); });

TEST_F(UIComponentsTest, TheBackKeyHeldDownClicksOncePerPress) {
    GameObject* go = MakeRect("Back", canvas->transform());
    go->AddComponent<AndroidBackButton>();
    int clicks = 0;
    go->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; }, go->GetComponent<Button>());
    Frame();
    Key(InputEvent::Type::KeyDown);
    // Five frames pass without a KeyUp and still give one click, so the button answers the moment
    // of pressing and not the held state.
    Frame(5);
    EXPECT_EQ(clicks, 1);
    Key(InputEvent::Type::KeyUp);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIComponentsTest, TheRebuilderLaysOutItsRectEveryFrameAndOnRequestAtTheFrameEnd) {
    GameObject* list = MakeRect("List", canvas->transform(), Vector2::zero, Vector2(200, 400));
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // With child height control and forced expansion off, the children keep their own heights. The
    // distance between their positions then follows from those heights alone.
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    auto* rebuilder = list->AddComponent<Corvane::AutoLayoutRebuilder>();
    RectTransform* first = RT(MakeRect("First", list->transform(), Vector2::zero, Vector2(200, 50)));
    RectTransform* second = RT(MakeRect("Second", list->transform(), Vector2::zero, Vector2(200, 50)));
    Frame();
    // The distance between the two centres is half of each height: (50 + 50) / 2 = 50. The later
    // checks work alike, (120 + 50) / 2 = 85 and (20 + 50) / 2 = 35.
    const float gap = first->anchoredPosition().y - second->anchoredPosition().y;
    EXPECT_FLOAT_EQ(gap, 50.0f);

    // A size change the layout system is not told of is picked up on the next frame.
    first->SetSizeDelta({200, 120});
    Frame();
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, 85.0f);

    // On request, also when the per-frame rebuild is off.
    rebuilder->SetEnabled(false);
    first->SetSizeDelta({200, 20});
    // The component is disabled by now, so the new height of 20 reaches the layout through this
    // request, which the next frame carries out.
    rebuilder->RebuildLayout();
    Frame();
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, 35.0f);
}

}  // namespace
