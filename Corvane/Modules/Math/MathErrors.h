#pragma once
// Errors of the maths module: an operation the matrix size has no rule for, and a formula that
// cannot be read or evaluated (with the 0-based position in the formula as written).
#include <string>

#include "engine/compat/Errors.h"

namespace Corvane {

class NotImplementedError : public engine::Exception {
public:
    using engine::Exception::Exception;
};

class ExpressionError : public engine::FormatError {
public:
    ExpressionError(const std::string& message, int position) : engine::FormatError(message), m_Position(position) {}
    // Where in the formula the fault lies, counting every character as given (spaces included).
    int Position() const { return m_Position; }

private:
    int m_Position;
};

}  // namespace Corvane
