/*
 * Declares a set of interchangeable tween strategies behind one interface, so the caller can build
 * and undo an animation without knowing its kind. Build comes first and Reset afterwards, since
 * the value to restore lives in the strategy object itself. Several kinds can be described in two
 * ways, and a flag in the object records which way was used. The two colour kinds share their
 * target lookup, colour access and restoring through a common base.
 */
#pragma once
// The animation kinds of the tween component: each builds one tween for an object and remembers
// the value to restore. A missing colour, gradient or image target throws std::runtime_error with
// the component's message (the component's start routine logs it and gives up that start).
#include <map>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// Taken by the translate, rotate and path kinds; scale, colour and fill have no choice of space.
enum class SwooperSpace { Local = 0, Global = 1 };

// An object has room for one initial value, so use a separate instance for each animated object.
// The virtual destructor lets an owner delete any kind through this interface.
class ISwooper {
public:
    virtual ~ISwooper() = default;
    virtual engine::Tween Build(engine::GameObject* target) = 0;
    virtual void Reset(engine::GameObject* target) = 0;
};

class SwooperTranslate final : public ISwooper {
public:
    SwooperTranslate(SwooperSpace space, engine::Vector3 start, engine::Vector3 end, float duration);
    // The type of the third argument picks the constructor: a vector there means start and end
    // values, a float means axis and amplitude.
    SwooperTranslate(SwooperSpace space, engine::Vector3 axis, float amplitude, float duration);
    engine::Tween Build(engine::GameObject* target) override;
    void Reset(engine::GameObject* target) override;

private:
    engine::Vector3 m_initialPosition;
    engine::Vector3 m_Axis;
    float m_Amplitude = 1.0f;
    float m_Duration = 0.5f;
    SwooperSpace m_SpaceType = SwooperSpace::Local;
    engine::Vector3 m_startValue, m_endValue;
    // Both sets of inputs have fields here, so this flag is what tells a start and end pair from
    // an axis with an amplitude.
    bool m_useStartEndValues = false;
};

class SwooperRotate final : public ISwooper {
public:
    SwooperRotate(SwooperSpace space, engine::Vector3 start, engine::Vector3 end, float duration);
    SwooperRotate(SwooperSpace space, engine::Vector3 axis, float amplitude, float duration);
    engine::Tween Build(engine::GameObject* target) override;
    void Reset(engine::GameObject* target) override;

private:
    // Held as a quaternion although the inputs are vectors, so the remembered rotation needs no
    // conversion to angles and back.
    engine::Quaternion m_initialRotation;
    engine::Vector3 m_Axis;
    float m_Amplitude = 1.0f;
    float m_Duration = 0.5f;
    SwooperSpace m_SpaceType = SwooperSpace::Local;
    engine::Vector3 m_startValue, m_endValue;
    bool m_useStartEndValues = false;
};

class SwooperScale final : public ISwooper {
public:
    SwooperScale(engine::Vector3 start, engine::Vector3 end, float duration);
    SwooperScale(engine::Vector3 axis, float amplitude, float duration);
    engine::Tween Build(engine::GameObject* target) override;
    void Reset(engine::GameObject* target) override;

private:
    engine::Vector3 m_initialScale;
    engine::Vector3 m_Axis;
    float m_Amplitude = 1.0f;
    float m_Duration = 0.5f;
    engine::Vector3 m_startValue, m_endValue;
    bool m_useStartEndValues = false;
};

// Colour targets, looked for in this order.
enum class SwooperColorTarget { None, Graphic, Sprite, CanvasGroup, Renderer };

// Still abstract, because Build is left to the derived kinds. They inherit Reset from here, so a
// change to it affects both the plain colour and the gradient.
class SwooperColorBase : public ISwooper {
public:
    SwooperColorBase(int materialID, int propertyID) : m_MaterialID(materialID), m_PropertyID(propertyID) {}
    // The kind of colour target the object has (for editors and checks).
    static SwooperColorTarget FindTarget(const engine::GameObject* target, int materialID = 0);
    void Reset(engine::GameObject* target) override;

protected:
    // A canvas group reads as white with its alpha. Throws without a target.
    engine::Color GetColor(engine::GameObject* target) const;
    // Can be const because it changes the target object and not the strategy.
    void SetColor(engine::GameObject* target, engine::Color c) const;

    int m_MaterialID = 0;
    int m_PropertyID = 0;
    engine::Color m_InitialColor = engine::Color::white;
};

class SwooperColor final : public SwooperColorBase {
public:
    SwooperColor(int materialID, int propertyID, engine::Color start, engine::Color target, float duration);
    // The target colour leads here, which keeps this form apart from the one with a start colour.
    // The two IDs are plain ints side by side in both forms, so swapping them still compiles.
    SwooperColor(engine::Color target, int materialID, int propertyID, float duration);
    engine::Tween Build(engine::GameObject* target) override;

private:
    engine::Color m_StartColor = engine::Color::white;
    engine::Color m_TargetColor = engine::Color::white;
    float m_Duration = 0.5f;
    bool m_useStartEndValues = false;
};

class SwooperGradient final : public SwooperColorBase {
public:
    SwooperGradient(engine::Gradient gradient, int materialID, int propertyID, float duration);
    engine::Tween Build(engine::GameObject* target) override;

private:
    engine::Gradient m_TargetGradient;
    float m_Duration = 0.5f;
};

class SwooperFill final : public ISwooper {
public:
    SwooperFill(float start, float target, float duration);
    // Differs from the other constructor only in the number of arguments. SwooperFill(0.2f, 1.0f)
    // means a target of 0.2 over a duration of 1, not a fill from 0.2 to 1.
    SwooperFill(float target, float duration);
    engine::Tween Build(engine::GameObject* target) override;
    void Reset(engine::GameObject* target) override;

private:
    float m_initialFill = 0.0f;
    float m_startFill = 0.0f;
    float m_targetFill = 1.0f;
    float m_Duration = 0.5f;
    bool m_useStartEndValues = false;
};

class SwooperPath final : public ISwooper {
public:
    enum class Path { Custom = 0, Infinite8Loop = 1 };
    // The map is const, so look shapes up with find or at; operator[] would not compile. It is
    // filled during static initialisation, so initialisers of statics in other source files must
    // not rely on it.
    static const std::map<Path, std::vector<engine::Vector3>> PREFINED_PATHS;

    SwooperPath(SwooperSpace space, std::vector<engine::Vector3> points, engine::PathType pathType, bool reverse,
                float amplitude, float duration);
    // The second argument separates the forms: a named shape here, a list of the caller's own
    // points above.
    SwooperPath(SwooperSpace space, Path shape, engine::PathType pathType, bool reverse, float amplitude,
                float duration);
    engine::Tween Build(engine::GameObject* target) override;
    void Reset(engine::GameObject* target) override;
    // The points of the last build, ending at its start.
    const std::vector<engine::Vector3>& Pathing() const { return m_pathing; }

private:
    engine::Vector3 m_initialPosition;
    std::vector<engine::Vector3> m_originalPath;
    float m_Amplitude = 1.0f;
    float m_Duration = 0.5f;
    SwooperSpace m_SpaceType = SwooperSpace::Local;
    bool m_reverse = false;
    engine::PathType m_PathType = engine::PathType::Linear;
    // Kept apart from m_originalPath, so building does not have to overwrite the input points.
    // Pathing returns a reference to this vector, so copy the points if they must outlive this
    // object or another Build.
    std::vector<engine::Vector3> m_pathing;
};

}  // namespace Corvane
