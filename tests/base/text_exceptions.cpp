#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "base/text/Exceptions.h"

namespace kb = kel::base;
using kb::CStringUtf8;

namespace {

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    const char* message;
    bool isLogic;  // also an ELogicError
    bool isOS;     // also an EOSError
};

}  // namespace

TEST(Exceptions, FamilyMessagesAndCatchSites) {
    const std::vector<ThrowCase> cases = {
        {"ELogicError", [] { throw kb::ELogicError("logic"); }, "logic", true, false},
        {"EInvalidArgument", [] { throw kb::EInvalidArgument(CStringUtf8("arg")); }, "arg", true,
         false},
        {"EOSError", [] { throw kb::EOSError(CStringUtf8("os")); }, "os", false, true},
        {"ENetException", [] { throw kb::net::ENetException("net"); }, "net", false, true},
        {"ENetStatusException", [] { throw kb::net::ENetStatusException("connect: ", 111); },
         "connect: [errorCode=111] Connection refused", false, true},
        {"EConversionException", [] { throw kb::EConversionException("conv"); }, "conv", false,
         false},
        {"EUtf8EncodingException", [] { throw kb::EUtf8EncodingException(); },
         "CStringUtf8: UTF-8 encoding error.", false, false},
        {"EAnsiEncodingException", [] { throw kb::EAnsiEncodingException(); },
         "CStringUtf8: ANSI encoding error.", false, false},
        {"EUcs2EncodingException", [] { throw kb::EUcs2EncodingException(); },
         "CStringUtf8: UCS-2 encoding error.", false, false},
        {"EUcs4EncodingException", [] { throw kb::EUcs4EncodingException(); },
         "CStringUtf8: UCS-4 encoding error.", false, false},
        {"EInternalEncodingException", [] { throw kb::EInternalEncodingException(); },
         "CStringUtf8: Internal encoding error.", false, false},
        {"EIncorrectVersionError",
         [] { throw kb::EIncorrectVersionError(CStringUtf8("repair.key")); }, "repair.key", false,
         false},
        {"EXmlException", [] { throw kb::xml::EXmlException("xml"); }, "xml", false, false},
        {"EXmlNullNode", [] { throw kb::xml::EXmlNullNode(); }, "Access to Null Xml Node", false,
         false},
        {"EElementNotFound", [] { throw kb::xml::EElementNotFound(CStringUtf8("elem")); }, "elem",
         false, false},
        {"EAttributeNotFound", [] { throw kb::xml::EAttributeNotFound(CStringUtf8("attr")); },
         "attr", false, false},
        {"EXmlPathError", [] { throw kb::xml::EXmlPathError(CStringUtf8("path")); }, "path", false,
         false},
        {"ELoggingException", [] { throw kb::logging::ELoggingException("log"); }, "log", false,
         false},
        {"EConfigException", [] { throw kb::config::EConfigException("cfg"); }, "cfg", false,
         false},
        {"EInitException", [] { throw kb::config::EInitException("init"); }, "init", false, false},
        {"DataValidationException", [] { throw Zevaz::DataValidationException("data"); }, "data",
         false, false},
        {"OperationFailedException", [] { throw Zevaz::OperationFailedException("op"); }, "op",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const kb::EException& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.what(), e.message().c_str());
            EXPECT_EQ(dynamic_cast<const kb::ELogicError*>(&e) != nullptr, c.isLogic);
            EXPECT_EQ(dynamic_cast<const kb::EOSError*>(&e) != nullptr, c.isOS);
            const std::exception& standard = e;
            EXPECT_STREQ(standard.what(), c.message);
        }
    }
}

TEST(Exceptions, SystemErrorTexts) {
    struct Case {
        std::int32_t code;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {2, "[errorCode=2] No such file or directory"},
        {13, "[errorCode=13] Permission denied"},
        {99999, "[errorCode=99999] no description"},
        {-5, "[errorCode=-5] no description"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kb::systemErrorText(c.code), c.expected);
    }

    try {
        kb::throwOSError("open settings.xml", 2);
        ADD_FAILURE();
    } catch (const kb::EOSError& e) {
        EXPECT_STREQ(e.what(), "open settings.xml: [errorCode=2] No such file or directory");
    }
    try {
        errno = EACCES;
        kb::throwLastOSError("mkdir logs");
        ADD_FAILURE();
    } catch (const kb::EOSError& e) {
        EXPECT_STREQ(e.what(), "mkdir logs: [errorCode=13] Permission denied");
    }
}

TEST(Exceptions, CopiesKeepMessageAndStatus) {
    const kb::net::ENetStatusException original(CStringUtf8("send: "), 32);
    const kb::net::ENetStatusException copy(original);  // NOLINT(performance-unnecessary-copy)
    EXPECT_EQ(copy.status(), 32);
    EXPECT_STREQ(copy.what(), "send: [errorCode=32] Broken pipe");
    EXPECT_NE(copy.what(), original.what());  // owns its own text

    const kb::xml::EXmlNullNode null;
    const kb::xml::EXmlNullNode nullCopy(null);
    EXPECT_EQ(nullCopy.message(), "Access to Null Xml Node");
}

TEST(Exceptions, MalformedTextBecomesEncodingError) {
    EXPECT_THROW(kb::ELogicError("bad \xC3"), kb::EUtf8EncodingException);
    EXPECT_THROW(kb::net::ENetStatusException("\xFF", 1), kb::EUtf8EncodingException);
}
