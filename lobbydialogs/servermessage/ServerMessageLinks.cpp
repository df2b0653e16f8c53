/*
 * Reads links in two steps: serverMessageCommand strips the scheme and keeps the letter case of
 * the rest, then parseServerMessageLink lowers the command and splits it at the slashes into an
 * action and its numbers. Neither keeps state between calls. Malformed input yields an empty text
 * or a zero field, not an error.
 */
#include "lobbydialogs/servermessage/ServerMessageLinks.h"

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be.
std::string lowered(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A whole decimal part, 0 when it is missing or anything else.
template <class Number>
Number decimalPart(const std::vector<std::string>& parts, std::size_t index) {
    if (index >= parts.size())
        return 0;
    const std::string& part = parts[index];
    Number value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must use up the whole part: "12a" gives 0, and so does "3000000000" for a signed
    // 32-bit id, being out of range.
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

}  // namespace

CStringUtf8 serverMessageCommand(const CStringUtf8& url) {
    static const std::string prefix = "zevaz://";
    std::string text = url.toStdString<char>();
    if (lowered(text.substr(0, prefix.size())) != prefix)
        return {};
    text.erase(0, prefix.size());
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return CStringUtf8(text.data(), text.size());
}

CServerMessageLink parseServerMessageLink(const CStringUtf8& command) {
    const std::string text = lowered(command.toStdString<char>());
    CServerMessageLink link;
    const bool tournament = text.rfind("tournament/", 0) == 0;
    const bool table = text.rfind("table/", 0) == 0;
    if (!tournament && !table) {
        // This tests the beginning only, so "cashier/x" matches too.
        if (text.rfind("cashier", 0) == 0)
            link.action = CServerMessageLink::kCashier;
        return link;
    }
    link.action = CServerMessageLink::kNothing;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept so that positions stay fixed: "table/12//72" gives id 12, parent 0 and
    // game type 72, hence kCashTable.
    for (std::size_t slash; (slash = text.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(text.substr(start, slash - start));
    parts.push_back(text.substr(start));
    link.id = decimalPart<std::int32_t>(parts, 1);
    link.parentId = decimalPart<std::int32_t>(parts, 2);
    link.gameType = decimalPart<std::uint32_t>(parts, 3);
    if (link.id == 0)
        return link;
    // A table with a parent is a tournament table even when a game type is given as well.
    if (tournament)
        link.action = CServerMessageLink::kTournamentLobby;
    else if (link.parentId != 0)
        link.action = CServerMessageLink::kTournamentTable;
    else if (link.gameType != 0)
        link.action = CServerMessageLink::kCashTable;
    return link;
}

}  // namespace Zevaz::forms
