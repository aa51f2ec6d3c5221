#pragma once
// Exception classes of the platform layer. Every failure the library reports
// is one of these, carrying a complete, user-readable message.

#include <exception>
#include <string>

namespace lumar {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Text that does not convert to a number, date or time; also an Assign
// between unrelated classes.
class EConvertError : public Exception { using Exception::Exception; };

class EStreamError : public Exception { using Exception::Exception; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };

// A text file (written line by line, as a whole) that cannot be created or
// written; the message names the file and the system's reason.
class EInOutError : public Exception { using Exception::Exception; };

// Index out of range in a list.
class EListError : public Exception { using Exception::Exception; };

// Failures of the data-access layer (unknown field, bad SQL, closed dataset).
class EDatabaseError : public Exception { using Exception::Exception; };

// Unknown property name or a value of the wrong kind for a property.
class EPropertyError : public Exception { using Exception::Exception; };

// A failed call into the operating system; the message holds its text.
class EOSError : public Exception { using Exception::Exception; };

}  // namespace lumar
