/*
 * Picks which of a tournament table's four countdowns is shown and builds the texts that name a
 * level's stakes. The choice is plain arithmetic on the four values passed in. The texts come from
 * nested lookups: the game letter, the table flags and the presence of an ante select a format,
 * and fillPlaceholders puts the ready-made amounts into it. Nothing is kept between calls, so the
 * functions can be called in any order.
 */
#include "table/window/TournamentCountdown.h"

#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/TableInfo.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
// The limit is inclusive: a countdown at 300 can win, one at 301 cannot.
constexpr std::int64_t kNearSeconds = 300;
}  // namespace

ECountdown chooseCountdown(std::int64_t play, std::int64_t breakTime, std::int64_t lateRegistration,
                           std::int64_t rebuy) {
    const std::int64_t all[] = {play, breakTime, lateRegistration, rebuy};
    // A value at or below zero neither wins nor stands in another's way. The comparison is strict,
    // so equal values all pass and the order of the tests below settles the tie. With break 200,
    // late registration 200 and rebuy 250, rebuy fails against 200 and Break is returned.
    const auto wins = [&](std::int64_t value) {
        if (value <= 0 || value > kNearSeconds)
            return false;
        for (const std::int64_t other : all)
            if (other > 0 && other < value)
                return false;
        return true;
    };
    if (wins(play))
        return ECountdown::Play;
    if (wins(rebuy))
        return ECountdown::Rebuy;
    if (wins(breakTime))
        return ECountdown::Break;
    if (wins(lateRegistration))
        return ECountdown::LateRegistration;
    // Reached when nothing has won. It separates "nothing runs" from "something runs but is too
    // far off": a lone play time of 400 gives None, while four zeros give AllZero.
    if (play <= 0 && breakTime <= 0 && lateRegistration <= 0 && rebuy <= 0)
        return ECountdown::AllZero;
    return ECountdown::None;
}

CStringUtf8 tournamentStakesText(const ILocalizedTexts& texts, std::int32_t letter,
                                 std::uint32_t tableFlags, const CStringUtf8& smallBlind,
                                 const CStringUtf8& bigBlind, const CStringUtf8& ante,
                                 bool hasAnte) {
    const bool chinese = isChineseGameType(letter);
    if (hasAnte) {
        // The Chinese test comes before the ante-only one, so its wording wins even when the table
        // flag is set. The inner call makes the unit cost text, which then serves as the first
        // amount of the outer format.
        if (chinese)
            return fillPlaceholders(
                texts.getString("common-string.tournament.unit-cost-ante-fmt"),
                {fillPlaceholders(texts.getString("common-string.table-stakes-chinese-fmt-ext"),
                                  {smallBlind}),
                 ante});
        // The big blind is left out here: an ante-only level is described by its first amount and
        // the ante.
        if ((tableFlags & table_flags::kAnteOnly) != 0 || letter == 'K')
            return fillPlaceholders(
                texts.getString("common-string.tournament.stakes-ante-only-fmt"),
                {smallBlind, ante});
        return fillPlaceholders(texts.getString("common-string.tournament.blinds-fmt"),
                                {smallBlind, bigBlind, ante});
    }
    if (chinese)
        return fillPlaceholders(texts.getString("common-string.table-stakes-chinese-fmt-ext"),
                                {smallBlind});
    // Without an ante only the letter is asked, not the table flag.
    if (letter == 'K')
        return fillPlaceholders(
            texts.getString("common-string.tournament.stakes-ante-only-no-ante-fmt"), {smallBlind});
    return fillPlaceholders(texts.getString("common-string.tournament.blinds-no-ante-fmt"),
                            {smallBlind, bigBlind});
}

bool levelsNameStakes(std::int32_t letter, std::uint32_t tableFlags) {
    return (tableFlags & table_flags::kAnteOnly) != 0 || letter == 'K' || letter == 'R' ||
           letter == 'S' || letter == 'T' || isRummyGameType(letter);
}

CStringUtf8 levelRaisedText(const ILocalizedTexts& texts, std::int32_t letter,
                            std::uint32_t tableFlags, const CStringUtf8& smallBlind,
                            const CStringUtf8& bigBlind, const CStringUtf8& ante, bool hasAnte) {
    if (isChineseGameType(letter)) {
        CStringUtf8 unit = fillPlaceholders(
            texts.getString("common-string.table-stakes-chinese-fmt-ext"), {smallBlind});
        // The finished unit text is wrapped once more, so the announcement below takes a single
        // argument with or without an ante.
        if (hasAnte)
            unit = fillPlaceholders(texts.getString("common-string.tournament.unit-cost-ante-fmt"),
                                    {unit, ante});
        return fillPlaceholders(texts.getString("dlg.table.info.tourn-unit-cost-raised"), {unit});
    }
    const CStringUtf8 stakes =
        hasAnte ? fillPlaceholders(texts.getString("common-string.tournament.blinds-fmt"),
                                   {smallBlind, bigBlind, ante})
        : letter == 'K'
            ? fillPlaceholders(texts.getString("common-string.table-stakes-ante-only-fmt"),
                               {smallBlind, bigBlind})
            : fillPlaceholders(texts.getString("common-string.table-stakes-fmt"),
                               {smallBlind, bigBlind});
    const CStringUtf8 title =
        texts.getString(levelsNameStakes(letter, tableFlags) ? "common-string.tournament.stakes"
                                                             : "common-string.tournament.blinds");
    // Title and stakes are joined first, because the announcement's format is given them as one
    // argument.
    return fillPlaceholders(texts.getString("dlg.table.info.tourn-blinds-raised"),
                            {fillPlaceholders(CStringUtf8("%1 %2"), {title, stakes})});
}

}  // namespace Zevaz::forms
