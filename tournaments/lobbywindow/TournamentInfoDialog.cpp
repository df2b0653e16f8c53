/*
 * Shows the details of one tournament as text labels and three sortable lists: levels, prizes and
 * future prizes. It starts with the record given to the constructor, creates the controls the
 * skin's layout has, shows what is known, and then requests the tournament and its prizes again.
 * Answers and updates arrive in onNotification, which replaces the record or the row vectors. The
 * lists draw their content from these vectors through getRowCount and getCellValue, so a change to
 * a vector is followed by applySort on its grid when that grid exists.
 */
#include "tournaments/lobbywindow/TournamentInfoDialog.h"

#include "base/text/HtmlText.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"

#include <QPointer>

#include <algorithm>

#include "app/manager/TournamentNavigation.h"
#include "config/converters/EnumConverters.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/PrizeConfig.h"
#include "protocol/records/RecordMath.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"
#include "tournaments/common/PrizeRows.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

CStringUtf8 futurePrizeEntrantsText(const CTournamentFuturePrizeDistribution& row,
                                    const ILocalizedTexts& texts) {
    // A lower bound of 0 is shown as 2. The upper bound is then raised to at least the lower one,
    // so a range never runs backwards: 0 to 0 gives "2", 10 to 5 gives "10", and 0 to 9 gives "2 -
    // 9".
    const std::uint32_t from = row.playersFrom == 0 ? 2 : row.playersFrom;
    const std::uint32_t to = std::max(row.playersTo, from);
    if (to == from)
        return CStringUtf8::fromUInt32(from);
    // An upper bound at or beyond kOpenEnd stands for no limit and is shown as a word from the
    // texts, not as a number.
    return formatWithStrings("%1 - %2", CStringUtf8::fromUInt32(from),
                             to < PrizeRange::kOpenEnd
                                 ? CStringUtf8::fromUInt32(to)
                                 : texts.getString("dlg.tournament-info.lst-future-prize.max"));
}

void sortFuturePrizes(std::vector<CTournamentFuturePrizeDistribution>& rows,
                      const CStringUtf8& column, bool ascending) {
    using Row = CTournamentFuturePrizeDistribution;
    // An unknown column leaves the rows as they are.
    if (column == "prize-places")
        std::stable_sort(rows.begin(), rows.end(), [ascending](const Row& a, const Row& b) {
            if (a.numPrizePlaces != b.numPrizePlaces)
                return ascending ? a.numPrizePlaces < b.numPrizePlaces
                                 : a.numPrizePlaces > b.numPrizePlaces;
            // Rows with equal prize places are ordered by entrants in the opposite direction:
            // ascending, two rows with 3 places that start at 10 and 20 entrants put the 20 first.
            return ascending ? a.playersFrom > b.playersFrom : a.playersFrom < b.playersFrom;
        });
    else if (column == "entrants")
        std::stable_sort(rows.begin(), rows.end(), [ascending](const Row& a, const Row& b) {
            // Rows with the same lower bound keep their previous order, because the sort is
            // stable.
            return ascending ? a.playersFrom < b.playersFrom : a.playersFrom > b.playersFrom;
        });
}

CTournamentInfoDialog::CTournamentInfoDialog(const CTournamentPanelParts& parts,
                                             cc::CTournamentNavigation& tournaments,
                                             const CTournamentInfoEx& tournament)
    : CWidgetZevazDialog(parts.model, parts.pump, nullptr, true),
      m_tournaments(tournaments),
      m_store(parts.tournaments),
      m_record(tournament),
      m_close(scl::IButton::create(kind(), this)) {
    setDeleteWhenFinished(false);  // the opener runs it on its stack
    // A row with a key gets its fixed text when the control is created. A row with a null key is
    // shown as plain text and filled by refreshInfoTexts, so a new row of that kind needs a
    // setLabel call there. The order of the rows is the order of creation, which also places the
    // lists.
    const struct {
        const char* name;
        int id;
        const char* key;
    } labels[] = {
        {"/st_tournament_info", -1, "dlg.tournament-info.st-tournament-info"},
        {"/lblinfotournname", -1, nullptr},
        {"/lblinfotourncomment", -1, nullptr},
        {"/label_betting_structure", 10204, "dlg.tournament-info.lbl-betting-structure"},
        {"/label_prize_schedule", 10205, "dlg.tournament-info.lbl-prize-schedule"},
        {"/label_future_prize_schedule", -1, "dlg.tournament-info.lbl-future-prize-schedule"},
        {"/label_starting_chips", 10206, "dlg.tournament-info.lbl-starting-chips"},
        {"/label_starting_chips_value", 10207, nullptr},
        {"/label_gametype_value", 10208, nullptr},
        {"/label_buyin", 10209, nullptr},
        {"/label_buyin_value", 10210, nullptr},
        {"/label_minplayers", 10211, "dlg.tournament-info.lbl-min-players"},
        {"/label_minplayers_value", 10212, nullptr},
        {"/label_maxplayers", 10213, "dlg.tournament-info.lbl-max-players"},
        {"/label_maxplayers_value", 10214, nullptr},
        {"/label_table_size", 10216, "dlg.tournament-info.lbl-table-size"},
        {"/label_table_size_value", 10217, nullptr},
        {"/label_prize_pool", -1, nullptr},
        {"/label_prize_pool_val", 10215, nullptr},
        {"/label_playing_time", -1, nullptr},
        {"/label_playing_time_value", -1, nullptr},
        {"/label_tournament_info", 10218, nullptr},
        {"/label_late_registration", 10219, nullptr},
        {"/label_rebuy", 10220, nullptr},
        {"/label_addon", 10221, nullptr},
    };
    // Every label gets its control object here, even if the layout has no place for it. Whether it
    // really exists on the window is known only from isCreated.
    for (const auto& l : labels)
        m_labels.push_back({l.name, l.id, l.key, scl::IStatic::create(kind())});
}

CTournamentInfoDialog::~CTournamentInfoDialog() = default;

// Finds a label by its node name; null means the table in the constructor has no such name.
scl::IStatic* CTournamentInfoDialog::label(const CStringUtf8& name) const {
    for (const CNamedLabel& l : m_labels)
        if (name == l.name)
            return l.control.get();
    return nullptr;
}

// Does nothing for a label the layout left out, which lets refreshInfoTexts set every text without
// knowing the skin.
void CTournamentInfoDialog::setLabel(const char* name, const CStringUtf8& text) {
    scl::IStatic* target = label(name);
    if (target && target->window().isCreated())
        target->window().setText(text);
}

// A label that is unknown or was never created counts as hidden, just like one that is present but
// not visible.
bool CTournamentInfoDialog::labelHidden(const char* name) const {
    const scl::IStatic* target = label(name);
    return !target || !target->window().isCreated() || target->window().isHidden();
}

void CTournamentInfoDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.tournament-info.caption"));
    gui::CResLoader& loader = getResLoader();
    // A list missing from the layout is never created, which is why later code tests isCreated
    // before it touches a grid.
    const auto grid = [&](const char* name, int id, scl::CGrid& target, const char* prefix) {
        if (!controlExists(name, target))
            return;
        loader.createGrid(this, id, nodePath(name), 0, &target);
        translateGridHeaders(*this, prefix, target);
    };
    for (CNamedLabel& l : m_labels) {
        const CStringUtf8 name = l.name;
        // The two playing-time labels are tested with controlExists, the others only by whether
        // the layout has their node. A label that fails its test is skipped and stays uncreated.
        const bool optional = name == "/label_playing_time" || name == "/label_playing_time_value";
        if (optional ? !controlExists(name, l.control->window())
                     : !getResLoader().hasNode(nodePath(name)))
            continue;
        loader.createStatic(this, l.id, nodePath(name), 0, l.key ? getString(l.key) : CStringUtf8(),
                            l.control.get());
        // Texts without a key come from tournament data, so they are displayed literally and not
        // as markup.
        if (!l.key)
            showAsPlainText(*l.control);
        // The lists follow the comment in the table of controls.
        if (name == "/lblinfotourncomment") {
            // The lists are created within this step of the loop, so a layout without the comment
            // label gets none of the three.
            grid("/lst_level", kLevelGridId, m_levelGrid, "dlg.tournament-info.lst-level.hdr.");
            grid("/lst_prize", kPrizeGridId, m_prizeGrid, "dlg.tournament-info.lst-prize.hdr.");
            grid("/lst_future_prize", kFuturePrizeGridId, m_futurePrizeGrid,
                 "dlg.tournament-info.lst-future-prize.hdr.");
        }
    }
    loader.createButton(this, 0, nodePath("/btn_close"), 0x0A,
                        getString("common-string.button.close"), m_close.get());
}

void CTournamentInfoDialog::loadLayout() {
    try {
        CWidgetZevazDialog::loadLayout();
    } catch (const std::exception& e) {
        // The exception's message serves as a text key. The warning does not block, so the dialog
        // is closed right away, and the return keeps the requests below from being sent for it.
        warningBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeDialog(0);
        return;
    }
    // The labels and levels are filled from the record at hand, so the dialog shows content before
    // any reply has arrived.
    refreshInfoTexts();
    refreshLevels();
    if (m_levelGrid.isCreated())
        m_levelGrid.setFocus();
    // Both requests name this dialog as the requester. For the prizes this matters on return,
    // since onNotification takes only a reply addressed to it.
    m_tournaments.requestTournamentInfo(m_record.id, self());
    m_tournaments.requestTournamentPrizes(m_record.id, self());
}

void CTournamentInfoDialog::refreshLevels() {
    // At most kMaxLevels is passed as the limit. New rows come in their loaded order, so the
    // grid's sort has to be applied again.
    m_levels = loadLevelRows(modelBasics(), m_record, kMaxLevels);
    if (m_levelGrid.isCreated())
        m_levelGrid.applySort();
}

void CTournamentInfoDialog::setPrizeDistribution(
    const std::vector<CTournamentPrizeDistribution>& rows) {
    // The rows are kept even when the layout has no prize list; only the sorting depends on the
    // grid.
    m_prizes = paidPrizeRows(rows);
    if (m_prizeGrid.isCreated())
        m_prizeGrid.applySort();
}

void CTournamentInfoDialog::setFuturePrizeDistribution(
    const std::vector<CTournamentFuturePrizeDistribution>& rows) {
    // Unlike the prizes above, these rows are taken over unfiltered.
    m_futurePrizes = rows;
    if (m_futurePrizeGrid.isCreated())
        m_futurePrizeGrid.applySort();
}

void CTournamentInfoDialog::onPrizeDistributionReply(const CMessage& reply) {
    if (reply.typeId() != kPrizeReply)
        return;
    namespace k = keys::TournamentPrizeDistributionResponse;
    // In states 'S' and 'R' the reply's current prize table is ignored and m_prizes stays as it
    // was. The future prizes below are taken in every state.
    if (m_record.state != 'S' && m_record.state != 'R') {
        std::vector<CTournamentPrizeDistribution> rows;
        for (const auto& item : reply.get(k::distributionTable))
            rows.push_back(item.second);
        setPrizeDistribution(rows);
    }
    std::vector<CTournamentFuturePrizeDistribution> future;
    for (const auto& item : reply.get(k::futurePrizeDistributionTable))
        future.push_back(item.second);
    // The vector is replaced as a whole, so a reply without future rows empties the list.
    setFuturePrizeDistribution(future);
}

void CTournamentInfoDialog::onNotification(const cdm::CNotification* notification) {
    // Handling a notification may end with this window destroyed. The guard turns null in that
    // case, and the base class is then not called on a dead object.
    const QPointer<QObject> window(qtObject());
    if (notification) {
        if (notification->kind() == lobby_notifications::kResponse) {
            const CMessage* request = notification->request();
            const CMessage* reply = notification->reply();
            // The type of the request and the addressee are both checked, so an answer to another
            // window's prize request does not change these lists.
            if (request && reply && request->typeId() == kPrizeRequest &&
                sink().isAddressed(notification))
                onPrizeDistributionReply(*reply);
        } else if (notification->kind() == lobby_notifications::kTournamentUpdated &&
                   notification->objectId() == m_record.id && m_store) {
            // The whole record is read again from the store, and only the labels are rebuilt. The
            // level and prize rows stay as they are.
            m_record = m_store->getTournamentInfo(m_record.id);
            refreshInfoTexts();
        }
    }
    // The base class also receives the notifications handled above, and null ones.
    if (window)
        CWidgetZevazDialog::onNotification(notification);
}

int CTournamentInfoDialog::getRowCount(scl::CGrid* grid) {
    if (!grid)
        return 0;
    // The control id picks the vector. An unknown grid reports 0 rows, which makes getCellValue
    // return an empty text for it.
    switch (grid->controlId()) {
        case kLevelGridId:
            return static_cast<int>(m_levels.size());
        case kPrizeGridId:
            return static_cast<int>(m_prizes.size());
        case kFuturePrizeGridId:
            return static_cast<int>(m_futurePrizes.size());
        default:
            return 0;
    }
}

CStringUtf8 CTournamentInfoDialog::getCellValue(scl::CGrid* grid, int row,
                                                const CStringUtf8& column) {
    // This range test protects the vector access below. If a list shrinks from 9 rows to 4 and row
    // 6 is still asked for, the cell is simply empty.
    if (!grid || row < 0 || row >= getRowCount(grid))
        return {};
    const auto index = static_cast<std::size_t>(row);
    switch (grid->controlId()) {
        case kLevelGridId:
            return levelCellText(m_levels[index], column, m_record);
        case kPrizeGridId:
            return prizeCellText(m_prizes[index], column, m_record, *this);
        case kFuturePrizeGridId:
            if (column == "entrants")
                return futurePrizeEntrantsText(m_futurePrizes[index], *this);
            if (column == "prize-places")
                return CStringUtf8::fromUInt32(m_futurePrizes[index].numPrizePlaces);
            return {};
        default:
            return {};
    }
}

scl::CFontInfo CTournamentInfoDialog::getCellFont(scl::CGrid* grid, int /*row*/, int column,
                                                  const scl::CFontInfo& font) {
    if (!grid)
        return font;
    // Each list has one column in bold. It is named here and translated to an index by the grid,
    // so the code does not depend on the position of the column.
    const char* bold = grid->controlId() == kLevelGridId         ? "bets"
                       : grid->controlId() == kPrizeGridId       ? "prize"
                       : grid->controlId() == kFuturePrizeGridId ? "prize-places"
                                                                 : nullptr;
    // The font passed in is left untouched; the bold setting goes to a copy.
    scl::CFontInfo out = font;
    if (bold && column == grid->columnIndex(bold))
        out.setBold(true);
    return out;
}

void CTournamentInfoDialog::onSortChanged(scl::CGrid* grid, const CStringUtf8& column,
                                          bool ascending) {
    if (!grid)
        return;
    // The vectors are sorted in place, so a row number means another record afterwards. Anything
    // that keeps a row index across a sort would point to the wrong row.
    switch (grid->controlId()) {
        case kLevelGridId:
            sortLevelRows(m_levels, column, ascending, m_record.GT);
            break;
        case kPrizeGridId:
            sortPrizeDistribution(m_prizes.begin(), m_prizes.end(),
                                  PrizeDistributionComparator(column, ascending));
            break;
        case kFuturePrizeGridId:
            sortFuturePrizes(m_futurePrizes, column, ascending);
            break;
        default:
            break;
    }
}

CStringUtf8 CTournamentInfoDialog::extraText(const char* key, const char* feeKey,
                                             std::int64_t amount, std::int64_t fee) const {
    const CStringUtf8 r = getString(key);
    // The amount shown includes the fee: 500 and a fee of 50 are displayed as 550.
    const CStringUtf8 a = moneyText(rec::satAdd(amount, fee), m_record.MT);
    // The fee text is used only for a nonzero fee and when the skin has that text; it receives the
    // plain text and the total. Otherwise the total still appears, in one of the two forms below.
    if (fee != 0 && hasString(feeKey))
        return getStringWithArgs2(feeKey, r, a);
    // A text with a placeholder gets the total in its place. One without, such as "Rebuy", becomes
    // "Rebuy: " followed by the total.
    if (containsText(r, "%1"))
        return fillPlaceholders(r, {a});
    return formatWithStrings("%1: %2", r, a);
}

void CTournamentInfoDialog::refreshInfoTexts() {
    const CTournamentInfoEx& t = m_record;
    const CStringUtf8 none = getString("common-string.none-value");
    const CStringUtf8 buyIn =
        tournamentBuyInLine(t, *this, false, tournamentKnockoutText(t, *this));
    const CStringUtf8 name = tournamentNameText(t, *this);
    const CStringUtf8 state = tournamentStateLine(t, *this);
    setLabel("/lblinfotournname",
             getStringWithArgs3("dlg.tournament-lobby.info-tourn-caption", name, buyIn, state));

    CStringUtf8 info;
    // What this line says depends on which labels are visible. With game and buy-in both hidden it
    // names both, with only the game hidden it names the game, and with the game visible it names
    // the buy-in.
    if (labelHidden("/label_gametype_value"))
        info = labelHidden("/label_buyin_value") ? formatTournamentGameAndBuyIn(t)
                                                 : formatTournamentGame(t);
    else
        info = formatTournamentInfoBuyIn(t);
    setLabel("/label_tournament_info",
             getStringWithArg1("dlg.tournament-info.lbl-tourn-info", info));

    const CStringUtf8& comment = tournamentComment(t);
    // The line break is added for the label only; the tool tip below gets the comment without it.
    setLabel("/lblinfotourncomment", comment + "\n");
    if (scl::IStatic* commentLabel = label("/lblinfotourncomment"))
        if (commentLabel->window().isCreated())
            commentLabel->control().setToolTip(kel::base::literalToolTip(comment));

    const CStringUtf8 game = tournamentGameEntriesText(t, *this);
    setLabel("/label_gametype_value", game);

    // The same buy-in goes to two labels, once inside a sentence and once alone, so a layout can
    // use either one.
    const CStringUtf8 b = formatTournamentInfoBuyIn(t);
    setLabel("/label_buyin", getStringWithArg1("dlg.tournament-info.lbl-buy-in", b));
    setLabel("/label_buyin_value", b);
    setLabel("/label_starting_chips_value", moneyText(t.startFunds, 'T'));

    const CStringUtf8 pool = formatTournamentPrizePool(t);
    // An empty pool text is replaced by the "none" text. Here it is put into the sentence, while
    // in the value label below it stands alone.
    setLabel("/label_prize_pool",
             getStringWithArg1("dlg.tournament-info.lbl-prize-pool", pool.isEmpty() ? none : pool));
    setLabel(
        "/label_prize_pool_val",
        pool.isEmpty() ? none : getStringWithArg1("dlg.tournament-info.lbl-prize-pool-val", pool));

    // A limit of 0 means there is none: no period is formatted, and both labels show the "none"
    // text.
    const std::uint32_t timed = playingTimeLimit(t);
    const CStringUtf8 period = timed ? formatDateTimePeriod(*this, timed, false) : CStringUtf8();
    setLabel("/label_playing_time",
             getStringWithArg1("dlg.tournament-info.lbl-playing-time", timed ? period : none));
    setLabel("/label_playing_time_value",
             timed ? getStringWithArg1("dlg.tournament-info.lbl-playing-time-val", period) : none);

    // One text with a number in it serves the minimum, the maximum and the table size.
    const char* players = "dlg.tournament-info.lbl-num-players-val";
    setLabel("/label_minplayers_value",
             getStringWithArg1(players, CStringUtf8::fromUInt32(t.minPlrs)));
    setLabel("/label_maxplayers_value",
             getStringWithArg1(players, CStringUtf8::fromUInt32(t.maxPl)));
    setLabel("/label_table_size_value",
             getStringWithArg1(players, CStringUtf8::fromUInt32(t.tblSize)));

    // Both conditions are needed: a nonzero limit on a tournament whose TT is not 'S' still shows
    // the text for no late registration.
    setLabel(
        "/label_late_registration",
        t.TT == 'S' && t.lateRegistrationTimeLimit != 0
            ? getStringWithArg1("dlg.tournament-info.late-registration",
                                formatDateTimePeriod(*this, t.lateRegistrationTimeLimit, false))
            : getString("dlg.tournament-info.no-late-registration"));
    // Either of the two flags is enough for the rebuy text, since the masked value is 0 only when
    // both are missing. Both kinds show the same cost and fee.
    setLabel(
        "/label_rebuy",
        (t.tournamentFlags & (tournament_flags::kRebuys | tournament_flags::kDoubleRebuys)) == 0
            ? getString("dlg.tournament-info.no-rebuy")
            : extraText("dlg.tournament-info.rebuy", "dlg.tournament-info.rebuy-fee",
                        t.rebuyChipsCost, t.rebuyFee));
    // Follows the rebuy pattern with a single flag: the cost and fee are read only when the flag
    // is set.
    setLabel("/label_addon",
             (t.tournamentFlags & tournament_flags::kAddOn) == 0
                 ? getString("dlg.tournament-info.no-addon")
                 : extraText("dlg.tournament-info.addon", "dlg.tournament-info.addon-fee",
                             t.addonChipsCost, t.addonFee));
}

}  // namespace Zevaz::forms
