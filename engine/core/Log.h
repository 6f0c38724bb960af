#pragma once
// The engine log: one sink for every message, with in-memory capture for tests.
//
// The sink writes the text exactly as given (callers carry their own "[Module] " tags) and
// records the level and an optional context object (by instance id).
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error, Exception, Assert };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    int contextId = 0;  // instance id of the context object, 0 for none
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
    static void Info(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Info, text, context); }
    static void Warning(std::string_view text, const Object* context = nullptr) {
        Write(LogLevel::Warning, text, context);
    }
    static void Error(std::string_view text, const Object* context = nullptr) { Write(LogLevel::Error, text, context); }
    // Logs an exception in flight or caught: its type name and what().
    static void Exception(const std::exception& e, const Object* context = nullptr);
    static void Exception(std::exception_ptr e, const Object* context = nullptr);

    // Echo to stderr (on by default; tests that capture may turn it off).
    static void SetEcho(bool echo);

    // Records every entry written while it lives. Captures nest; the innermost and every outer
    // one see each entry.
    class Capture {
    public:
        explicit Capture(bool echo = false);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogEntry>& Entries() const { return m_entries; }
        std::size_t Count(LogLevel level) const;
        std::size_t Count() const { return m_entries.size(); }
        bool Contains(std::string_view fragment) const;
        bool Contains(LogLevel level, std::string_view fragment) const;
        void Clear() { m_entries.clear(); }

    private:
        friend class Log;
        std::vector<LogEntry> m_entries;
        bool m_previousEcho;
    };
};

}  // namespace engine
