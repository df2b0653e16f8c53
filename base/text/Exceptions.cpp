/*
 * Builds the exception hierarchy on EException, which owns the message text, and formats
 * operating-system failures into it. throwLastOSError reads the error code and passes it to
 * throwOSError, which joins the operation with systemErrorText and throws EOSError. The net status
 * exception uses the same systemErrorText but keeps the numeric code as well.
 */
#include "base/text/Exceptions.h"

#include "platform/system/SystemError.h"

namespace kel {
namespace base {

EException::EException(const CStringUtf8& message) : m_message(message) {
    onConstructed();
}
// The text constructor validates the bytes: null becomes an empty message, and malformed UTF-8
// raises EUtf8EncodingException instead of the exception being built.
EException::EException(const char* message) : m_message(message) {
    onConstructed();
}
EException::~EException() = default;

const char* EException::what() const noexcept {
    // The pointer leads into m_message, so it is valid no longer than this exception object.
    return m_message.c_str();
}
const CStringUtf8& EException::message() const {
    return m_message;
}

ELogicError::ELogicError(const CStringUtf8& message) : EException(message) {}
ELogicError::ELogicError(const char* message) : EException(message) {}

EInvalidArgument::EInvalidArgument(const CStringUtf8& message) : ELogicError(message) {}
EInvalidArgument::EInvalidArgument(const char* message) : ELogicError(message) {}

EOSError::EOSError(const CStringUtf8& message) : EException(message) {}

EConversionException::EConversionException(const CStringUtf8& message) : EException(message) {}
EConversionException::EConversionException(const char* message) : EException(message) {}

EEncodingException::EEncodingException(const char* message) : EException(message) {}

// This text must stay valid UTF-8. The base constructor validates it, and a malformed one would
// raise this same exception again from within its own construction, without end.
EUtf8EncodingException::EUtf8EncodingException()
    : EEncodingException("CStringUtf8: UTF-8 encoding error.") {}
EAnsiEncodingException::EAnsiEncodingException()
    : EEncodingException("CStringUtf8: ANSI encoding error.") {}
EUcs2EncodingException::EUcs2EncodingException()
    : EEncodingException("CStringUtf8: UCS-2 encoding error.") {}
EUcs4EncodingException::EUcs4EncodingException()
    : EEncodingException("CStringUtf8: UCS-4 encoding error.") {}
EInternalEncodingException::EInternalEncodingException()
    : EEncodingException("CStringUtf8: Internal encoding error.") {}

EIncorrectVersionError::EIncorrectVersionError(const CStringUtf8& message) : EException(message) {}

CStringUtf8 systemErrorText(std::int32_t code) {
    // The size_t argument picks the constructor that reserves room; the text itself starts empty.
    CStringUtf8 text(static_cast<std::size_t>(256));
    text.append("[errorCode=");
    int64ToString(text, code);
    text.append("] ");
    const std::string system = platform::errorText(code);
    // append takes bytes unchecked, so the validity test has to come first to keep malformed bytes
    // out of the message.
    if (isValidUtf8(system.c_str())) {
        text.append(system.c_str());
    } else {
        // A localised message in some other encoding: keep its ASCII part only.
        for (char c : system) {
            const auto byte = static_cast<unsigned char>(c);
            // appendAscii raises on NUL and on bytes above 0x7F; replacing them here lets the
            // report be finished. A single byte 0xE9 becomes one '?'.
            text.appendAscii(byte >= 0x01 && byte <= 0x7F ? c : '?');
        }
    }
    return text;
}

void throwOSError(const CStringUtf8& operation, std::int32_t code) {
    // For "join thread" and code 22 the message begins "join thread: [errorCode=22] ".
    CStringUtf8 message(operation);
    message.append(": ");
    message.append(systemErrorText(code));
    throw EOSError(message);
}

void throwLastOSError(const CStringUtf8& operation) {
    const int code = platform::lastErrorCode();  // read before anything can change errno
    throwOSError(operation, code);
}

namespace xml {

EXmlException::EXmlException(const CStringUtf8& message) : EException(message) {}
EXmlException::EXmlException(const char* message) : EException(message) {}
EXmlNullNode::EXmlNullNode() : EXmlException("Access to Null Xml Node") {}
EElementNotFound::EElementNotFound(const CStringUtf8& message) : EXmlException(message) {}
EAttributeNotFound::EAttributeNotFound(const CStringUtf8& message) : EXmlException(message) {}
EXmlPathError::EXmlPathError(const CStringUtf8& message) : EXmlException(message) {}

}  // namespace xml

namespace logging {

ELoggingException::ELoggingException(const CStringUtf8& message) : EException(message) {}
ELoggingException::ELoggingException(const char* message) : EException(message) {}

}  // namespace logging

namespace config {

EConfigException::EConfigException(const char* message) : EException(message) {}
EInitException::EInitException(const char* message) : EException(message) {}

}  // namespace config

namespace net {

ENetException::ENetException(const CStringUtf8& message) : EOSError(message) {}
// EOSError takes a CStringUtf8 alone, hence the explicit conversion.
ENetException::ENetException(const char* message) : EOSError(CStringUtf8(message)) {}

// No separator is put in: "connect" with 111 begins "connect[errorCode=111] ", so a caller who
// wants one ends the message with it.
ENetStatusException::ENetStatusException(const CStringUtf8& message, std::int32_t status)
    : ENetException(message + systemErrorText(status)), m_status(status) {}
ENetStatusException::ENetStatusException(const char* message, std::int32_t status)
    : ENetException(CStringUtf8(message) + systemErrorText(status)), m_status(status) {}

}  // namespace net

}  // namespace base
}  // namespace kel

namespace Zevaz {

DataValidationException::DataValidationException(const char* message)
    : kel::base::EException(message) {}
OperationFailedException::OperationFailedException(const char* message)
    : kel::base::EException(message) {}

}  // namespace Zevaz
