/*
 * Checks how position, rotation, blend, spread and movement turn into the gain, pan and pitch of a
 * voice. The fixture tests place a listener and sources, start them, run frames and then look up
 * the resulting parameters by clip name. A change to a source shows only after the next frame, so
 * each expectation follows a Frames call. The last test calls MixVoice directly with hand-made
 * frames.
 */
#include <gtest/gtest.h>

#include "AudioWorldFixture.h"
#include "engine/audio/detail/VoiceMix.h"
#include "engine/math/Quaternion.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Spatial = AudioWorld;

// The gain is 1 - blend + blend * fade. A logarithmic fade of 2 / 4 = 0.5 at blend 0.5 gives 0.75,
// and a linear fade of 0 beyond the maximum at blend 0.25 also leaves 0.75, the part that ignores
// distance.
TEST_F(Spatial, DistanceFadeIsBlendedBySpatialBlend) {
    MakeListener(Vector3(1, 2, 3));
    struct Case {
        AudioRolloffMode mode;
        float blend, distance, gain;
    };
    // min 2, max 10.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.5f}, {AudioRolloffMode::Logarithmic, 0.5f, 4.0f, 0.75f},
        {AudioRolloffMode::Logarithmic, 0.0f, 4.0f, 1.0f}, {AudioRolloffMode::Logarithmic, 1.0f, 40.0f, 0.2f},
        {AudioRolloffMode::Linear, 1.0f, 6.0f, 0.5f},      {AudioRolloffMode::Linear, 1.0f, 12.0f, 0.0f},
        {AudioRolloffMode::Linear, 0.25f, 12.0f, 0.75f},   {AudioRolloffMode::Custom, 1.0f, 5.0f, 0.25f},
    };
    // Owns the clips for the whole test, since the sources are given plain pointers to them.
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each clip needs its own name, because the name is how Params tells the voices apart
        // after they were all mixed in the same frame.
        clips.push_back(SilentClip("case" + std::to_string(i), 1.0f));
        AudioSource* s = MakeSource("S", clips.back().get());
        // The offset from the listener is along z alone, so the distance is exactly the one in the
        // table.
        s->transform()->SetPosition(Vector3(1, 2, 3 + c.distance));
        s->SetRolloffMode(c.mode);
        s->SetMinDistance(2.0f);
        s->SetMaxDistance(10.0f);
        s->SetSpatialBlend(c.blend);
        // Set on all sources, though just the Custom row may use it: 0.5 falling to 0, read at 5 /
        // 10, gives 0.25. The other rows show that it has no effect in their modes.
        s->SetCustomCurve(AudioSourceCurveType::CustomRolloff, AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.0f));
        s->Play();
    }
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(Params("case" + std::to_string(i))->gain, cases[i].gain, 1e-6f) << "case " << i;
}

TEST_F(Spatial, ASpatialBlendCurveOverDistanceReplacesTheValue) {
    MakeListener();
    AudioSource* s = MakeSource();
    s->SetRolloffMode(AudioRolloffMode::Linear);
    s->SetMinDistance(0.0f);
    s->SetMaxDistance(10.0f);
    // Deliberately different from what the curve gives at this distance. If this value were still
    // used, the gain would be 0.5 instead of 0.75.
    s->SetSpatialBlend(1.0f);
    // 2D near the listener, 3D far away.
    s->SetCustomCurve(AudioSourceCurveType::SpatialBlend, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    s->transform()->SetPosition(Vector3(0, 0, 5));
    s->Play();
    Frames(1);
    EXPECT_NEAR(Params("beep")->gain, 0.75f, 1e-6f);  // blend 0.5 of a fade to 0.5
}

TEST_F(Spatial, PanFollowsTheSideAsTheListenerFacesAndSpreadNarrowsIt) {
    AudioListener* listener = MakeListener();
    AudioSource* s = MakeSource();
    s->SetSpatialBlend(1.0f);
    s->transform()->SetPosition(Vector3(3, 0, 0));
    s->Play();
    Frames(1);
    EXPECT_NEAR(Params("beep")->pan, 1.0f, 1e-6f);
    listener->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // now facing -z: +x is on the left
    Frames(1);
    EXPECT_NEAR(Params("beep")->pan, -1.0f, 1e-5f);
    // Of a full pan to the left, a spread of 90 degrees leaves half.
    s->SetSpread(90.0f);
    Frames(1);
    EXPECT_NEAR(Params("beep")->pan, -0.5f, 1e-5f);
    // At blend 0 the pan comes from SetPanStereo alone, although the source keeps its position to
    // the side and its spread.
    s->SetSpatialBlend(0.0f);
    s->SetPanStereo(0.25f);
    Frames(1);
    EXPECT_NEAR(Params("beep")->pan, 0.25f, 1e-6f);
}

// Velocity comes from the change of position between frames. Moving 10 units in a 0.1 s frame is
// 100 m/s, and an approaching source has its pitch scaled by c / (c - v).
TEST_F(Spatial, DopplerRaisesPitchAsTheSourceApproaches) {
    MakeListener();
    AudioSource* s = MakeSource();
    s->SetSpatialBlend(1.0f);
    s->SetLoop(true);
    s->transform()->SetPosition(Vector3(0, 0, 100));
    s->Play();
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Params("beep")->pitch, 1.0f);    // no velocity in its first frame
    s->transform()->SetPosition(Vector3(0, 0, 90));  // 100 m/s towards the listener
    Frames(1, 0.1f);
    EXPECT_NEAR(Params("beep")->pitch, detail::kSpeedOfSound / (detail::kSpeedOfSound - 100.0f), 1e-3f);
    // The source goes on approaching at the same speed, so the return to pitch 1 is due to the
    // level alone.
    s->SetDopplerLevel(0.0f);
    s->transform()->SetPosition(Vector3(0, 0, 80));
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Params("beep")->pitch, 1.0f);
    EXPECT_NEAR(s->time(), 0.2f, 1e-6f);  // the clock follows pitch, not doppler
}

// A default ListenerFrame puts the ears at the origin facing +z. The source is 2 units to the
// left, so the gain is minimum distance over distance, 1 / 2, and the pan is fully left. Nothing
// moves, so the pitch is unchanged.
TEST(VoiceMix, WithoutAListenerSoundsArePlacedAgainstTheOrigin) {
    detail::SourceFrame s;
    s.spatialBlend = 1.0f;
    s.position = Vector3(-2, 0, 0);
    s.minDistance = 1.0f;
    const VoiceParams p = detail::MixVoice(s, detail::ListenerFrame{});
    EXPECT_FLOAT_EQ(p.gain, 0.5f);
    EXPECT_FLOAT_EQ(p.pan, -1.0f);
    EXPECT_FLOAT_EQ(p.pitch, 1.0f);
}

}  // namespace
