// The demo executable's scenes as the program runs them (its setup, its frame, the null
// renderer): each one builds and runs a few seconds without an error; and its own options.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "apps/demos/DemoRegistry.h"
#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTypes.h"

namespace demos {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in namespace demos and
// outside the unnamed one. With it a failing parameter is shown by its scene's name instead of a
// pointer value.
void PrintTo(const DemoScene* scene, std::ostream* os) { *os << scene->name; }

namespace {

// Holds only the device and the screen. The world is left to the test body, which therefore
// destroys it before this destructor shuts the graphics down.
class DemoSceneRun : public ::testing::TestWithParam<const DemoScene*> {
protected:
    DemoSceneRun() {
        engine::RegisterRenderTypes();
        engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(9, 16)));
        engine::Screen::SetSize(720, 1280);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
    }
    ~DemoSceneRun() override { engine::Graphics::Shutdown(); }
};

TEST_P(DemoSceneRun, BuildsAndRunsWithoutAnError) {
    // Declared outside the block below, so that errors logged by Quit or while app is destroyed
    // are captured as well.
    engine::Log::Capture log;
    {
        engine::AppWorld app;
        MakeDemoSetup(GetParam()->name).buildScene(app.world());
        while (app.frames() < 180) app.RunFrame();
        app.world().Quit();
    }
    // Entries below Error, such as warnings, pass; each entry at Error or above is reported with
    // its scene and text.
    for (const auto& entry : log.Entries())
        EXPECT_LT(entry.level, engine::LogLevel::Error) << GetParam()->name << ": " << entry.text;
}

// Without this, GoogleTest reports a failure when the registry is empty and the suite gets no
// instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoSceneRun);
INSTANTIATE_TEST_SUITE_P(Demos, DemoSceneRun, ::testing::ValuesIn(DemoRegistry::All()), [](const auto& p) {
    std::string name;
    // GoogleTest allows only letters, digits and underscores in a parameter's name, so
    // "marching-cubes" becomes "marching_cubes". The results must also be unique: two scenes
    // differing only in '-' and '_' would clash.
    for (char c : p.param->name) name += (c == '-') ? '_' : c;
    return name;
});

TEST(DemoOptions, SceneIsTakenOutOfTheArgumentsAndTheRestIsLeft) {
    std::vector<std::string> args{"demos", "--headless", "--scene", "bezier", "--frames", "10"};
    std::string scene, error;
    ASSERT_TRUE(TakeSceneOption(args, scene, error));
    EXPECT_EQ(scene, "bezier");
    // The option goes together with its value, six arguments becoming four, and the program name
    // stays first.
    EXPECT_EQ(args, (std::vector<std::string>{"demos", "--headless", "--frames", "10"}));

    // An option at the very end has no value to take, so the call fails and its message points to
    // "--scene list".
    std::vector<std::string> dangling{"demos", "--scene"};
    EXPECT_FALSE(TakeSceneOption(dangling, scene, error));
    EXPECT_NE(error.find("--scene list"), std::string::npos);
}

TEST(DemoOptions, ASecondSceneOfTheSameNameIsRefused) {
    engine::Log::Capture log;
    auto build = [](engine::World&) {};
    EXPECT_TRUE(DemoRegistry::Add({"test-only-scene", "first", build}));
    EXPECT_FALSE(DemoRegistry::Add({"test-only-scene", "second", build}));
    // The summary shows that the refused entry did not replace the one already registered.
    EXPECT_EQ(DemoRegistry::Find("test-only-scene")->summary, "first");
    EXPECT_EQ(MakeDemoSetup("x").productName, "CorvaneDemos");
}

}  // namespace
}  // namespace demos
