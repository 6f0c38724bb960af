#pragma once
// Composite formatting: "{0}", "{1:F2}", "{0,-8:N0}", "{{" and "}}" for braces, with the
// runtime's parse rules. A malformed text or an index without an argument raises FormatError.
// Numbers format through Number with the given culture; booleans print "True" / "False"; a
// char prints itself; text ignores the format; an empty argument prints nothing.
// Alignment pads with spaces to the width in UTF-16 units, as the runtime counts.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/compat/Culture.h"
#include "engine/compat/Decimal.h"

namespace engine {

class FormatArg {
public:
    using Value = std::variant<std::monostate, std::int32_t, std::int64_t, std::uint32_t, std::uint64_t, float, double,
                               Decimal, bool, char, std::string_view>;

    FormatArg() = default;
    FormatArg(std::int32_t v) : m_value(v) {}                                    // NOLINT: arguments convert implicitly
    FormatArg(std::int64_t v) : m_value(v) {}                                    // NOLINT
    FormatArg(std::uint32_t v) : m_value(v) {}                                   // NOLINT
    FormatArg(std::uint64_t v) : m_value(v) {}                                   // NOLINT
    FormatArg(long long v) : m_value(static_cast<std::int64_t>(v)) {}            // NOLINT
    FormatArg(unsigned long long v) : m_value(static_cast<std::uint64_t>(v)) {}  // NOLINT
    FormatArg(float v) : m_value(v) {}                                           // NOLINT
    FormatArg(double v) : m_value(v) {}                                          // NOLINT
    FormatArg(const Decimal& v) : m_value(v) {}                                  // NOLINT
    FormatArg(bool v) : m_value(v) {}                                            // NOLINT
    FormatArg(char v) : m_value(v) {}                                            // NOLINT
    FormatArg(const char* v) : m_value(std::string_view(v)) {}                   // NOLINT
    FormatArg(std::string_view v) : m_value(v) {}                                // NOLINT
    FormatArg(const std::string& v) : m_value(std::string_view(v)) {}            // NOLINT

    const Value& Get() const { return m_value; }
    void AppendTo(std::string& out, std::string_view format, const NumberFormatInfo& info) const;

private:
    Value m_value;
};

// Arguments are viewed, not copied: they must outlive the call (they always do for a call
// written inline).
std::string StringFormat(const NumberFormatInfo& info, std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string StringFormat(const NumberFormatInfo& info, std::string_view format, const Args&... args) {
    return StringFormat(info, format, std::initializer_list<FormatArg>{FormatArg(args)...});
}

}  // namespace engine
