/*
 * Checks that a lock component turns a wanted horizontal view into the camera's vertical field of
 * view or orthographic size. The first test works out the expected value from each screen's width
 * and height and compares it once the object is activated. The second changes a live camera and
 * has the lock fit it again, through a setter or an explicit Refresh.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "Corvane/Widgets/Camera/HorizontalFOVLock.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// Uses tan(vertical / 2) = tan(horizontal / 2) / aspect, with aspect as width over height. For 45
// degrees at aspect 0.5 that is 0.414 / 0.5 = 0.828, or about 79.3 degrees: a narrower screen
// needs a taller view.
double VerticalDegrees(double horizontalDegrees, double aspect) {
    const double toRad = 3.14159265358979323846 / 180.0;
    return 2.0 * std::atan(std::tan(horizontalDegrees * toRad / 2.0) / aspect) / toRad;
}

TEST(HorizontalFOVLockTest, FitsTheHorizontalViewForEachScreenShape) {
    struct Case {
        const char* screen;
        float width, height;
        bool orthographic, useReference;
        double expected;
    };
    // About 0.462, 0.75 and 0.5625, so only the tablet is wider than the reference. Its
    // orthographic size is 10 / 0.75 = 13.3 without the flag and 10 / 0.5625 = 17.8 with it.
    const double phone = 1080.0 / 2340.0, tablet = 1200.0 / 1600.0, reference = 1080.0 / 1920.0;
    const Case cases[] = {
        // Narrower than the reference: the screen's own aspect, with or without the flag.
        {"phone", 1080, 2340, false, false, VerticalDegrees(45, phone)},
        {"phone ref", 1080, 2340, false, true, VerticalDegrees(45, phone)},
        {"phone ortho", 1080, 2340, true, true, 10.0 / phone},
        // Wider than the reference: the flag freezes the view at 9:16.
        {"tablet", 1200, 1600, false, false, VerticalDegrees(45, tablet)},
        {"tablet ref", 1200, 1600, false, true, VerticalDegrees(45, reference)},
        {"tablet ortho", 1200, 1600, true, false, 10.0 / tablet},
        {"tablet ortho ref", 1200, 1600, true, true, 10.0 / reference},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::GameObject* go = engine::GameObject::Create("Camera");
        // Kept inactive while the camera and the flag are set, so the fit made on activation
        // already sees them.
        go->SetActive(false);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(c.width / c.height);
        camera->SetOrthographic(c.orthographic);
        auto* lock = go->AddComponent<Corvane::HorizontalFOVLock>();
        lock->m_UseReferenceRatio = c.useReference;
        go->SetActive(true);  // fitted when created
        const double got = c.orthographic ? camera->orthographicSize() : camera->fieldOfView();
        EXPECT_NEAR(got, c.expected, 1e-3) << c.screen;
    }
}

TEST(HorizontalFOVLockTest, WritingTheHorizontalSizeRefitsAndTheHorizontalFovStaysAt45) {
    engine::World world;
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetAspect(0.5f);
    camera->SetOrthographic(true);
    auto* lock = go->AddComponent<Corvane::HorizontalFOVLock>();
    // The setter refits by itself: 4 / 0.5 = 8, with no Refresh.
    lock->SetHorizontalSize(4.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);

    // What the fitted perspective camera shows across: the horizontal view asked for.
    camera->SetOrthographic(false);
    camera->SetAspect(1080.0f / 2340.0f);
    // The camera was changed behind the lock's back, so the test asks for the new fit.
    lock->Refresh();
    const double vertical = camera->fieldOfView() * 3.14159265358979323846 / 180.0;
    // The inverse of VerticalDegrees. The size of 4 written earlier must not affect this angle.
    const double horizontal =
        2.0 * std::atan(std::tan(vertical / 2.0) * camera->aspect()) * 180.0 / 3.14159265358979323846;
    EXPECT_NEAR(horizontal, 45.0, 1e-3);
}

}  // namespace
