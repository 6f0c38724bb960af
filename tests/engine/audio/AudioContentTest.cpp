/*
 * Checks how audio content gets into the engine: clip files through AssetTypes::LoadFile, mixer
 * documents through AssetTypes::LoadDocument, and source settings through the field visitor. The
 * tests share a fixture that adds type registration to the audio world. Problems are observed in
 * two places, the counters of the LoadContext passed to a load and the log held by Log::Capture,
 * so a capture has to exist before the load it watches.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "AudioWorldFixture.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"

using namespace engine;
using namespace engine::testing;

namespace {

class AudioContent : public AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        // The LoadFile and LoadDocument calls below rely on the audio types being registered. The
        // base SetUp still has to run, as it opens the null device and sets the device pointer.
        RegisterAudioTypes();
    }
};

TEST_F(AudioContent, ClipFilesLoadByExtensionAndBadOnesNameTheFile) {
    const auto folder = FreshTestFolder();
    const Bytes wav = MakeWav({1, 1, 1, 8000, 16}, {0.5f, -0.5f, 0.25f});
    // The upper-case extension checks that the choice of loader ignores case.
    const std::string good = (folder / "Coin.WAV").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFile opens the path.
    std::ofstream(good, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    LoadContext ok(good);
    LoadedAsset asset = AssetTypes::LoadFile(AssetSource{good, "Coin", "", nullptr}, ok);
    auto* loaded = dynamic_cast<AudioClip*>(asset.object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "Coin");
    EXPECT_EQ(loaded->samples(), 3);
    EXPECT_EQ(ok.errors(), 0u);

    const std::string bad = (folder / "Broken.ogg").string();
    std::ofstream(bad, std::ios::binary) << "OggS but not really";
    Log::Capture capture;
    LoadContext fails(bad);
    EXPECT_FALSE(AssetTypes::LoadFile(AssetSource{bad, "Broken", "", nullptr}, fails));
    EXPECT_EQ(fails.errors(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken.ogg"));
}

TEST_F(AudioContent, MixerDocumentsBuildGroupsAndExposedParametersAndSkipBadEntries) {
    // Three entries are faulty: "Lost" names an unknown parent, one group has no name, and "Ghost"
    // exposes a group that does not exist. "Lost" is kept and moved under Master while the other
    // two are dropped, which leaves Master, Music, Jingles and Lost as the four groups and gives
    // three problems.
    const Json doc = Json::parse(R"({
        "$type": "AudioMixer",
        "m_MasterVolume": -6,
        "m_Groups": [{"m_Name": "Music", "m_Volume": -3},
                     {"m_Name": "Jingles", "m_Parent": "Music"},
                     {"m_Name": "Lost", "m_Parent": "Nowhere"},
                     {"m_Volume": 1}],
        "m_Exposed": [{"m_Name": "MusicVolume", "m_Group": "Music"},
                      {"m_Name": "Ghost", "m_Group": "Nope"}]
    })");
    Log::Capture capture;
    LoadContext context("Audio/Main.json");
    LoadedAsset asset = AssetTypes::LoadDocument(doc, AssetSource{"", "Main", "", nullptr}, context);
    auto* mixer = dynamic_cast<AudioMixer*>(asset.object);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name(), "Main");
    EXPECT_EQ(mixer->master().volumeDecibels(), -6.0f);
    ASSERT_EQ(mixer->FindMatchingGroups("Music/Jingles").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("Lost").front()->path(), "Master/Lost");
    EXPECT_EQ(mixer->groups().size(), 4u);
    EXPECT_EQ(mixer->exposedParameters(), std::vector<std::string>{"MusicVolume"});
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -3.0f);
    EXPECT_EQ(context.problems(), 3u);
    EXPECT_TRUE(capture.Contains("Audio/Main.json"));
}

TEST_F(AudioContent, SourceFieldsReadFromContentAndCloneThroughTheFieldList) {
    AudioSource* s = MakeSource();
    // m_PlayOnAwake is false so that the clone made below does not start by itself when it is
    // instantiated.
    const Json fields = Json::parse(R"({"m_Volume": 0.5, "m_Loop": true, "m_RolloffMode": "Linear",
                                        "m_MaxDistance": 40, "m_SpatialBlend": 1, "m_Priority": 12,
                                        "m_PlayOnAwake": false})");
    LoadContext context("Level.json");
    EXPECT_EQ(ReadJsonFields(
                  fields, [&](FieldVisitor& v) { s->VisitFields(v); }, context),
              0u);
    EXPECT_EQ(s->volume(), 0.5f);
    EXPECT_TRUE(s->loop());
    EXPECT_EQ(s->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(s->maxDistance(), 40.0f);
    EXPECT_EQ(s->priority(), 12);

    // Two frames put the original at 0.25 s, so a zero time on the copy shows that playback state
    // is not cloned.
    s->Play();
    Frames(2);
    AudioSource* copy = Instantiate(s->gameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), clip.get());
    EXPECT_EQ(copy->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(copy->priority(), 12);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0.0f);
    const Json written = WriteJsonFields([&](FieldVisitor& v) { copy->VisitFields(v); });
    EXPECT_EQ(written["m_RolloffMode"], "Linear");
    // 0.5 has an exact float form, so this comparison with a double needs no tolerance.
    EXPECT_EQ(written["m_Volume"], 0.5);
}

}  // namespace
