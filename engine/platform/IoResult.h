#pragma once
// Outcome of a file operation: success, or a message that names the file and what went wrong.
// File functions never throw and never crash on a bad file; the caller decides what to do.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class IoStatus {
public:
    static IoStatus Success() { return IoStatus(); }
    static IoStatus Failure(std::string message) { return IoStatus(std::move(message)); }

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return m_error; }

private:
    IoStatus() = default;
    explicit IoStatus(std::string message) : m_failed(true), m_error(std::move(message)) {}
    bool m_failed = false;
    std::string m_error;
};

template <class T> class IoResult {
public:
    IoResult(T value) : m_value(std::move(value)) {}
    IoResult(IoStatus failure) : m_error(failure.Error()) {
        if (failure.Ok()) throw std::logic_error("IoResult made from a successful status without a value");
    }

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return m_error; }
    // The value; a logic error when the operation failed (check Ok() first, or use ValueOr).
    const T& Value() const& {
        if (!m_value) throw std::logic_error("IoResult has no value: " + m_error);
        return *m_value;
    }
    T&& Value() && {
        if (!m_value) throw std::logic_error("IoResult has no value: " + m_error);
        return std::move(*m_value);
    }
    T ValueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    IoStatus Status() const { return Ok() ? IoStatus::Success() : IoStatus::Failure(m_error); }

private:
    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace engine
