#pragma once
// The program's cheats, found without run-time type information: each module's type
// registration declares its cheats here (module, full type name, operation, attributes, typed
// invoker). Discovery lists the game's modules first, then the framework's ("corvane..."), each
// in the order its first cheat was declared, drops the types of three namespaces, and keeps each
// module's cheats in declaration order.
//
//   Methods::Declare(CORVANE_MODULE, "Corvane.AudioCheats", "ToggleAmbience",
//                    ToggleCheatAttribute("Enable ambience sounds", true), &AudioCheats::ToggleAmbience);
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "Corvane/Modules/CheatMenu/CheatAttributes.h"
#include "engine/core/Object.h"

namespace Corvane {

// One argument of a cheat: none, a switch, a whole number, a number or a data asset.
using CheatArgument = std::variant<std::monostate, bool, int, float, engine::Object*>;
enum class CheatParameter { Bool, Int, Float, Asset };

struct CheatMethod {
    std::string module;
    std::string typeName;  // with its namespace, dot-separated
    std::string name;
    std::vector<std::shared_ptr<const CheatAttributeBase>> attributes;
    std::vector<CheatParameter> parameters;
    // Calls the operation; arguments that do not match its parameters call nothing (false).
    std::function<bool(std::span<const CheatArgument>)> invoke;

    const CheatAttributeBase* FirstAttribute() const { return attributes.empty() ? nullptr : attributes.front().get(); }
};

class MethodCall {
public:
    explicit MethodCall(const CheatMethod* method);
    const CheatMethod* Method() const { return m_method; }
    // One default value per parameter (false, 0, 0, none).
    const std::vector<CheatArgument>& ParameterValues() const { return m_parameterValues; }

private:
    const CheatMethod* m_method;
    std::vector<CheatArgument> m_parameterValues;
};

class Methods {
public:
    static constexpr std::string_view NAMESPACES_TO_EXCLUDE[] = {
        "Hollowmere.GameTemplate", "Corvane.Templates.Core.Snippets", "Corvane.Templates.Level.Snippets"};
    // Modules whose name starts with this are the game's own (listed first).
    static constexpr std::string_view MAIN_MODULE_PREFIX = "scripts";
    static constexpr std::string_view FRAMEWORK_MODULE_PREFIX = "corvane";

    // Declares a cheat once (a second declaration of the same module, type and operation is
    // ignored). Parameters: bool, int, float, or a pointer to an Object-derived data asset.
    template <class Attribute, class... Args>
    static void Declare(std::string_view module, std::string_view typeName, std::string_view name, Attribute attribute,
                        void (*operation)(Args...));

    static std::vector<MethodCall> GetMethods(bool onlyWithoutParameters);
    static std::vector<const CheatMethod*> GetMethodsWithAssembly(
        std::string_view module, std::span<const std::string_view> namespacesToExclude);
    static void AddMethods(std::vector<MethodCall>& list, const std::vector<const CheatMethod*>& operations);
    // The module names in discovery order (made on the first GetMethods, kept for the process).
    static const std::vector<std::string>& Assemblies();

    // Tests: forget every declaration and the module cache.
    static void ResetForTests();

private:
    static void Add(CheatMethod method);
    template <class A> static bool Convert(const CheatArgument& argument, A& out);
    template <class A> static constexpr CheatParameter ParameterOf() {
        if constexpr (std::is_same_v<A, bool>)
            return CheatParameter::Bool;
        else if constexpr (std::is_same_v<A, int>)
            return CheatParameter::Int;
        else if constexpr (std::is_same_v<A, float>)
            return CheatParameter::Float;
        else
            return CheatParameter::Asset;
    }

    static inline std::vector<std::unique_ptr<CheatMethod>> s_Declared;
    static inline std::vector<std::string> s_Assemblies;
    static inline bool s_AssembliesMade = false;
};

template <class A> bool Methods::Convert(const CheatArgument& argument, A& out) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float>) {
        if (const A* v = std::get_if<A>(&argument)) {
            out = *v;
            return true;
        }
        return false;
    } else {
        static_assert(std::is_pointer_v<A> && std::is_base_of_v<engine::Object, std::remove_pointer_t<A>>,
                      "a cheat takes bool, int, float or a data asset pointer");
        const auto* object = std::get_if<engine::Object*>(&argument);
        if (!object) return false;
        out = dynamic_cast<A>(*object);
        return *object == nullptr || out != nullptr;
    }
}

template <class Attribute, class... Args>
void Methods::Declare(std::string_view module, std::string_view typeName, std::string_view name, Attribute attribute,
                      void (*operation)(Args...)) {
    static_assert(std::is_base_of_v<CheatAttributeBase, Attribute>);
    CheatMethod m;
    m.module = module;
    m.typeName = typeName;
    m.name = name;
    m.attributes.push_back(std::make_shared<Attribute>(std::move(attribute)));
    m.parameters = {ParameterOf<std::decay_t<Args>>()...};
    m.invoke = [operation](std::span<const CheatArgument> arguments) {
        if (arguments.size() != sizeof...(Args)) return false;
        if constexpr (sizeof...(Args) == 0) {
            operation();
        } else {
            std::tuple<std::decay_t<Args>...> values;
            bool ok = true;
            std::size_t i = 0;
            std::apply([&](auto&... v) { ((ok = ok && Convert(arguments[i++], v)), ...); }, values);
            if (!ok) return false;
            std::apply(operation, values);
        }
        return true;
    };
    Add(std::move(m));
}

}  // namespace Corvane
