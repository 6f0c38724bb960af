#pragma once
// The program opens on the loading screen. A first launch asks for consent there: the panel pops
// in, and start-up waits for its answer; the touch scripts in apps/game/scripts tick its agree
// box and press OK at fixed frames, and the game scene comes in about 3.5 s after the answer,
// once the loading bar has filled. Tests that start at the game run the frames of the loading
// first, answering the panel as those scripts do.
#include <gtest/gtest.h>
#include <string>

#include "Corvane/Modules/MobileToolkit/GDPR/GDPRPanel.h"
#include "engine/app/AppWorld.h"
#include "engine/app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace gamestart {

// The first frame of the game scene on the fixed 1/60 s clock after a first launch's answer at
// the scripts' frames (frame numbers are the program's).
inline constexpr int kFirstGameFrame = 295;
// What a frame number of the game before the loading screen came to now.
inline constexpr int kLoadingFrames = kFirstGameFrame - 1;
// A later launch, which asks nothing: the game scene comes in sooner.
inline constexpr int kFirstGameFrameWithoutConsent = 221;

// The scripts' consent touches: the agree box, then OK, once the panel has popped in.
inline constexpr const char* kConsentTouches =
    "60 down 0 115 477\n62 up 0 115 477\n"
    "75 down 0 360 260\n77 up 0 360 260\n";

// A script of the consent touches followed by `more` (frame numbers of the program's).
inline engine::InputScript ScriptWithConsent(const std::string& more = {}) {
    engine::InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(kConsentTouches + more, error)) << error;
    return script;
}

inline bool GameSceneActive() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Game";
}

// Where the piece at `path` under the consent panel is on the screen (its centre); false while
// no panel shows.
inline bool ConsentPiece(const std::string& path, engine::Vector2& where) {
    const Corvane::GDPRPanel* panel = engine::FindObjectOfType<Corvane::GDPRPanel>();
    const engine::Transform* piece = panel ? panel->transform()->Find(path) : nullptr;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(piece);
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    where = engine::Vector2((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
    return true;
}

// Runs frames until the game scene is the active one (at most 20 s); true when it came in.
// Without a script, a first launch's consent panel is answered at the scripts' frames, on the
// panel's agree box and OK wherever the screen's size puts them.
inline bool RunThroughLoading(engine::AppWorld& app, const engine::InputScript* script = nullptr) {
    struct Touch {
        int frame;
        const char* piece;
        engine::InputEvent::Type type;
    };
    static constexpr Touch kConsent[] = {{60, "Panel/AgreeLine/Agree", engine::InputEvent::Type::TouchDown},
                                         {62, "Panel/AgreeLine/Agree", engine::InputEvent::Type::TouchUp},
                                         {75, "Panel/OK", engine::InputEvent::Type::TouchDown},
                                         {77, "Panel/OK", engine::InputEvent::Type::TouchUp}};
    for (int i = 0; i < 20 * 60 && !GameSceneActive(); ++i) {
        if (!script)
            for (const Touch& t : kConsent) {
                engine::Vector2 where;
                if (t.frame == app.frames() + 1 && ConsentPiece(t.piece, where))
                    engine::Input::Queue(engine::InputEvent::Touch(t.type, 0, where));
            }
        app.RunFrame(script);
    }
    return GameSceneActive();
}

}  // namespace gamestart
