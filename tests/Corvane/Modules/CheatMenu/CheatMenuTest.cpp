// The cheat menu from its content (assets/Prefabs/UI/CheatMenu.json) over cheats declared here:
// discovery and order, the rows' values and calls, opening and closing, the entity hiders and
// the builds that keep no menu.
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatBuild.h"
#include "Corvane/Modules/CheatMenu/CheatMenuAdvanced.h"
#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"
#include "Corvane/Modules/CheatMenu/CheatMenuTypes.h"
#include "Corvane/Modules/CheatMenu/HideEntityCheat.h"
#include "Corvane/Modules/CheatMenu/Methods.h"
#include "engine/assets/ContentService.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"

namespace {

using namespace Corvane;

// The record that the cheats below write to. They are plain functions without an object to keep
// results in, so the list is a static shared by all tests and the fixture clears it before each
// one. Tests compare the complete list, which checks the order and number of calls as well as the
// values.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void Tap() { Calls().push_back("tap"); }
void Once() { Calls().push_back("once"); }
void Level(int v) { Calls().push_back("level " + std::to_string(v)); }
// Writes the value the cheat really received, which can have more digits than the row's field
// shows: 0.125 is recorded in full while the field reads 0.12.
void Delay(float v) { Calls().push_back("delay " + CheatMenuAdvanced::PlainNumber(v)); }
void Switch(bool v) { Calls().push_back(std::string("switch ") + (v ? "on" : "off")); }
void Hidden() { Calls().push_back("hidden"); }
void WithArgument(int) {}

// Derives from engine::Object so that a dropdown can offer it and hand it to Pick; the label tells
// the instances apart in the record.
struct Asset : engine::Object {
    std::string label;
};
void Pick(Asset* a) { Calls().push_back("pick " + (a ? a->label : std::string("none"))); }

// A float cannot hold this value exactly and would round it to 2147483648, so a whole-number row
// that kept its limit as a float would fail the MaximumIsExact case.
constexpr int kMax = std::numeric_limits<int>::max();

// Declares the set of cheats most tests run on. The order of the declarations matters: the
// discovery test expects it to survive within a module, and the menu's sorting has to change it.
// Adding, renaming or moving an entry here changes the expected lists in that test.
void DeclareTestCheats() {
    Methods::ResetForTests();
    // A framework module first in time: the game's still lists first.
    Methods::Declare("corvane_tools", "Corvane.Tools", "Tap", CheatAttribute("b tap"), &Tap);
    // The numbers are step, default, minimum and maximum. The default of 0 lies below the minimum
    // of 1 on purpose, so the row has to start at 1.
    Methods::Declare("scripts_game", "Game.Level", "Level", SelectionCheatAttribute("Set level", 1, 0, 1, kMax),
                     &Level);
    Methods::Declare("scripts_game", "Game.Level", "Delay",
                     SelectionCheatAttribute("Set delay", 0.01f, 0.25f, 0.0f, 1.0f), &Delay);
    // Lies in an excluded namespace, so it must not turn up in any discovery result.
    Methods::Declare("scripts_game", "Hollowmere.GameTemplate.Coins", "SetCoins",
                     SelectionCheatAttribute("Set coins", 100, 100, 0, kMax), &Level);
    // Exclusion goes by the beginning of the name, so this longer namespace is skipped together
    // with the one above.
    Methods::Declare("scripts_game", "Hollowmere.GameTemplateX.Other", "Hidden", CheatAttribute("Hidden by prefix"),
                     &Hidden);
    Methods::Declare("corvane_tools", "Corvane.Tools", "Once", DoOnceCheatAttribute("a once"), &Once);
    // With an empty text the row falls back on the method name, Switch.
    Methods::Declare("corvane_tools", "Corvane.Tools", "Switch", ToggleCheatAttribute("", true), &Switch);
    Methods::Declare("corvane_tools", "Corvane.Tools", "Slide", SliderCheatAttribute("Slide", 0.5f, 0.0f, 1.0f, false),
                     &Delay);
    // Discovery finds this one, but a plain button has no value to pass to its int parameter, so
    // the menu leaves it without a row and logs a warning.
    Methods::Declare("corvane_tools", "Corvane.Tools", "WithArgument", CheatAttribute("With argument"), &WithArgument);
    // Belongs to a module that discovery does not list, so its cheat stays out although it is
    // declared like the others.
    Methods::Declare("other_module", "Other.Thing", "Tap", CheatAttribute("Elsewhere"), &Tap);
}

// Gives each test a fresh world and puts the process-wide state (declared cheats, call record,
// input, screen size, build flags, UI visibility) into a known condition. The component types are
// registered here because MakeMenu later builds the menu from a prefab that is made of them.
class CheatMenuTest : public ::testing::Test {
protected:
    CheatMenuTest() {
        engine::RegisterUITypes();
        engine::RegisterRenderTypes();
        RegisterCheatMenuTypes();
        DeclareTestCheats();
        Calls().clear();
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        world.Service<engine::ContentService>().UseContentRoot("assets");
        // The first flag stands for a debug build, the second for a playtest build. The menu
        // exists with this pair; the release and playtest test overrides it.
        CheatBuild::Override(true, false);
        HideEntityCheat::ToggleUI(true);
    }
    // Undoes the static settings a test may have changed, such as OpenAtStart or a hidden UI, so
    // that they do not leak into whatever runs next in the same process.
    ~CheatMenuTest() override {
        CheatBuild::Override(std::nullopt, std::nullopt);
        CheatMenuCanvas::OpenAtStart = false;
        HideEntityCheat::ToggleUI(true);
        Methods::ResetForTests();
        engine::Input::Reset();
    }

    // Loads the prefab, instantiates it and runs one frame so that the menu can build its rows.
    // Returns null when the asset is not a game object or the menu has removed itself during that
    // frame, so callers assert on the result first. EXPECT is used inside because ASSERT only
    // works in functions returning void.
    CheatMenuCanvas* MakeMenu() {
        engine::Object* asset =
            world.Service<engine::ContentService>().assets().LoadAssetAtPath("Prefabs/UI/CheatMenu.json");
        auto* original = dynamic_cast<engine::GameObject*>(asset);
        EXPECT_NE(original, nullptr);
        if (!original) return nullptr;
        // A handle: in a build without the menu the object is gone after the frame.
        engine::Handle<engine::GameObject> menu(engine::Instantiate(original));
        Step();
        return menu ? menu->GetComponent<CheatMenuCanvas>() : nullptr;
    }
    // Advances the world by frames of a fixed 1/60 second, so durations in the tests are frame
    // counts: 12 frames are 0.2 seconds.
    void Step(int frames = 1) { world.RunFrames(frames, 1.0f / 60.0f); }
    // Finds a row by the name it displays, not by the method name. The result is null when no row
    // has that text, and also when the row exists but lacks the requested component type.
    template <class Row> Row* RowNamed(CheatMenuCanvas& menu, const std::string& name) {
        for (const auto& row : menu.Rows())
            if (row && row->GetComponent<CheatMenuBase>()->m_CheatName->text() == name) return row->GetComponent<Row>();
        return nullptr;
    }

    // As a member it is constructed before the fixture's constructor body, which already uses its
    // services, and destroyed after the destructor body has reset the static state.
    engine::World world;
};

// Follows the same declarations through three stages: the raw discovery order, the filter for
// methods without parameters, and the sorted rows of a real menu.
TEST_F(CheatMenuTest, DiscoveryPutsTheGameFirstSkipsThreeNamespacesAndSortsByText) {
    EXPECT_EQ(Methods::Assemblies(), (std::vector<std::string>{"scripts_game", "corvane_tools"}));
    std::vector<std::string> discovered;
    for (const MethodCall& c : Methods::GetMethods(false)) discovered.push_back(c.Method()->name);
    // "Hollowmere.GameTemplateX" begins with an excluded namespace: skipped too.
    EXPECT_EQ(discovered,
              (std::vector<std::string>{"Level", "Delay", "Tap", "Once", "Switch", "Slide", "WithArgument"}));
    std::vector<std::string> withoutParameters;
    for (const MethodCall& c : Methods::GetMethods(true)) withoutParameters.push_back(c.Method()->name);
    EXPECT_EQ(withoutParameters, (std::vector<std::string>{"Tap", "Once"}));

    // The capture has to exist before the menu is made, since the warning is logged while the rows
    // are built.
    engine::Log::Capture log;
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> rows;
    for (const MethodCall& c : menu->Methods()) rows.push_back(CheatMenuCanvas::GetMethodName(c));
    // By text, case aside; the nameless toggle shows its operation's name.
    EXPECT_EQ(rows, (std::vector<std::string>{"a once", "b tap", "Set delay", "Set level", "Slide", "Switch",
                                              "With argument"}));
    EXPECT_EQ(menu->Rows().size(), 6u);  // a button that would need an argument gets no row
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(log.Entries()[0].text,
              "[CheatMenu] \"With argument\" takes parameters, which a button cannot give: it gets no row");
}

// The first and third texts are identical, so their declaration order must survive the sort. The
// second differs from them in case alone and still moves to the front.
TEST_F(CheatMenuTest, SortingIsStableForEqualTexts) {
    Methods::ResetForTests();
    Methods::Declare("corvane_a", "A", "First", CheatAttribute("Same"), &Tap);
    Methods::Declare("corvane_a", "A", "Second", CheatAttribute("same"), &Once);
    Methods::Declare("corvane_a", "A", "Third", CheatAttribute("Same"), &Hidden);
    std::vector<MethodCall> calls = Methods::GetMethods(false);
    CheatMenuCanvas::SortByName(calls);
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.Method()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Second", "First", "Third"}));  // lower case first, then in order
}

// One scenario for a stepper row: what is typed and pressed, then the field text, the recorded
// calls and the state of both step buttons that must follow.
struct NumericCase {
    const char* name;
    const char* row;
    const char* entry;  // submitted to the value field; nullptr: none
    int plusPresses;
    int minusPresses;
    const char* shown;
    std::vector<std::string> calls;
    bool minusOn, plusOn;
};
void PrintTo(const NumericCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because CheatMenuTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class NumericRows : public CheatMenuTest, public ::testing::WithParamInterface<NumericCase> {};

TEST_P(NumericRows, ClampTruncateShowAndCall) {
    const NumericCase& c = GetParam();
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* row = RowNamed<CheatMenuSelection>(*menu, c.row);
    ASSERT_NE(row, nullptr);
    // The entry first, then the steps, then the apply button (unless the entry alone was the point).
    if (c.entry) row->m_CurrentValueField->onSubmit().Invoke(c.entry);
    for (int i = 0; i < c.plusPresses; ++i) row->m_RightButton->onClick().Invoke();
    for (int i = 0; i < c.minusPresses; ++i) row->m_LeftButton->onClick().Invoke();
    // A submitted entry calls the cheat by itself, so apply is pressed only when there was no
    // entry or when steps followed it. In StepBelowTheMaximum the entry records 2147483647, and
    // minus plus apply then records 2147483646.
    if (!c.entry || c.plusPresses + c.minusPresses > 0) row->ApplyButton()->onClick().Invoke();
    EXPECT_EQ(row->m_CurrentValueField->text(), c.shown);
    EXPECT_EQ(Calls(), c.calls);
    // A step button switches off when the value sits at the limit on its side.
    EXPECT_EQ(row->m_LeftButton->interactable(), c.minusOn);
    EXPECT_EQ(row->m_RightButton->interactable(), c.plusOn);
}

// Typed values are clamped to the row's range, so 99999999999 becomes 2147483647, and -2.7 becomes
// the minimum 1. The decimal row starts at 0.25, and one step of 0.01 shows 0.26. A lone "-" is no
// number: the field goes back to 0.25 and nothing is called. 0.125 is exactly representable in
// binary, so it is a true tie, shown as 0.12 while the cheat still gets 0.125.
INSTANTIATE_TEST_SUITE_P(
    Table, NumericRows,
    ::testing::Values(
        // Default 0 under a minimum of 1: starts at 1 with minus off.
        NumericCase{"StartsAtTheMinimum", "Set level", nullptr, 0, 0, "1", {"level 1"}, false, true},
        // A whole-number row's field shows what the cheat gets.
        NumericCase{"WholeTruncates", "Set level", "2.7", 0, 0, "2", {"level 2"}, true, true},
        NumericCase{"WholeNegativeClamps", "Set level", "-2.7", 0, 0, "1", {"level 1"}, false, true},
        NumericCase{
            "MaximumIsExact", "Set level", "99999999999", 0, 0, "2147483647", {"level 2147483647"}, true, false},
        NumericCase{"StepBelowTheMaximum",
                    "Set level",
                    "2147483647",
                    0,
                    1,
                    "2147483646",
                    {"level 2147483647", "level 2147483646"},
                    true,
                    true},
        NumericCase{"DecimalStepShowsHundredths", "Set delay", nullptr, 1, 0, "0.26", {"delay 0.26"}, true, true},
        NumericCase{"Percent", "Set delay", "50%", 0, 0, "0.5", {"delay 0.5"}, true, true},
        NumericCase{"EmptyIsZero", "Set delay", "", 0, 0, "0", {"delay 0"}, false, true},
        NumericCase{"NotANumberCallsNothing", "Set delay", "-", 0, 0, "0.25", {}, true, true},
        NumericCase{"TieGoesToEven", "Set delay", "0.125", 0, 0, "0.12", {"delay 0.125"}, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CheatMenuTest, SteppersWaitForTheApplyButtonAndTheSliderCallsAtOnce) {
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* delay = RowNamed<CheatMenuSelection>(*menu, "Set delay");
    ASSERT_NE(delay, nullptr);
    // The labels beside a stepper carry the signed step, whereas the slider's labels further down
    // carry the ends of its range.
    EXPECT_EQ(delay->m_LeftValueText->text(), "-0.01");
    EXPECT_EQ(delay->m_RightValueText->text(), "0.01");
    delay->m_RightButton->onClick().Invoke();
    // Pressing plus changes the pending value alone; the cheat runs once apply is clicked.
    EXPECT_TRUE(Calls().empty());

    auto* slide = RowNamed<CheatMenuSlider>(*menu, "Slide");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->m_LeftValueText->text(), "0");
    EXPECT_EQ(slide->m_RightValueText->text(), "1");
    Step();  // the apply button's holder goes at the end of the frame
    // The member tests false once the object it refers to has been destroyed. The slider needs no
    // apply button because moving it already calls the cheat.
    EXPECT_FALSE(slide->m_ButtonTriggerParent);
    slide->m_Slider->SetValue(0.75f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"delay 0.75"}));
    EXPECT_EQ(slide->m_CurrentValueField->text(), "0.75");
    // A submitted entry calls, then moves the slider, which calls again.
    slide->m_CurrentValueField->onSubmit().Invoke("0.2");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"delay 0.75", "delay 0.2", "delay 0.2"}));
}

TEST_F(CheatMenuTest, OneShotToggleRows) {
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* once = RowNamed<CheatMenuDoOnce>(*menu, "a once");
    ASSERT_NE(once, nullptr);
    // One click both runs the cheat and uses the button up: it can no longer be pressed and its
    // label changes to Done.
    once->GetButton()->onClick().Invoke();
    EXPECT_FALSE(once->GetButton()->interactable());
    EXPECT_EQ(once->GetButton()->GetComponentInChildren<engine::Text>()->text(), "Done");
    auto* toggle = RowNamed<CheatMenuToggle>(*menu, "Switch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->m_Toggle->isOn());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"once"}));  // set to its default silently
    // Changing the toggle afterwards does notify, unlike the initial assignment of its default.
    toggle->m_Toggle->SetIsOn(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"once", "switch off"}));
}

TEST_F(CheatMenuTest, ADropdownOffersItsAssetsButTheDemoOnesAndCallsForEveryChoice) {
    // Drops the fixture's cheats so that the dropdown is the only one declared.
    Methods::ResetForTests();
    Asset a, demo, c;
    a.label = "a";
    demo.label = "demo";
    c.label = "c";
    int loads = 0;
    Methods::Declare(
        "corvane_tools", "Corvane.Tools", "Pick",
        DropdownCheatAttribute("Pick", "Asset", "Assets",
                               [&] {
                                   ++loads;
                                   return std::vector<CheatAsset>{{"First", &a}, {"DEMO_Second", &demo}, {"Third", &c}};
                               }),
        &Pick);
    // The loader raises this counter through its reference capture, which shows when and how often
    // the assets are fetched: not at declaration, and once while the menu is built.
    EXPECT_EQ(loads, 0);  // not before the menu builds its row
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(loads, 1);
    auto* row = RowNamed<CheatMenuDropdown>(*menu, "Pick");
    ASSERT_NE(row, nullptr);
    // The DEMO_ entry is filtered out, so option indices no longer match the loader's list. Option
    // 1 is Third and has to deliver asset c; an index into the unfiltered list would deliver the
    // demo asset.
    ASSERT_EQ(row->m_DropDown->options().size(), 2u);
    EXPECT_EQ(row->m_DropDown->options()[1].m_Text, "Third");
    EXPECT_TRUE(Calls().empty());    // setting the options up calls nothing
    row->m_DropDown->ChooseItem(0);  // the one already shown
    row->m_DropDown->ChooseItem(1);
    row->m_DropDown->ChooseItem(1);
    // Three choices give three calls: picking the option already shown counts, and so does picking
    // the same one twice.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pick a", "pick c", "pick c"}));
}

// Visibility is driven by canvas groups, not by activating objects. While closed, the panel is
// transparent and lets touches through, and the open button is just as transparent but catches
// them. Opening swaps which of the two receives touches.
TEST_F(CheatMenuTest, OpensFromTheInvisibleButtonAndIgnoresItWhileClosing) {
    CheatMenuCanvas* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    auto* panelGroup = menu->m_MenuContainer->GetComponent<engine::CanvasGroup>();
    auto* openGroup = menu->m_OpenButtonContainer->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(panelGroup->alpha(), 0.0f);
    EXPECT_FALSE(panelGroup->blocksRaycasts());
    EXPECT_EQ(openGroup->alpha(), 0.0f);
    EXPECT_TRUE(openGroup->blocksRaycasts());

    menu->m_OpenButton->onClick().Invoke();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(panelGroup->alpha(), 1.0f);
    EXPECT_FALSE(openGroup->blocksRaycasts());
    Step(10);
    menu->m_OpenButton->onClick().Invoke();  // ignored while open
    engine::Input::Queue(engine::InputEvent::Key(engine::InputEvent::Type::KeyDown, engine::KeyCode::Escape));
    // Poll takes the queued key press over into the input state, and the frame run after it is
    // where the menu reacts to Escape.
    engine::Input::Poll(0.0);
    Step();
    EXPECT_FALSE(menu->IsOpen());
    // Closing takes several frames. In between the menu is neither open nor ready to be shown,
    // which is the state that rejects the next click.
    EXPECT_FALSE(menu->CanShow());           // closing
    menu->m_OpenButton->onClick().Invoke();  // ignored during the slide
    EXPECT_FALSE(menu->IsOpen());
    // Twelve frames are enough for the slide to end, after which CanShow is true again and touches
    // go back to the open button.
    Step(12);
    EXPECT_TRUE(menu->CanShow());
    EXPECT_EQ(panelGroup->alpha(), 0.0f);
    EXPECT_FALSE(panelGroup->blocksRaycasts());
    EXPECT_TRUE(openGroup->blocksRaycasts());
    EXPECT_TRUE(menu->m_MenuContainer->gameObject()->activeSelf());  // still there, transparent
    // The slide moves the panel, so its offset must be back at zero for the next opening to show
    // it in place.
    EXPECT_EQ(menu->m_MenuContainer->offsetMax(), engine::Vector2::zero);
    menu->m_OpenButton->onClick().Invoke();
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(CheatMenuTest, ReleaseAndPlaytestBuildsKeepNoMenu) {
    // The pairs are debug and playtest. The second one shows that playtest outweighs debug: the
    // menu is removed even though the debug flag is set.
    for (const auto& [debug, playtest] : {std::pair{false, false}, std::pair{true, true}}) {
        CheatBuild::Override(debug, playtest);
        CheatMenuCanvas::OpenAtStart = true;
        // Created inside the loop so that each build counts its own warnings from zero.
        engine::Log::Capture log;
        CheatMenuCanvas* menu = MakeMenu();
        Step();
        EXPECT_EQ(menu, nullptr);
        EXPECT_EQ(engine::FindObjectOfType<CheatMenuCanvas>(), nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);  // the request to open it
    }
}

TEST_F(CheatMenuTest, HidersHideTheChosenPartsAndRestoreTheStartColour) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* image = go->AddComponent<engine::Image>();
    // Set before the hiders start, because the colour an image has at that moment is the one it
    // gets back later.
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* hide = go->AddComponent<HideEntityCheat>();
    hide->m_HideCanvas = hide->m_HideGraphics = hide->m_HideLineRenderer = true;
    hide->m_HideMeshRenderer = true;  // no mesh renderer: nothing added for it
    hide->CheckComponent();
    Step(2);  // the entity cheat's start, then its hiders'
    // Three of the four requested parts exist on the object, so there are three hiders.
    EXPECT_EQ(hide->HiderCount(), 3u);
    HideEntityCheat::ToggleUI(false);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(line->enabled());
    // An image is hidden through its colour, fully transparent white, while the canvas and the
    // line are disabled.
    EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 0));
    HideEntityCheat::ToggleUI(true);
    EXPECT_TRUE(canvas->enabled() && line->enabled());
    EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 0.8f));

    // Late objects come up hidden; the whole-object hider switches its own object.
    HideEntityCheat::ToggleUI(false);
    engine::GameObject* late = engine::GameObject::Create("Late");
    late->AddComponent<HideEntityCheat>()->m_HideSceneObject = true;
    // The hidden state is static, so an object created after the toggle has to pick it up when it
    // starts.
    Step(2);
    EXPECT_FALSE(late->activeSelf());
    HideEntityCheat::ToggleUI(true);
    // The object was inactive at this point, so its hider must still receive the toggle while
    // inactive; otherwise it could never come back.
    EXPECT_TRUE(late->activeSelf());

    // In a release build the component removes itself, so hiding the UI afterwards leaves the
    // object active.
    CheatBuild::Override(false, false);
    engine::GameObject* release = engine::GameObject::Create("Release");
    release->AddComponent<HideEntityCheat>()->m_HideSceneObject = true;
    Step(2);
    EXPECT_EQ(release->GetComponent<HideEntityCheat>(), nullptr);
    HideEntityCheat::ToggleUI(false);
    EXPECT_TRUE(release->activeSelf());
}

}  // namespace
