#pragma once
// What a HideEntityCheat adds to its object: one hider per part it hides. Each applies the
// current "show hidden elements" state at its own start; Toggle(false) hides, Toggle(true) shows
// again (a graphic or sprite gets back the colour it had at the hider's start).
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"

namespace Corvane {

class ICheatHider {
public:
    virtual ~ICheatHider() = default;
    virtual void Toggle(bool enable) = 0;
};

class CheatHider_SceneObject : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;
};

class CheatHider_MeshRenderer : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;
};

class CheatHider_Canvas : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;
};

class CheatHider_Graphics : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;

private:
    engine::Handle<engine::Graphic> m_Graphic;
    engine::Color m_Color;
};

class CheatHider_Shadow : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;

private:
    engine::Handle<engine::Shadow> m_Shadow;
};

class CheatHider_SpriteRenderer : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;

private:
    engine::Handle<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Color m_Color;
};

class CheatHider_LineRenderer : public engine::Component, public ICheatHider {
public:
    void Start() override;
    void Toggle(bool enable) override;

private:
    engine::Handle<engine::LineRenderer> m_LineRenderer;
};

}  // namespace Corvane
