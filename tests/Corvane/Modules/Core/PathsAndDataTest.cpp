#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/CVNPaths.h"
#include "Corvane/Modules/Core/IOExtensions.h"
#include "Corvane/Modules/Core/JSONUtils.h"
#include "Corvane/Modules/Core/ScriptableObjectExtended.h"
#include "Corvane/Modules/Core/TypeExtensions.h"
#include "engine/assets/ContentService.h"
#include "engine/compat/Errors.h"
#include "engine/platform/Application.h"
#include "engine/scene/World.h"

using namespace Corvane;
namespace fs = std::filesystem;

namespace {

struct PathCase {
    const char* name;
    const char* input;
    const char* kind;      // "asset", "short" or "full"
    const char* expected;  // the converted text, or the error
    bool error;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class Paths : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        engine::ApplicationConfig config;
        config.contentRoot = "/game/assets";
        engine::Application::Configure(std::move(config));
    }
    void TearDown() override { engine::Application::Reset(); }
};

std::string Convert(const PathCase& c) {
    const std::string kind = c.kind;
    if (kind == "asset")
        return AssetPath(c.input).ToShortPath().ToString() + "|" + AssetPath(c.input).ToFullPath().ToString();
    if (kind == "short")
        return ShortPath(c.input).ToAssetPath().ToString() + "|" + ShortPath(c.input).ToFullPath().ToString();
    return FullPath(c.input).ToShortPath().ToString() + "|" + FullPath(c.input).ToAssetPath().ToString();
}

}  // namespace

TEST_P(Paths, ConvertOrRefuse) {
    const PathCase& c = GetParam();
    if (!c.error) {
        EXPECT_EQ(Convert(c), c.expected);
        return;
    }
    try {
        Convert(c);
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_EQ(std::string(e.what()), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Paths,
    ::testing::Values(PathCase{"AssetToShortAndFull", "Assets/Corvane/Modules/X.cs", "asset",
                               "Corvane/Modules/X.cs|/game/assets/Corvane/Modules/X.cs", false},
                      PathCase{"AssetsAloneIsTheEmptyShortPath", "Assets", "asset", "|/game/assets", false},
                      PathCase{"ShortToAssetAndFull", "Corvane/Modules/X.cs", "short",
                               "Assets/Corvane/Modules/X.cs|/game/assets/Corvane/Modules/X.cs", false},
                      PathCase{"FullToShortAndAsset", "/game/assets/Corvane/X.cs", "full",
                               "Corvane/X.cs|Assets/Corvane/X.cs", false},
                      PathCase{"AssetPathNotUnderAssets", "Corvane/X.cs", "asset",
                               "Invalid AssetPath exception: doesn't start with Assets", true},
                      PathCase{"ShortPathUnderAssets", "Assets/X.cs", "short",
                               "Invalid ShortPath exception: should not start with Assets", true},
                      PathCase{"FullPathOutsideTheContent", "/elsewhere/X.cs", "full",
                               "Invalid AssetPath exception: doesn't start with Assets", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CVNPath, ResourcePathsAndTheFolderLayout) {
    const AssetPath p("Assets/Game/Resources/Sub/File.json");
    EXPECT_EQ(p.ResourcePath(), "File");
    EXPECT_EQ(ScriptableObjectExtended::AssetToResourcePath(p.ToString()), "Sub/File");
    EXPECT_EQ(ScriptableObjectExtended::AssetToResourcePath("Assets/v1.2/Resources/Table"),
              "Table");  // the dot is before
    EXPECT_EQ(ScriptableObjectExtended::AssetToResourcePath("Assets/Plain/File.json"), "Assets/Plain/File.json");
    EXPECT_EQ(p.FileName(), "File.json");
    EXPECT_EQ(p.FileNameWithoutExtensions(), "File");
    EXPECT_EQ(p.DirectoryName(), "Assets/Game/Resources/Sub");
    try {
        AssetPath("Assets/Game/File.json").ResourcePath();
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot cast to ResourcePath, there's no occurence of Resources in the path");
    }
    EXPECT_EQ(CVNPaths::GetPluginsPlatformDirectory(CVNBuildPlatform::Android).ToString(), "Corvane/Plugins/Android");
    EXPECT_EQ(CVNPaths::GetModuleDirectory("Core").ToString(), "Corvane/Modules/Core");
    EXPECT_EQ(CVNPaths::DEPRECATED.ToString(), "CorvaneDeprecated/");
    EXPECT_EQ(static_cast<int>(CVNBuildConfig::Debug), 1);
}

namespace {
struct IPlatform {
    virtual ~IPlatform() = default;
};
struct First : IPlatform {};
struct Second : IPlatform {};
struct Unrelated {};
std::vector<std::string> g_started;
}  // namespace

TEST(TypeExtensions, RegistrationOrderAndOneStaticInitialiserEach) {
    TypeExtensions::Clear();
    g_started.clear();
    TypeExtensions::Register<IPlatform>();
    TypeExtensions::Register<Second, IPlatform>([] { g_started.push_back("Second"); });
    TypeExtensions::Register<Unrelated>([] { g_started.push_back("Unrelated"); });
    TypeExtensions::Register<First, IPlatform>([] { g_started.push_back("First"); });
    TypeExtensions::Register<First, IPlatform>([] { g_started.push_back("again"); });  // ignored

    const auto types = TypeExtensions::GetAllInheritedTypes<IPlatform>();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0], std::type_index(typeid(IPlatform)));
    EXPECT_EQ(types[1], std::type_index(typeid(Second)));
    EXPECT_EQ(types[2], std::type_index(typeid(First)));
    TypeExtensions::CallStaticConstructorOfInheritedTypes<IPlatform>();
    TypeExtensions::CallStaticConstructorOfInheritedTypes<IPlatform>();
    EXPECT_EQ(g_started, (std::vector<std::string>{"Second", "First"}));
    TypeExtensions::Clear();
}

namespace {
struct LocalConfig {
    std::string m_Url = "default";
    int m_Retries = 3;
    std::vector<int> m_Steps;
    void VisitFields(engine::FieldVisitor& v) {
        v("m_Url", m_Url);
        v("m_Retries", m_Retries);
        v("m_Steps", m_Steps);
    }
};
}  // namespace

TEST(JSONUtils, PartialUnknownBadAndRoundTrips) {
    LocalConfig partial = JSONUtils::ParseText<LocalConfig>(R"({"m_Retries": 5, "m_Other": true})");
    EXPECT_EQ(partial.m_Url, "default");
    EXPECT_EQ(partial.m_Retries, 5);
    try {
        JSONUtils::ParseText<LocalConfig>("{\n  \"m_Url\": ,\n}");
        FAIL() << "no error";
    } catch (const engine::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(JSONUtils::ParseText<LocalConfig>("[1, 2]"), engine::FormatError);

    const fs::path dir = fs::temp_directory_path() / ("jsonutils_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    LocalConfig config;
    config.m_Url = "https://example.org/a";
    config.m_Steps = {1, 2};
    for (bool pretty : {false, true}) {
        const std::string path = (dir / "Sub" / (pretty ? "pretty.json" : "compact.json")).string();
        JSONUtils::Serialize(config, path, pretty);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find('\n') != std::string::npos, pretty);
        LocalConfig back = JSONUtils::ParseText<LocalConfig>(text.str());
        EXPECT_EQ(back.m_Url, config.m_Url);
        EXPECT_EQ(back.m_Steps, config.m_Steps);
    }
    fs::remove_all(dir);
}

TEST(IOExtensions, CopiesATreeAndRenewsIdentifiersInTheCopyOnly) {
    const fs::path root = fs::temp_directory_path() / ("ioext_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path source = root / "Source";
    fs::create_directories(source / "Sub" / "Deep");
    const std::string meta = "fileFormatVersion: 2\nguid: 0123456789abcdef0123456789abcdef\n";
    std::ofstream(source / "a.txt") << "A";
    std::ofstream(source / "a.txt.meta") << meta;
    std::ofstream(source / "Sub" / "Deep" / "b.meta") << meta;

    IOExtensions::Copy(source.string(), (root / "Copy").string(), true);
    const auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(read(root / "Copy" / "a.txt"), "A");
    EXPECT_EQ(read(source / "a.txt.meta"), meta);
    EXPECT_EQ(read(source / "Sub" / "Deep" / "b.meta"), meta);
    const std::string copied = read(root / "Copy" / "Sub" / "Deep" / "b.meta");
    EXPECT_NE(copied, meta);
    EXPECT_EQ(copied.size(), meta.size());
    EXPECT_EQ(copied.rfind("fileFormatVersion: 2\nguid: ", 0), 0u);

    IOExtensions::Copy(source.string(), (root / "Plain").string(), false);
    EXPECT_EQ(read(root / "Plain" / "Sub" / "Deep" / "b.meta"), meta);
    EXPECT_THROW(IOExtensions::Copy(source.string(), (source / "Sub" / "Inside").string()), engine::ArgumentError);
    EXPECT_FALSE(fs::exists(source / "Sub" / "Inside"));
    fs::remove_all(root);
}

namespace {

// A data asset with one load-on-demand field.
struct Catalogue : ScriptableObjectExtended {
    LoadOnDemandInfo m_TableInfo;
    engine::Handle<engine::TextAsset> Table;
    std::vector<LoadOnDemand> LoadOnDemandFields() override { return {OnDemand("Table", m_TableInfo, Table)}; }
};

}  // namespace

TEST(ScriptableObjectExtended, LoadsOnDemandAtOnceOrInALaterFrame) {
    const fs::path root = fs::temp_directory_path() / ("ondemand_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Data" / "Resources" / "Tables");
    std::ofstream(root / "Data" / "Resources" / "Tables" / "Prices.csv") << "id;price\nsword;3\n";
    engine::World world;
    world.Service<engine::ContentService>().UseContentRoot(root.string());

    Catalogue catalogue;
    catalogue.m_TableInfo.ResourcePath =
        ScriptableObjectExtended::AssetToResourcePath("Assets/Data/Resources/Tables/Prices.csv");
    catalogue.Load("Other");
    EXPECT_FALSE(catalogue.Table);
    catalogue.Load();
    ASSERT_TRUE(catalogue.Table);
    EXPECT_EQ(catalogue.Table->text(), "id;price\nsword;3\n");
    catalogue.Unload("Table");
    EXPECT_FALSE(catalogue.Table);

    catalogue.Load("Table", true);
    EXPECT_FALSE(catalogue.Table);  // empty until the asset arrives
    world.RunFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(catalogue.Table);

    {
        auto gone = std::make_unique<Catalogue>();
        gone->m_TableInfo = catalogue.m_TableInfo;
        gone->Load("Table", true);
    }  // freed before its load ends: nothing is written
    world.RunFrames(2, 1.0f / 60.0f);
    fs::remove_all(root);
}
