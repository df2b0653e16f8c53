/*
 * Turns tournament records into the texts of a grid's cells and into the order of its rows. Both
 * sides branch on the same column ids and share the helpers for state wording and prize, but some
 * columns sort by something other than the text shown: start compares the raw start value and
 * buy-in the summed amounts. Sorting builds a chain of keys in which the first difference decides,
 * so the order of the calls in lessThan is their order of importance.
 */
#include "lobby/lists/TournamentsListPresentation.h"

#include <string>

#include "config/converters/EnumConverters.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/RecordMath.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::utils {

using kel::base::CStringUtf8;

namespace {

const char* const kStatePrefix = "pokerformatter.tournament-state.";

// Prefers the record itself when it is already a detailed one, then the window's map by id, and
// gives null when neither has it. The pointer aims into t or into the map, so it holds only while
// they live and the entry stays in place.
const CTournamentInfoEx* extendedRecord(const CTournamentInfo& t, const TournamentsExMap* map) {
    if (const auto* ex = dynamic_cast<const CTournamentInfoEx*>(&t))
        return ex;
    if (map != nullptr) {
        const auto found = map->find(t.id);
        if (found != map->end())
            return &found->second;
    }
    return nullptr;
}

// The three amounts are the server's: their sum saturates rather than overflows.
std::int64_t totalBuyIn(const CTournamentInfo& t) {
    return rec::satAdd(rec::satAdd(t.buyIn, t.entryFee), thirdBuyInAmount(t));
}

// "%1 + %2" of buy-in and fee plus third amount; empty when the fee is 0 or the key's text has
// no "+".
CStringUtf8 feeRule(const CTournamentInfo& t, const ILocalizedTexts& texts, const char* key) {
    if (t.entryFee == 0)
        return CStringUtf8();
    const CStringUtf8 text = texts.getString(key);
    // The localized text serves only as a switch and is never shown: find gives byteSize() when
    // there is no "+", and buyInText then falls back to a single total. With one, a buy-in of
    // 1000, a fee of 100 and a third amount of 500 become the amounts 1000 and 600.
    if (text.find("+") == text.byteSize())
        return CStringUtf8();
    return formatWithStrings("%1 + %2", listMoneyText(t.buyIn, t.MT),
                             listMoneyText(rec::satAdd(thirdBuyInAmount(t), t.entryFee), t.MT));
}

CStringUtf8 buyInText(const CTournamentInfo& t, const ILocalizedTexts& texts) {
    // Ticket entry comes before the freeroll test, so a ticket tournament whose amounts are 0
    // still reads as ticket entry. Each special wording is used only if its text exists; otherwise
    // the amounts are shown.
    if (t.entryMethod == 'T' && texts.hasString("dlg.tournament-lobby.buy-in-ticket"))
        return texts.getString("dlg.tournament-lobby.buy-in-ticket");
    if (t.buyIn == 0 && t.entryFee == 0 &&
        texts.hasString("common-string.freeroll-for-tournament-lobby"))
        return texts.getString("common-string.freeroll-for-tournament-lobby");
    CStringUtf8 text;
    if (texts.hasString("dlg.main-lobby.tournaments-list.buy-in-entry-fee"))
        text = feeRule(t, texts, "dlg.main-lobby.tournaments-list.buy-in-entry-fee");
    else if (texts.hasString("dlg.tournament-lobby.buy-in-ticket"))
        return formatTournamentBuyIn(t, texts, "dlg.tournament-lobby.");
    else
        text = feeRule(t, texts, "dlg.tournament-lobby.info-tourn-buy-in-entry-fee");
    if (!text.isEmpty())
        return text;
    return listMoneyText(totalBuyIn(t), t.MT);
}

CStringUtf8 gameTypeText(const CTournamentInfo& t, const ILocalizedTexts& texts) {
    if (t.GT == '#' && !t.mixedGameTypeName.isEmpty())
        return t.mixedGameTypeName;
    const CValueTextItem game = gameTypeConverter().byValue(t.GT);
    if (hasNoListedPotType(t.GT)) {
        const CStringUtf8 key = CStringUtf8("common-string.tournament-game.") + game.key;
        return texts.hasString(key) ? texts.getString(key) : game.text;
    }
    const CValueTextItem pot = potTypeConverter().byValue(t.PT);
    // The key joins both converter keys, so one translation covers a game and pot pair as a whole;
    // lacking it, the two converter texts are set side by side with a space.
    const CStringUtf8 key =
        CStringUtf8("common-string.tournament-game-pot.") + game.key + "." + pot.key;
    return texts.hasString(key) ? texts.getString(key) : game.text + " " + pot.text;
}

CStringUtf8 startText(const CTournamentInfo& t, const ILocalizedTexts& texts) {
    if (t.TT == 'G')
        return tournamentTypeConverter().byValue(t.TT).text;
    if (t.state == 'C')
        return listNoneValue(texts);
    if (t.TT == 'M')
        return texts.getString("dlg.tournament-lobby.manual-start");
    return texts.formatSpecialDateTime(t.start);
}

// Sort counterpart of startText. It keeps t.start unformatted, so the order does not hang on how
// the player's language writes dates, and type 'M' sorts by that value though its cell shows a
// fixed text. Cancelled records meet only each other here, since finishedRank has separated them
// earlier.
CStringUtf8 startKey(const CTournamentInfo& t, const ILocalizedTexts& texts) {
    if (t.TT == 'G')
        return CStringUtf8();
    if (t.state == 'C')
        return listNoneValue(texts);
    return t.start;
}

// Completed after every active state, cancelled after completed.
int finishedRank(std::int32_t state) {
    return state == 'C' ? 2 : (state == 'D' ? 1 : 0);
}

}  // namespace

std::int64_t prizeOf(const CTournamentInfo& t, const TournamentsExMap* map) {
    // A detailed record wins even when its pool is 0; the seat product is tried only when there is
    // none. For 6 seats at 500 each it gives 3000.
    if (const CTournamentInfoEx* ex = extendedRecord(t, map))
        return ex->prizePool();
    if (t.TT == 'G' && hasPerSeatPrize(t))
        return rec::satMul(static_cast<std::int64_t>(t.maxPl), thirdBuyInAmount(t));
    return 0;
}

std::int64_t thirdBuyInAmount(const CTournamentInfo& t) {
    return t.bnty_knockoutValue;
}

bool hasPerSeatPrize(const CTournamentInfo& t) {
    return t.bnty_useKnockout;
}

std::uint32_t linkedValue(const CTournamentInfo& t) {
    return t.grantTicketTId;
}

CStringUtf8 tournamentStateText(const CTournamentInfo& t, const CStringUtf8& prefix,
                                const ILocalizedTexts& texts) {
    // The flag counts only together with state 'R'; in any other state the usual wording is used
    // even if the flag is set.
    if (t.state == 'R' && (t.tournamentFlags & tournament_flags::kLateRegistration) != 0) {
        const CStringUtf8 key = prefix + "late-registration";
        return texts.getString(
            texts.hasString(key) ? key : CStringUtf8("pokerformatter.late-registration"));
    }
    const CValueTextItem state = tournamentStateConverter().byValue(t.state);
    // A window without its own wording of the state says it as the list does, in the
    // player's language, not the converter's English.
    for (const CStringUtf8& start : {prefix, CStringUtf8(kStatePrefix)}) {
        const CStringUtf8 key = start + state.key;
        if (texts.hasString(key))
            return fillPlaceholders(texts.getString(key), {state.text});
    }
    return state.text;
}

CStringUtf8 TournamentsListItemPresenter::cellText() const {
    if (m_tournament == nullptr || m_column == "control" || m_column == "money")
        return CStringUtf8();
    const CTournamentInfo& t = *m_tournament;
    if (m_column == "tournamentId")
        return CStringUtf8::fromUInt32(t.id);
    if (m_column == "tournament")
        return t.name;
    if (m_column == "state")
        return tournamentStateText(t, kStatePrefix, m_texts);
    if (m_column == "game-type")
        return gameTypeText(t, m_texts);
    if (m_column == "speed")
        return listNoneValue(m_texts);
    if (m_column == "prize")
        return listMoneyText(prizeOf(t, m_extended), t.MT);
    // Only type 'G' shows seats beside the entrants, say 3 and 9; for the others maxPl is left
    // out, as it is in the sort.
    if (m_column == "players") {
        if (t.TT == 'G')
            return fillPlaceholders(
                m_texts.getString("common-string.table-players-fmt"),
                {CStringUtf8::fromUInt32(t.numRegistered), CStringUtf8::fromUInt32(t.maxPl)});
        return CStringUtf8::fromUInt32(t.numRegistered);
    }
    if (m_column == "buy-in")
        return buyInText(t, m_texts);
    if (m_column == "start")
        return startText(t, m_texts);
    return CStringUtf8();
}

CStringUtf8 TournamentsListPresentationManagerItemComparator::itemText(bool which) const {
    return which ? m_first.name : m_second.name;
}

std::uint32_t TournamentsListPresentationManagerItemComparator::itemId(bool which) const {
    return which ? m_first.id : m_second.id;
}

bool TournamentsListPresentationManager::lessThan(const CTournamentInfo& a,
                                                  const CTournamentInfo& b) const {
    const TournamentsListPresentationManagerItemComparator tie(m_ascending, a, b);
    KeyChainOrder order(m_ascending);
    bool useTieBreak = true;
    const std::string column(m_column.c_str(), m_column.byteSize());
    // Finished tournaments are pushed down before the column has its say, whichever the direction.
    // Sorting by "state" orders by the state's own wording, so that rank is left out.
    if (column != "state")
        order.fixed(threeWay(finishedRank(a.state), finishedRank(b.state)));

    if (column == "tournamentId") {
        order.directed(threeWay(a.id, b.id));
        useTieBreak = false;
    } else if (column == "tournament") {
    } else if (column == "state") {
        order.directed(threeWayTexts(tournamentStateText(a, kStatePrefix, m_texts),
                                     tournamentStateText(b, kStatePrefix, m_texts)));
    } else if (column == "game-type") {
        order.directed(threeWayTexts(gameTypeConverter().byValue(a.GT).text,
                                     gameTypeConverter().byValue(b.GT).text));
        // Games without a listed pot type give an empty text, so their PT value cannot split rows
        // whose cells look the same.
        const auto pot = [](const CTournamentInfo& t) {
            return hasNoListedPotType(t.GT) ? CStringUtf8() : potTypeConverter().byValue(t.PT).text;
        };
        order.directed(threeWayTexts(pot(a), pot(b)));
    } else if (column == "speed") {
        order.directed(threeWay(a.speed, b.speed));
    } else if (column == "prize") {
        order.directed(threeWay(prizeOf(a, m_extended), prizeOf(b, m_extended)));
    } else if (column == "money") {
        order.directed(threeWayTexts(moneyTypeConverter().byValue(a.MT).text,
                                     moneyTypeConverter().byValue(b.MT).text));
    } else if (column == "players") {
        order.directed(threeWay(a.numRegistered, b.numRegistered));
        // Seats count only among sit-and-goes; other types read as 0 so the order stays
        // consistent when both kinds are listed.
        order.directed(threeWay(a.TT == 'G' ? a.maxPl : 0u, b.TT == 'G' ? b.maxPl : 0u));
    } else if (column == "buy-in") {
        // Money type goes first so that amounts of different kinds are never ranked against each
        // other.
        order.directed(threeWay(a.MT, b.MT));
        order.directed(threeWay(totalBuyIn(a), totalBuyIn(b)));
    } else if (column == "start") {
        // In the player's own list, state 'R' comes before 'A' and 'G', and those before the rest,
        // when ascending; descending turns the groups round as well.
        if (m_myTournamentsOrder) {
            const auto group = [](const CTournamentInfo& t) {
                return t.state == 'R' ? 0 : (t.state == 'A' || t.state == 'G' ? 1 : 2);
            };
            order.directed(threeWay(group(a), group(b)));
        } else {
            // Linked records group by type, scheduled ones first in the direction; one key
            // per record keeps the order consistent.
            const auto group = [](const CTournamentInfo& t) {
                return linkedValue(t) != 0 && t.TT != 'S' ? 1 : 0;
            };
            order.directed(threeWay(group(a), group(b)));
        }
        order.directed(threeWayTexts(startKey(a, m_texts), startKey(b, m_texts)));
    } else if (column == "style") {
        order.directed(threeWayTexts(listStyleLabel(a.style), listStyleLabel(b.style)));
    } else if (!order.decided()) {
        // An unknown column gives no order of its own: records of equal rank compare as
        // equivalent, while a difference in finishedRank still reaches the result below.
        return false;
    }
    // For "tournament" this is the whole column key, as its branch adds none. The comparator was
    // given m_ascending, so its result is added as fixed and not turned a second time.
    if (!order.decided() && useTieBreak)
        order.fixed(tie.tieBreakOrder());
    return order.result() < 0;
}

}  // namespace Zevaz::utils
