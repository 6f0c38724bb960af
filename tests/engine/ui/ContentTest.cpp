/*
 * Loads a screen prefab from the test content, instantiates it and checks that layout, sprites,
 * text and the button's call all work from data; a second test copies just the button into a
 * canvas built in code. The fixture registers TapCounter and its method by name before a test
 * loads the prefab. On the loaded screen one canvas unit is two pixels, so expected values depend
 * on whether a check reads a rect or world corners.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentService.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

using testing::UITest;

// What the content's button calls by name.
class TapCounter : public Component {
public:
    int taps = 0;
    void Tapped() { ++taps; }
};

class ContentTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // SetUp runs before each test, but a function-local static is initialized once per
        // process, so the type and its message are registered a single time.
        static const bool registered = [] {
            SerializedTypes::Register<TapCounter>("Tests.TapCounter", "tests");
            MessageRegistry::Register<TapCounter>("Tapped", &TapCounter::Tapped);
            return true;
        }();
        (void)registered;
        m_world.Service<ContentService>().UseContentRoot("tests/data/ui/content");
    }
};

TEST_F(ContentTest, AScreenBuiltFromContentLaysOutAndTakesClicks) {
    // Must exist before the load, since the warning checked below is logged while the prefab's
    // content is read.
    Log::Capture capture;
    GameObject* prefab = Resources::Load<GameObject>("UI/WinScreen");
    ASSERT_NE(prefab, nullptr);
    // The nameless sprite of the sheet is reported and skipped; the rest loads.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "without m_Name"));
    GameObject* screen = Instantiate(prefab);
    MakeEventSystem();
    Frame();

    Canvas* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 3);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // 720 wide against 360
    // Anchored to the top: full width less 40, 20 below the top edge.
    RectTransform* title = RT(screen->transform()->Find("Title")->gameObject());
    // The rect is in canvas units: 360 less 40 is 320, not the 640 pixels it covers on screen.
    EXPECT_NEAR(title->rect().width, 320.0f, 1e-3f);
    const auto corners = title->GetWorldCorners();
    // World corners are in pixels: 20 units at scale 2 are 40 pixels, so the top edge lies at
    // 1240.
    EXPECT_NEAR(corners[1].y, 1280.0f - 40.0f, 1e-3f);
    Text* text = title->gameObject()->GetComponent<Text>();
    ASSERT_NE(text->spriteSheet(), nullptr);
    EXPECT_EQ(text->spriteSheet()->count(), 2);
    EXPECT_EQ(text->UpdatedGeometry().partCount(), 2);
    // The layout group placed its rows under the top padding.
    RectTransform* row2 = RT(screen->transform()->Find("List/Row2")->gameObject());
    EXPECT_NEAR(row2->rect().height, 40.0f, 1e-3f);
    // The local position is that of the pivot, so adding yMax gives the row's top edge in the
    // list's space, here 45.
    EXPECT_NEAR(row2->localPosition().y + row2->rect().yMax(), 100.0f - 5.0f - 40.0f - 10.0f, 1e-3f);
    Image* play = screen->transform()->Find("Play")->gameObject()->GetComponent<Image>();
    ASSERT_NE(play->sprite(), nullptr);
    EXPECT_TRUE(play->hasBorder());
    EXPECT_NE(screen->transform()->Find("Play/Label")->gameObject()->GetComponent<Outline>(), nullptr);

    // The button's persistent call reaches the counter; listeners added in code run after it.
    std::vector<int> order;
    TapCounter* counter = screen->GetComponent<TapCounter>();
    // Stores the count seen when the listener runs: 1 means the persistent call came first, and
    // running before it would store 0. The single entry expected below also shows that one tap
    // runs the listener once.
    play->GetComponent<Button>()->onClick().AddListener([&] { order.push_back(counter->taps); });
    const Vector2 at(360.0f, 80.0f + 60.0f);  // 40 + 30 canvas units up, at scale 2
    Touch(InputEvent::Type::TouchDown, at);
    Frame();
    Touch(InputEvent::Type::TouchUp, at);
    Frame();
    EXPECT_EQ(counter->taps, 1);
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(ContentTest, CopiesKeepTheirAnchoredPlaceAndEvents) {
    Log::Capture capture;
    GameObject* prefab = Resources::Load<GameObject>("UI/WinScreen");
    ASSERT_NE(prefab, nullptr);
    Canvas* host = MakeCanvas("Host");
    GameObject* play = prefab->transform()->Find("Play")->gameObject();
    GameObject* copy = Instantiate(play, host->transform(), false);
    EXPECT_NEAR(RT(copy)->anchoredPosition().y, 40.0f, 1e-3f);
    // The host's origin is at its centre and it is 1280 high, so its bottom edge is at -640; 40
    // units above that is -600.
    EXPECT_NEAR(copy->transform()->localPosition().y, -640.0f + 40.0f, 1e-3f);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick().GetPersistentEventCount(), 1);
}

}  // namespace
}  // namespace engine
