// The settings switch (what a press and a set do to the knob and the icon) and the ad
// displayer's branches.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "Corvane/Modules/MobileToolkit/Ads/AdSettings.h"
#include "Corvane/Templates/Core/BaseAdDisplayer.h"
#include "Corvane/Templates/Core/SettingsSliderButton.h"
#include "tests/Corvane/Templates/Core/TemplateFixture.h"
#include "tests/support/ScriptedAds.h"

namespace {

using namespace templatetest;
using engine::RectTransform;
using engine::Vector2;

// Builds one switch in code and records what it announces. The switch is laid out in its on pose,
// knob at the left and icon at the right, so a change to off has to mirror both. The tests drive
// it through SetValue or Toggle, let frames pass and then read the rects, the button and `heard`.
class SwitchTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        engine::Canvas* canvas = MakeCanvas();
        GameObject* go = MakeRect("Switch", canvas->transform(), Vector2(0, 0), Vector2(200, 80));
        // The object stays inactive while its parts and the toggle's fields are filled in, so the
        // toggle first becomes active with its images and colours already assigned.
        go->SetActive(false);
        button = go->AddComponent<engine::Button>();
        background = go->AddComponent<engine::Image>();
        GameObject* knob = MakeRect("Knob", go->transform(), Vector2(20, 0), Vector2(60, 60));
        knobRect = RT(knob);
        // Anchor and pivot both sit on the left edge, so x = 20 is the gap between that edge and
        // the knob. In the 200 wide switch the 60 wide knob spans 20 to 80 when on and 120 to 180
        // when off. The icon mirrors this from the right edge.
        knobRect->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
        knobRect->SetPivot(Vector2(0, 0.5f));
        status = MakeImage("Icon", go->transform(), Vector2(-20, 0), Vector2(60, 60));
        statusRect = RT(status->gameObject());
        statusRect->SetAnchors(Vector2(1, 0.5f), Vector2(1, 0.5f));
        statusRect->SetPivot(Vector2(1, 0.5f));
        toggle = go->AddComponent<SettingsSliderButton>();
        toggle->m_CircleImage = knobRect;
        toggle->m_StatusImage = status;
        toggle->m_BackgroundImage = background;
        toggle->m_OnColor = engine::Color::green;
        toggle->m_OffColor = engine::Color::red;
        go->SetActive(true);
        sub = toggle->OnValueChanged.Subscribe([this](bool v) { heard.push_back(v); });
    }
    // Reads a world position, because anchoredPosition changes meaning whenever the pivot or the
    // anchors move and so can't show whether the knob jumped.
    static Vector2 Corner(RectTransform* r) {
        const auto corners = r->GetWorldCorners();
        return Vector2(corners[0].x, corners[0].y);
    }

    engine::Button* button = nullptr;
    engine::Image* background = nullptr;
    engine::Image* status = nullptr;
    RectTransform* knobRect = nullptr;
    RectTransform* statusRect = nullptr;
    SettingsSliderButton* toggle = nullptr;
    std::vector<bool> heard;
    engine::Subscription sub;
};

struct SwitchCase {
    const char* name;
    bool value;
    bool instant;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchEndTest : public SwitchTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchEndTest, PivotsAnchorsAndPositionsAtTheEnd) {
    const SwitchCase& c = GetParam();
    // The knob's pivot and anchor x: 0 when on, 1 when off. The icon takes 1 - side, so the two
    // end at opposite edges, each 20 inside its own.
    const float side = c.value ? 0.0f : 1.0f;
    if (c.value) toggle->SetValue(false, true);  // start from the other side
    Frame();
    toggle->SetValue(c.value, c.instant);
    if (!c.instant) {
        // Moving pivots and anchors alone keeps the knob where it was.
        Frame();
        EXPECT_FALSE(button->interactable()) << "animating";
    }
    Frame(30);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(toggle->IsOn(), c.value);
    EXPECT_EQ(knobRect->pivot(), Vector2(side, 0.5f));
    EXPECT_EQ(knobRect->anchorMin(), Vector2(side, 0.5f));
    EXPECT_EQ(knobRect->anchorMax(), Vector2(side, 0.5f));
    EXPECT_EQ(knobRect->anchoredPosition(), Vector2(c.value ? 20.0f : -20.0f, 0));
    EXPECT_EQ(statusRect->pivot(), Vector2(1 - side, 0.5f));
    EXPECT_EQ(statusRect->anchorMin(), Vector2(1 - side, 0.5f));
    EXPECT_EQ(statusRect->anchoredPosition(), Vector2(c.value ? -20.0f : 20.0f, 0));
    EXPECT_EQ(background->color(), c.value ? engine::Color::green : engine::Color::red);
    EXPECT_TRUE(heard.empty());  // only a press announces
}

INSTANTIATE_TEST_SUITE_P(Template, SwitchEndTest,
                         ::testing::Values(SwitchCase{"on_instant", true, true}, SwitchCase{"on_animated", true, false},
                                           SwitchCase{"off_instant", false, true},
                                           SwitchCase{"off_animated", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The button must go off within the Toggle call itself, before a frame runs, so that a second
// press can't start during the slide. It is still off after 11 frames and back on by 31, when the
// knob has moved right.
TEST_F(SwitchTest, APressAnimatesAnnouncesAndKeepsTheButtonOffUntilTheIconArrives) {
    Frame();
    const Vector2 before = Corner(knobRect);
    toggle->Toggle();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(button->interactable());
    Frame();
    // The knob slides from where it was (its pivot and anchors moved without a jump).
    EXPECT_NEAR(Corner(knobRect).x, before.x, 20.0f);
    Frame(10);
    EXPECT_FALSE(button->interactable());
    Frame(20);
    EXPECT_TRUE(button->interactable());
    EXPECT_GT(Corner(knobRect).x, before.x + 50.0f);
}

class AdDisplayerTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        adtest::ScriptedAds::Install();
        adtest::ScriptedAds::Reset();
        displayer = GameObject::Create("Displayer")->AddComponent<Displayer>();
    }
    struct Displayer : BaseAdDisplayer {
        bool allowed = true;
        bool CanShowAd() override { return allowed; }
    };
    // Counts only interstitials that were really shown; recorded attempts with `shown` false are
    // left out.
    static int Shown() {
        int n = 0;
        for (const auto& s : adtest::ScriptedAds::RecordedShows())
            if (s.type == Corvane::AdType::Interstitial && s.shown) ++n;
        return n;
    }
    Displayer* displayer = nullptr;
};

// On this clock 55 frames fall short of the one second wait and 65 go past it, so the two checks
// bracket the moment of the show. The lock is taken inside RequestAd, before the first frame.
TEST_F(AdDisplayerTest, ADueInterstitialHoldsInputOneSecondThenShowsAndLetsGo) {
    BaseAdDisplayer::RequestAd();
    EXPECT_TRUE(Locked());
    Frame(55);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Shown(), 0);
    Frame(10);
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(Locked());
}

// Each condition is refused on its own: first the displayer's veto, then an interstitial that
// isn't ready. The 70 frames outlast the one second wait, so a show queued by either request would
// have been counted.
TEST_F(AdDisplayerTest, NotAllowedOrNotDueDoesNothing) {
    displayer->allowed = false;
    BaseAdDisplayer::RequestAd();
    EXPECT_FALSE(Locked());
    displayer->allowed = true;
    adtest::ScriptedAds::Scripted().interstitialReady = false;
    BaseAdDisplayer::RequestAd();
    EXPECT_FALSE(Locked());
    Frame(70);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AdDisplayerTest, WithoutAnAdPlatformARedWarningAndNoLock) {
    Corvane::AdSettings* adSettings = Corvane::AdSettings::GetSettings();
    ASSERT_NE(adSettings, nullptr);
    const std::string platform = adSettings->MainAdPlatformClassName;
    // The settings object is reached through a static getter, so the platform name is put back
    // straight after the request, before the checks, and later tests find it unchanged.
    adSettings->MainAdPlatformClassName.clear();
    BaseAdDisplayer::RequestAd();
    adSettings->MainAdPlatformClassName = platform;
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "<color=red>[AdDisplayer] ADS ARE NOT SET UP </color>"));
}

}  // namespace
