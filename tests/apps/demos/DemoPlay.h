#pragma once
// A demo scene played as the demo executable plays it, for the scene tests beside this file: the
// program's frame (AppWorld), an input script of touches, mouse, keys and text, and the screen
// read back when the offscreen GL device is there (a null-device run reads nothing and checks
// the scene's state instead).
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "apps/demos/DemoSetup.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace demotest {

class DemoPlay {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    // withGl: draws on the offscreen GL device when one can be made (gl() says whether it was).
    DemoPlay(const std::string& scene, const std::string& script, bool withGl = false) {
        engine::RegisterRenderTypes();
        engine::Input::Reset();
        std::string error;
        if (withGl) {
            if (auto device = engine::CreateOffscreenGles3Device(engine::Vector2Int(kWidth, kHeight), error)) {
                engine::Graphics::SetDevice(std::move(device));
                m_gl = true;
            }
        }
        if (!m_gl) engine::Graphics::SetDevice(engine::CreateNullDevice(engine::Vector2Int(kWidth, kHeight)));
        engine::Screen::SetSize(kWidth, kHeight);
        engine::Screen::SetDpi(engine::Screen::kFallbackDpi);
        EXPECT_TRUE(m_script.Parse(script, error)) << error;
        m_app = std::make_unique<engine::AppWorld>();
        demos::MakeDemoSetup(scene).buildScene(m_app->world());
    }
    ~DemoPlay() {
        m_app->world().Quit();
        m_app.reset();
        engine::Graphics::Shutdown();
        engine::Input::Reset();
    }
    DemoPlay(const DemoPlay&) = delete;
    DemoPlay& operator=(const DemoPlay&) = delete;

    bool gl() const { return m_gl; }
    engine::AppWorld& app() { return *m_app; }
    int frames() const { return m_app->frames(); }

    // Runs frames until `frame` has run (the first frame is 1).
    void RunTo(int frame) {
        while (m_app->frames() < frame) {
            m_app->RunFrame(&m_script);
            engine::Graphics::EndFrame();
        }
    }
    // Runs to `frame` and reads the screen as it was drawn then (empty without GL). With a
    // name, the picture is also written beside the test program (for a look at it).
    engine::PixelBuffer ShotAt(int frame, const std::string& name = {}) {
        while (m_app->frames() < frame - 1) RunTo(m_app->frames() + 1);
        m_app->RunFrame(&m_script);
        engine::PixelBuffer shot;
        if (m_gl) {
            engine::Texture2D read(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
            engine::RenderTexture::SetActive(nullptr);
            read.ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
            shot = read.pixels();
            if (!name.empty()) {
                std::string error;
                EXPECT_TRUE(engine::ImageConversion::WriteFile(std::string(DEMO_TEST_OUTPUT) + "/" + name + ".png",
                                                               engine::ImageConversion::EncodePNG(shot), error))
                    << error;
            }
        }
        engine::Graphics::EndFrame();
        return shot;
    }

private:
    bool m_gl = false;
    engine::InputScript m_script;
    std::unique_ptr<engine::AppWorld> m_app;
};

}  // namespace demotest
