#pragma once

#include <cstdint>
#include <exception>

#include "base/text/StringUtf8.h"

namespace kel {
namespace base {

// Root of every failure below the windows. The message is English text for
// logs; what() returns its UTF-8 bytes.
class EException : public std::exception {
public:
    explicit EException(const CStringUtf8& message);
    explicit EException(const char* message);
    EException(const EException&) = default;
    ~EException() override;

    const char* what() const noexcept override;
    virtual const CStringUtf8& message() const;

protected:
    void onConstructed() {}

private:
    CStringUtf8 m_message;
};

class ELogicError : public EException {
public:
    explicit ELogicError(const CStringUtf8& message);
    explicit ELogicError(const char* message);
};

class EInvalidArgument : public ELogicError {
public:
    explicit EInvalidArgument(const CStringUtf8& message);
    explicit EInvalidArgument(const char* message);
};

// Failed operating-system call; built by throwOSError with the system's text.
class EOSError : public EException {
public:
    explicit EOSError(const CStringUtf8& message);
};

class EConversionException : public EException {
public:
    explicit EConversionException(const CStringUtf8& message);
    explicit EConversionException(const char* message);
};

// Base of the encoding failures; each subclass has its fixed text.
class EEncodingException : public EException {
protected:
    explicit EEncodingException(const char* message);
};

class EUtf8EncodingException : public EEncodingException {
public:
    EUtf8EncodingException();
};

class EAnsiEncodingException : public EEncodingException {
public:
    EAnsiEncodingException();
};

class EUcs2EncodingException : public EEncodingException {
public:
    EUcs2EncodingException();
};

class EUcs4EncodingException : public EEncodingException {
public:
    EUcs4EncodingException();
};

class EInternalEncodingException : public EEncodingException {
public:
    EInternalEncodingException();
};

// The message is a translation key: the installation needs repair or update.
class EIncorrectVersionError : public EException {
public:
    explicit EIncorrectVersionError(const CStringUtf8& message);
};

// "[errorCode=<code>] " and the system's message for code, or "no description".
CStringUtf8 systemErrorText(std::int32_t code);
// Raises EOSError "<operation>: " + systemErrorText(code).
[[noreturn]] void throwOSError(const CStringUtf8& operation, std::int32_t code);
// throwOSError with the calling thread's errno.
[[noreturn]] void throwLastOSError(const CStringUtf8& operation);

namespace xml {

class EXmlException : public EException {
public:
    explicit EXmlException(const CStringUtf8& message);
    explicit EXmlException(const char* message);
};

class EXmlNullNode : public EXmlException {
public:
    EXmlNullNode();
};

class EElementNotFound : public EXmlException {
public:
    explicit EElementNotFound(const CStringUtf8& message);
};

class EAttributeNotFound : public EXmlException {
public:
    explicit EAttributeNotFound(const CStringUtf8& message);
};

class EXmlPathError : public EXmlException {
public:
    explicit EXmlPathError(const CStringUtf8& message);
};

}  // namespace xml

namespace logging {

class ELoggingException : public EException {
public:
    explicit ELoggingException(const CStringUtf8& message);
    explicit ELoggingException(const char* message);
};

}  // namespace logging

namespace config {

class EConfigException : public EException {
public:
    explicit EConfigException(const char* message);
};

class EInitException : public EException {
public:
    explicit EInitException(const char* message);
};

}  // namespace config

namespace net {

class ENetException : public EOSError {
public:
    explicit ENetException(const CStringUtf8& message);
    explicit ENetException(const char* message);
};

// The given text immediately followed by systemErrorText(status); keeps status.
class ENetStatusException : public ENetException {
public:
    ENetStatusException(const CStringUtf8& message, std::int32_t status);
    ENetStatusException(const char* message, std::int32_t status);

    std::int32_t status() const noexcept { return m_status; }

private:
    std::int32_t m_status;
};

}  // namespace net

}  // namespace base
}  // namespace kel

namespace Zevaz {

class DataValidationException : public kel::base::EException {
public:
    explicit DataValidationException(const char* message);
};

class OperationFailedException : public kel::base::EException {
public:
    explicit OperationFailedException(const char* message);
};

}  // namespace Zevaz
