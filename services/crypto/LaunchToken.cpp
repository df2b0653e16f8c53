#include "services/crypto/LaunchToken.h"

#include <QProcess>
#include <QStringList>

#include <cstring>

#include "base/system/Base64.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "services/crypto/TextCipher.h"
#include "services/system/AppFolders.h"
#include "services/system/SingleInstance.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

const char* const kLaunchTokenPrefix = "-s=";
const char* const kLoaderProgramName = "Loader";
const char* const kClientProgramName = "VostraZevaz";

CStringUtf8 makeLaunchToken() {
    return makeLaunchToken(utcNowAsString());
}

CStringUtf8 makeLaunchToken(const CStringUtf8& timeText) {
    const CTextCipher cipher;
    const auto bytes = cipher.encrypt(timeText.c_str());
    if (bytes && !bytes->empty()) {
        const std::string text = kel::base::base64Encode(bytes->data(), bytes->size());
        if (!text.empty()) {
            return CStringUtf8(text.c_str());
        }
    }
    return timeText;
}

bool isLaunchTokenValid(const CStringUtf8& token) {
    return isLaunchTokenValid(token, utcNowAsString());
}

bool isLaunchTokenValid(const CStringUtf8& token, const CStringUtf8& now) {
    try {
        if (token.isEmpty()) {
            return false;
        }
        const std::string bytes = kel::base::base64Decode(token);
        if (bytes.empty()) {
            return false;
        }
        const CTextCipher cipher;
        const auto text = cipher.decrypt(bytes.data(), bytes.size());
        if (!text || text->empty() || std::strlen(text->c_str()) != text->size()) {
            return false;
        }
        const CStringUtf8 timeText(text->c_str());  // malformed UTF-8 throws: invalid
        if (timeText.length() != now.length()) {
            return false;
        }
        const std::int32_t seconds = timeDiff(now, timeText);
        return seconds >= 0 && seconds <= kLaunchTokenLifetimeSeconds;
    } catch (...) {
        return false;
    }
}

bool checkLaunchToken(int argc, const char* const* argv, bool noLoader, CSingleInstance* guard,
                      const ProgramStarter& start) {
    const std::size_t prefixLength = std::strlen(kLaunchTokenPrefix);
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::strncmp(argv[i], kLaunchTokenPrefix, prefixLength) == 0) {
            try {
                if (isLaunchTokenValid(CStringUtf8(argv[i] + prefixLength))) {
                    return true;
                }
            } catch (...) {
                // an argument that is not UTF-8 holds no token
            }
        }
    }
    if (noLoader) {
        return false;
    }
    if (guard != nullptr) {
        guard->close();  // the loader checks the same guard
    }
    const CStringUtf8 loader = applicationFolderPath() + kLoaderProgramName;
    const bool started =
        start ? start(loader) : QProcess::startDetached(toQString(loader), QStringList());
    if (!started) {
        CGlobalStrings& strings = globalStrings();
        throw kel::base::EIncorrectVersionError(
            strings.text("error-message.operation-failed") + "\n" +
            formatWithArg1(strings.text("common-string.ask-install-new-version"), kProductName));
    }
    return false;
}

}  // namespace cc
}  // namespace Zevaz
