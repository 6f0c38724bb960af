/*
 * Writes one value as a small record stream and reads such a stream back. Serialize sends a
 * header, one object record and an end byte through Writer, choosing the record by the variant's
 * alternative. Deserialize walks the same sequence with Reader, and ReadRoot picks the value's
 * type from the record type and class name. Both sides must keep the same field order, as fields
 * carry no tags. Stream errors found here are raised through Bad as SerializationError.
 */
#include "engine/compat/Nrbf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "engine/compat/Errors.h"
#include "engine/compat/Utf.h"

namespace engine {
namespace {

enum Record : std::uint8_t {
    kHeader = 0,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
constexpr std::uint8_t kBinaryTypePrimitive = 0;
enum Primitive : std::uint8_t { kBoolean = 1, kDouble = 6, kInt32 = 8, kInt64 = 9, kSingle = 11 };

// The header names this id as the root and the object record repeats it. A library needs a
// different id, and ReadRoot rejects one equal to the root's.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

class Writer {
public:
    void Byte(std::uint8_t b) { m_out.push_back(b); }
    template <class T> void Raw(T v) {
        std::array<std::uint8_t, sizeof(T)> b;
        std::memcpy(b.data(), &v, sizeof(T));  // the format is little-endian, as is this platform
        m_out.insert(m_out.end(), b.begin(), b.end());
    }
    void Int32(std::int32_t v) { Raw(v); }
    // The byte length goes first, seven bits per byte with the low group leading and the high bit
    // meaning that more follow. A length of 300 becomes 0xAC 0x02. The loop runs at least once, so
    // an empty string still writes a single 0 byte.
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n != 0) b |= 0x80;
            Byte(b);
        } while (n != 0);
        m_out.insert(m_out.end(), s.begin(), s.end());
    }
    // Root id, header id, major version and minor version, in the order in which Deserialize
    // checks them.
    void Header() {
        Byte(kHeader);
        Int32(kRootId);
        Int32(-1);
        Int32(1);
        Int32(0);
    }
    // Class info and member type info of a system class whose members are all primitives.
    void SystemClass(std::string_view name, std::initializer_list<std::string_view> members, Primitive type) {
        Byte(kSystemClassWithMembersAndTypes);
        Int32(kRootId);
        String(name);
        Int32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) String(m);
        // All the binary types come before all the primitive codes, so the two loops cannot be
        // merged. ReadMembers reads them back in the same two passes.
        for (std::size_t i = 0; i < members.size(); ++i) Byte(kBinaryTypePrimitive);
        for (std::size_t i = 0; i < members.size(); ++i) Byte(type);
    }
    // Moves the buffer out, so call it last.
    std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

[[noreturn]] void Bad(const std::string& why) { throw SerializationError("Binary stream is not valid: " + why + "."); }

class Reader {
public:
    // Keeps a view and no copy, so the bytes must outlive the reader. Strings are returned as
    // owned values and do not depend on it.
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t Byte() {
        Need(1);
        return m_bytes[m_pos++];
    }
    // The bounds check comes before the copy, and memcpy lets the value start at an unaligned
    // position.
    template <class T> T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, m_bytes.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    std::int32_t Int32() { return Raw<std::int32_t>(); }
    std::string String() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 allow five length bytes. If the fifth still asks for
            // another, the string is refused before a shift of 35, which would be undefined for 32
            // bits.
            if (shift > 28) Bad("string length too long");
            const std::uint8_t b = Byte();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > 0x7FFFFFFFu) Bad("negative string length");
        // The length is checked against what is left before the view is built, so a huge claimed
        // length fails here without allocating anything.
        Need(length);
        std::string_view raw(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return Utf::Sanitize(raw);
    }
    void Expect(std::int32_t actual, std::int32_t expected, const char* what) {
        if (actual != expected) Bad(what);
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    void Need(std::size_t n) const {
        // m_pos moves only after this check, so it never passes the size and the subtraction
        // cannot wrap. Comparing m_pos + n with the size instead could overflow.
        if (m_bytes.size() - m_pos < n) Bad("unexpected end of stream");
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

struct Member {
    std::string name;
    std::uint8_t binaryType = 0;
    std::uint8_t primitive = 0;
};

std::vector<Member> ReadMembers(Reader& r) {
    const std::int32_t count = r.Int32();
    // Four is the widest accepted class, the decimal. Checking before the vector is created also
    // keeps a bad count from driving the allocation.
    if (count < 1 || count > 4) Bad("unsupported member count");
    std::vector<Member> members(static_cast<std::size_t>(count));
    for (auto& m : members) m.name = r.String();
    for (auto& m : members) {
        m.binaryType = r.Byte();
        if (m.binaryType != kBinaryTypePrimitive) Bad("unsupported member type");
    }
    for (auto& m : members) m.primitive = r.Byte();
    return members;
}

bool IsSingle(const std::vector<Member>& members, std::string_view name, Primitive type) {
    return members.size() == 1 && members[0].name == name && members[0].primitive == type;
}

// The class name alone is not enough: the member name and primitive code must match too, otherwise
// the stream ends up at the unsupported class error. The type of each returned expression selects
// the variant alternative, so an int and a long stay distinct.
NrbfValue ReadSystemClass(Reader& r) {
    const std::string name = r.String();
    const auto members = ReadMembers(r);
    if (name == "System.Boolean" && IsSingle(members, "m_value", kBoolean)) {
        const std::uint8_t b = r.Byte();
        // Only 0 and 1 are taken as a boolean; 2 raises an error instead of counting as true.
        if (b > 1) Bad("boolean out of range");
        return b == 1;
    }
    if (name == "System.Int32" && IsSingle(members, "m_value", kInt32)) return r.Raw<std::int32_t>();
    if (name == "System.Int64" && IsSingle(members, "m_value", kInt64)) return r.Raw<std::int64_t>();
    if (name == "System.Single" && IsSingle(members, "m_value", kSingle)) return r.Raw<float>();
    if (name == "System.Double" && IsSingle(members, "m_value", kDouble)) return r.Raw<double>();
    if (name == "System.Decimal" && members.size() == 4) {
        Decimal::Bits bits;
        std::array<bool, 4> seen{};
        std::array<std::int32_t, 4> values{};
        // The values follow in the order of the stream's member list, which need not be the
        // writer's order. They are collected first and then assigned by name: if the list starts
        // with lo, values[0] goes to bits.lo.
        for (std::size_t i = 0; i < 4; ++i) values[i] = r.Int32();
        constexpr std::array<std::string_view, 4> names = {"flags", "hi", "lo", "mid"};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto it = std::find(names.begin(), names.end(), members[i].name);
            if (it == names.end() || members[i].primitive != kInt32) Bad("unsupported decimal member");
            const auto k = static_cast<std::size_t>(it - names.begin());
            // With exactly four members, each one known and none repeated, all four fields are
            // certain to be filled when the loop ends.
            if (seen[k]) Bad("repeated decimal member");
            seen[k] = true;
            (k == 0 ? bits.flags : k == 1 ? bits.hi : k == 2 ? bits.lo : bits.mid) = values[i];
        }
        try {
            return Decimal::FromBits(bits);
        } catch (const ArgumentError&) {
            // Turns a rejected bit pattern into the same error type as other stream faults. Bad
            // does not return, so control cannot fall through to the class error below.
            Bad("invalid decimal");
        }
    }
    Bad("unsupported class " + name);
}

NrbfValue ReadRoot(Reader& r) {
    std::uint8_t type = r.Byte();
    if (type == kBinaryObjectString) {
        r.Expect(r.Int32(), kRootId, "unexpected object id");
        return r.String();
    }
    if (type == kSystemClassWithMembersAndTypes) {
        r.Expect(r.Int32(), kRootId, "unexpected object id");
        return ReadSystemClass(r);
    }
    if (type == kBinaryLibrary) {
        const std::int32_t libraryId = r.Int32();
        // The id may be any positive number except the root's, not just the 2 that Serialize
        // writes. It is kept to be compared with the reference in the class record.
        if (libraryId == kRootId || libraryId <= 0) Bad("unexpected library id");
        NrbfEnum e;
        e.libraryName = r.String();
        if (r.Byte() != kClassWithMembersAndTypes) Bad("library without class");
        r.Expect(r.Int32(), kRootId, "unexpected object id");
        e.typeName = r.String();
        const auto members = ReadMembers(r);
        if (!IsSingle(members, "value__", kInt32)) Bad("unsupported enumeration shape");
        // The library reference sits between the member info and the value, so it must be consumed
        // before the value is read.
        r.Expect(r.Int32(), libraryId, "unknown library");
        e.value = r.Int32();
        return e;
    }
    Bad("unsupported record type " + std::to_string(type));
}

}  // namespace

std::vector<std::uint8_t> Nrbf::Serialize(const NrbfValue& value) {
    Writer w;
    w.Header();
    // The visitor is resolved at compile time for each alternative. The last branch takes whatever
    // is not named above it, now NrbfEnum, so a new alternative in the variant needs its own
    // branch before it.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                w.Byte(kBinaryObjectString);
                w.Int32(kRootId);
                w.String(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                // A boxed primitive is a system class with one member, and the raw value follows
                // its member info directly.
                w.SystemClass("System.Boolean", {"m_value"}, kBoolean);
                w.Byte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                w.SystemClass("System.Int32", {"m_value"}, kInt32);
                w.Raw(v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                w.SystemClass("System.Int64", {"m_value"}, kInt64);
                w.Raw(v);
            } else if constexpr (std::is_same_v<T, float>) {
                w.SystemClass("System.Single", {"m_value"}, kSingle);
                w.Raw(v);
            } else if constexpr (std::is_same_v<T, double>) {
                w.SystemClass("System.Double", {"m_value"}, kDouble);
                w.Raw(v);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                w.SystemClass("System.Decimal", {"flags", "hi", "lo", "mid"}, kInt32);
                const auto bits = v.GetBits();
                // The values must follow the order of the names given to SystemClass just above.
                w.Int32(bits.flags);
                w.Int32(bits.hi);
                w.Int32(bits.lo);
                w.Int32(bits.mid);
            } else {
                w.Byte(kBinaryLibrary);
                w.Int32(kLibraryId);
                w.String(v.libraryName);
                w.Byte(kClassWithMembersAndTypes);
                w.Int32(kRootId);
                w.String(v.typeName);
                w.Int32(1);
                w.String("value__");
                w.Byte(kBinaryTypePrimitive);
                w.Byte(kInt32);
                w.Int32(kLibraryId);
                w.Int32(v.value);
            }
        },
        value);
    w.Byte(kMessageEnd);
    return w.Take();
}

NrbfValue Nrbf::Deserialize(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    if (r.Byte() != kHeader) Bad("missing header");
    r.Expect(r.Int32(), kRootId, "unexpected root id");
    r.Expect(r.Int32(), -1, "unexpected header id");
    r.Expect(r.Int32(), 1, "unsupported major version");
    r.Expect(r.Int32(), 0, "unsupported minor version");
    NrbfValue value = ReadRoot(r);
    if (r.Byte() != kMessageEnd) Bad("missing message end");
    // The end marker must be the last byte, so two streams joined together are refused instead of
    // yielding the first value.
    if (!r.AtEnd()) Bad("bytes after message end");
    return value;
}

}  // namespace engine
