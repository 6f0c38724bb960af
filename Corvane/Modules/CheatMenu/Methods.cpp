/*
 * Keeps the list of declared cheats and answers which of them to show. Declare ends in Add, which
 * stores each cheat; GetMethods walks the module names from Assemblies, filters each module's
 * cheats and wraps them as MethodCalls. Those hold plain pointers into the stored list, so they
 * are valid only until ResetForTests.
 */
#include "Corvane/Modules/CheatMenu/Methods.h"

#include <algorithm>
#include <cctype>

namespace Corvane {

namespace {

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

MethodCall::MethodCall(const CheatMethod* method) : m_method(method) {
    for (CheatParameter p : method->parameters) {
        switch (p) {
            case CheatParameter::Bool: m_parameterValues.emplace_back(false); break;
            case CheatParameter::Int: m_parameterValues.emplace_back(0); break;
            case CheatParameter::Float: m_parameterValues.emplace_back(0.0f); break;
            case CheatParameter::Asset: m_parameterValues.emplace_back(static_cast<engine::Object*>(nullptr)); break;
        }
    }
}

void Methods::Add(CheatMethod method) {
    for (const auto& m : s_Declared)
        if (m->module == method.module && m->typeName == method.typeName && m->name == method.name) return;
    // Held by unique_ptr so that a cheat's address stays the same when the vector grows;
    // MethodCalls point to it.
    s_Declared.push_back(std::make_unique<CheatMethod>(std::move(method)));
}

// Built once from what is declared by then: a module that appears later is missed, but a later
// cheat of a listed module is still found. Modules declared as "Corvane", "Scripts.B", "Scripts.A"
// give "Scripts.B", "Scripts.A", "Corvane"; a name with neither prefix is left out.
const std::vector<std::string>& Methods::Assemblies() {
    if (!s_AssembliesMade) {
        s_AssembliesMade = true;
        std::vector<std::string> framework;
        for (const auto& m : s_Declared) {
            const bool main = StartsWithNoCase(m->module, MAIN_MODULE_PREFIX);
            if (!main && !StartsWithNoCase(m->module, FRAMEWORK_MODULE_PREFIX)) continue;
            std::vector<std::string>& list = main ? s_Assemblies : framework;
            if (std::find(list.begin(), list.end(), m->module) == list.end()) list.push_back(m->module);
        }
        s_Assemblies.insert(s_Assemblies.end(), framework.begin(), framework.end());
    }
    return s_Assemblies;
}

// Unlike the prefix test in Assemblies, the module name must match exactly, including case.
// Exclusion compares the start of the full type name as plain text.
std::vector<const CheatMethod*> Methods::GetMethodsWithAssembly(std::string_view module,
                                                                std::span<const std::string_view> namespacesToExclude) {
    std::vector<const CheatMethod*> found;
    for (const auto& m : s_Declared) {
        if (m->module != module || !m->FirstAttribute()) continue;
        const bool excluded = std::any_of(namespacesToExclude.begin(), namespacesToExclude.end(),
                                          [&](std::string_view ns) { return m->typeName.starts_with(ns); });
        if (!excluded) found.push_back(m.get());
    }
    return found;
}

void Methods::AddMethods(std::vector<MethodCall>& list, const std::vector<const CheatMethod*>& operations) {
    for (const CheatMethod* m : operations) list.emplace_back(m);
}

std::vector<MethodCall> Methods::GetMethods(bool onlyWithoutParameters) {
    std::vector<MethodCall> list;
    for (const std::string& module : Assemblies()) {
        std::vector<const CheatMethod*> operations = GetMethodsWithAssembly(module, NAMESPACES_TO_EXCLUDE);
        if (onlyWithoutParameters)
            std::erase_if(operations, [](const CheatMethod* m) { return !m->parameters.empty(); });
        AddMethods(list, operations);
    }
    return list;
}

void Methods::ResetForTests() {
    s_Declared.clear();
    s_Assemblies.clear();
    // Without this the next Assemblies call would return the emptied list instead of building a
    // new one.
    s_AssembliesMade = false;
}

}  // namespace Corvane
