#pragma once
// Error types with the meaning of the source runtime's exceptions. Code above catches them by
// kind (a format error from a parser, an overflow from a conversion) and logs what().
#include <stdexcept>

namespace engine {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not in the expected shape (numbers, Base64, format strings).
class FormatError : public Exception {
public:
    using Exception::Exception;
};

// A value that does not fit the target type.
class OverflowError : public Exception {
public:
    using Exception::Exception;
};

class DivideByZeroError : public Exception {
public:
    DivideByZeroError() : Exception("Attempted to divide by zero.") {}
};

class ArgumentError : public Exception {
public:
    using Exception::Exception;
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

class KeyNotFoundError : public Exception {
public:
    using Exception::Exception;
};

class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
};

// An operation a type declares but does not offer.
class NotImplementedError : public Exception {
public:
    using Exception::Exception;
};

// A binary object stream that is damaged or holds a record shape this reader does not accept.
class SerializationError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace engine
