/*
 * Builds the folder path for a player's hands, tells which game types are written and fills the
 * header templates. The path takes two steps: handHistoryFolderName cleans the login name byte by
 * byte, and playerHandHistoryFolderOf joins the result to the base folder. No state is kept
 * between calls.
 */
#include "datamodel/games/HandHistory.h"

#include <string>

#include "game/format/Placeholders.h"

namespace Zevaz::cdm {

using kel::base::CStringUtf8;

namespace {

// Longest folder name kept, in bytes, below the file system's limit for one name.
constexpr std::size_t kMaxFolderNameBytes = 200;

// Takes the byte unsigned: in a signed char, bytes from 0x80 up, which make up letters beyond
// ASCII, would be negative and pass for control characters.
bool isUnsafeByte(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

}  // namespace

bool isHandHistoryGameType(std::int32_t gameType) {
    // These are character codes: '6' matches 54, not the number 6.
    static constexpr std::int32_t kWritten[] = {'H', 'J', '6', 'O', 'P', 'X', 'G', '2', '3', 'Y'};
    for (const std::int32_t written : kWritten)
        if (written == gameType)
            return true;
    return false;
}

CStringUtf8 handHistoryFolderName(const CStringUtf8& loginName) {
    const std::string login = truncateUtf8(loginName, kMaxFolderNameBytes).toStdString<char>();
    std::string name = login;
    for (std::size_t i = 0; i < login.size(); ++i) {
        const auto c = static_cast<unsigned char>(login[i]);
        // Neighbours are read from login, as name is already changed: "a..b" gives "a__b", while
        // in name the second dot would find "_" before it and stay.
        const bool dotRun = c == '.' && ((i > 0 && login[i - 1] == '.') ||
                                         (i + 1 < login.size() && login[i + 1] == '.'));
        // A leading dot would hide the folder, and "." alone names the base folder itself.
        if (isUnsafeByte(c) || dotRun || (c == '.' && i == 0))
            name[i] = '_';
    }
    return CStringUtf8(name.data(), name.size());
}

CStringUtf8 playerHandHistoryFolderOf(const CStringUtf8& base, const CStringUtf8& loginName) {
    const CStringUtf8 name = handHistoryFolderName(loginName);
    // An empty base must be turned away before folder.back(), which is undefined on an empty
    // string.
    if (base.isEmpty() || name.isEmpty())
        return CStringUtf8();
    std::string folder = base.toStdString<char>();
    if (folder.back() != '/')
        folder += '/';
    folder += name.toStdString<char>();
    folder += '/';
    return CStringUtf8(folder.data(), folder.size());
}

CStringUtf8 formatIntTextText(const CStringUtf8& format, std::uint32_t n, const CStringUtf8& a,
                              const CStringUtf8& b) {
    return fillPlaceholders(format, {CStringUtf8(std::to_string(n).c_str()), a, b});
}

CStringUtf8 formatWideIntTexts(const CStringUtf8& format, const std::u16string& w, std::uint32_t n,
                               const CStringUtf8& a, const CStringUtf8& b, const CStringUtf8& c,
                               const CStringUtf8& d, const CStringUtf8& e) {
    // w fills "%1", n "%2", and a to e "%3" to "%7".
    return fillPlaceholders(
        format, {CStringUtf8(w.c_str()), CStringUtf8(std::to_string(n).c_str()), a, b, c, d, e});
}

CStringUtf8 formatFourTexts(const CStringUtf8& format, const CStringUtf8& a, const CStringUtf8& b,
                            const CStringUtf8& c, const CStringUtf8& d) {
    return fillPlaceholders(format, {a, b, c, d});
}

}  // namespace Zevaz::cdm
