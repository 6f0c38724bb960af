/*
 * Checks that a camera's conversions between world, viewport and screen agree with each other, and
 * that its view matrix, projection and place among the cameras follow changes. The round-trip test
 * runs over several camera set-ups and compares each conversion with its inverse, so it needs few
 * fixed numbers. The other tests pin down what a round trip can't show: which way is up, the pixel
 * scale, and a view that is renewed after each kind of move.
 */
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraCase {
    const char* name;
    friend void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
    bool orthographic;
    Rect viewport;
    Vector3 position;
    Vector3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, WorldScreenAndRaysAgree) {
    const CameraCase& c = GetParam();
    Screen::SetSize(720, 1280);
    World world;
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(c.orthographic);
    cam->SetRect(c.viewport);

    // These are points in the camera's own space with z pointing forward, so the z of each is also
    // the depth that WorldToScreenPoint must give.
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2.0f, 8.0f}, {-3.0f, 1.0f, 20.0f}};
    for (Vector3 local : points) {
        const Vector3 point = go->transform()->TransformPoint(local);
        const Vector3 screen = cam->WorldToScreenPoint(point);
        EXPECT_NEAR(screen.z, local.z, 1e-3f) << c.name;  // distance in front of the camera
        ExpectNear(cam->ScreenToWorldPoint(screen), point, 2e-3f);
        const Vector3 viewport = cam->WorldToViewportPoint(point);
        ExpectNear(cam->ViewportToWorldPoint(viewport), point, 2e-3f);
        ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
        const Ray ray = cam->ScreenPointToRay(screen);
        const Vector3 toPoint = point - ray.origin();
        // Both vectors have length 1, so a dot product near 1 means the ray points at the original
        // point. This holds for orthographic cameras too, whose rays don't share one origin.
        EXPECT_NEAR(Vector3::Dot(toPoint.normalized(), ray.direction()), 1.0f, 1e-4f) << c.name;
    }
    // The camera's axis lands in the middle of its viewport.
    const Vector3 centre = cam->WorldToScreenPoint(go->transform()->TransformPoint(Vector3(0, 0, 10)));
    // For the half viewport on a 720 x 1280 screen the middle is at x = (0.5 + 0.25) * 720 = 540
    // and y = (0.25 + 0.25) * 1280 = 640.
    const Rect px = cam->pixelRect();
    EXPECT_NEAR(centre.x, px.center().x, 1e-2f) << c.name;
    EXPECT_NEAR(centre.y, px.center().y, 1e-2f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(CameraCase{"perspective", false, Rect(0, 0, 1, 1), {0, 2, -10}, {10, 20, 0}},
                      CameraCase{"orthographic", true, Rect(0, 0, 1, 1), {1, 0, -5}, {0, -30, 0}},
                      CameraCase{"half viewport", false, Rect(0.5f, 0.25f, 0.5f, 0.5f), {0, 0, 0}, {0, 0, 15}}),
    [](const auto& p) {
        std::string n = p.param.name;
        // Test names may not contain spaces, and "half viewport" has one.
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The view is kept between frames while the camera stands still: every way its world pose can
// change must show in the next reading.
TEST(Camera, ViewFollowsEveryMoveOfTheCameraAndItsParents) {
    World world;
    auto* rig = GameObject::Create("Rig");
    auto* other = GameObject::Create("Other");
    auto* go = GameObject::Create("Camera");
    go->transform()->SetParent(rig->transform());
    auto* cam = go->AddComponent<Camera>();
    // Works the view out afresh from the current pose. The scale is fixed at one, so scaling a
    // parent moves the camera but must not scale the view; the factor -1 turns the camera's
    // forward +z into the -z of view space.
    const auto expected = [&] {
        const Transform* t = go->transform();
        return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
               Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
    };
    other->transform()->SetPosition({-4.0f, 0.0f, 9.0f});
    // The moves build on each other and run in this order. The first changes nothing and gives the
    // starting view. Of the two parent changes, the first keeps the local pose and so moves the
    // camera in the world, while the second keeps the world pose.
    const std::function<void()> moves[] = {
        [] {},
        [&] {
            go->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        },
        [&] {
            rig->transform()->SetPosition({0.0f, 5.0f, -7.0f});
        },
        [&] {
            rig->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        },
        [&] {
            rig->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        },
        [&] { go->transform()->SetParent(other->transform(), false); },
        [&] { go->transform()->SetParent(nullptr, true); },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        moves[i]();
        // Reading after each move means a view is already held when the next move comes, so a move
        // that failed to renew it would give the old matrix.
        const Matrix4x4 view = cam->worldToCameraMatrix();
        EXPECT_EQ(view, expected()) << "after move " << i;
        EXPECT_EQ(cam->worldToCameraMatrix(), view) << "read again after move " << i;
    }
}

TEST(Camera, ScreenPointsAreBottomLeftPixelsOfTheTarget) {
    Screen::SetSize(720, 1280);
    World world;
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    // Up and right in the world are up and right on the screen.
    const Vector3 topRight = cam->WorldToScreenPoint(Vector3(5.0f * 720.0f / 1280.0f, 5.0f, 1.0f));
    EXPECT_NEAR(topRight.x, 720.0f, 1e-2f);
    EXPECT_NEAR(topRight.y, 1280.0f, 1e-2f);
    EXPECT_EQ(cam->pixelWidth(), 720);
    EXPECT_NEAR(cam->aspect(), 720.0f / 1280.0f, 1e-6f);
    // The matrix set by hand spans -1 to 1, which puts x = 1 on the right edge, at 1.0. After the
    // reset the half width is 2.8125 again and the same point lies at about 0.678.
    cam->SetProjectionMatrix(Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10.0f));
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(1, 1, 1)).x, 1.0f, 1e-5f);
    cam->ResetProjectionMatrix();
    EXPECT_NEAR(cam->WorldToViewportPoint(Vector3(1, 1, 1)).x, 0.5f + 0.5f / (5.0f * 720.0f / 1280.0f), 1e-5f);
}

TEST(Camera, MainIsTheFirstEnabledOneTaggedMainCamera) {
    World world;
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    auto* go = GameObject::Create("Main");
    go->SetTag("MainCamera");
    auto* main = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // A disabled camera drops out of both main() and allCameras(); the untagged one doesn't take
    // its place as main.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

}  // namespace
}  // namespace engine
