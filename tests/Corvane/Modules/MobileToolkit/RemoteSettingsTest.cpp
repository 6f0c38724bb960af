// Remote variables: typed reads against declared types, the update window, the warnings, an
// update before the registry exists, and the fetch from the settings' address.
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

#include "Corvane/Modules/MobileToolkit/RemoteSettings/RemoteSettings.h"
#include "Corvane/Modules/MobileToolkit/Settings/AnalyticsSettings.h"
#include "tests/Corvane/Modules/MobileToolkit/ToolkitFixture.h"
#include "tests/support/http/LoopbackHttpServer.h"

using namespace Corvane;
using namespace toolkittest;
using engine::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;
using Type = RemoteVariableType;

namespace {

// The default is carried as text whatever the type, so a table can declare one that does not
// parse, such as "4x" as an Int.
RemoteVariable Declared(std::string key, std::string value, Type type) {
    RemoteVariable v;
    v.Key = std::move(key);
    v.DefaultValue = std::move(value);
    v.VariableType = type;
    return v;
}

// The constructor clears the static registry and fills the settings but leaves Initialize to the
// test, so a test can first add a declaration, set an address or send an early update.
struct RemoteSettingsTest : ToolkitFixture {
    RemoteSettingsTest() {
        RemoteSettings::Reset();
        // The order here is the order GetVariableKeys is expected to return. "bad" has a declared
        // type its text does not fit, which separates a failed conversion from a wrong getter.
        Settings().RemoteSettings = {Declared("s", "text", Type::String), Declared("i", "42", Type::Int),
                                     Declared("f", "2.5", Type::Float),   Declared("d", "0.125", Type::Double),
                                     Declared("b", "0", Type::Bool),      Declared("bad", "4x", Type::Int)};
    }
    // The registry is static and would outlive the fixture, so it is reset here as well as in the
    // constructor.
    ~RemoteSettingsTest() override { RemoteSettings::Reset(); }
    AnalyticsSettings& Settings() { return *AnalyticsSettings::GetSettings(); }
    // Walks the log from the newest entry back and returns the first error met, or an empty string
    // when there is none.
    std::string LastError() const {
        for (auto it = log.Entries().rbegin(); it != log.Entries().rend(); ++it)
            if (it->level == engine::LogLevel::Error) return it->text;
        return {};
    }
};

// The getter to call is kept apart from the declared type, so a row can ask for a variable through
// the wrong getter.
enum class Asked { String, Int, Float, Double, Bool };

struct ReadCase {
    const char* label;
    const char* key;
    Asked asked;
    std::string value;  // the read, as text
    std::string error;  // empty: none
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }
};

struct RemoteReads : RemoteSettingsTest, ::testing::WithParamInterface<ReadCase> {};

// Turns each getter's result into text so one table can hold the five types. Only GetString can
// show that nothing was found; the numeric getters fall back to zero and GetBool to false, so for
// them the logged error is what tells a failed read from a real zero.
std::string Read(const char* key, Asked asked) {
    switch (asked) {
        case Asked::String: return RemoteSettings::GetString(key).value_or("<none>");
        case Asked::Int: return std::to_string(RemoteSettings::GetInt(key));
        case Asked::Float: return std::to_string(RemoteSettings::GetFloat(key));
        case Asked::Double: return std::to_string(RemoteSettings::GetDouble(key));
        case Asked::Bool: return RemoteSettings::GetBool(key) ? "true" : "false";
    }
    // The five enumerators return above; this gives the function a value on the path after the
    // switch.
    return {};
}

TEST_P(RemoteReads, GiveTheValueOrTheAccessingError) {
    RemoteSettings::Initialize();
    const ReadCase& c = GetParam();
    EXPECT_EQ(Read(c.key, c.asked), c.value);
    if (c.error.empty()) {
        // "bad" is declared in these rows too, so a count of zero also shows that Initialize logs
        // no error for its unreadable default; the error belongs to the read.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    } else {
        EXPECT_EQ(LastError(),
                  "[GameAnalyticsRemote] Error while accessing variable " + std::string(c.key) + ": " + c.error);
    }
}

// Float results go through std::to_string on both sides, so 2.5 is compared as "2.500000". A
// mismatched type is refused, not converted: "f" holds 2.5, yet asked as Int it gives 0, not 2. A
// Bool declared as "0" reads true.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteReads,
    ::testing::Values(ReadCase{"string", "s", Asked::String, "text", ""}, ReadCase{"int", "i", Asked::Int, "42", ""},
                      ReadCase{"float", "f", Asked::Float, std::to_string(2.5f), ""},
                      ReadCase{"double", "d", Asked::Double, std::to_string(0.125), ""},
                      ReadCase{"bool_zero_is_true", "b", Asked::Bool, "true", ""},
                      ReadCase{"float_as_int", "f", Asked::Int, "0", "Incorrect type Int. Expected Float"},
                      ReadCase{"int_as_string", "i", Asked::String, "<none>", "Incorrect type String. Expected Int"},
                      ReadCase{"bool_as_double", "b", Asked::Double, std::to_string(0.0),
                               "Incorrect type Double. Expected Bool"},
                      ReadCase{"string_as_bool", "s", Asked::Bool, "false", "Incorrect type Bool. Expected String"},
                      ReadCase{"unknown", "nope", Asked::Float, std::to_string(0.0f), "Unknown variable nope"},
                      ReadCase{"not_a_number", "bad", Asked::Int, "0", "Cannot read \"4x\" as Int"}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.label); });

// Follows "i" through the window: 42 by default, 9 after the first update, 10 after the second,
// and still 10 when 11 comes after Timeout.
TEST_F(RemoteSettingsTest, OneUpdateBeforeTheTimeOutAndNoneAfter) {
    int initialized = 0;
    auto onInit = RemoteSettings::OnInitialize.Subscribe([&] { ++initialized; });
    // Must be added before Initialize, which reads the declarations. The first one wins: "i" stays
    // 42, not 7, and is listed once.
    Settings().RemoteSettings.push_back(Declared("i", "7", Type::Int));  // a repeated key
    RemoteSettings::Initialize();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[RemoteSettings] Variable with key i is declared more than once"));
    EXPECT_EQ(RemoteSettings::GetVariableKeys(), (std::vector<std::string>{"s", "i", "f", "d", "b", "bad"}));
    EXPECT_EQ(RemoteSettings::GetInt("i"), 42);
    // Drops the warning about the repeated key, which would otherwise break the check for an empty
    // log below.
    log.Clear();
    // Names each declared key, so no warning about a missing one is due, and "extra", which is
    // undeclared, is passed over silently. "FALSE" shows that upper case is accepted as false.
    RemoteSettings::UpdateConfig(
        {{"i", "9"}, {"b", "FALSE"}, {"s", "new"}, {"f", "1"}, {"d", "3"}, {"bad", "5"}, {"extra", "x"}});
    EXPECT_EQ(RemoteSettings::GetInt("i"), 9);
    EXPECT_FALSE(RemoteSettings::GetBool("b"));
    // The new text "5" replaces "4x", so the variable that could not be read as Int now can.
    EXPECT_EQ(RemoteSettings::GetInt("bad"), 5);
    EXPECT_EQ(log.Count(), 0u);
    // The value kept is the current one: "s" stays at "new" from the previous update and does not
    // go back to the declared "text", as the warning shows.
    RemoteSettings::UpdateConfig({{"i", "10"}});  // a missing key keeps its value, with the warning
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[RemoteSettings] Variable with key s has been defined in Kiln but not found in Remote Config. "
                     "Settings to default value new"));
    RemoteSettings::Timeout();
    log.Clear();
    RemoteSettings::UpdateConfig({{"i", "11"}});
    EXPECT_EQ(RemoteSettings::GetInt("i"), 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[RemoteSettings] Trying to update config after timeout. Ignoring values."));
}

// The early update is held until the registry exists. Initialize first sets "i" to 42 and then
// applies the held 5; "s" was not in the update and keeps its default.
TEST_F(RemoteSettingsTest, AnUpdateBeforeInitializeIsAppliedAfterTheDefaults) {
    EXPECT_TRUE(RemoteSettings::GetVariableKeys().empty());
    RemoteSettings::UpdateConfig({{"i", "5"}});
    EXPECT_EQ(RemoteSettings::GetInt("i"), 0);  // unknown yet
    RemoteSettings::Initialize();
    EXPECT_EQ(RemoteSettings::GetInt("i"), 5);
    EXPECT_EQ(RemoteSettings::GetString("s"), "text");
}

// The expected number is the value of "i" once the fetch has ended. The warning is a fragment to
// look for in the log; an empty one skips that check.
struct FetchCase {
    const char* label;
    Reply reply;
    int expected;
    const char* warning;
    friend void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.label; }
};

struct RemoteFetch : RemoteSettingsTest, ::testing::WithParamInterface<FetchCase> {};

// The address has to be in the settings before Initialize, which starts the fetch.
TEST_P(RemoteFetch, AppliesTheDocumentOrKeepsTheDefaults) {
    LoopbackHttpServer server;
    server.Answer("/remote", GetParam().reply);
    Settings().RemoteSettingsAddress = server.Url("/remote");
    RemoteSettings::Initialize();
    // Bounds the wait, so a fetch that never ends fails the check after the loop and does not hang
    // the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RemoteSettings::FetchPending() && std::chrono::steady_clock::now() < end) {
        Frames(1);
        // Frames alone could run out faster than the loopback server replies; the pause gives the
        // exchange real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(RemoteSettings::FetchPending());
    EXPECT_EQ(RemoteSettings::GetInt("i"), GetParam().expected);
    if (*GetParam().warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    }
}

// The applied row mixes bare numbers, a bare bool and quoted text, so values need not be JSON
// strings. "[1, 2]" is valid JSON but still refused, because the top level must be an object. The
// failing rows leave "i" at 42.
INSTANTIATE_TEST_SUITE_P(
    Loopback, RemoteFetch,
    ::testing::Values(FetchCase{"applied",
                                Reply::Status(200, R"({"i": 77, "b": false, "s": "x", "f": 1.5, "d": "2", "bad": 1})"),
                                77, ""},
                      FetchCase{"not_found", Reply::Status(404), 42, "(HTTP 404): the defaults hold"},
                      FetchCase{"bad_json", Reply::Status(200, "{not json"), 42, "are not a JSON object"},
                      FetchCase{"array", Reply::Status(200, "[1, 2]"), 42, "are not a JSON object"},
                      FetchCase{"dropped", Reply::Dropped(), 42, "the defaults hold"}),
    [](const ::testing::TestParamInfo<FetchCase>& param) { return std::string(param.param.label); });

// The reply is held by the server, so the request is certain to be unanswered when Timeout is
// called.
TEST_F(RemoteSettingsTest, ADocumentStillAwaitedAtTheTimeOutIsAbandoned) {
    LoopbackHttpServer server;
    server.Answer("/remote", Reply::Held(R"({"i": 1})"));
    Settings().RemoteSettingsAddress = server.Url("/remote");
    RemoteSettings::Initialize();
    Frames(3);
    EXPECT_TRUE(RemoteSettings::FetchPending());
    RemoteSettings::Timeout();
    EXPECT_FALSE(RemoteSettings::FetchPending());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[RemoteSettings] The remote settings did not arrive in time"));
    // The late document would set "i" to 1. Releasing it and then allowing both real time and
    // frames gives it every chance to arrive, so the 42 below shows it was dropped and not merely
    // slow.
    server.ReleaseHeld();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Frames(10);
    EXPECT_EQ(RemoteSettings::GetInt("i"), 42);
}

}  // namespace
