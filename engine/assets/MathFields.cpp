#include "engine/assets/MathFields.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {
namespace {

struct CurveFields {
    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;
    void VisitFields(FieldVisitor& v) {
        v("keys", keys);
        v("preWrapMode", preWrapMode);
        v("postWrapMode", postWrapMode);
    }
};

struct GradientFields {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
    void VisitFields(FieldVisitor& v) {
        v("colorKeys", colorKeys);
        v("alphaKeys", alphaKeys);
        v("mode", mode);
    }
};

}  // namespace

void VisitFields(FieldVisitor& v, Bounds& b) {
    v("center", b.center);
    v("extents", b.extents);
}

void VisitFields(FieldVisitor& v, Color32& c) {
    v("r", c.r);
    v("g", c.g);
    v("b", c.b);
    v("a", c.a);
}

void VisitFields(FieldVisitor& v, Keyframe& k) {
    v("time", k.time);
    v("value", k.value);
    v("inTangent", k.inTangent);
    v("outTangent", k.outTangent);
    v("inWeight", k.inWeight);
    v("outWeight", k.outWeight);
    v("weightedMode", k.weightedMode);
}

void VisitFields(FieldVisitor& v, GradientColorKey& k) {
    v("color", k.color);
    v("time", k.time);
}

void VisitFields(FieldVisitor& v, GradientAlphaKey& k) {
    v("alpha", k.alpha);
    v("time", k.time);
}

void VisitFields(FieldVisitor& v, AnimationCurve& curve) {
    CurveFields f{curve.keys(), curve.preWrapMode(), curve.postWrapMode()};
    f.VisitFields(v);
    // Writers leave the copy as it was (records are written from const objects); only a
    // reader's change goes back, through the setters.
    if (f.keys != curve.keys()) curve.SetKeys(std::move(f.keys));
    if (f.preWrapMode != curve.preWrapMode()) curve.SetPreWrapMode(f.preWrapMode);
    if (f.postWrapMode != curve.postWrapMode()) curve.SetPostWrapMode(f.postWrapMode);
}

void VisitFields(FieldVisitor& v, Gradient& gradient) {
    GradientFields f{gradient.colorKeys(), gradient.alphaKeys(), gradient.mode()};
    f.VisitFields(v);
    if (f.colorKeys != gradient.colorKeys() || f.alphaKeys != gradient.alphaKeys())
        gradient.SetKeys(std::move(f.colorKeys), std::move(f.alphaKeys));
    if (f.mode != gradient.mode()) gradient.SetMode(f.mode);
}

std::span<const EnumName> EnumNames(WrapMode) {
    static constexpr EnumName names[] = {{"Default", WrapMode::Default},   {"Clamp", WrapMode::Clamp},
                                         {"Once", WrapMode::Once},         {"Loop", WrapMode::Loop},
                                         {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
    return names;
}

std::span<const EnumName> EnumNames(WeightedMode) {
    static constexpr EnumName names[] = {{"None", WeightedMode::None},
                                         {"In", WeightedMode::In},
                                         {"Out", WeightedMode::Out},
                                         {"Both", WeightedMode::Both}};
    return names;
}

std::span<const EnumName> EnumNames(GradientMode) {
    static constexpr EnumName names[] = {{"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed}};
    return names;
}

}  // namespace engine
