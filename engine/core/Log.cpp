/*
 * Sends each log message to the live captures and, while echo is on, to the console. Both
 * Exception overloads reduce their argument to a text and pass it to Write, the one place that
 * records and prints. The echo flag and the capture list sit in one shared state, which a Capture
 * changes when it is made and again when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct LogState {
    bool echo = true;
    std::vector<Log::Capture*> captures;
};

// Never destroyed, so that code running in static destructors can still log.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Exception: return "exception: ";
        case LogLevel::Assert: return "assert: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& s = State();
    // Only the instance id is kept, so an entry stays readable after its context object is freed.
    const int ctx = context ? context->GetInstanceID() : 0;
    for (Capture* c : s.captures) c->m_entries.push_back(LogEntry{level, std::string(text), ctx});
    if (s.echo) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
}

void Log::Exception(const std::exception& e, const Object* context) {
    Write(LogLevel::Exception, Demangle(typeid(e).name()) + ": " + e.what(), context);
}

void Log::Exception(std::exception_ptr e, const Object* context) {
    try {
        // Rethrowing gives access to the object behind the pointer; a thrown value not derived
        // from std::exception has no what(), so it gets a fixed text.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(ex, context);
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception", context);
    }
}

void Log::SetEcho(bool echo) { State().echo = echo; }

// The old flag is read before the body overwrites it; nested captures must end in reverse order
// for the right value to come back.
Log::Capture::Capture(bool echo) : m_previousEcho(State().echo) {
    State().echo = echo;
    State().captures.push_back(this);
}

Log::Capture::~Capture() {
    auto& list = State().captures;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == this) {
            list.erase(it);
            break;
        }
    }
    State().echo = m_previousEcho;
}

std::size_t Log::Capture::Count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : m_entries) n += e.level == level;
    return n;
}

bool Log::Capture::Contains(std::string_view fragment) const {
    for (const auto& e : m_entries)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::Capture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& e : m_entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
