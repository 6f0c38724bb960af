// Content costs that the game pays per level: instantiating track pieces and loading the content
// folder.
//
//   Instantiate/Piece200   one copy of a 200-object track piece (goal: under 200 us)
//   LoadFolder/1MB         a 1 MB folder of JSON data assets and prefabs (goal: under 20 ms)
//   LoadObject/Components/N  one object of N components (1k, 2k, 4k, 8k) built from its JSON;
//                          counter us_per_component (goal: the same at every N, a linear load)
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SerializedTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

enum class Lane { Left, Middle, Right };
// The parameter is unnamed because only its type matters: it selects this overload for Lane. The
// array is static, so the returned span stays valid after the call. The JSON built below uses
// these same spellings.
std::span<const EnumName> EnumNames(Lane) {
    static constexpr EnumName names[] = {{"Left", Lane::Left}, {"Middle", Lane::Middle}, {"Right", Lane::Right}};
    return names;
}

struct Tile : Component {
    float m_Height = 0;
    Vector3 m_Offset;
    Color m_Tint{1, 1, 1, 1};
    Lane m_Lane = Lane::Middle;
    bool m_Solid = true;
    Handle<GameObject> m_Next;
    // The strings are the JSON keys that MakePiece and MakeObjectOfComponents write, so a renamed
    // key has to change in both places. Not every key is present in that JSON: m_Solid is never
    // written, and the last tile of a lane has no m_Next.
    void VisitFields(FieldVisitor& v) {
        v("m_Height", m_Height);
        v("m_Offset", m_Offset);
        v("m_Tint", m_Tint);
        v("m_Lane", m_Lane);
        v("m_Solid", m_Solid);
        v("m_Next", m_Next);
    }
};

struct Obstacle : Component {
    float m_Speed = 0;
    Bounds m_Box;
    Handle<Transform> m_Target;
    std::vector<Handle<GameObject>> m_Watch;
    std::vector<float> m_Steps;
    void VisitFields(FieldVisitor& v) {
        v("m_Speed", m_Speed);
        v("m_Box", m_Box);
        v("m_Target", m_Target);
        v("m_Watch", m_Watch);
        v("m_Steps", m_Steps);
    }
};

// A plain value type, neither a component nor an asset, so RegisterTypes leaves it out. It is
// reached only as an element of LevelTable's m_Waves and describes its fields through its own
// VisitFields.
struct Wave {
    float at = 0;
    int count = 0;
    Lane lane = Lane::Left;
    std::vector<int> pattern;
    void VisitFields(FieldVisitor& v) {
        v("at", at);
        v("count", count);
        v("lane", lane);
        v("pattern", pattern);
    }
};

struct LevelTable : ScriptableObject {
    std::string m_Title;
    std::vector<Wave> m_Waves;
    AnimationCurve m_Difficulty;
    void VisitFields(FieldVisitor& v) {
        v("m_Title", m_Title);
        v("m_Waves", m_Waves);
        v("m_Difficulty", m_Difficulty);
    }
};

void RegisterTypes() {
    // Every benchmark here calls this function, and the library may run a benchmark function
    // several times. The initializer of a local static runs only on the first call, so each type
    // is registered once.
    static const bool once = [] {
        SerializedTypes::Register<Tile>("Bench.Tile", "bench");
        SerializedTypes::Register<Obstacle>("Bench.Obstacle", "bench");
        SerializedTypes::Register<LevelTable>("Bench.LevelTable", "bench");
        return true;
    }();
    (void)once;
}

// A track piece: 4 lanes of 49 tiles under the root and a lane object each (1 + 4 + 196 = 201
// objects); every tile links to the next one, every fourth carries an obstacle aimed at its
// lane's first tile.
Json MakePiece(const std::string& name) {
    Json lanes = Json::array();
    for (int l = 0; l < 4; ++l) {
        Json tiles = Json::array();
        for (int t = 0; t < 49; ++t) {
            const std::string lane = "Lane" + std::to_string(l);
            Json components = Json::array();
            // The values vary with the position, so the pieces are not 196 identical tiles:
            // heights run from 0 to 12 along a lane, and lanes 0 and 3 are "Left" while 1 and 2
            // are "Right".
            Json tile = {{"type", "Tile"},
                         {"m_Height", t * 0.25},
                         {"m_Offset", {0, 0.5, t}},
                         {"m_Tint", "#88CC44"},
                         {"m_Lane", l % 3 == 0 ? "Left" : "Right"}};
            // References are paths that start below the piece's root, such as "Lane1/T1" for the
            // tile after T0 in lane 1. T48 ends its lane, so it gets no link; one would name a
            // tile that does not exist.
            if (t + 1 < 49) tile["m_Next"] = {{"$ref", lane + "/T" + std::to_string(t + 1)}};
            components.push_back(tile);
            // Matches t = 0, 4, ..., 48, which is 13 obstacles a lane and 52 a piece, on top of
            // the 196 tiles.
            if (t % 4 == 0)
                components.push_back({{"type", "Obstacle"},
                                      {"m_Speed", 2.5},
                                      {"m_Box", {{"center", {0, 1, 0}}, {"extents", {0.5, 1, 0.5}}}},
                                      {"m_Target", {{"$ref", lane + "/T0"}}},
                                      {"m_Watch", {{{"$ref", lane}}, {{"$ref", ""}}}},
                                      {"m_Steps", {0.0, 0.5, 1.0}}});
            tiles.push_back({{"name", "T" + std::to_string(t)},
                             {"transform", {{"position", {l * 1.5, 0, t * 2}}}},
                             {"components", components}});
        }
        lanes.push_back({{"name", "Lane" + std::to_string(l)}, {"children", tiles}});
    }
    return {{"$type", "GameObject"}, {"name", name}, {"tag", "Track"}, {"children", lanes}};
}

// The waves cycle through their values: wave 8 has at 12.0, count 1 and lane "Middle". The index
// changes only the title, so the files of a folder differ little in size.
Json MakeTable(int index, int waves) {
    Json list = Json::array();
    for (int w = 0; w < waves; ++w)
        list.push_back(
            {{"at", w * 1.5}, {"count", w % 7}, {"lane", w % 2 ? "Left" : "Middle"}, {"pattern", {1, 0, 1, 1, 0, 1}}});
    return {{"$type", "Bench.LevelTable"},
            {"m_Title", "Level " + std::to_string(index)},
            {"m_Waves", list},
            {"m_Difficulty", {{"keys", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 1}}}}}}};
}

void Instantiate200(benchmark::State& state) {
    RegisterTypes();
    World world;
    LoadContext context("bench piece");
    // The template is parsed and built once, before the loop, so the timed part is the copying
    // alone.
    GameObject* piece = ObjectTree::LoadTemplate(MakePiece("Piece"), AssetSource{}, context);
    std::vector<GameObject*> copies;
    for (auto _ : state) {
        copies.push_back(Instantiate(piece));
        // Copies are destroyed in batches of 32 with the clock stopped. This keeps destruction out
        // of the result, bounds the number of live copies, and spreads the cost of pausing and
        // resuming over 32 iterations.
        if (copies.size() == 32) {
            state.PauseTiming();
            for (GameObject* c : copies) DestroyImmediate(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    int objects = 0;
    // The comma expression counts the object and then returns true to the visitor. MakePiece
    // describes 201 objects, so another number in the counter means that the piece has changed.
    piece->VisitTree(true, [&](GameObject&) { return ++objects, true; });
    state.counters["objects"] = objects;
}
BENCHMARK(Instantiate200)->Name("Instantiate/Piece200")->Unit(benchmark::kMicrosecond);

// One object with `count` components, every fourth an obstacle between tiles.
Json MakeObjectOfComponents(int count) {
    // Each N used below is a multiple of 4, so the mix is three tiles to one obstacle at every
    // size (750 and 250 at 1000). Without that, the time per component could shift with the mix
    // instead of the count. No component holds a reference.
    Json components = Json::array();
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 3)
            components.push_back({{"type", "Obstacle"}, {"m_Speed", i * 0.5}, {"m_Steps", {0.0, 1.0}}});
        else
            components.push_back({{"type", "Tile"}, {"m_Height", i * 0.25}, {"m_Lane", "Left"}});
    }
    return {{"$type", "GameObject"}, {"name", "Many"}, {"components", components}};
}

void LoadObjectOfComponents(benchmark::State& state) {
    RegisterTypes();
    const int count = static_cast<int>(state.range(0));
    const Json document = MakeObjectOfComponents(count);
    World world;
    // Summed by hand around LoadTemplate alone, for the per-component counter. The library's own
    // time also covers the LoadContext made anew in each iteration.
    double seconds = 0;
    for (auto _ : state) {
        LoadContext context("bench object");
        const auto start = std::chrono::steady_clock::now();
        GameObject* object = ObjectTree::LoadTemplate(document, AssetSource{}, context);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // Read before the object is destroyed, since the pointer must not be used afterwards. The
        // test is "at least", which leaves room for components the JSON does not list.
        const bool loaded = object && object->componentCount() >= static_cast<std::size_t>(count);
        if (object) DestroyImmediate(object);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the object did not load");
            break;
        }
    }
    // Seconds become microseconds, shared over all components loaded: 2 s for 500 iterations at N
    // = 1000 gives 2e6 / 500000 = 4 us.
    state.counters["us_per_component"] =
        seconds * 1e6 / (static_cast<double>(state.iterations()) * static_cast<double>(count));
}
BENCHMARK(LoadObjectOfComponents)
    ->Name("LoadObject/Components")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

// Owns a temporary content folder for its lifetime: the constructor fills it and the destructor
// deletes it, so it must outlive every database opened on root().
class ContentFolder {
public:
    ContentFolder() {
        // The random suffix keeps runs at the same time from writing into, or deleting, each
        // other's folder.
        m_root = std::filesystem::temp_directory_path() / ("bench_assets_" + std::to_string(std::random_device{}()));
        const auto resources = m_root / "Resources";
        std::filesystem::create_directories(resources / "Tables");
        std::filesystem::create_directories(resources / "Pieces");
        for (int i = 0; i < 4; ++i)
            Write(resources / "Pieces" / ("Piece" + std::to_string(i) + ".json"),
                  MakePiece("Piece" + std::to_string(i)));
        // Write advances m_bytes, which ends this loop. The four pieces already count towards the
        // total, and the last table may carry it past 1,000,000 by less than its own size.
        for (int i = 0; m_bytes < 1'000'000; ++i)
            Write(resources / "Tables" / ("Level" + std::to_string(i) + ".json"), MakeTable(i, 60));
    }
    ~ContentFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string root() const { return m_root.string(); }
    std::size_t bytes() const { return m_bytes; }
    int files() const { return m_files; }

private:
    void Write(const std::filesystem::path& path, const Json& json) {
        const std::string text = json.dump(2);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(path) << text;
        m_bytes += text.size();
        ++m_files;
    }
    std::filesystem::path m_root;
    std::size_t m_bytes = 0;
    int m_files = 0;
};

void LoadFolder(benchmark::State& state) {
    RegisterTypes();
    World world;
    // Written once, outside the loop, so generating the JSON is not timed.
    ContentFolder folder;
    for (auto _ : state) {
        // A new database in each iteration keeps one load from reusing the assets of the last. Its
        // construction is timed, and so is its destruction, which comes after ResumeTiming at the
        // end of the body.
        AssetDatabase db(folder.root());
        const std::vector<Object*> loaded = db.LoadAll("");
        benchmark::DoNotOptimize(loaded.data());
        state.PauseTiming();
        // Each file holds one root, a piece or a table, so the two counts must match; otherwise a
        // partial load would pass for a fast one.
        if (loaded.size() != static_cast<std::size_t>(folder.files())) state.SkipWithError("not every file loaded");
        // Only the pieces are GameObjects and are destroyed here, so they do not pile up in the
        // world between iterations. For a table the cast gives null and it is passed over.
        for (Object* o : loaded)
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyImmediate(go);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(folder.bytes());
    state.counters["files"] = folder.files();
}
BENCHMARK(LoadFolder)->Name("LoadFolder/1MB")->Unit(benchmark::kMillisecond);

}  // namespace
