#pragma once
// Readable type names from the compiler's type information ("GameTemplate::Foo" becomes
// "GameTemplate.Foo", the dotted form logs and registries use).
#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <class T> const std::string& TypeNameOf() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

}  // namespace engine
