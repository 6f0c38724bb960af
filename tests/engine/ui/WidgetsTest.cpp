/*
 * Drives the interactive widgets the way a player would, with queued touches and keys that take
 * effect as frames run, and checks their values, events and looks. The fixture adds an event
 * system and a canvas; its builders put together the object trees that sliders, input fields and
 * dropdowns need, and Tap and Drag turn gestures into touches spread over frames. Listeners that
 * count or record calls show how often events fire and in which order. Since touches hit whatever
 * lies at a screen position, the places chosen in the builders and those used in the tests belong
 * together.
 */
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

class WidgetsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Base set-up first; the event system is what turns the polled touches into presses,
        // clicks and drags.
        m_events = MakeEventSystem();
        m_canvas = MakeCanvas();
    }
    // Turns an offset from the centre of the 720 x 1280 screen into a screen position: At(0, 200)
    // is (360, 840). The canvas has no scaler, so these offsets match the positions given to the
    // builders.
    static Vector2 At(float x, float y) { return Vector2(360 + x, 640 + y); }
    // Press and release are processed in separate frames, so the widget goes through its pressed
    // state.
    void Tap(Vector2 p) {
        Touch(InputEvent::Type::TouchDown, p);
        Frame();
        Touch(InputEvent::Type::TouchUp, p);
        Frame();
    }
    // Presses at from, slides kThresholdStep towards to (the drag begins there), then on to `to`.
    static constexpr float kThresholdStep = 12.0f;
    // The steps are measured from the starting point, not from the end of the first slide, and the
    // last one lands exactly on `to`. Each move gets its own frame, so fewer steps make a faster
    // drag. The release adds no movement.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Touch(InputEvent::Type::TouchDown, from);
        Frame();
        Touch(InputEvent::Type::TouchMove, from + (to - from).normalized() * kThresholdStep);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Touch(InputEvent::Type::TouchMove,
                  Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Touch(InputEvent::Type::TouchUp, to);
        Frame();
    }
    Toggle* MakeToggle(const std::string& name, Vector2 at, ToggleGroup* group = nullptr) {
        Image* box = MakeImage(name, m_canvas->transform(), at, Vector2(60, 60));
        Toggle* t = box->gameObject()->AddComponent<Toggle>();
        t->SetGraphic(MakeImage(name + "Check", box->transform(), Vector2::zero, Vector2(40, 40)));
        // Joining a group can switch other toggles off, as the group test shows, so the order in
        // which toggles are made matters.
        if (group) t->SetGroup(group);
        return t;
    }
    // 400 wide, a fill area and a handle area stretched over it.
    Slider* MakeSlider() {
        // Centred at x 0 and 400 wide, it runs from -200 to 200; the slider test converts touch
        // positions to values by these numbers.
        Image* back = MakeImage("Slider", m_canvas->transform(), Vector2(0, -300), Vector2(400, 40));
        GameObject* fillArea = MakeRect("Fill Area", back->transform());
        // Anchors at opposite corners with a size delta of zero make the area exactly as large as
        // its parent.
        RT(fillArea)->SetAnchors(Vector2::zero, Vector2::one);
        RT(fillArea)->SetSizeDelta(Vector2::zero);
        Image* fill = MakeImage("Fill", fillArea->transform());
        // No size of its own: the extent of the fill comes from its anchors alone, and those are
        // what the slider moves.
        RT(fill->gameObject())->SetSizeDelta(Vector2::zero);
        GameObject* handleArea = MakeRect("Handle Area", back->transform());
        RT(handleArea)->SetAnchors(Vector2::zero, Vector2::one);
        RT(handleArea)->SetSizeDelta(Vector2::zero);
        Image* handle = MakeImage("Handle", handleArea->transform(), Vector2::zero, Vector2(20, 0));
        Slider* s = back->gameObject()->AddComponent<Slider>();
        s->SetFillRect(RT(fill->gameObject()));
        s->SetHandleRect(RT(handle->gameObject()));
        s->SetTargetGraphic(handle);
        return s;
    }
    InputField* MakeInput() {
        Image* box = MakeImage("Input", m_canvas->transform(), Vector2(0, 200), Vector2(300, 60));
        Text* text = MakeRect("Text", box->transform(), Vector2::zero, Vector2(280, 50))->AddComponent<Text>();
        Text* placeholder =
            MakeRect("Placeholder", box->transform(), Vector2::zero, Vector2(280, 50))->AddComponent<Text>();
        placeholder->SetText("Your name");
        // The text and the placeholder are siblings in the same place; the field shows the
        // placeholder while it is empty.
        InputField* f = box->gameObject()->AddComponent<InputField>();
        f->SetTextComponent(text);
        f->SetPlaceholder(placeholder);
        return f;
    }
    Dropdown* MakeDropdown() {
        Image* box = MakeImage("Dropdown", m_canvas->transform(), Vector2(0, 400), Vector2(300, 60));
        Text* caption = MakeRect("Label", box->transform(), Vector2::zero, Vector2(280, 50))->AddComponent<Text>();
        // The template: a panel below the box with a content rect holding one 50-high item.
        Image* tmpl = MakeImage("Template", box->transform(), Vector2(0, -130), Vector2(300, 200));
        GameObject* content = MakeRect("Content", tmpl->transform());
        // Anchored along the top edge with the pivot at the top, so the content hangs down from
        // there and takes the width of its parent.
        RT(content)->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        RT(content)->SetPivot(Vector2(0.5f, 1));
        RT(content)->SetSizeDelta(Vector2(0, 60));
        RT(content)->SetAnchoredPosition(Vector2::zero);
        Image* item = MakeImage("Item", content->transform());
        RT(item->gameObject())->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        RT(item->gameObject())->SetPivot(Vector2(0.5f, 1));
        RT(item->gameObject())->SetSizeDelta(Vector2(0, 50));
        // Five units below the top; with the item's 50 that leaves another five at the bottom of
        // the 60-high content.
        RT(item->gameObject())->SetAnchoredPosition(Vector2(0, -5));
        // The item's toggle shows which option is current and takes the tap that chooses it.
        item->gameObject()->AddComponent<Toggle>();
        Text* itemLabel =
            MakeRect("Item Label", item->transform(), Vector2::zero, Vector2(280, 40))->AddComponent<Text>();
        Dropdown* d = box->gameObject()->AddComponent<Dropdown>();
        d->SetTemplate(RT(tmpl->gameObject()));
        d->SetCaptionText(caption);
        d->SetItemText(itemLabel);
        // Comes after the caption is set, and the first option becomes the current one.
        d->AddOptions({"Easy", "Normal", "Hard"});
        return d;
    }

    EventSystem* m_events = nullptr;
    Canvas* m_canvas = nullptr;
};

TEST_F(WidgetsTest, ChangeEventsFireOnlyOnActualChanges) {
    Toggle* toggle = MakeToggle("Toggle", Vector2(0, 0));
    Slider* slider = MakeSlider();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    InputField* input = MakeInput();
    Dropdown* dropdown = MakeDropdown();
    Scrollbar* scrollbar =
        MakeImage("Bar", m_canvas->transform(), Vector2(300, 0))->gameObject()->AddComponent<Scrollbar>();
    // The listeners are added after this frame, so changes made while setting up are not counted.
    Frame();

    int fired = 0;
    toggle->onValueChanged().AddListener([&](bool) { ++fired; });
    slider->onValueChanged().AddListener([&](float) { ++fired; });
    input->onValueChanged().AddListener([&](const std::string&) { ++fired; });
    dropdown->onValueChanged().AddListener([&](int) { ++fired; });
    scrollbar->onValueChanged().AddListener([&](float) { ++fired; });
    struct Step {
        const char* what;
        std::function<void()> act;
        int fires;
    };
    // The order matters, as each row starts from the state the row before left. The slider turns
    // 3.4 into 3 and fires; 2.8 also rounds to 3 and does not. With three options the dropdown
    // clamps 9 to 2, a change from 1. A quiet setter stores the value without an event.
    const Step steps[] = {
        {"toggle off", [&] { toggle->SetIsOn(false); }, 1},
        {"toggle off again", [&] { toggle->SetIsOn(false); }, 0},
        {"toggle on quietly", [&] { toggle->SetIsOnWithoutNotify(true); }, 0},
        {"slider to 3", [&] { slider->SetValue(3.4f); }, 1},
        {"slider rounds to 3 again", [&] { slider->SetValue(2.8f); }, 0},
        {"slider clamps to 10", [&] { slider->SetValue(25.0f); }, 1},
        {"slider already at max", [&] { slider->SetValue(11.0f); }, 0},
        {"slider quietly", [&] { slider->SetValueWithoutNotify(5.0f); }, 0},
        {"text", [&] { input->SetText("Ann"); }, 1},
        {"same text", [&] { input->SetText("Ann"); }, 0},
        {"text quietly", [&] { input->SetTextWithoutNotify("Bo"); }, 0},
        {"dropdown", [&] { dropdown->SetValue(1); }, 1},
        {"dropdown same", [&] { dropdown->SetValue(1); }, 0},
        {"dropdown clamps", [&] { dropdown->SetValue(9); }, 1},
        {"dropdown quietly", [&] { dropdown->SetValueWithoutNotify(0); }, 0},
        {"scrollbar", [&] { scrollbar->SetValue(0.5f); }, 1},
        {"scrollbar same", [&] { scrollbar->SetValue(0.5f); }, 0},
    };
    for (const Step& s : steps) {
        // One counter serves all five widgets and starts again at every step, so an event from the
        // wrong widget would show as well.
        fired = 0;
        s.act();
        EXPECT_EQ(fired, s.fires) << s.what;
    }
    // The quiet setters did take effect, and the dropdown's caption followed its value.
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_EQ(input->text(), "Bo");
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText()->text(), "Easy");

    // A replaced event object has none of the old listeners.
    slider->SetOnValueChanged(std::make_unique<Slider::SliderEvent>());
    fired = 0;
    // 7 differs from the current 5, so an old listener would have been called.
    slider->SetValue(7);
    EXPECT_EQ(fired, 0);
}

TEST_F(WidgetsTest, ToggleGroupKeepsAtMostOneOn) {
    ToggleGroup* group = MakeRect("Group", m_canvas->transform())->AddComponent<ToggleGroup>();
    // Every toggle starts on; each one joining turns the others off.
    Toggle* a = MakeToggle("A", Vector2(-100, 0), group);
    // Joining while on switches A off, and C then does the same to B. That leaves C as the one the
    // group reports.
    Toggle* b = MakeToggle("B", Vector2(0, 0), group);
    Toggle* c = MakeToggle("C", Vector2(100, 0), group);
    Frame();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    std::vector<std::string> changes;
    // The toggle is captured by value because the loop variable changes; the list is captured by
    // reference so that all three write to the same one.
    for (Toggle* t : {a, b, c})
        t->onValueChanged().AddListener(
            [&changes, t](bool on) { changes.push_back(t->gameObject()->name() + (on ? "+" : "-")); });
    Tap(At(-100, 0));
    // The order is part of the check: the old toggle reports off before the tapped one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"C-", "A+"}));
    // The last one on stays on; nothing changed, so nothing fires.
    changes.clear();
    Tap(At(-100, 0));
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(changes.empty());
    // From here on a tap may switch off the last active toggle, leaving the group with none.
    group->SetAllowSwitchOff(true);
    Tap(At(-100, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, std::vector<std::string>{"A-"});
    EXPECT_FALSE(b->isOn());
    // The check mark fades with the value.
    Frame(10);
    // Ten frames, a sixth of a second, are enough for the fade to finish. C was switched off by
    // the group and A by a tap; both marks must be gone.
    EXPECT_FLOAT_EQ(c->graphic()->canvasRenderer()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(a->graphic()->canvasRenderer()->GetAlpha(), 0.0f);
}

TEST_F(WidgetsTest, ButtonsClickOnlyWhenInteractableAndShowTheirState) {
    Image* image = MakeImage("Play", m_canvas->transform(), Vector2::zero, Vector2(200, 80));
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // A group on a parent blocks the button even though the button's own flag is on again.
    CanvasGroup* group = m_canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    Frame(10);
    // The disabled tint appears although only the group was switched off, so the look follows the
    // combined state.
    EXPECT_EQ(image->canvasRenderer()->GetColor(), button->colors().m_DisabledColor);
    group->SetInteractable(true);
    // Held down: the pressed tint, faded in over the fade duration.
    Touch(InputEvent::Type::TouchDown, At(0, 0));
    Frame(10);
    EXPECT_EQ(image->canvasRenderer()->GetColor(), button->colors().m_PressedColor);
    Touch(InputEvent::Type::TouchUp, At(0, 0));
    Frame(10);
    // A press held for ten frames still counts as a click on release.
    EXPECT_EQ(clicks, 2);
    // After the click the button remains selected, so it settles on the selected tint and not on
    // the normal one.
    EXPECT_EQ(image->canvasRenderer()->GetColor(), button->colors().m_SelectedColor);
}

TEST_F(WidgetsTest, SlidersFollowThePointerWithoutAThreshold) {
    Slider* slider = MakeSlider();
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    // 100 units from the left end of 400 gives 0.25, or 25 of 100. The value jumps on the press
    // itself, before any movement.
    Touch(InputEvent::Type::TouchDown, At(-100, -300));  // a quarter along
    Frame();
    EXPECT_NEAR(slider->value(), 25.0f, 0.01f);
    Touch(InputEvent::Type::TouchMove, At(-95, -300));  // 5 px: below the drag threshold, still followed
    Frame();
    // 105 / 400 = 0.2625. The tolerance of 0.01 is tight enough to tell this from the earlier 25.
    EXPECT_NEAR(slider->value(), 26.25f, 0.01f);
    // Far beyond the right end at 200: the slider keeps following outside its rect, and the value
    // stops at the maximum.
    Touch(InputEvent::Type::TouchMove, At(500, -300));
    Frame();
    Touch(InputEvent::Type::TouchUp, At(500, -300));
    Frame();
    EXPECT_EQ(slider->value(), 100.0f);
    // The fill reaches the value, the handle sits on it; reversed directions mirror both.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 1.0f);
    slider->SetValue(30);
    EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 0.3f);
    // Reversed, the value 30 sits at 1 - 0.3 = 0.7, and the fill runs from there to the right end.
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMin().x, 0.7f);
    Tap(At(-200 + 40, -300));  // a tenth from the left is nine tenths in reverse
    EXPECT_NEAR(slider->value(), 90.0f, 0.01f);
}

TEST_F(WidgetsTest, InputFieldsFilterByContentTypeAndEndEditBeforeSubmit) {
    InputField* input = MakeInput();
    struct FilterCase {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus is kept only in front and a decimal point only once. Alphanumeric drops the accented
    // letter. Name drops leading and repeated spaces and fixes the capitals, and the address type
    // refuses a second @ and a doubled dot. Password has to stay the last row, because the check
    // after the loop reads what it leaves behind.
    const FilterCase cases[] = {
        {InputField::ContentType::Standard, "Hi 5!", "Hi 5!"},
        {InputField::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, "3.1.4,5", "3.145"},
        {InputField::ContentType::Alphanumeric, "a-b_c 9\xC3\xA9", "abc9"},
        {InputField::ContentType::Name, "  jOHN  o'neil", "John O'neil"},
        {InputField::ContentType::EmailAddress, "me..you@@x.org", "me.you@x.org"},
        {InputField::ContentType::Pin, "12-34", "1234"},
        {InputField::ContentType::Password, "s3cret", "s3cret"},
    };
    for (const FilterCase& c : cases) {
        input->SetContentType(c.type);
        // Clears what the last row left, without an event, so each filter starts from an empty
        // field.
        input->SetTextWithoutNotify("");
        input->ActivateInputField();
        input->Append(c.typed);
        EXPECT_EQ(input->text(), c.kept) << static_cast<int>(c.type);
        input->DeactivateInputField();
    }
    // The field still holds the password itself; only the shown text is masked, with one asterisk
    // for each of its six characters.
    EXPECT_EQ(input->textComponent()->text(), "******");

    input->SetContentType(InputField::ContentType::Standard);
    input->SetCharacterLimit(5);
    input->SetTextWithoutNotify("");
    std::vector<std::string> events;
    input->onValueChanged().AddListener([&](const std::string& t) { events.push_back("change " + t); });
    input->onEndEdit().AddListener([&](const std::string& t) { events.push_back("end " + t); });
    input->onSubmit().AddListener([&](const std::string& t) { events.push_back("submit " + t); });
    // A tap selects and focuses it; typed text arrives through the UI world; Return submits.
    Tap(At(0, 200));
    ASSERT_TRUE(input->isFocused());
    // Focus alone does not hide the placeholder; it goes when there is text.
    EXPECT_TRUE(input->placeholder()->enabled());
    // Six characters in seven bytes. The limit of five counts characters: the kept text is six
    // bytes long.
    UIWorld::Current().QueueTextInput("Zo\xC3\xABy!!");
    Frame();
    EXPECT_EQ(input->text(), "Zo\xC3\xABy!");
    EXPECT_FALSE(input->placeholder()->enabled());
    Input::Queue(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Backspace));
    Frame();
    Input::Queue(InputEvent::Key(InputEvent::Type::KeyUp, KeyCode::Backspace));
    // Queued after the release of Backspace, and both are handled in the same frame.
    Input::Queue(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Return));
    Frame();
    EXPECT_FALSE(input->isFocused());
    // One change per character typed (the limit of five drops the second '!').
    EXPECT_EQ(events, (std::vector<std::string>{"change Z", "change Zo", "change Zo\xC3\xAB", "change Zo\xC3\xABy",
                                                "change Zo\xC3\xABy!", "change Zo\xC3\xABy", "end Zo\xC3\xABy",
                                                "submit Zo\xC3\xABy"}));

    // Escape puts back the text editing started with, and ends without submitting.
    events.clear();
    // Return is still down from the submit above, so it is released before the next edit.
    Input::Queue(InputEvent::Key(InputEvent::Type::KeyUp, KeyCode::Return));
    input->ActivateInputField();
    // The text is four characters long at this point, so Q fits within the limit and Escape has
    // something to undo.
    input->Append("Q");
    Input::Queue(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Escape));
    Frame();
    EXPECT_TRUE(input->wasCanceled());
    EXPECT_EQ(input->text(), "Zo\xC3\xABy");
    EXPECT_EQ(events.back(), "end Zo\xC3\xABy");
    // Searching backwards from position 0 can match only at the very start, so this counts the
    // entries that begin with submit.
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("submit", 0) == 0; }), 0);
}

TEST_F(WidgetsTest, DropdownsShowTheirOptionsAndTakeAChoice) {
    Dropdown* dropdown = MakeDropdown();
    Frame();
    // The template is a pattern for the list and is hidden once the dropdown has run a frame.
    EXPECT_FALSE(dropdown->templateRect()->gameObject()->activeSelf());
    int chosen = -1;
    dropdown->onValueChanged().AddListener([&](int v) { chosen = v; });
    Tap(At(0, 400));
    ASSERT_TRUE(dropdown->IsExpanded());
    // A copy of the list, so it keeps its three entries when the dropdown closes.
    const std::vector<GameObject*> items = dropdown->items();
    ASSERT_EQ(items.size(), 3u);
    // The value is still 0, so the first item is the one marked.
    EXPECT_TRUE(items[0]->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(items[2]->GetComponentInChildren<Text>()->text(), "Hard");
    // Items stack downwards one item height apart.
    EXPECT_NEAR(items[0]->transform()->position().y - items[2]->transform()->position().y, 100.0f, 1e-3f);
    Frame();
    // The items have their pivot at the top, so position is the upper edge; 25 less is the middle
    // of a 50-high item.
    Tap(Vector2(items[2]->transform()->position().x, items[2]->transform()->position().y - 25.0f));
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->captionText()->text(), "Hard");
    // Opened again, a tap outside the list closes it without a choice.
    Frame();
    Tap(At(0, 400));
    ASSERT_TRUE(dropdown->IsExpanded());
    // Back to a number no option has, so that any choice event would be noticed.
    chosen = -1;
    Frame();
    // The list is 300 wide around the centre and lies in the upper half of the screen, so this
    // point is well clear of it.
    Tap(At(-300, -500));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, -1);
}

TEST_F(WidgetsTest, ScrollViewsDragClampAndSpringBack) {
    Image* view = MakeImage("View", m_canvas->transform(), Vector2::zero, Vector2(400, 400));
    GameObject* content = MakeRect("Content", view->transform(), Vector2::zero, Vector2(400, 1200));
    // Pivot and anchors at the top make an anchored y of 0 mean that the tops line up. It grows to
    // 1200 - 400 = 800 at the lower end.
    RT(content)->SetPivot(Vector2(0.5f, 1));
    RT(content)->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    RT(content)->SetAnchoredPosition(Vector2::zero);
    Image* row = MakeImage("Row", content->transform(), Vector2(0, -100), Vector2(400, 100));
    row->gameObject()->AddComponent<Button>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(RT(content));
    scroll->SetHorizontal(false);
    // Without inertia the content stops where the finger leaves it, so the positions below can be
    // checked exactly.
    scroll->SetInertia(false);
    Frame();
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

    // Dragging up by 200 shows what is below (less the slide before the drag began); the button
    // inside did not get a click.
    int clicks = 0;
    row->gameObject()->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Drag(At(0, 100), At(0, 300));
    EXPECT_EQ(clicks, 0);
    // The 12 units that start the drag do not move the content, so 200 becomes 188. The normalized
    // position is then 1 - 188 / 800 = 0.765.
    const float moved = 200.0f - kThresholdStep;
    EXPECT_NEAR(RT(content)->anchoredPosition().y, moved, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - moved / 800.0f, 1e-4f);

    // Past the end the elastic content resists, then springs back.
    Drag(At(0, 100), At(0, -300));
    // Without resistance the content would go from 188 down by 388 to -200. It must stop between
    // that and 0: past the end, but less far than the finger.
    EXPECT_GT(RT(content)->anchoredPosition().y, moved - 400.0f + kThresholdStep);
    EXPECT_LT(RT(content)->anchoredPosition().y, 0.0f);
    // Two seconds for the spring to bring it back.
    Frame(120);
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 0.0f, 0.5f);
    // Clamped never passes the end; the normalized position places the content.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(At(0, 100), At(0, -300));
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 0.0f, 1e-3f);
    // Setting the bottom puts the content at the full range of 800.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 800.0f, 1e-2f);
    // With inertia the content keeps moving after a flick and slows down.
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->SetInertia(true);
    // Two steps rather than four: the same distance in fewer frames makes it a flick.
    Drag(At(0, -100), At(0, 100), 2);
    // Read after the frame that handled the release, so whatever is added from here on comes from
    // inertia.
    const float released = RT(content)->anchoredPosition().y;
    Frame(5);
    EXPECT_GT(RT(content)->anchoredPosition().y, released);
    // Clicks on rows still work when the pointer stays put.
    scroll->StopMovement();
    Frame();
    // The row's position is read after the movement was stopped; on moving content the tap could
    // miss it.
    Tap(Vector2(row->transform()->position().x, row->transform()->position().y));
    // The counter was not reset, so a total of one also shows that none of the drags clicked the
    // row.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
