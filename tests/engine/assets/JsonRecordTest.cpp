/*
 * Checks how JsonRecord writes structs to JSON and reads them back through the one VisitFields
 * that each struct provides. Reading fills the fields found in the text; a missing one keeps its
 * value in silence, and a bad one is reported as a warning. FromText therefore returns false only
 * for text that is no JSON object, and the tests watch Log::Capture to learn about single fields.
 */
#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/SampleRecord.h"

namespace {

using engine::Json;
using engine::JsonRecord;
using engine::Log;
using engine::LogLevel;

enum class Lane : std::int8_t { Left = -1, Middle = 0, Right = 1 };
// Found through the type of its argument, whose value is not used. The table is static because the
// returned span only points at it.
std::span<const engine::EnumName> EnumNames(Lane) {
    static constexpr engine::EnumName names[] = {
        {"Left", Lane::Left}, {"Middle", Lane::Middle}, {"Right", Lane::Right}};
    return names;
}
// Has no EnumNames of its own, so its values travel as numbers: C is written as 2.
enum class Unnamed { A, B, C };

struct Step {
    float at = 0;
    Lane lane = Lane::Middle;
    void VisitFields(engine::FieldVisitor& v) {
        v("at", at);
        v("lane", lane);
    }
    friend bool operator==(const Step&, const Step&) = default;
};

// One field of every value kind.
struct Everything {
    // Several defaults, such as speed 1.5, label "x" and position (1, 2, 3), are not zero, so a
    // field that kept its value can be told from one that was reset.
    bool flag = false;
    std::uint8_t small = 0;
    std::int64_t big = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string label = "x";
    Lane lane = Lane::Middle;
    Unnamed unnamed = Unnamed::A;
    engine::Vector3 position{1, 2, 3};
    engine::Quaternion rotation;
    engine::Color tint{1, 1, 1, 1};
    engine::Vector2Int cell;
    engine::Bounds box;
    engine::AnimationCurve curve;
    engine::Gradient gradient;
    std::vector<Step> steps;
    std::array<int, 3> triple{};
    std::vector<std::vector<int>> grid;
    Json extra;

    // The order of these calls is the order of the keys in the text.
    void VisitFields(engine::FieldVisitor& v) {
        v("flag", flag);
        v("small", small);
        v("big", big);
        v("speed", speed);
        v("precise", precise);
        v("label", label);
        v("lane", lane);
        v("unnamed", unnamed);
        v("position", position);
        v("rotation", rotation);
        v("tint", tint);
        v("cell", cell);
        v("box", box);
        v("curve", curve);
        v("gradient", gradient);
        v("steps", steps);
        v("triple", triple);
        v("grid", grid);
        v("extra", extra);
    }
};

TEST(JsonRecord, WritesFieldsInDeclarationOrderBaseFirst) {
    // A record nobody has touched still writes all its fields, including the -1 and the empty
    // array checked below; defaults are not left out.
    const Json j = JsonRecord::ToJson(sample::Data{});
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    ASSERT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys.front(), "version");
    EXPECT_EQ(keys[5], "level");
    EXPECT_EQ(keys.back(), "IsShopFirstAccess");
    EXPECT_EQ(j["maxMultiplierReached"], -1);
    EXPECT_EQ(j["CharacterSkinsUnlocked"], Json::array());
}

TEST(JsonRecord, EveryKindRoundTrips) {
    Everything e;
    e.flag = true;
    // 200 fits an unsigned byte but not a signed one, and the next value needs more than 32 bits.
    e.small = 200;
    e.big = -5'000'000'000;
    e.speed = 0.1f;
    e.precise = 1.0 / 3.0;
    // A letter outside ASCII, quotes and a line break, which all have to survive escaping.
    e.label = "línea \"dos\"\n";
    e.lane = Lane::Left;
    e.unnamed = Unnamed::C;
    e.position = {-1.25f, 0, 1e-7f};
    e.rotation = engine::Quaternion::Euler(10, 20, 30);
    e.tint = {0.5f, 0.25f, 0, 1};
    e.cell = {3, -4};
    e.box = engine::Bounds({1, 2, 3}, {2, 2, 2});
    e.curve = engine::AnimationCurve::EaseInOut(0, 0, 2, 1);
    e.gradient.SetKeys({{engine::Color(1, 0, 0, 1), 0}, {engine::Color(0, 0, 1, 1), 1}}, {{1, 0}, {0.5f, 1}});
    e.steps = {{1.5f, Lane::Right}, {3, Lane::Left}};
    e.triple = {7, 8, 9};
    // The empty inner list must come back as an entry of its own and not vanish.
    e.grid = {{1}, {}, {2, 3}};
    e.extra = Json{{"any", {1, "two"}}};

    const std::string text = JsonRecord::ToText(e);
    EXPECT_NE(text.find("\"speed\": 0.1,"), std::string::npos) << text;  // floats by their shortest text
    EXPECT_NE(text.find("\"lane\": \"Left\""), std::string::npos);       // named enums by name
    EXPECT_NE(text.find("\"unnamed\": 2"), std::string::npos);           // others by value

    Everything back;
    Log::Capture capture;
    ASSERT_TRUE(JsonRecord::FromText(text, back));
    EXPECT_EQ(capture.Count(), 0u);
    // Writing the copy again and comparing the texts covers every visited field at once, including
    // those not compared one by one below.
    EXPECT_EQ(JsonRecord::ToText(back), text);
    EXPECT_EQ(back.steps, e.steps);
    EXPECT_EQ(back.curve, e.curve);
    EXPECT_EQ(back.gradient, e.gradient);
    EXPECT_EQ(back.big, e.big);
}

TEST(JsonRecord, MissingKeepUnknownIgnoredBadWarned) {
    sample::Data d;
    // Set to something other than the defaults, so the checks can tell a kept value from a reset
    // one.
    d.coins = 5;
    d.CharacterSkinsUnlocked = {true};
    Log::Capture capture;
    ASSERT_TRUE(JsonRecord::FromText(R"({"level": 3, "fromTheFuture": [1, 2], "keyCount": "three",
                                          "coins": 1e99, "CuttingObjectSkinsUnlocked": [true, 1, false]})",
                                     d, "save.json"));
    EXPECT_EQ(d.level, 3);
    EXPECT_EQ(d.coins, 5);             // out of range: kept
    EXPECT_EQ(d.keyCount, 0);          // wrong type: kept
    EXPECT_TRUE(d.IsShopFirstAccess);  // missing: kept
    EXPECT_EQ(d.CharacterSkinsUnlocked, std::vector<bool>{true});
    // The 1 is not taken as true. Its slot stays, filled with false, so the entries after it keep
    // their index.
    EXPECT_EQ(d.CuttingObjectSkinsUnlocked, (std::vector<bool>{true, false, false}));  // bad entry: default
    // One each for keyCount, coins and the bad list entry; the unknown key is passed over without
    // a word.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture.Contains("save.json"));
    EXPECT_TRUE(capture.Contains("keyCount"));
    EXPECT_TRUE(capture.Contains("CuttingObjectSkinsUnlocked[1]"));
    EXPECT_FALSE(capture.Contains("fromTheFuture"));
}

TEST(JsonRecord, AlternativeValueForms) {
    struct Case {
        const char* json;
        bool (*check)(const Everything&);
    };
    // Other spellings that are accepted without a warning. An object with only y changes that
    // part, so (1, 2, 3) becomes (1, 9, 3). In "#FF000080" the last pair is alpha: hex 80 is 128,
    // and 128 / 255 is about 0.502. A color of three numbers ends with alpha 1, and 3.0 counts as
    // a whole number.
    const Case cases[] = {
        {R"({"position": [4, 5, 6]})", [](const Everything& e) { return e.position == engine::Vector3(4, 5, 6); }},
        {R"({"position": {"y": 9}})", [](const Everything& e) { return e.position == engine::Vector3(1, 9, 3); }},
        {R"({"tint": "#FF000080"})",
         [](const Everything& e) { return std::abs(e.tint.a - 128 / 255.0f) < 1e-6f && e.tint.r == 1; }},
        {R"({"tint": [0, 1, 0]})", [](const Everything& e) { return e.tint == engine::Color(0, 1, 0, 1); }},
        {R"({"rotation": {"euler": [0, 90, 0]}})",
         [](const Everything& e) {
             // Compared by the angle between them, because rounding makes an exact comparison too
             // strict and a quaternion and its negative are the same rotation.
             return engine::Quaternion::Angle(e.rotation, engine::Quaternion::Euler(0, 90, 0)) < 0.01f;
         }},
        {R"({"lane": 1})", [](const Everything& e) { return e.lane == Lane::Right; }},
        {R"({"speed": "Infinity", "precise": "NaN"})",
         [](const Everything& e) { return std::isinf(e.speed) && std::isnan(e.precise); }},
        {R"({"small": 3.0})", [](const Everything& e) { return e.small == 3; }},
    };
    for (const Case& c : cases) {
        Everything e;
        Log::Capture capture;
        ASSERT_TRUE(JsonRecord::FromText(c.json, e)) << c.json;
        EXPECT_TRUE(c.check(e)) << c.json;
        EXPECT_EQ(capture.Count(), 0u) << c.json;
    }
}

TEST(JsonRecord, BadValuesKeepTheirValue) {
    // Among the reasons: 256 and -1 lie outside an unsigned byte, 1.5 is not whole, 1 is not a
    // bool, a three-part vector needs three numbers, G is no hex digit, an array of three cannot
    // take four, and 1e300 is beyond the range of a float.
    const char* cases[] = {
        R"({"small": 256})",
        R"({"small": -1})",
        R"({"small": 1.5})",
        R"({"flag": 1})",
        R"({"label": 3})",
        R"({"lane": "Up"})",
        R"({"position": [1, 2]})",
        R"({"position": "up"})",
        R"({"tint": "#GG0000"})",
        R"({"steps": {"at": 1}})",
        R"({"steps": [{"at": "soon"}]})",
        R"({"triple": [1, 2, 3, 4]})",
        R"({"speed": 1e300})",
        R"({"cell": [1.5, 2]})",
    };
    for (const char* json : cases) {
        Everything e;
        Log::Capture capture;
        // A bad field does not fail the record: the call still returns true.
        ASSERT_TRUE(JsonRecord::FromText(json, e)) << json;
        EXPECT_GE(capture.Count(LogLevel::Warning), 1u) << json;
        // An untouched record gives the expected values, so changing a default above needs no
        // change here.
        const Everything fresh;
        EXPECT_EQ(e.small, fresh.small) << json;
        EXPECT_EQ(e.position, fresh.position) << json;
        EXPECT_EQ(e.lane, fresh.lane) << json;
        EXPECT_EQ(e.speed, fresh.speed) << json;
        EXPECT_EQ(e.cell, fresh.cell) << json;
    }
}

TEST(JsonRecord, BrokenTextIsNoRecord) {
    Log::Capture capture;
    // "[1, 2]" is valid JSON but not an object, so it is refused like the broken texts.
    for (const char* text : {"", "{", "[1, 2]", "{\"level\": }", "nul"}) {
        sample::Data d;
        EXPECT_FALSE(JsonRecord::FromText(text, d, "broken.json")) << text;
        EXPECT_EQ(d.level, 0);
    }
    // One capture spans the loop: five texts, one error each.
    EXPECT_EQ(capture.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.json"));
}

}  // namespace
