/*
 * Checks how the control manager registers receivers, locks input, delivers touches and answers
 * what lies under a screen point. Some tests queue touches and step frames, so events pass through
 * the input poll and the pump into the manager; others call a Notify method directly to change the
 * receiver list in mid-delivery. The receivers share one journal, and the order of its lines is
 * the expected result. Registering a receiver writes a reset line too, so tests that compare only
 * later events clear the journal first.
 */
#include <gtest/gtest.h>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Modules/ControlLibrary/MobileGameController.h"
#include "Corvane/Modules/ControlLibrary/RecordedInputPlaybackController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/Corvane/Modules/ControlLibrary/ControlsTestSupport.h"

namespace {

using namespace controlstest;
using Corvane::ControlManager;
using engine::Vector2;

// The journal is declared before the receivers that refer to it. All of them are destroyed before
// the base destructor runs, so that destructor relies on a dying receiver taking itself off the
// manager's list.
class ControlManagerTest : public ControlsTest {
protected:
    Lines journal;
    Receiver a{"A", journal}, b{"B", journal}, c{"C", journal};
};

TEST_F(ControlManagerTest, RegistrationWarnsOnRepeatsAndResetsOnEveryChange) {
    engine::Log::Capture log;
    manager().AddControllable(a);
    manager().AddControllable(a);
    manager().RemoveControllable(b);
    manager().AddControllable(b);
    manager().RemoveControllable(a);
    // The three lines belong to adding A, adding B and removing A. The repeated add and the
    // unknown removal only warn and reset nobody.
    EXPECT_EQ(journal, (Lines{"A reset", "B reset", "A reset"}));
    EXPECT_EQ(manager().Controllables(), std::vector<Corvane::IControllable*>{&b});
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Entries()[0].text, "Adding an already added controller !");
    EXPECT_EQ(log.Entries()[1].text, "Removing an unknown controller !");
}

TEST_F(ControlManagerTest, ExclusiveResetsFromLastToFirstAndAPresentReceiverTwice) {
    manager().AddControllable(a);
    manager().AddControllable(b);
    manager().AddControllable(c);
    journal.clear();
    engine::Log::Capture log;
    manager().SetExclusiveControllable(b);
    // The list is emptied from the back, giving C, B, A, and then B is added again with a second
    // reset. Since B has left the list by then, the repeat warning does not appear.
    EXPECT_EQ(journal, (Lines{"C reset", "B reset", "A reset", "B reset"}));
    EXPECT_EQ(manager().Controllables(), std::vector<Corvane::IControllable*>{&b});
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ControlManagerTest, LocksAreASetOfNamesAndOnlyTheFirstResets) {
    FakeUI& ui = InstallUI();
    ui.journal = &journal;
    engine::GameObject* mainUI = engine::GameObject::Create("MainUI");
    manager().SetMainUIObject(mainUI);
    manager().AddControllable(a);
    journal.clear();

    struct Step {
        bool add;
        const char* name;
        bool lockedAfter;
        Lines seen;
    };
    // A is added twice, yet one release drops it, so locks are not counted; B then keeps the
    // manager locked until its own release. Only going from no lock to one resets the receivers,
    // and it does so before the main UI is switched. Releasing a name that is not held changes
    // nothing.
    const Step steps[] = {
        {true, "A", true, {"A reset", "MainUI lets through"}},
        {true, "B", true, {}},
        {true, "A", true, {}},
        {false, "A", true, {}},
        {false, "unknown", true, {}},
        {false, "B", false, {"MainUI blocks"}},
        {true, "A", true, {"A reset", "MainUI lets through"}},
        {true, "A", true, {}},
        {false, "A", false, {"MainUI blocks"}},
    };
    for (const Step& s : steps) {
        journal.clear();
        if (s.add)
            manager().AddLock(s.name);
        else
            manager().ReleaseLock(s.name);
        EXPECT_EQ(manager().Locked(), s.lockedAfter) << (s.add ? "add " : "release ") << s.name;
        EXPECT_EQ(journal, s.seen) << (s.add ? "add " : "release ") << s.name;
    }
}

TEST_F(ControlManagerTest, NothingIsDeliveredWhileLockedAndAHeldFingerComesBackWithoutAPress) {
    manager().AddControllable(a);
    Down(0, {100, 100});
    Step();
    manager().AddLock("ad");
    journal.clear();
    // Even an explicit reset is held back from the receivers while a lock is in place.
    manager().ResetInputs();
    MoveTo(0, {110, 100});
    Step();
    EXPECT_EQ(journal, Lines{});
    manager().ReleaseLock("ad");
    MoveTo(0, {120, 100});
    Step();
    // The move to 110 fell under the lock, and the delta is 10 rather than 20: it is measured from
    // the previous frame, not from the last position delivered. The receiver was reset by the
    // lock, so it must cope with a move that no press came before.
    EXPECT_EQ(journal, Lines{"A move 0 (120,100) (10,0) " + Text(3 * kFrame)});
}

TEST_F(ControlManagerTest, TouchPhasesMapToNotificationsInTouchOrder) {
    manager().AddControllable(a);
    journal.clear();
    Down(3, {10, 20});
    Step();
    Down(7, {300, 400});
    Step();
    MoveTo(3, {15, 18});
    Up(7, {301, 400});
    Step();
    Cancel(3, {15, 18});
    Step();
    const std::string t1 = Text(kFrame), t2 = Text(2 * kFrame), t3 = Text(3 * kFrame), t4 = Text(4 * kFrame);
    // In the second frame finger 3 has no new event and is reported as held. Its later delta is
    // (15-10, 18-20) = (5,-2). Finger 7 lifts one pixel away from its press, which gives a release
    // without a move, and a cancelled touch arrives as a release as well.
    EXPECT_EQ(journal, (Lines{
                           "A press 3 (10,20) " + t1,
                           "A held 3 (10,20) " + t2,
                           "A press 7 (300,400) " + t2,
                           "A move 3 (15,18) (5,-2) " + t3,
                           "A release 7 (301,400) " + t3,
                           "A release 3 (15,18) " + t4,
                       }));
}

TEST_F(ControlManagerTest, TheTouchControllerIsPolledBeforeThePlaybackController) {
    // The position in this list is the polling order. Nothing in the test adds controllers, so the
    // manager sets up both itself.
    const auto& controls = manager().EnabledControls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_NE(dynamic_cast<Corvane::MobileGameController*>(controls[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Corvane::RecordedInputPlaybackController*>(controls[1].get()), nullptr);
}

TEST_F(ControlManagerTest, ASecondPumpInOneFrameDeliversTheSameTouchesAgain) {
    manager().AddControllable(a);
    Down(0, {50, 60});
    Step();
    MoveTo(0, {58, 60});
    Step();
    journal.clear();
    // Pumping does not consume touches: until the next poll they keep their delta and timestamp. A
    // receiver that sums deltas would count 16 pixels here instead of 8.
    manager().ManualUpdate();
    EXPECT_EQ(journal, Lines{"A move 0 (58,60) (8,0) " + Text(2 * kFrame)});
}

TEST_F(ControlManagerTest, DeliveryFollowsTheLiveList) {
    // A removing itself makes B, now at its index, miss the press; C still gets it.
    manager().AddControllable(a);
    manager().AddControllable(b);
    manager().AddControllable(c);
    a.onPress = [&] { manager().RemoveControllable(a); };
    journal.clear();
    manager().NotifyInputPressed(0, {1, 1}, 0.5f);
    EXPECT_EQ(journal, (Lines{"A press 0 (1,1) 0.5", "A reset", "C press 0 (1,1) 0.5"}));

    // A receiver added during a delivery gets the rest of it.
    Receiver d{"D", journal};
    b.onPress = [&] { manager().AddControllable(d); };
    journal.clear();
    manager().NotifyInputPressed(1, {2, 2}, 0.75f);
    EXPECT_EQ(journal, (Lines{"B press 1 (2,2) 0.75", "D reset", "C press 1 (2,2) 0.75", "D press 1 (2,2) 0.75"}));
    // The callback refers to d, which goes out of scope before b does, so it is cleared here.
    b.onPress = nullptr;
}

TEST_F(ControlManagerTest, AReceiverDestroyedDuringADeliveryLeavesTheList) {
    auto doomed = std::make_unique<Receiver>("B", journal);
    manager().AddControllable(a);
    manager().AddControllable(*doomed);
    manager().AddControllable(c);
    a.onPress = [&] { doomed.reset(); };
    journal.clear();
    manager().NotifyInputPressed(0, {1, 1}, 0.5f);
    // B sat behind the index being delivered, so C slides into its place and is still reached. B
    // writes no reset line, because leaving by destruction does not call it back.
    EXPECT_EQ(journal, (Lines{"A press 0 (1,1) 0.5", "C press 0 (1,1) 0.5"}));
    EXPECT_EQ(manager().Controllables(), (std::vector<Corvane::IControllable*>{&a, &c}));
}

TEST_F(ControlManagerTest, PixelConversions) {
    engine::Screen::SetDpi(254.0f);
    // At 254 dots per inch, 254 pixels are one inch, or 2.54 cm. The viewport check below divides
    // by the fixture's 720 by 1280 screen: 360/720 = 0.5 and 320/1280 = 0.25.
    EXPECT_EQ(ControlManager::GetCmPosition({254, 508}), Vector2(254.0f / 254.0f * 2.54f, 508.0f / 254.0f * 2.54f));
    EXPECT_EQ(ControlManager::ScreenToViewportPoint({360, 320}), Vector2(0.5f, 0.25f));
    // A device that reports no density falls back to a standard one instead of dividing by 0.
    engine::Screen::SetDpi(0.0f);
    // The expected 2.54 cm for 160 pixels puts the fallback density at 160 dots per inch.
    EXPECT_EQ(ControlManager::ScreenToCmPoint({160, 0}), Vector2(2.54f, 0.0f));
}

// The manager asks the engine's UI: the topmost raycast target under a point, through canvas
// groups; nothing without a current event system. A lock stops the main UI layer taking hits.
TEST_F(ControlManagerTest, TheEngineUIAnswersWhatIsUnderAPoint) {
    EXPECT_FALSE(ControlManager::IsPointerOverUIObject({10, 10}));  // no event system yet

    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Interface");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    // Anchoring to the lower left corner makes the anchored position a plain screen pixel. A
    // button centred at (300,1200) covers x 250 to 350 and y 1175 to 1225, so the point (300,1210)
    // used below hits it.
    auto button = [&](const char* name, engine::Vector2 centre) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, root->transform());
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta({100, 50});
        go->AddComponent<engine::Image>();
        return go;
    };
    engine::GameObject* settings = button("Settings", {60, 1200});
    engine::GameObject* label = button("Label", {60, 1200});  // drawn over the button, but only informs
    label->GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* shop = button("Shop", {300, 1200});
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    Step();

    EXPECT_EQ(ControlManager::GetCurrentUIObject({60, 1200}), settings);
    EXPECT_EQ(ControlManager::GetCurrentUIObject({300, 1210}), shop);
    EXPECT_FALSE(ControlManager::IsPointerOverUIObject({360, 640}));

    manager().SetMainUIObject(root);
    manager().AddLock("ad");
    Step();
    EXPECT_FALSE(ControlManager::IsPointerOverUIObject({60, 1200})) << "the locked main layer still takes hits";
    // The test never adds a canvas group to the root, so its presence shows that the manager
    // attached one to switch the hits off.
    ASSERT_NE(root->GetComponent<engine::CanvasGroup>(), nullptr);
    manager().ReleaseLock("ad");
    Step();
    EXPECT_EQ(ControlManager::GetCurrentUIObject({60, 1200}), settings);
}

// A test's own UI stands in for the engine's until it is taken back.
TEST_F(ControlManagerTest, AGivenEventSystemIsAskedInstead) {
    FakeUI& ui = InstallUI();
    engine::GameObject* button = engine::GameObject::Create("Button");
    ui.elements.push_back({engine::Rect(0, 0, 100, 50), button});
    EXPECT_EQ(ControlManager::GetCurrentUIObject({10, 10}), button);
    EXPECT_FALSE(ControlManager::IsPointerOverUIObject({10, 60}));
    // Null hands the questions back to the engine's UI. This world has no event system, so the
    // same point now finds nothing.
    manager().SetUIEventSystem(nullptr);
    EXPECT_FALSE(ControlManager::IsPointerOverUIObject({10, 10}));
}

}  // namespace
