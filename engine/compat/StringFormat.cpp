/*
 * Expands a format text in which items such as {0,-8:N2} stand for arguments. StringFormat walks
 * the text once: it copies literal text with doubled braces halved, and for each item reads the
 * index, an optional width and an optional format, then has the FormatArg append itself to the
 * output and pads what was added. Malformed text or an index without an argument throws
 * FormatError, so no partial result is returned.
 */
#include "engine/compat/StringFormat.h"

#include "engine/compat/Errors.h"
#include "engine/compat/Number.h"
#include "engine/compat/Utf.h"

namespace engine {
namespace {

[[noreturn]] void BadText() { throw FormatError("Input string was not in a correct format."); }

// Stops index and width from growing before int can overflow. "{0,10000000}" stops after seven
// digits, and the eighth is then refused because it is not a closing brace.
constexpr int kLimit = 1000000;

}  // namespace

// Only the number types see format and info; bool, char and text ignore them. An empty argument
// adds nothing, though StringFormat still pads it.
void FormatArg::AppendTo(std::string& out, std::string_view format, const NumberFormatInfo& info) const {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "True" : "False");
            } else if constexpr (std::is_same_v<T, char>) {
                out.push_back(v);
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                out.append(v);
            } else {
                Number::Append(out, v, format, info);
            }
        },
        m_value);
}

std::string StringFormat(const NumberFormatInfo& info, std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    const std::size_t len = format.size();
    std::size_t pos = 0;
    std::string itemFormat;
    while (true) {
        char ch = 0;
        while (pos < len) {
            ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}')
                    ++pos;
                else
                    BadText();
            }
            if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace so that pos == len below can only mean the end of
                    // the text. A lone opening brace as the last character is then refused as an
                    // unfinished item.
                    --pos;
                    break;
                }
            }
            out.push_back(ch);
        }
        if (pos == len) break;
        ++pos;
        if (pos == len || (ch = format[pos]) < '0' || ch > '9') BadText();
        int index = 0;
        do {
            index = index * 10 + ch - '0';
            if (++pos == len) BadText();
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kLimit);
        if (static_cast<std::size_t>(index) >= args.size())
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) BadText();
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                if (++pos == len) BadText();
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') BadText();
            do {
                width = width * 10 + ch - '0';
                if (++pos == len) BadText();
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kLimit);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        itemFormat.clear();
        if (ch == ':') {
            ++pos;
            while (true) {
                if (pos == len) BadText();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{')
                        ++pos;
                    else
                        BadText();
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        // Leaves pos on the closing brace, as in an item without a format, so the
                        // check and step after this block fit both.
                        --pos;
                        break;
                    }
                }
                itemFormat.push_back(ch);
            }
        }
        // Also catches a text that ends within spaces: after "{0 " ch is still a space.
        if (ch != '}') BadText();
        ++pos;
        const std::size_t start = out.size();
        (args.begin() + index)->AppendTo(out, itemFormat, info);
        // Measures this item alone, in UTF-16 units and not bytes. Width only pads: 42 with width
        // 5 gains three spaces, and a longer text is not cut.
        const int written = static_cast<int>(Utf::Utf16Length(std::string_view(out).substr(start)));
        if (written < width) {
            const std::size_t pad = static_cast<std::size_t>(width - written);
            if (leftJustify)
                out.append(pad, ' ');
            else
                out.insert(start, pad, ' ');
        }
    }
    return out;
}

}  // namespace engine
