/*
 * Decides what lobby list cells show beyond their plain text: the icons of table and tournament
 * rows, and the font and colours a style gives them. The label functions apply a row's label
 * style, and the tournamentCell functions put a tournament's own style text, parsed anew on every
 * call, before it. These functions keep no state between calls, so the grid may ask for cells in
 * any order. The last function looks up a table's open windows by their dialog keys.
 */
#include "lobby/shared/ListCells.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

#include <algorithm>

#include "app/manager/AppDialogs.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"
#include "datamodel/tables/TablesStore.h"
#include "dialogs/utils/LabelStyle.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/Currency.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Guards strtoul(), which would accept leading blanks, a sign or a number followed by other text;
// an empty text counts as no number.
bool allDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

}  // namespace

CTournamentStyle parseTournamentStyle(const CStringUtf8& text) {
    CTournamentStyle style;
    const std::string all(text.c_str(), text.byteSize());
    const std::size_t hash = all.find('#');
    // Without a '#' nothing is applied, not even the flags of a text that is a plain number.
    if (hash == std::string::npos)
        return style;
    // For "3#FF0000" the flags are "3", bold and italic, and the colour part keeps its '#':
    // "#FF0000". For "#FF0000" the flags are empty and the font stays plain.
    const std::string flags = all.substr(0, hash);
    // Flags that are no unsigned number give no font change.
    if (allDigits(flags) && flags.size() < 10) {
        // At most nine digits get here, so the value is no more than 999999999 and fits an
        // unsigned long of 32 bits.
        const unsigned long value = std::strtoul(flags.c_str(), nullptr, 10);
        style.bold = (value & 1u) != 0;
        style.italic = (value & 2u) != 0;
    }
    const std::string color = all.substr(hash);
    if (color.size() == 7 || color.size() == 9) {
        // Index 0 is the '#' itself, so the check starts behind it; one wrong digit leaves
        // hasColor false and the grid's colour stays.
        bool hex = true;
        for (std::size_t i = 1; i < color.size(); ++i)
            hex = hex && std::isxdigit(static_cast<unsigned char>(color[i]));
        if (hex) {
            style.hasColor = true;
            style.color = gui::colorFromString(CStringUtf8(color.c_str()));
        }
    }
    return style;
}

// The tests are independent of one another, so one tournament can collect several icons; the
// knockout test picks one of its two pictures.
std::vector<CTournamentIcon> tournamentIcons(const CTournamentInfo& t,
                                             std::uint32_t timeLimitSeconds,
                                             std::int32_t specialType) {
    std::vector<CTournamentIcon> icons;
    const std::uint32_t flags = t.tournamentFlags;
    if (flags & tournament_flags::kShootout)
        icons.push_back({"shootout"});
    if (t.buyIn == 0 && t.entryFee == 0 && t.bnty_knockoutValue == 0)
        icons.push_back({"freeroll"});
    if (flags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys))
        icons.push_back({"rebuy"});
    if (t.bnty_useKnockout)
        icons.push_back({t.bnty_useProgressiveKnockout ? "knockout-prog" : "knockout"});
    if (t.bnty_useBounty)
        icons.push_back({"bounty"});
    if (t.bnty_useBountyPro)
        icons.push_back({"pro-bounty"});
    if (flags & tournament_flags::kPrivate)
        icons.push_back({"private"});
    if (timeLimitSeconds != 0)
        icons.push_back({"time-limit", timeLimitSeconds});
    if (specialType == 'F')
        icons.push_back({"fifty-fifty"});
    if (specialType == 'D')
        icons.push_back({"double-or-nothing"});
    if (flags & tournament_flags::kRapid)
        icons.push_back({"rapid"});
    // The two entry icons exclude each other: maxEntries 3 gives "multi-entry" with 3, but
    // together with the re-entry flag it gives "re-entry" with 2, the first entry not counted.
    if (t.maxEntries >= 2 && (flags & tournament_flags::kReEntry) == 0)
        icons.push_back({"multi-entry", t.maxEntries});
    if (flags & tournament_flags::kReEntry)
        icons.push_back({"re-entry", static_cast<std::int64_t>(t.maxEntries) - 1});
    return icons;
}

std::vector<const char*> tableIcons(const CTableInfoPermanent& table, const CStringUtf8& column) {
    std::vector<const char*> icons;
    if (column == "money") {
        if (table.MT == 'R')
            icons.push_back("money-01");
        else if (table.MT == 'f')
            icons.push_back("money-02");
        return icons;
    }
    if (column != "name")
        return icons;
    // Bits of the table's flags word, each with its picture.
    static constexpr std::pair<std::uint32_t, const char*> kFlagIcons[] = {
        {table_flags::kAllInOrFold, "allin"},
        {table_flags::kFastFold, "fastfold"},
        {table_flags::kPrivate, "protect"},
        {table_flags::kJackpots, "jackpot"},
        {table_flags::kAnonymous, "anonymous"}};
    for (const auto& [bits, name] : kFlagIcons)
        if ((table.tableFlags & bits) != 0)
            icons.push_back(name);
    // '_' stands for no run-it-twice mode; any other value brings the icon.
    if (table.runItTwiceMode != '_')
        icons.push_back("run-it-twice");
    if ((table.tableFlags & table_flags::kRakeFree) != 0)
        icons.push_back("rake-free");
    if (table.ante > 0)
        icons.push_back("ante");
    if ((table.tableFlags & table_flags::kAnteOnly) != 0)
        icons.push_back("ante-only");
    return icons;
}

scl::CFontInfo styledFont(const scl::CFontInfo& font, bool bold, bool italic) {
    scl::CFontInfo out = font;
    if (bold)
        out.setBold(true);
    if (italic)
        out.setItalic(true);
    return out;
}

scl::ColorWord labelTextColor(const utils::CLabelStyle* style, scl::ColorWord color) {
    return style && style->valid && style->hasTextColor() ? style->textColor : color;
}

scl::ColorWord labelBackgroundColor(const utils::CLabelStyle* style, scl::ColorWord color) {
    return style && style->valid && style->hasBackgroundColor() ? style->backgroundColor : color;
}

// An invalid style counts like none; a valid one can add bold or italic but leaves a font that is
// already bold as it is.
scl::CFontInfo labelFont(const utils::CLabelStyle* style, const scl::CFontInfo& font) {
    return style && style->valid ? styledFont(font, style->bold, style->italic) : font;
}

scl::ColorWord tournamentCellTextColor(const CTournamentInfo& tournament, const CStringUtf8& column,
                                       const utils::CLabelStyle* style, scl::ColorWord color) {
    if (!tournament.style.isEmpty() && column == "tournament") {
        const CTournamentStyle own = parseTournamentStyle(tournament.style);
        return own.hasColor ? own.color : color;
    }
    return labelTextColor(style, color);
}

scl::CFontInfo tournamentCellFont(const CTournamentInfo& tournament, const CStringUtf8& column,
                                  const utils::CLabelStyle* style, const scl::CFontInfo& font) {
    if (!tournament.style.isEmpty() && column == "tournament") {
        const CTournamentStyle own = parseTournamentStyle(tournament.style);
        return styledFont(font, own.bold, own.italic);
    }
    return labelFont(style, font);
}

bool isAnyTableWindowOpen(const cdm::CTablesStore& tables, cc::CAppDialogs& dialogs,
                          const CTableInfo& table) {
    const bool fastFold = cc::isFastFoldTable(table);
    // A fast-fold table has a window per entry the player may hold there; the room's count
    // is bounded before it drives a loop.
    constexpr std::uint32_t kMostEntries = 16;
    // A reported maximum of 0 still checks entry 0, 3 checks entries 0 to 2, and 40 is cut to 16.
    // Other tables skip the lookup and use entry 0.
    const std::uint32_t entries =
        fastFold ? std::clamp<std::uint32_t>(
                       tables.getTablePermanentInfo(table.tableId).ffMaxEntries, 1, kMostEntries)
                 : 1;
    // The entry number is part of the dialog key, so each possible window needs its own lookup;
    // the first hit ends the search.
    for (std::uint32_t entry = 0; entry < entries; ++entry)
        if (dialogs.findZevazDialog(cc::makeTableDialogKey(fastFold, table.tableId, false, entry),
                                    false))
            return true;
    return false;
}

}  // namespace Zevaz::forms
