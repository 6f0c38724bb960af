// Content with values far deeper, wider or longer than any author writes (a damaged or hostile
// file): the object still loads, the field keeps its value, and the one warning names the file,
// the object and the field with a short preview of what stood there.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "engine/assets/LoadContext.h"
#include "engine/assets/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "tests/engine/assets/ContentComponents.h"

namespace {

using namespace engine;

// The name serves as the test's suffix, so it may hold only letters, digits and underscores.
// PrintTo makes a failure print that name in place of the value, which can be a megabyte long.
struct OversizedCase {
    const char* name;
    std::string value;  // the JSON text of the field
    friend void PrintTo(const OversizedCase& c, std::ostream* os) { *os << c.name; }
};

// Wraps inner in depth levels. Nested('[', ']', 2) gives [[1]], and Nested('{', '}', 2) gives
// {"a":{"a":1}}. It loops instead of calling itself, so the depth costs no stack here.
std::string Nested(char open, char close, int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    text += inner;
    text += std::string(static_cast<std::size_t>(depth), close);
    return text;
}

// Wide(3) gives [0,1,2]; the comma goes before each entry but the first.
std::string Wide(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(i);
    return text + "]";
}

class OversizedFields : public ::testing::TestWithParam<OversizedCase> {
protected:
    void SetUp() override { contenttest::RegisterContentComponents(); }
    World world;
};

TEST_P(OversizedFields, LoadWithOneShortWarningNamingTheFile) {
    // The value is pasted in as raw JSON where a number belongs, two levels down in a child
    // object, so the document is well formed and just this one field has the wrong kind of value.
    const std::string text = R"({"$type": "GameObject", "name": "Deep", "children": [{"name": "Arm", "components": [)"
                             R"({"type": "Sample.Spinner", "m_Speed": )" +
                             GetParam().value + "}]}]}";
    const Json document = Json::parse(text);
    // Starts after the parse, so the single warning counted below comes from loading the tree.
    Log::Capture log;
    LoadContext context("Prefabs/Deep.json");
    GameObject* root = ObjectTree::LoadTemplate(document, AssetSource{}, context);
    ASSERT_NE(root, nullptr);
    const Transform* arm = root->transform()->Find("Arm");
    ASSERT_NE(arm, nullptr);
    const auto* spinner = arm->gameObject()->GetComponent<contenttest::Spinner>();
    ASSERT_NE(spinner, nullptr);
    // 1.0 is what the constructor sets.
    EXPECT_EQ(spinner->m_Speed, 1.0f);  // kept its value
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    // The object is given by its path from the root, and the component by its class name without
    // the "Sample." of the content type.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Prefabs/Deep.json: object 'Deep/Arm', field 'Spinner.m_Speed'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "..."));
    // The limit is on the whole message: a value of a million characters must not end up in the
    // log. The failure text is cut for the same reason.
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.text.size(), 300u) << entry.text.substr(0, 300);
    DestroyImmediate(root);
}

// The texts come to 200,001 characters for the nested arrays, 600,001 for the nested objects (six
// per level and the inner 1), 588,891 for the wide array, and 1,048,576 plus two quotes for the
// string. The last argument names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(Content, OversizedFields,
                         ::testing::Values(OversizedCase{"array_100000_deep", Nested('[', ']', 100'000)},
                                           OversizedCase{"object_100000_deep", Nested('{', '}', 100'000)},
                                           OversizedCase{"array_of_100000", Wide(100'000)},
                                           OversizedCase{"string_of_a_megabyte",
                                                         "\"" + std::string(1 << 20, 'x') + "\""}),
                         [](const ::testing::TestParamInfo<OversizedCase>& p) { return std::string(p.param.name); });

}  // namespace
