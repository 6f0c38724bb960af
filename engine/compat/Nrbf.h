#pragma once
// The runtime's binary object format (MS-NRBF), closed to the values this system stores: a
// string, a boxed bool, int, long, float, double or decimal, and an enumeration value.
//
// The reader accepts exactly the record shapes the writer produces (and the runtime writes for
// these types): header, optional library record, one object record, message end. Anything
// else, a truncated stream, bytes after the end or a bad length raise SerializationError; no
// other object can ever come out of it.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/compat/Decimal.h"

namespace engine {

struct NrbfEnum {
    std::string typeName;     // full name, namespace included
    std::string libraryName;  // the code module that declares the type
    std::int32_t value = 0;

    friend bool operator==(const NrbfEnum&, const NrbfEnum&) = default;
};

using NrbfValue = std::variant<std::string, bool, std::int32_t, std::int64_t, float, double, Decimal, NrbfEnum>;

class Nrbf {
public:
    static std::vector<std::uint8_t> Serialize(const NrbfValue& value);
    static NrbfValue Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
