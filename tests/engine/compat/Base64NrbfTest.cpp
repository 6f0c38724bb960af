/*
 * Checks Base64 text and the Nrbf byte streams that hold one stored value each, separately and
 * chained as bytes to text and back. Fixed examples pin the exact output, a shared table of values
 * is round-tripped, and the same table is then damaged to see that broken input raises an error
 * instead of giving a value. The byte offsets used in the damage test follow from the layouts the
 * earlier tests pin down.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/compat/Base64.h"
#include "engine/compat/Errors.h"
#include "engine/compat/Nrbf.h"

using namespace engine;

namespace {

// Takes a view with its own length, so zero bytes inside the text are kept.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(CompatBase64, StandardVectorsRoundTrip) {
    using namespace std::string_view_literals;
    // The inputs cover all three remainders of the length by 3, hence two, one or no padding
    // characters. The last one needs the sv suffix: as a plain literal it would end at its zero
    // byte.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\x00"sv, "//4A"},
    };
    for (const auto& [plain, encoded] : cases) {
        const auto bytes = Bytes(plain);
        EXPECT_EQ(Base64::Encode(bytes), encoded);
        EXPECT_EQ(Base64::Decode(encoded), bytes);
    }
    // Spaces, tabs and line breaks are skipped in front, between groups and at the end.
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\t"), Bytes("foobar"));
}

TEST(CompatBase64, MalformedTextRaisesFormatError) {
    // These cover lengths that are not a multiple of four, padding in front or in the middle, too
    // much padding, and characters outside the standard alphabet. Both entry points must agree:
    // Decode throws where TryDecode returns nothing.
    for (const char* bad : {"Zg=", "Zg===", "Z!==", "=Zg=", "Zm9", "Zg==Zg==", "A===", "Zm-v"}) {
        EXPECT_THROW(Base64::Decode(bad), FormatError) << bad;
        EXPECT_FALSE(Base64::TryDecode(bad).has_value()) << bad;
    }
}

TEST(CompatNrbf, StringKeyMatchesTheWorkedBytes) {
    const std::vector<std::uint8_t> expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                                                0x01, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x0B};
    const auto bytes = Nrbf::Serialize(std::string("abc"));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Base64::Encode(bytes), "AAEAAAD/////AQAAAAAAAAAGAQAAAANhYmML");
    EXPECT_EQ(std::get<std::string>(Nrbf::Deserialize(Base64::Decode("AAEAAAD/////AQAAAAAAAAAGAQAAAANhYmML"))), "abc");
}

TEST(CompatNrbf, BoxedInt32Layout) {
    const auto bytes = Nrbf::Serialize(std::int32_t{42});
    // header(17) | 04 | id 1 | "System.Int32" | 1 member | "m_value" | primitive | Int32 | 42 | 0B
    const std::vector<std::uint8_t> tail = {0x00, 0x08, 0x2A, 0x00, 0x00, 0x00, 0x0B};
    // The type name takes 13 bytes, one for its length and 12 characters, and "m_value" takes 8 in
    // the same way. The sum is 54.
    ASSERT_EQ(bytes.size(), 17u + 1 + 4 + 13 + 4 + 8 + tail.size());
    EXPECT_EQ(bytes[17], 0x04);
    // The name starts at 23: 17 of header, 1 for the record type, 4 for the id and 1 for the
    // length.
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 35), "System.Int32");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 7, bytes.end()), tail);
}

// Shared by the round-trip and damage tests, so a value added here is covered by both. Values must
// equal themselves, which is why NaN is tested separately.
const NrbfValue kValues[] = {
    std::string(""),
    std::string(300, 'x'),  // two-byte length prefix
    std::string("\u00E9t\u00E9 \u4E2D \U0001F600"),
    true,
    false,
    std::int32_t{-123456789},
    std::int64_t{-1234567890123456789},
    3.25f,
    -0.1,
    Decimal::FromParts(123456789, 4, true),
    NrbfEnum{"Game.AdStatus", "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", 3},
};

TEST(CompatNrbf, EveryStoredTypeRoundTrips) {
    for (const auto& v : kValues) {
        const auto back = Nrbf::Deserialize(Nrbf::Serialize(v));
        EXPECT_EQ(back, v) << "type index " << v.index();
    }
    // Decimal comparison ignores scale, so the loop above would not notice 1.50 coming back as
    // 1.5. The scale is therefore checked by itself.
    const auto d = std::get<Decimal>(Nrbf::Deserialize(Nrbf::Serialize(Decimal::FromParts(150, 2, false))));
    EXPECT_EQ(d.Scale(), 2);
    EXPECT_TRUE(std::isnan(std::get<double>(Nrbf::Deserialize(Nrbf::Serialize(std::nan(""))))));
}

TEST(CompatNrbf, DamagedStreamsRaiseSerializationError) {
    for (const auto& v : kValues) {
        const auto good = Nrbf::Serialize(v);
        // Tries each cut from an empty stream to one that lacks just its last byte. A single byte
        // too many is refused as well, so the reader has to end exactly at the end of the data.
        for (std::size_t n = 0; n < good.size(); ++n)
            EXPECT_THROW(Nrbf::Deserialize(std::span(good.data(), n)), SerializationError) << "prefix " << n;
        auto longer = good;
        longer.push_back(0);
        EXPECT_THROW(Nrbf::Deserialize(longer), SerializationError);
    }
    // Takes the bytes by value, so each damaged stream starts from an intact copy and differs in
    // one byte.
    auto flip = [](std::vector<std::uint8_t> b, std::size_t at, std::uint8_t value) {
        b[at] = value;
        return b;
    };
    const auto str = Nrbf::Serialize(std::string("abc"));
    EXPECT_THROW(Nrbf::Deserialize(flip(str, 17, 0x07)), SerializationError);  // unsupported record
    EXPECT_THROW(Nrbf::Deserialize(flip(str, 9, 0x02)), SerializationError);   // major version
    EXPECT_THROW(Nrbf::Deserialize(flip(str, 22, 0x7F)), SerializationError);  // length past the end
    const auto boolean = Nrbf::Serialize(true);
    // The last byte closes the stream and the one before it is the stored bool, for which 2 is
    // neither false nor true.
    EXPECT_THROW(Nrbf::Deserialize(flip(boolean, boolean.size() - 2, 2)), SerializationError);
    auto renamed = Nrbf::Serialize(std::int32_t{1});
    // The name starts at 23, so 30 is the "I" of "Int32". The length stays right and only the
    // lookup of the type can fail.
    renamed[30] = 'X';  // "System.Xnt32" is not a stored type
    EXPECT_THROW(Nrbf::Deserialize(renamed), SerializationError);
}

}  // namespace
