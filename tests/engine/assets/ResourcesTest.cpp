/*
 * Exercises AssetDatabase directly, without a world: lookup by path, caching, typed and
 * asynchronous loads, error reports and pluggable loaders. The fixture registers WaveTable before
 * a test loads anything, because the type named in a JSON file is looked up among registered
 * types, and gives each test its own database. A path yields one cached object, so many checks
 * compare pointers and not contents. Loaders are registered through static functions, ahead of the
 * database that uses them.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SerializationCallbacks.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace {

using namespace engine;

// Sample asset type with a number, a list and a reference to another asset. restored is not
// visited, so no file can set it and it purely counts the calls of the restore hook.
struct WaveTable : ScriptableObject, ISerializationCallbackReceiver {
    float m_Speed = 1.0f;
    std::vector<int> m_Waves;
    Handle<TextAsset> m_Notes;
    int restored = 0;

    // Serves both directions: loading fills the members through it, and the test below passes a
    // writing visitor to the same function. The strings are the JSON keys, and a key that matches
    // none of them, such as m_Typo, is reported.
    void VisitFields(FieldVisitor& v) {
        v("m_Speed", m_Speed);
        v("m_Waves", m_Waves);
        v("m_Notes", m_Notes);
    }
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override { ++restored; }
};

class Resources : public ::testing::Test {
protected:
    void SetUp() override { SerializedTypes::Register<WaveTable>("Sample.WaveTable", "tests"); }
    AssetDatabase db{"tests/data/assets/content"};
};

// Keeps the order of the input, so comparing the result checks the sequence as well as the
// contents.
std::vector<std::string> Names(const std::vector<TextAsset*>& assets) {
    std::vector<std::string> names;
    for (const TextAsset* a : assets) names.push_back(a->name());
    return names;
}

TEST_F(Resources, LoadGivesOneCachedTypedObjectPerPath) {
    Log::Capture capture;
    auto* waves = db.Load<WaveTable>("Tables/Waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->name(), "Waves");
    EXPECT_EQ(waves->m_Speed, 2.5f);
    EXPECT_EQ(waves->m_Waves, (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(waves->restored, 1);
    ASSERT_TRUE(waves->m_Notes);
    EXPECT_EQ(waves->m_Notes->text(), "Wave notes\nline two\n");  // the mark is dropped
    EXPECT_EQ(db.Load("Tables/Notes"), waves->m_Notes.Get());     // the same cached object
    EXPECT_EQ(db.Load<WaveTable>("Tables/Waves"), waves);
    EXPECT_EQ(capture.Count(), 0u);
    // Written back, the asset reference names its file.
    const Json written = WriteJsonFields([&](FieldVisitor& v) { waves->VisitFields(v); }, &db);
    EXPECT_EQ(written["m_Notes"], (Json{{"$asset", "Resources/Tables/Notes.txt"}}));

    auto* raw = db.Load<TextAsset>("Tables/Raw");  // JSON without "$type" is text
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->text(), "{\"plain\": [1, 2, 3]}\n");
}

TEST_F(Resources, AbsentIsNullWrongTypeIsAnInvalidCast) {
    EXPECT_EQ(db.Load("Tables/Nothing"), nullptr);
    EXPECT_EQ(db.Load("Tables/Waves.json"), nullptr);  // paths carry no extension
    // The file exists, as AssetPathsStayInsideTheContentRoot shows, but it lies outside a
    // Resources folder and so cannot be reached by Load.
    EXPECT_EQ(db.Load("NotResources/X"), nullptr);
    EXPECT_EQ(db.Load<TextAsset>("Levels/Missing"), nullptr);
    EXPECT_THROW(db.Load<TextAsset>("Tables/Waves"), InvalidCastError);
    EXPECT_THROW(db.Load<WaveTable>("Levels/A"), InvalidCastError);
}

TEST_F(Resources, LoadAllIsInOrdinalPathOrderAcrossResourcesFolders) {
    // Whole paths are compared by character code. Levels/Sub/C precedes Levels/a2 because 'S' (83)
    // is less than 'a' (97); ignoring case would put a2 before B.
    EXPECT_EQ(Names(db.LoadAll<TextAsset>("Levels")), (std::vector<std::string>{"A", "B", "C", "a2"}));
    EXPECT_EQ(Names(db.LoadAll<TextAsset>("Levels/Sub/")), std::vector<std::string>{"C"});
    // LoadAll filters by type: the text assets in the same folder are passed over, where a typed
    // Load of one would throw.
    EXPECT_EQ(db.LoadAll<WaveTable>("Tables").size(), 2u);  // Waves and BadField
    Log::Capture capture;
    EXPECT_EQ(db.LoadAll<TextAsset>("Lev").size(), 0u);  // a folder, not a prefix
}

TEST_F(Resources, AsyncLoadCompletesInALaterStep) {
    auto request = db.LoadAsync("Tables/Waves");
    int completed = 0;
    // Adds 1 only if the request already counts as done inside the callback. The final value of 1
    // thus shows both a single call and that the state was set beforehand.
    request->completed.AddFunction([&](ResourceRequest& r) { completed += r.isDone(); });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    db.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(request->asset(), db.Load("Tables/Waves"));

    auto missing = db.LoadAsync("Tables/Nothing");
    db.Step();
    // A missing asset still completes its request, with a null result, so waiting code does not
    // hang.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(Resources, BrokenFilesGiveNoObjectAndNameTheFile) {
    struct Case {
        const char* path;
        bool object;
        std::vector<const char*> logged;  // each in one warning or error
    };
    const Case cases[] = {
        {"Tables/Broken", false, {"Broken.json: not valid JSON"}},
        {"Tables/UnknownType", false, {"UnknownType.json", "Sample.NoSuchTable"}},
        {"Tables/BadField", true, {"BadField.json: field 'm_Speed'", "field 'm_Notes'", "field 'm_Typo'"}},
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        Object* o = db.Load(c.path);
        EXPECT_EQ(o != nullptr, c.object) << c.path;
        for (const char* fragment : c.logged) EXPECT_TRUE(capture.Contains(fragment)) << c.path << ": " << fragment;
        EXPECT_EQ(db.Load(c.path), o);  // logged once, same answer again
    }
    auto* bad = db.Load<WaveTable>("Tables/BadField");
    EXPECT_EQ(bad->m_Speed, 1.0f);
    // The list is read although other fields in the file are bad; a faulty field does not end the
    // read.
    EXPECT_EQ(bad->m_Waves, std::vector<int>{4});
}

TEST_F(Resources, AssetPathsStayInsideTheContentRoot) {
    Log::Capture capture;
    EXPECT_NE(db.LoadAssetAtPath("Assets/NotResources/X.txt"), nullptr);
    EXPECT_NE(db.LoadAssetAtPath("NotResources/X"), nullptr);
    // Joined to the root, this path would lead back to a file that exists, so the null comes from
    // stepping outside and not from a missing file.
    EXPECT_EQ(db.LoadAssetAtPath("../content/NotResources/X.txt"), nullptr);
    EXPECT_EQ(db.LoadAssetAtPath("/etc/passwd"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_EQ(db.PathOf(*db.LoadAssetAtPath("NotResources/X")), "NotResources/X.txt");
}

}  // namespace

namespace {

using namespace engine;

// What a module above (audio, render) plugs in: its own object type and loader.
struct FakeClip final : Object {
    std::string samples;
};

TEST(AssetKinds, ModulesPlugInLoadersByExtensionAndByName) {
    AssetTypes::Register({"FakeClip", {".FakeClip"}, [](const AssetSource& source, LoadContext& context) {
                              auto bytes = FileIO::ReadAllBytes(source.path);
                              // Failure is reported through the context, and an empty LoadedAsset
                              // stands for "no object".
                              if (!bytes) {
                                  context.FileError(bytes.Error());
                                  return LoadedAsset{};
                              }
                              auto clip = std::make_unique<FakeClip>();
                              clip->samples = bytes.Value();
                              return LoadedAsset::Own(std::move(clip));
                          }});
    // A named asset has no file behind it, so the loader ignores both arguments.
    AssetTypes::RegisterNamed("Builtin/Silence", [](const AssetSource&, LoadContext&) {
        return LoadedAsset::Own(std::make_unique<FakeClip>());
    });
    AssetDatabase db("tests/data/assets/content");
    auto* beep = db.Load<FakeClip>("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->samples, "BEEP");
    EXPECT_EQ(db.LoadAll<FakeClip>("Sounds").size(), 1u);
    auto* silence = dynamic_cast<FakeClip*>(db.LoadAssetAtPath("Builtin/Silence"));
    ASSERT_NE(silence, nullptr);
    // The result of a named loader is cached too; otherwise this call would build a second
    // FakeClip.
    EXPECT_EQ(db.LoadAssetAtPath("Builtin/Silence"), silence);
    EXPECT_EQ(db.PathOf(*silence), "Builtin/Silence");
}

}  // namespace
