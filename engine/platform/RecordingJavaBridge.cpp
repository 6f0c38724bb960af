/*
 * Stands in for Java by turning each call into one line of m_calls and answering from scripted
 * maps. Calls that hand out an object draw a number from Next, which also enters it in m_live
 * until Release takes it out, so a test can compare both the call order and the references left
 * over. Incoming references are only printed, not checked against m_live.
 */
#include "engine/platform/RecordingJavaBridge.h"

namespace engine {

namespace {

// Escapes only quotes and backslashes; a newline in the text stays as it is.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string RecordingJavaBridge::Describe(const JavaArgs& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        // Tries string, then 32-bit, then 64-bit; std::get in the last branch throws for any other
        // alternative, so a new argument type needs its own branch here.
        if (const auto* text = std::get_if<std::string>(&args[i]))
            out += Quote(*text);
        else if (const auto* number = std::get_if<std::int32_t>(&args[i]))
            out += std::to_string(*number);
        else
            out += std::to_string(std::get<std::int64_t>(args[i])) + "L";
    }
    return out + ")";
}

// Numbers are not reused after Release, so a reference in the log names one hand-out only; 0 stays
// free to mean not found.
JavaRef RecordingJavaBridge::Next() {
    const JavaRef ref = m_next++;
    m_live.insert(ref);
    return ref;
}

std::string RecordingJavaBridge::Ref(JavaRef ref) const { return "#" + std::to_string(ref); }

// Methods and static fields share this map, so a field and a method of the same name get the same
// answer.
std::string RecordingJavaBridge::StringAnswer(std::string_view name) const {
    const auto it = m_strings.find(name);
    return it == m_strings.end() ? std::string() : it->second;
}

JavaRef RecordingJavaBridge::FindClass(std::string_view className) {
    // A missing class uses up no number: after #1, a failed find and then a good one gives #2.
    if (m_missing.contains(className)) {
        m_calls.push_back("FindClass " + std::string(className) + " -> none");
        return 0;
    }
    const JavaRef ref = Next();
    m_calls.push_back("FindClass " + std::string(className) + " -> " + Ref(ref));
    return ref;
}

JavaRef RecordingJavaBridge::PlayerClass() {
    const JavaRef ref = Next();
    m_calls.push_back("PlayerClass -> " + Ref(ref));
    return ref;
}

void RecordingJavaBridge::CallStatic(JavaRef javaClass, std::string_view method, const JavaArgs& args) {
    m_calls.push_back("static " + Ref(javaClass) + "." + std::string(method) + Describe(args));
}

JavaRef RecordingJavaBridge::GetStaticObject(JavaRef javaClass, std::string_view field) {
    const JavaRef ref = Next();
    m_calls.push_back("static " + Ref(javaClass) + "." + std::string(field) + " -> " + Ref(ref));
    return ref;
}

std::string RecordingJavaBridge::GetStaticString(JavaRef javaClass, std::string_view field) {
    std::string answer = StringAnswer(field);
    m_calls.push_back("static " + Ref(javaClass) + "." + std::string(field) + " -> " + Quote(answer));
    return answer;
}

void RecordingJavaBridge::Call(JavaRef object, std::string_view method, const JavaArgs& args) {
    m_calls.push_back(Ref(object) + "." + std::string(method) + Describe(args));
}

JavaRef RecordingJavaBridge::CallObject(JavaRef object, std::string_view method, const JavaArgs& args) {
    const JavaRef ref = Next();
    m_calls.push_back(Ref(object) + "." + std::string(method) + Describe(args) + " -> " + Ref(ref));
    return ref;
}

bool RecordingJavaBridge::CallBool(JavaRef object, std::string_view method, const JavaArgs& args) {
    const auto it = m_bools.find(method);
    const bool answer = it != m_bools.end() && it->second;
    m_calls.push_back(Ref(object) + "." + std::string(method) + Describe(args) + " -> " + (answer ? "true" : "false"));
    return answer;
}

std::string RecordingJavaBridge::CallString(JavaRef object, std::string_view method, const JavaArgs& args) {
    std::string answer = StringAnswer(method);
    m_calls.push_back(Ref(object) + "." + std::string(method) + Describe(args) + " -> " + Quote(answer));
    return answer;
}

// Releasing a number that is unknown or already released leaves m_live unchanged but is still
// logged, so a double release shows as two lines.
void RecordingJavaBridge::Release(JavaRef ref) {
    m_live.erase(ref);
    m_calls.push_back("release " + Ref(ref));
}

}  // namespace engine
