/*
 * Turns one animation setup into a tween on a GameObject, with a strategy class for each kind of
 * change. Build records the value to go back to and returns the tween; Reset writes the recorded
 * value, so it is meaningful only after Build on the same strategy. With explicit values the
 * recorded value is the given start, which Build does not write to the object itself; otherwise it
 * is read from the object. Position strategies share ReadPosition and WritePosition, colour
 * strategies share FindTarget, and a missing colour or image target throws with the object's name
 * in the message.
 */
#include "Corvane/Modules/Swoop/SwooperStrategies.h"

#include <stdexcept>
#include <string>

#include "Corvane/Modules/Swoop/SwoopExtensions.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Corvane {

using engine::Color;
using engine::GameObject;
using engine::Tween;
using engine::Vector3;

namespace {

// Null for an object whose transform is not a RectTransform; callers use that to choose between
// anchored and ordinary positions.
engine::RectTransform* UiRect(GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

// Being noreturn, it can stand at the end of functions such as GetColor that must return a value,
// without a dummy return after it.
[[noreturn]] void Fail(const char* message, const GameObject* go) { throw std::runtime_error(message + go->name()); }

constexpr const char* kNoColor = "[Swooper] Could not find a color property on object ";
constexpr const char* kNoGradient = "[Swooper] Could not find a gradient-applyable color property on object ";
constexpr const char* kNoImage = "[Swooper] Could not find an image component on object ";

// UI elements move by their anchored position (z = 0), others in the space asked for.
Vector3 ReadPosition(GameObject* go, SwooperSpace space) {
    if (engine::RectTransform* rect = UiRect(go)) {
        const engine::Vector2 a = rect->anchoredPosition();
        return Vector3(a.x, a.y, 0.0f);
    }
    return space == SwooperSpace::Global ? go->transform()->position() : go->transform()->localPosition();
}

// The counterpart of ReadPosition: both must choose the same coordinates for an object, or a reset
// would write an anchored position as a local or world one.
void WritePosition(GameObject* go, SwooperSpace space, Vector3 p) {
    if (engine::RectTransform* rect = UiRect(go))
        rect->SetAnchoredPosition(engine::Vector2(p.x, p.y));
    else if (space == SwooperSpace::Global)
        go->transform()->SetPosition(p);
    else
        go->transform()->SetLocalPosition(p);
}

// UI elements ignore the space and are moved through a getter and setter pair on the anchored
// position. The lambdas name no object the tween could be tied to, so rect is set as its target by
// hand.
Tween MoveTo(GameObject* go, SwooperSpace space, Vector3 end, float duration) {
    if (engine::RectTransform* rect = UiRect(go))
        return engine::Tweens::To([rect] { return rect->anchoredPosition3D(); },
                                  [rect](Vector3 v) { rect->SetAnchoredPosition3D(v); }, end, duration)
            .SetTarget(rect);
    if (space == SwooperSpace::Global) return engine::Tweens::Move(go->transform(), end, duration);
    return engine::Tweens::LocalMove(go->transform(), end, duration);
}

// Null covers three cases: no renderer, a negative index and an index past the end. With two
// materials, index 1 gives the second one and index 2 gives null.
engine::Material* MaterialAt(const GameObject* go, int index) {
    auto* renderer = go->GetComponent<engine::Renderer>();
    if (!renderer || index < 0) return nullptr;
    std::vector<engine::Material*> materials = renderer->materials();
    return index < static_cast<int>(materials.size()) ? materials[static_cast<std::size_t>(index)] : nullptr;
}

// Used by both Build and Reset of the fill strategy, so an Image removed in between makes the
// reset throw as well.
engine::Image* RequireImage(GameObject* go) {
    auto* image = go->GetComponent<engine::Image>();
    if (!image) Fail(kNoImage, go);
    return image;
}

}  // namespace

// ---- translate ----

SwooperTranslate::SwooperTranslate(SwooperSpace space, Vector3 start, Vector3 end, float duration)
    : m_Duration(duration), m_SpaceType(space), m_startValue(start), m_endValue(end), m_useStartEndValues(true) {}
// The relative form leaves m_useStartEndValues at its declared default, which has to be false for
// Build to take the axis and amplitude branch. The other relative constructors rely on the same.
SwooperTranslate::SwooperTranslate(SwooperSpace space, Vector3 axis, float amplitude, float duration)
    : m_Axis(axis), m_Amplitude(amplitude), m_Duration(duration), m_SpaceType(space) {}

Tween SwooperTranslate::Build(GameObject* target) {
    if (m_useStartEndValues) {
        // Only recorded here. The tween itself starts from wherever the object is, so the caller
        // has to call Reset before playback if the animation is to begin at the given start.
        m_initialPosition = m_startValue;
        return MoveTo(target, m_SpaceType, m_endValue, m_Duration);
    }
    m_initialPosition = ReadPosition(target, m_SpaceType);
    // The axis is not normalized, so its length counts: from (2, 0, 0), axis (1, 1, 0) with
    // amplitude 3 ends at (5, 3, 0), a distance of about 4.24 and not 3.
    return MoveTo(target, m_SpaceType, m_initialPosition + m_Axis * m_Amplitude, m_Duration);
}

void SwooperTranslate::Reset(GameObject* target) { WritePosition(target, m_SpaceType, m_initialPosition); }

// ---- rotate ----

SwooperRotate::SwooperRotate(SwooperSpace space, Vector3 start, Vector3 end, float duration)
    : m_Duration(duration), m_SpaceType(space), m_startValue(start), m_endValue(end), m_useStartEndValues(true) {}
SwooperRotate::SwooperRotate(SwooperSpace space, Vector3 axis, float amplitude, float duration)
    : m_Axis(axis), m_Amplitude(amplitude), m_Duration(duration), m_SpaceType(space) {}

// The explicit form turns to the end angles; the relative form adds axis times amplitude, so axis
// (0, 0, 1) with amplitude 90 adds (0, 0, 90) to the current rotation.
Tween SwooperRotate::Build(GameObject* target) {
    engine::Transform* t = target->transform();
    const bool global = m_SpaceType == SwooperSpace::Global;
    if (m_useStartEndValues) {
        m_initialRotation = engine::Quaternion::Euler(m_startValue);
        return global ? engine::Tweens::Rotate(t, m_endValue, m_Duration, engine::RotateMode::Fast)
                      : engine::Tweens::LocalRotate(t, m_endValue, m_Duration, engine::RotateMode::Fast);
    }
    m_initialRotation = global ? t->rotation() : t->localRotation();
    // Blendable, so that several rotations of one object add up.
    return global ? engine::Tweens::BlendableRotateBy(t, m_Axis * m_Amplitude, m_Duration)
                  : engine::Tweens::BlendableLocalRotateBy(t, m_Axis * m_Amplitude, m_Duration);
}

// Writes the whole recorded rotation in the space Build read it from. Whatever other blendable
// rotations have added to the object since then is overwritten too.
void SwooperRotate::Reset(GameObject* target) {
    if (m_SpaceType == SwooperSpace::Global)
        target->transform()->SetRotation(m_initialRotation);
    else
        target->transform()->SetLocalRotation(m_initialRotation);
}

// ---- scale ----

SwooperScale::SwooperScale(Vector3 start, Vector3 end, float duration)
    : m_Duration(duration), m_startValue(start), m_endValue(end), m_useStartEndValues(true) {}
SwooperScale::SwooperScale(Vector3 axis, float amplitude, float duration)
    : m_Axis(axis), m_Amplitude(amplitude), m_Duration(duration) {}

// The relative form adds to the scale and does not multiply it: scale 2 with axis 1 and amplitude
// 0.5 ends at 2.5, not 3. An amplitude of -1 takes a scale of 1 down to 0.
Tween SwooperScale::Build(GameObject* target) {
    engine::Transform* t = target->transform();
    if (m_useStartEndValues) {
        m_initialScale = m_startValue;
        return engine::Tweens::Scale(t, m_endValue, m_Duration);
    }
    m_initialScale = t->localScale();
    return engine::Tweens::Scale(t, m_initialScale + m_Axis * m_Amplitude, m_Duration);
}

void SwooperScale::Reset(GameObject* target) { target->transform()->SetLocalScale(m_initialScale); }

// ---- colours ----

SwooperColorTarget SwooperColorBase::FindTarget(const GameObject* target, int materialID) {
    // The order is the priority when an object has several of these. One with both a Graphic and a
    // CanvasGroup has the colour of the Graphic animated, not the alpha of the group. materialID
    // matters only when the first three are absent.
    if (target->GetComponent<engine::Graphic>()) return SwooperColorTarget::Graphic;
    if (target->GetComponent<engine::SpriteRenderer>()) return SwooperColorTarget::Sprite;
    if (target->GetComponent<engine::CanvasGroup>()) return SwooperColorTarget::CanvasGroup;
    if (MaterialAt(target, materialID)) return SwooperColorTarget::Renderer;
    return SwooperColorTarget::None;
}

// Looks the target up afresh on each call, so it follows components added or removed since Build
// and throws when none is left.
Color SwooperColorBase::GetColor(GameObject* target) const {
    switch (FindTarget(target, m_MaterialID)) {
        case SwooperColorTarget::Graphic: return target->GetComponent<engine::Graphic>()->color();
        case SwooperColorTarget::Sprite: return target->GetComponent<engine::SpriteRenderer>()->color();
        case SwooperColorTarget::CanvasGroup:
            // A CanvasGroup has only alpha, so it is carried in a white colour; SetColor takes
            // just the alpha back out, which makes the round trip exact.
            return Color(1.0f, 1.0f, 1.0f, target->GetComponent<engine::CanvasGroup>()->alpha());
        case SwooperColorTarget::Renderer: return MaterialAt(target, m_MaterialID)->GetColor(m_PropertyID);
        case SwooperColorTarget::None: break;
    }
    Fail(kNoColor, target);
}

void SwooperColorBase::SetColor(GameObject* target, Color c) const {
    switch (FindTarget(target, m_MaterialID)) {
        case SwooperColorTarget::Graphic: target->GetComponent<engine::Graphic>()->SetColor(c); return;
        case SwooperColorTarget::Sprite: target->GetComponent<engine::SpriteRenderer>()->SetColor(c); return;
        case SwooperColorTarget::CanvasGroup: target->GetComponent<engine::CanvasGroup>()->SetAlpha(c.a); return;
        case SwooperColorTarget::Renderer: MaterialAt(target, m_MaterialID)->SetColor(m_PropertyID, c); return;
        case SwooperColorTarget::None: break;
    }
    Fail(kNoColor, target);
}

void SwooperColorBase::Reset(GameObject* target) { SetColor(target, m_InitialColor); }

SwooperColor::SwooperColor(int materialID, int propertyID, Color start, Color target, float duration)
    : SwooperColorBase(materialID, propertyID),
      m_StartColor(start),
      m_TargetColor(target),
      m_Duration(duration),
      m_useStartEndValues(true) {}
// The target colour comes first here and the material index first in the explicit form; that
// order, with the number of colours, tells the two constructors apart.
SwooperColor::SwooperColor(Color target, int materialID, int propertyID, float duration)
    : SwooperColorBase(materialID, propertyID), m_TargetColor(target), m_Duration(duration) {}

// An object with nothing to colour throws in either form: the relative one already in GetColor,
// the explicit one at the end, after the switch finds no case to build.
Tween SwooperColor::Build(GameObject* target) {
    m_InitialColor = m_useStartEndValues ? m_StartColor : GetColor(target);
    switch (FindTarget(target, m_MaterialID)) {
        case SwooperColorTarget::Graphic: {
            auto* g = target->GetComponent<engine::Graphic>();
            // Blendable like the relative rotation, so that several colour animations on one
            // Graphic combine instead of overwriting each other.
            return engine::Tweens::BlendableColor([g] { return g->color(); }, [g](Color c) { g->SetColor(c); },
                                                  m_TargetColor, m_Duration)
                .SetTarget(g);
        }
        case SwooperColorTarget::Sprite: {
            auto* s = target->GetComponent<engine::SpriteRenderer>();
            return engine::Tweens::BlendableColor([s] { return s->color(); }, [s](Color c) { s->SetColor(c); },
                                                  m_TargetColor, m_Duration)
                .SetTarget(s);
        }
        case SwooperColorTarget::CanvasGroup:
            // Only the alpha of the target colour is used: (1, 0, 0, 0.25) fades the group to 0.25
            // and the red has no effect.
            return engine::Tweens::Fade(target->GetComponent<engine::CanvasGroup>(), m_TargetColor.a, m_Duration);
        case SwooperColorTarget::Renderer: {
            engine::Material* m = MaterialAt(target, m_MaterialID);
            // Copied to a local so that the lambdas hold no pointer to this strategy, which
            // Swooper replaces at each start.
            const int id = m_PropertyID;
            // A plain colour tween, unlike the two blendable cases above: it writes the property
            // outright, so two of these on one property would overwrite each other.
            return engine::Tweens::ToColor([m, id] { return m->GetColor(id); },
                                           [m, id](Color c) { m->SetColor(id, c); }, m_TargetColor, m_Duration)
                .SetTarget(target->GetComponent<engine::Renderer>());
        }
        case SwooperColorTarget::None: break;
    }
    Fail(kNoColor, target);
}

SwooperGradient::SwooperGradient(engine::Gradient gradient, int materialID, int propertyID, float duration)
    : SwooperColorBase(materialID, propertyID), m_TargetGradient(std::move(gradient)), m_Duration(duration) {}

Tween SwooperGradient::Build(GameObject* target) {
    const SwooperColorTarget kind = FindTarget(target, m_MaterialID);
    // Narrower than the other colour strategy: a CanvasGroup or a renderer's material is refused.
    // The test comes before the colour is read, so the error speaks of the gradient.
    if (kind != SwooperColorTarget::Graphic && kind != SwooperColorTarget::Sprite) Fail(kNoGradient, target);
    // Needed only by Reset; the gradient itself decides which colours are shown while the tween
    // runs.
    m_InitialColor = GetColor(target);
    if (kind == SwooperColorTarget::Graphic)
        return SwoopExtensions::DOGradient(target->GetComponent<engine::Graphic>(), m_TargetGradient, m_Duration);
    return SwoopExtensions::DOGradient(target->GetComponent<engine::SpriteRenderer>(), m_TargetGradient, m_Duration);
}

// ---- fill ----

SwooperFill::SwooperFill(float start, float target, float duration)
    : m_startFill(start), m_targetFill(target), m_Duration(duration), m_useStartEndValues(true) {}
SwooperFill::SwooperFill(float target, float duration) : m_targetFill(target), m_Duration(duration) {}

// The target is an absolute fill in both forms, not an offset: from 0.2 with a target of 1 the
// image fills up to 1. The forms differ only in the value recorded for Reset.
Tween SwooperFill::Build(GameObject* target) {
    engine::Image* image = RequireImage(target);
    m_initialFill = m_useStartEndValues ? m_startFill : image->fillAmount();
    return engine::Tweens::FillAmount(image, m_targetFill, m_Duration);
}

void SwooperFill::Reset(GameObject* target) { RequireImage(target)->SetFillAmount(m_initialFill); }

// ---- path ----

const std::map<SwooperPath::Path, std::vector<Vector3>> SwooperPath::PREFINED_PATHS = {
    {Path::Custom, {}},
    {Path::Infinite8Loop,
     {{-0.5f, -0.6f, 0},
      {-1, -1, 0},
      {-1.75f, -0.75f, 0},
      {-2, 0, 0},
      {-1.75f, 0.75f, 0},
      {-1, 1, 0},
      {-0.5f, 0.6f, 0},
      {0, 0, 0},
      {0.5f, -0.6f, 0},
      {1, -1, 0},
      {1.75f, -0.75f, 0},
      {2, 0, 0},
      {1.75f, 0.75f, 0},
      {1, 1, 0},
      {0.5f, 0.6f, 0}}},
};

SwooperPath::SwooperPath(SwooperSpace space, std::vector<Vector3> points, engine::PathType pathType, bool reverse,
                         float amplitude, float duration)
    : m_originalPath(std::move(points)),
      m_Amplitude(amplitude),
      m_Duration(duration),
      m_SpaceType(space),
      m_reverse(reverse),
      m_PathType(pathType) {}
// at() throws std::out_of_range for a shape missing from the table; Swooper::MakeStrategy checks
// for the entry first. The points are copied, so the shared table stays unchanged.
SwooperPath::SwooperPath(SwooperSpace space, Path shape, engine::PathType pathType, bool reverse, float amplitude,
                         float duration)
    : SwooperPath(space, PREFINED_PATHS.at(shape), pathType, reverse, amplitude, duration) {}

// The path points are offsets from the object's position at this moment, scaled by m_Amplitude. At
// (10, 5, 0) with amplitude 2, the Infinite8Loop point (-0.5, -0.6, 0) becomes (9, 3.8, 0).
Tween SwooperPath::Build(GameObject* target) {
    m_initialPosition = ReadPosition(target, m_SpaceType);
    // Without this, a second Build on the same strategy would append its points to those of the
    // first.
    m_pathing.clear();
    const auto add = [this](Vector3 p) { m_pathing.push_back(m_initialPosition + p * m_Amplitude); };
    // Reverses only the order of the points. Swooper::PlayReverse mirrors the ease curve instead,
    // so using both brings back the original direction.
    if (m_reverse)
        for (auto it = m_originalPath.rbegin(); it != m_originalPath.rend(); ++it) add(*it);
    else
        for (const Vector3& p : m_originalPath) add(p);
    // Closes the path at the start, after the points in either order: the 15 points of
    // Infinite8Loop give 16 waypoints. With no points at all, this is the only waypoint.
    m_pathing.push_back(m_initialPosition);
    engine::PathOptions options;
    options.type = m_PathType;
    options.resolution = 10;
    // This branch does not read options, so the path type and the resolution of 10 are passed
    // again; keep the two places equal.
    if (engine::RectTransform* rect = UiRect(target))
        return SwoopExtensions::DOAnchorPath(rect, m_pathing, m_Duration, m_PathType, SwoopPathMode::Full3D, 10);
    if (m_SpaceType == SwooperSpace::Global)
        return engine::Tweens::Path(target->transform(), m_pathing, m_Duration, options);
    return engine::Tweens::LocalPath(target->transform(), m_pathing, m_Duration, options);
}

// A finished run already ends at this position, so the reset matters for one that was cut short.
void SwooperPath::Reset(GameObject* target) { WritePosition(target, m_SpaceType, m_initialPosition); }

}  // namespace Corvane
