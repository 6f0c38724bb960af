/*
 * Checks that a record written as XML reads back with equal fields, and that malformed text, a
 * foreign root element or a nil record yields an empty optional instead of an exception or a
 * default record.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Corvane/Modules/Core/StringExtensions.h"
#include "engine/assets/FieldVisitor.h"

namespace {

struct Profile {
    int level = 1;
    std::string name;
    std::vector<bool> unlocked;
    // The names passed here become the XML element names, so renaming one changes the stored
    // format.
    void VisitFields(engine::FieldVisitor& v) {
        v("level", level);
        v("name", name);
        v("unlocked", unlocked);
    }
};

}  // namespace

TEST(StringExtensionsXml, RecordsRoundTripAndOtherTextsGiveNone) {
    Profile p;
    p.level = 7;
    p.name = "Ann";
    p.unlocked = {true, false};
    const std::string xml = Corvane::StringExtensions::XMLSerialize(p);
    // The space after the name shows that the root element carries attributes.
    EXPECT_NE(xml.find("<Profile "), std::string::npos);
    EXPECT_NE(xml.find("<level>7</level>"), std::string::npos);

    auto back = Corvane::StringExtensions::XMLDeserialize<Profile>(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->name, "Ann");
    EXPECT_EQ(back->unlocked, (std::vector<bool>{true, false}));

    EXPECT_FALSE(Corvane::StringExtensions::XMLDeserialize<Profile>("not xml").has_value());
    // Well-formed XML, refused because its root element is not Profile.
    EXPECT_FALSE(Corvane::StringExtensions::XMLDeserialize<Profile>("<Other />").has_value());
    // A nil record is none, not a default record.
    EXPECT_FALSE(Corvane::StringExtensions::XMLDeserialize<Profile>(
                     "<Profile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />")
                     .has_value());
}
