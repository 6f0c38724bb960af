#pragma once
// A Java bridge for tests and tools on a machine without Java: every call is written down as one
// line, and the answers come from a script.
//
//   auto bridge = std::make_shared<RecordingJavaBridge>();
//   bridge->SetBoolAnswer("hasVibrator", true);
//   JavaBridge::Use(bridge);
//   ... bridge->Calls() ==
//       {"FindClass com.example.Plugin -> #1", "static #1.Initialize(\"Native\")",
//        "static #1.Instance -> #2", "#2.Vibrate(33L)", "#2.hasVibrator() -> true", "release #2"}
//
// References are numbered from 1 in the order handed out. Arguments read "text" for strings, 7
// for ints, 7L for longs. Every class is found unless named missing; every object call answers
// a new reference; bool and string answers are false and "" unless scripted.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class RecordingJavaBridge final : public IJavaBridge {
public:
    JavaRef FindClass(std::string_view className) override;
    JavaRef PlayerClass() override;
    void CallStatic(JavaRef javaClass, std::string_view method, const JavaArgs& args) override;
    JavaRef GetStaticObject(JavaRef javaClass, std::string_view field) override;
    std::string GetStaticString(JavaRef javaClass, std::string_view field) override;
    void Call(JavaRef object, std::string_view method, const JavaArgs& args) override;
    JavaRef CallObject(JavaRef object, std::string_view method, const JavaArgs& args) override;
    bool CallBool(JavaRef object, std::string_view method, const JavaArgs& args) override;
    std::string CallString(JavaRef object, std::string_view method, const JavaArgs& args) override;
    void Release(JavaRef ref) override;

    const std::vector<std::string>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

    // Answers of bool and string methods, and of static string fields, by name.
    void SetBoolAnswer(std::string method, bool answer) { m_bools[std::move(method)] = answer; }
    void SetStringAnswer(std::string methodOrField, std::string answer) {
        m_strings[std::move(methodOrField)] = std::move(answer);
    }
    void SetMissingClass(std::string className) { m_missing.insert(std::move(className)); }

    // References handed out and not released yet.
    const std::set<JavaRef>& Live() const { return m_live; }

    // One argument list as it appears in Calls(): ("a", 7, 7L).
    static std::string Describe(const JavaArgs& args);

private:
    JavaRef Next();
    std::string Ref(JavaRef ref) const;
    std::string StringAnswer(std::string_view name) const;

    std::vector<std::string> m_calls;
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, std::string, std::less<>> m_strings;
    std::set<std::string, std::less<>> m_missing;
    std::set<JavaRef> m_live;
    JavaRef m_next = 1;
};

}  // namespace engine
