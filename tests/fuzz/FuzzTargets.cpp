/*
 * Feeds raw bytes to the engine's and the game's parsers and checks what comes out. JsonContent
 * only asks that parsing and building survive, while the other three write the parsed value, read
 * it back and compare. Input that a parser turns down is a normal result and returns 0; a failed
 * comparison goes to Require, which ends the process. The targets that log share the process-wide
 * echo switch, which the first call turns off.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/RangeCheck.h"
#include "Scripts/GameTemplate/Serializer.h"
#include "engine/assets/InvariantNumber.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/platform/detail/PreferencesFormat.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"

namespace fuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    // A view of the caller's bytes with no terminating zero, valid only as long as they are.
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: abort, so that the fuzzer keeps the input and the suite fails on it.
void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// The parsers log their problems; a fuzzer gives them by the million.
struct Quiet {
    // Held as a function-local static, so this runs on the first call; nothing here turns the echo
    // back on afterwards.
    Quiet() { engine::Log::SetEcho(false); }
};

}  // namespace

int JsonContent(const std::uint8_t* data, std::size_t size) {
    static Quiet quiet;
    // The comma expression makes registration part of a static's initialiser, so it happens once
    // per process and before the first parse.
    static const bool registered = (engine::RegisterRenderTypes(), true);
    (void)registered;
    engine::LoadContext context("fuzz.json");
    const std::optional<engine::Json> document = engine::ParseJson(Text(data, size), context);
    if (!document) return 0;
    engine::World world;
    // The same document goes through both loaders; the template's root is destroyed first, so that
    // it is gone when the scene is built.
    if (engine::GameObject* root = engine::ObjectTree::LoadTemplate(*document, engine::AssetSource{}, context))
        engine::DestroyImmediate(root);
    engine::ObjectTree::BuildScene(*document, engine::AssetSource{}, context);
    return 0;
}

int Preferences(const std::uint8_t* data, std::size_t size) {
    const engine::detail::DecodedPreferences decoded = engine::detail::DecodePreferences(Text(data, size));
    if (!decoded.values) return 0;
    // What loaded is written and read back the same, bit for bit.
    const std::string written = engine::detail::EncodePreferences(*decoded.values);
    const engine::detail::DecodedPreferences again = engine::detail::DecodePreferences(written);
    // Damage in the first decode is tolerated, but text we wrote ourselves must decode with none.
    // This check has to come before the next line, which dereferences the values.
    Require(again.values.has_value() && again.damaged.empty(), "written preferences do not read back");
    Require(engine::detail::EncodePreferences(*again.values) == written, "preferences change on a round trip");
    return 0;
}

int XmlRecord(const std::uint8_t* data, std::size_t size) {
    static Quiet quiet;
    const auto record = Hollowmere::GameTemplate::Serializer::Deserialize<Data>(Text(data, size), "fuzz");
    if (!record) return 0;
    Hollowmere::GameTemplate::SaveSystem::RangeCheck check("fuzz");
    // The raw record may hold anything, such as a level of -5; the limits are promised only after
    // this call.
    record->BringIntoRange(check);
    Require(record->level >= 0 && record->level <= Data::kMaxLevel && record->coins >= 0, "a value left out of range");
    // A record read and written reads back as the same record.
    const std::string written = Hollowmere::GameTemplate::Serializer::Serialize(*record);
    // Problems are counted only on the second read, since fuzzed input may well have some and our
    // own output may not.
    std::size_t problems = 0;
    const auto again = Hollowmere::GameTemplate::Serializer::Deserialize<Data>(written, "fuzz", &problems);
    Require(again != nullptr && problems == 0, "a written record does not read back");
    Require(Hollowmere::GameTemplate::Serializer::Serialize(*again) == written, "a record changes on a round trip");
    return 0;
}

int InvariantNumber(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Text(data, size);
    // Both sides are optionals, so formatted text that no longer parses comes back empty and
    // counts as a change too.
    if (const auto i = engine::InvariantNumber::ParseInteger(text))
        Require(engine::InvariantNumber::ParseInteger(engine::InvariantNumber::Format(*i)) == i, "an integer changes");
    // NaN never equals itself, so it passes through the isnan pair instead of the comparison.
    if (const auto f = engine::InvariantNumber::ParseFloat(text)) {
        const auto back = engine::InvariantNumber::ParseFloat(engine::InvariantNumber::Format(*f));
        // Equal values: the invariant form writes negative zero as "0".
        Require(back.has_value() && (*back == *f || (std::isnan(*f) && std::isnan(*back))), "a float changes");
    }
    // Checked apart from float because a double can need 17 significant digits to survive, where a
    // float needs 9.
    if (const auto d = engine::InvariantNumber::ParseDouble(text)) {
        const auto back = engine::InvariantNumber::ParseDouble(engine::InvariantNumber::Format(*d));
        Require(back.has_value() && (*back == *d || (std::isnan(*d) && std::isnan(*back))), "a double changes");
    }
    return 0;
}

}  // namespace fuzz

#ifdef CORVANE_FUZZ_TARGET
// The libFuzzer build: one program per target (tests/fuzz/CMakeLists.txt).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The macro holds a bare function name: defined as XmlRecord, this calls fuzz::XmlRecord.
    return fuzz::CORVANE_FUZZ_TARGET(data, size);
}
#endif
