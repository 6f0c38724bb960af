#include "engine/platform/Ordinal.h"

#include <cstddef>
#include <cstdint>

#include "engine/compat/Utf.h"

namespace engine {
namespace {

// The first UTF-16 code unit of a code point.
std::uint32_t LeadUnit(char32_t cp) { return cp <= 0xFFFF ? cp : 0xD800 + ((cp - 0x10000) >> 10); }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int CompareOrdinal(std::string_view a, std::string_view b) {
    std::size_t p = 0;
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    while (p < common && a[p] == b[p]) ++p;
    if (p == a.size() || p == b.size()) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    const std::size_t diff = p;
    // Both sides share the bytes before p, so stepping back to a character start is safe.
    while (p > 0 && (IsContinuation(a[p]) || IsContinuation(b[p]))) --p;
    std::size_t pa = p, pb = p;
    const char32_t ca = Utf::DecodeUtf8(a, pa);
    const char32_t cb = Utf::DecodeUtf8(b, pb);
    if (ca == cb) {
        // Two different malformed sequences both read as U+FFFD: fall back to the bytes.
        return static_cast<unsigned char>(a[diff]) < static_cast<unsigned char>(b[diff]) ? -1 : 1;
    }
    const std::uint32_t ua = LeadUnit(ca), ub = LeadUnit(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
    return ca < cb ? -1 : 1;
}

}  // namespace engine
