/*
 * Turns a mangled type name into a readable one with a dot in place of each "::".
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; a name it rejects is used
    // as given.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && raw) ? raw.get() : mangled;
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace engine
