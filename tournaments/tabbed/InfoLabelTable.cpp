/*
 * Fills the tabbed tournament lobby with caption and value labels, using one page of rows for each
 * tournament state. A static table defines the pages, buildAllPages() binds their rows to the
 * layout nodes that exist, and refresh() picks the page for the record's state, hides the others,
 * writes the values and shows the row kinds that apply. Rows are addressed by their one-based
 * position in the table, so the row numbers in the fill methods and the table order must agree.
 * Values are read again from the tournament store on each call, and countdown rows have their own
 * update methods. buildAllPages() has to run before refresh(), because text for a label without a
 * window is dropped.
 */
#include "tournaments/tabbed/InfoLabelTable.h"

#include <algorithm>
#include <any>
#include <limits>

#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "protocol/records/LevelsConfig.h"
#include "protocol/records/RecordMath.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/tabbed/PlayersTab.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

using T = CTournamentInfoLabelTable;

// One row of a page: the caption's string key and the row kind, which createRowLabels() copies
// into both labels and setLabelsVisible() later matches to decide whether the row is shown.
struct CRowDef {
    const char* key;  // without "dlg.tournament-lobby."
    std::int32_t tip;
};
// One page: the suffix its layout nodes end in, and the control ids of its first caption and first
// value. Later rows count up from these, so on page "a" the third row gets caption id 11724 and
// value id 11741.
struct CPageDef {
    const char* suffix;
    std::int32_t firstCaptionId, firstInfoId;
    std::vector<CRowDef> rows;
};

// The entries must stand in the order of EPage, since pages are indexed by that enum and the
// constructor pairs both by index. Row order matters as much: "lbl-prize-pool" is row 16 on page
// "a" but row 17 on page "r", and the fill methods use those numbers directly. Inserting a row in
// the middle shifts every later number on that page, and the layout node names with it.
const std::vector<CPageDef>& pageDefs() {
    static const std::vector<CPageDef> defs = {
        {"a",
         11722,
         11739,
         {{"lbl-tournament-start", T::kPlain},
          {"lbl-registration-at", T::kPlain},
          {"lbl-max-players", T::kPlain},
          {"lbl-speed", T::kPlain},
          {"lbl-level-time", T::kPlain},
          {"lbl-break-period", T::kPlain},
          {"lbl-break-time", T::kPlain},
          {"lbl-rebuy-number", T::kRebuy},
          {"lbl-rebuy-price", T::kRebuy},
          {"lbl-rebuy-allowed-at", T::kRebuy},
          {"lbl-rebuy-period", T::kRebuy},
          {"lbl-addon-price", T::kAddon},
          {"lbl-rebuy2x", T::kRebuy},
          {"lbl-waiting-time-for-registration", T::kPlain},
          {"lbl-time-till-start-of-tournament", T::kPlain},
          {"lbl-prize-pool", T::kPlain},
          {"lbl-late-registration", T::kScheduled}}},
        {"r",
         11756,
         11774,
         {{"lbl-tournament-start", T::kPlain},
          {"lbl-seating-time", T::kPlain},
          {"lbl-max-players", T::kPlain},
          {"lbl-registered-players", T::kPlain},
          {"lbl-speed", T::kPlain},
          {"lbl-level-time", T::kPlain},
          {"lbl-break-period", T::kPlain},
          {"lbl-break-time", T::kPlain},
          {"lbl-rebuy-number", T::kRebuy},
          {"lbl-rebuy-price", T::kRebuy},
          {"lbl-rebuy-allowed-at", T::kRebuy},
          {"lbl-rebuy-period", T::kRebuy},
          {"lbl-addon-price", T::kAddon},
          {"lbl-rebuy2x", T::kRebuy},
          {"lbl-time-till-end-of-registration", T::kPlain},
          {"lbl-time-till-start-of-tournament", T::kPlain},
          {"lbl-prize-pool", T::kPlain},
          {"lbl-late-registration", T::kScheduled}}},
        {"s",
         11792,
         117110,
         {{"lbl-started-at", T::kPlain},
          {"lbl-seats-avail", T::kPlain},
          {"lbl-max-players", T::kPlain},
          {"lbl-entrants", T::kPlain},
          {"lbl-speed", T::kPlain},
          {"lbl-level-time", T::kPlain},
          {"lbl-break-period", T::kPlain},
          {"lbl-break-time", T::kPlain},
          {"lbl-rebuy-number", T::kRebuy},
          {"lbl-rebuy-price", T::kRebuy},
          {"lbl-rebuy-allowed-at", T::kRebuy},
          {"lbl-rebuy-period", T::kRebuy},
          {"lbl-addon-price", T::kAddon},
          {"lbl-rebuy2x", T::kRebuy},
          {"lbl-time-till-start-of-tournament", T::kPlain},
          {"lbl-prize-pool", T::kPlain},
          {"lbl-late-registration", T::kScheduled},
          {"lbl-time-till-end-of-registration", T::kPlain}}},
        {"u",
         117128,
         117148,
         {{"lbl-started-at", T::kPlain},
          {"lbl-level", T::kPlain},
          {"lbl-level-time", T::kPlain},
          {"lbl-entrants", T::kPlain},
          {"lbl-players-left", T::kPlain},
          {"lbl-curr-blinds", T::kPlain},
          {"lbl-next-blinds", T::kPlain},
          {"lbl-largest-stack", T::kPlain},
          {"lbl-smallest-stack", T::kPlain},
          {"lbl-rebuy-number", T::kRebuy},
          {"lbl-rebuy-price", T::kRebuy},
          {"lbl-rebuy-allowed-at", T::kRebuy},
          {"lbl-rebuy-period", T::kRebuy},
          {"lbl-addon-price", T::kAddon},
          {"lbl-rebuy2x", T::kRebuy},
          {"lbl-rebuy-time-left", T::kRebuy},
          {"lbl-prize-pool", T::kPlain},
          {"lbl-rebuy-made", T::kRebuy},
          {"lbl-addon-made", T::kAddon},
          {"lbl-late-registration", T::kScheduled},
          {"lbl-player-position-info", T::kPlain},
          {"lbl-average-stack", T::kPlain}}},
        {"c",
         117168,
         117183,
         {{"lbl-started-at", T::kPlain},
          {"lbl-finished-at", T::kPlain},
          {"lbl-entrants", T::kPlain},
          {"lbl-prize-pool", T::kPlain},
          {"lbl-place-first", T::kPlain},
          {"lbl-place-second", T::kPlain},
          {"lbl-place-third", T::kPlain},
          {"lbl-rebuy-number", T::kRebuy},
          {"lbl-rebuy-price", T::kRebuy},
          {"lbl-rebuy-allowed-at", T::kRebuy},
          {"lbl-rebuy-period", T::kRebuy},
          {"lbl-addon-price", T::kAddon},
          {"lbl-rebuy2x", T::kRebuy},
          {"lbl-rebuy-made", T::kRebuy},
          {"lbl-addon-made", T::kAddon},
          {"lbl-player-position-info", T::kPlain}}},
        {"n",
         117198,
         117206,
         {{"lbl-canceled-by", T::kPlain},
          {"lbl-started-at", T::kPrizesAfterCancel},
          {"lbl-finished-at", T::kPrizesAfterCancel},
          {"lbl-entrants", T::kPrizesAfterCancel},
          {"lbl-prize-pool", T::kPrizesAfterCancel},
          {"lbl-place-first", T::kPrizesAfterCancel},
          {"lbl-place-second", T::kPrizesAfterCancel},
          {"lbl-place-third", T::kPrizesAfterCancel}}},
    };
    return defs;
}

// The games that count in units rather than blinds.
bool isChineseGame(std::int32_t gameType) {
    // The loop ends at the string's terminator before comparing it, so a game type of 0, as in a
    // default record, does not match.
    for (const char* c = "NFUILM"; *c; ++c)
        if (*c == gameType)
            return true;
    return false;
}

CStringUtf8 number(std::int64_t value) {
    return CStringUtf8::fromInt64(value);
}

// The stakes of a level: the unit cost at Chinese games, else small and big blind; empty when
// the configuration knows no levels.
CStringUtf8 levelStakesText(const cdm::IDataModelBasics* model, const CTournamentInfoEx& t,
                            std::uint32_t level, const gui::IZevazDialog& owner) {
    // Without a model, or when the held value is of another type, the configuration stays
    // default-constructed. The pointer form of any_cast returns null on a type mismatch instead of
    // throwing, and the local any keeps the stored configuration alive while it is copied.
    CLevelsConfig config;
    if (model) {
        const std::any held = model->clientConfig().levelsConfig();
        if (const auto* stored = std::any_cast<CLevelsConfig>(&held))
            config = *stored;
    }
    if (config.levelCount(t) == 0)
        return {};
    // Only the small blind is read from the level; the big blind is derived as twice that amount,
    // so 50 gives the pair 50 and 100. For unit-cost games the same field is the whole stake.
    const std::int64_t amount = config.levelStakes(level, t).smallBlind;
    if (isChineseGame(t.GT))
        return owner.getStringWithArg1("common-string.table-stakes-chinese-fmt-ext",
                                       moneyText(amount, 'T'));
    return formatWithStrings("%1/%2", moneyText(amount, 'T'),
                             moneyText(rec::satMul(amount, 2), 'T'));
}

}  // namespace

// Sizes both label lists of each page to its row count, which createRowLabels() relies on when it
// indexes captions with a bound taken from infos. No label exists yet; the windows come with
// buildAllPages(). The owner is kept by reference and must outlive the table.
CTournamentInfoLabelTable::CTournamentInfoLabelTable(gui::IZevazDialog& owner,
                                                     const CTournamentPanelParts& parts,
                                                     std::uint32_t id)
    : m_owner(owner),
      m_tournaments(parts.tournaments),
      m_tables(parts.tables),
      m_queries(parts.queries),
      m_now(parts.now),
      m_tournamentId(id) {
    const std::vector<CPageDef>& defs = pageDefs();
    for (std::size_t p = 0; p < kPageCount; ++p) {
        pages[p].captions.resize(defs[p].rows.size());
        pages[p].infos.resize(defs[p].rows.size());
    }
}

CTournamentInfoLabelTable::~CTournamentInfoLabelTable() = default;

// Resolves the caption texts and creates or rebinds the labels of every page, not just the current
// one, so a change of state needs only refresh(). Rebinding empties the value labels, so refresh()
// has to follow a rebuild.
void CTournamentInfoLabelTable::buildAllPages() {
    const std::vector<CPageDef>& defs = pageDefs();
    // The game type is read once here, so the two blinds captions change wording only on a
    // rebuild, while levelStakesText() checks the type each time the values are filled.
    const bool chinese = isChineseGame(record().GT);
    for (std::size_t p = 0; p < kPageCount; ++p) {
        std::vector<CRowText> rows;
        for (const CRowDef& row : defs[p].rows) {
            CStringUtf8 key = row.key;
            if (chinese && key == "lbl-curr-blinds")
                key = "lbl-curr-unit-cost";
            else if (chinese && key == "lbl-next-blinds")
                key = "lbl-next-unit-cost";
            rows.push_back({row.tip, m_owner.getString("dlg.tournament-lobby." + key)});
        }
        createRowLabels(rows, defs[p].suffix, defs[p].firstCaptionId, defs[p].firstInfoId,
                        pages[p]);
    }
}

// Binds each row to its layout nodes, for example "/lblcap3r" and "/lblinfo3r" under the owner's
// layout path for the third row of page "r". A row whose nodes are absent gets no window, and the
// other methods then pass over it.
void CTournamentInfoLabelTable::createRowLabels(const std::vector<CRowText>& rows,
                                                const char* suffix, std::int32_t firstCaptionId,
                                                std::int32_t firstInfoId, CPage& page) {
    // The labels need a parent window; an owner that is not one leaves the page without controls.
    auto* window = dynamic_cast<scl::IWindow*>(&m_owner);
    if (!window)
        return;
    gui::CResLoader& loader = m_owner.getResLoader();
    const CStringUtf8 layout = m_owner.getLayoutPath();
    for (std::size_t i = 0; i < page.infos.size() && i < rows.size(); ++i) {
        const CStringUtf8 row = CStringUtf8::fromUInt64(i + 1) + suffix;
        const auto bind = [&](CLabel& entry, const CStringUtf8& path, std::int32_t id,
                              const CStringUtf8& text) {
            // The label object is made once and reused on later calls. Only its window depends on
            // the layout, so a label may exist without a window, which is why the other methods
            // check isCreated() as well as the pointer.
            if (!entry.label)
                entry.label = scl::IStatic::create(window->kind());
            if (loader.hasNode(path)) {
                loader.createStatic(window, id, path, 64, {}, entry.label.get());
                entry.label->window().setText(text);
                entry.tipKind = rows[i].tipKind;
            } else if (entry.label->window().isCreated()) {
                // A rebuild with a layout that has lost this node must remove the window left from
                // the earlier one, or the old label would stay on screen.
                entry.label->window().destroyWindow();
            }
        };
        const auto offset = static_cast<std::int32_t>(i);
        bind(page.captions[i], layout + "/lblcap" + row, firstCaptionId + offset,
             scl::stripMnemonic(rows[i].caption));
        bind(page.infos[i], layout + "/lblinfo" + row, firstInfoId + offset, {});
    }
}

// Writes rows 8, 9 and 22, which are the stack rows of the running page only. The average is the
// plain mean of the table averages with no weight for player counts: tables averaging 1000 and
// 2000 give 1500, even if one has nine players and the other two.
void CTournamentInfoLabelTable::fillStacks(EPage page, const CTournamentInfoEx& t) {
    // Largest of the tables' largest stacks, smallest of their smallest, mean of their averages.
    std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
    std::int64_t largest = 0;
    std::int64_t sum = 0;
    std::int64_t found = 0;
    if (m_tournaments && m_tables)
        for (const std::uint32_t id : m_tournaments->getTableIds(t.id)) {
            const CTableInfo table = m_tables->getTableInfo(id);
            // A record that does not carry the requested id is not this table's data, so it is
            // left out of the sums and of the count.
            if (table.tableId != id)
                continue;
            smallest = std::min(smallest, table.cash[0]);
            largest = std::max(largest, table.cash[1]);
            sum += table.cash[2];
            ++found;
        }
    // With no table found, largest is still 0 and is shown as such, while the other two stay
    // blank: smallest would be the int64 maximum and the mean a division by zero.
    setInfo(page, 8, moneyText(largest, 'T'));
    setInfo(page, 9, found != 0 ? moneyText(smallest, 'T') : CStringUtf8());
    setInfo(page, 22, found != 0 ? moneyText(sum / found, 'T') : CStringUtf8());
}

// Row numbers start at 1. Row 0, a row past the page's end and a label without a window are
// ignored, so callers can write every value without checking what the layout placed.
void CTournamentInfoLabelTable::setInfo(EPage page, std::size_t row, const CStringUtf8& text) {
    std::vector<CLabel>& infos = pages[page].infos;
    if (row == 0 || row > infos.size())
        return;
    CLabel& entry = infos[row - 1];
    if (entry.label && entry.label->window().isCreated())
        entry.label->window().setText(scl::stripMnemonic(text));
}

// Reads the text back from the window, so it returns what setInfo() left after removing mnemonic
// marks, and an empty string for a row that has no window.
CStringUtf8 CTournamentInfoLabelTable::infoText(EPage page, std::size_t row) const {
    const std::vector<CLabel>& infos = pages[page].infos;
    CStringUtf8 text;
    if (row > 0 && row <= infos.size() && infos[row - 1].label &&
        infos[row - 1].label->window().isCreated())
        infos[row - 1].label->window().getText(text);
    return text;
}

// Judged by the caption alone: a row whose layout has only the value node counts as not shown.
bool CTournamentInfoLabelTable::rowShown(EPage page, std::size_t row) const {
    const std::vector<CLabel>& captions = pages[page].captions;
    return row > 0 && row <= captions.size() && captions[row - 1].label &&
           captions[row - 1].label->window().isCreated() &&
           !captions[row - 1].label->window().isHidden();
}

// Touches only labels whose kind is listed; the others keep their present state, neither shown nor
// hidden. show() is called only when the state really changes, which avoids needless window
// updates on repeated refreshes.
void CTournamentInfoLabelTable::setLabelsVisible(bool visible, std::vector<CLabel>& labels,
                                                 const std::vector<std::int32_t>& kinds) {
    for (CLabel& entry : labels) {
        if (!entry.label || !entry.label->window().isCreated())
            continue;
        const bool listed = std::find(kinds.begin(), kinds.end(), entry.tipKind) != kinds.end();
        if (listed && entry.label->window().isHidden() == visible)
            entry.label->window().show(visible);
    }
}

// On false the page argument is left unset, so the caller must not read it; refresh() returns at
// once in that case.
bool CTournamentInfoLabelTable::pageOfState(std::int32_t state, EPage& page) {
    switch (state) {
        case 'A':
            page = kAnnounced;
            return true;
        case 'G':
            page = kRegistering;
            return true;
        case 'S':
            page = kSeating;
            return true;
        case 'R':
            page = kRunning;
            return true;
        case 'D':
            page = kDone;
            return true;
        case 'C':
            page = kCancelled;
            return true;
        default:
            return false;
    }
}

void CTournamentInfoLabelTable::refresh() {
    const CTournamentInfoEx t = record();
    EPage current;
    if (!pageOfState(t.state, current))
        return;  // an unknown tournament leaves the pages as they are
    const std::vector<std::int32_t> all{kPlain, kRebuy, kAddon, kScheduled};
    // Plain rows are shown for every tournament; the other kinds join only when the record's flags
    // or type call for them.
    std::vector<std::int32_t> shown{kPlain};
    if (t.tournamentFlags & tournament_flags::kRebuys)
        shown.push_back(kRebuy);
    if (t.tournamentFlags & tournament_flags::kAddOn)
        shown.push_back(kAddon);
    if (t.TT == 'S')
        shown.push_back(kScheduled);
    // On the cancelled page every row but the first has this kind, so without such prizes only the
    // "lbl-canceled-by" row is brought up.
    if (hasPrizesAfterCancel())
        shown.push_back(kPrizesAfterCancel);
    for (std::size_t p = 0; p < kPageCount; ++p) {
        if (p == current)
            continue;
        setLabelsVisible(false, pages[p].captions, all);
        setLabelsVisible(false, pages[p].infos, all);
    }
    // The plain values are written before the rows are shown, so a newly shown page does not first
    // appear with its old plain texts.
    fillPage(current, t);
    setLabelsVisible(true, pages[current].captions, shown);
    setLabelsVisible(true, pages[current].infos, shown);
    fillRebuyRows(current, t);
    updateLateRegistration();
}

// Writes the values that follow directly from the record, by the row numbers of pageDefs(). Rebuy,
// late registration and countdown rows are left to their own methods, so they can be updated
// without refilling the page.
void CTournamentInfoLabelTable::fillPage(EPage page, const CTournamentInfoEx& t) {
    const CStringUtf8 pool =
        formatTournamentPrizePool(t).isEmpty() ? none() : formatTournamentPrizePool(t);
    // Types 'G' and 'M' show a fixed text in place of a start time. Only the two pages before
    // seating use this; the later ones show the recorded start.
    const auto startText = [&] {
        if (t.TT == 'G')
            return m_owner.getString("dlg.tournament-lobby.sitandgo-tournament");
        if (t.TT == 'M')
            return m_owner.getString("dlg.tournament-lobby.manual-start");
        return timeText(t.start);
    };
    const CStringUtf8 breakStart =
        m_owner.getString("dlg.tournament-lobby.lbl-synchronized-break-start");
    switch (page) {
        case kAnnounced:
            setInfo(page, 1, startText());
            setInfo(page, 2, timeText(t.regDate));
            setInfo(page, 3, number(t.maxPl));
            setInfo(page, 4, none());
            setInfo(page, 5, formatMinutesSeconds(static_cast<std::int32_t>(t.lvlTime)));
            setInfo(page, 6, formatMinutesSeconds(static_cast<std::int32_t>(t.brTime)));
            setInfo(page, 7, breakStart);
            setInfo(page, 16, pool);
            break;
        case kRegistering:
            setInfo(page, 1, startText());
            setInfo(page, 2, formatMinutesSeconds(static_cast<std::int32_t>(t.seatTime)));
            setInfo(page, 8, breakStart);
            setInfo(page, 17, pool);
            break;
        case kSeating:
            setInfo(page, 1, timeText(t.start));
            setInfo(page, 8, breakStart);
            setInfo(page, 16, pool);
            break;
        case kRunning: {
            setInfo(page, 1, timeText(t.start));
            // The record counts levels from 0 and the label from 1, so level 0 reads "1". Widening
            // to 64 bits first keeps the addition from wrapping.
            setInfo(page, 2, number(std::int64_t{t.lvl} + 1));
            setInfo(page, 3, formatMinutesSeconds(static_cast<std::int32_t>(t.lvlTime)));
            setInfo(page, 4, number(t.numRegistered));
            setInfo(page, 5, number(t.numPlayers));
            const cdm::IDataModelBasics* basics = m_owner.modelBasics();
            setInfo(page, 6, levelStakesText(basics, t, t.lvl, m_owner));
            setInfo(page, 7, levelStakesText(basics, t, t.lvl + 1, m_owner));
            fillStacks(page, t);
            setInfo(page, 17, pool);
            // A player who is not registered has no place, so the row is blanked, which also
            // clears a text from an earlier refresh.
            const bool registered =
                m_queries && m_queries->isRegisteredInTournament(m_tournamentId);
            setInfo(page, 21,
                    registered ? formatIntPair("%1/%2", placeOfPlayer(t), t.numPlayers)
                               : CStringUtf8());
            break;
        }
        case kDone: {
            setInfo(page, 1, timeText(t.start));
            setInfo(page, 2, timeText(t.le));
            setInfo(page, 3, number(t.numRegistered));
            // An empty pool text leaves the label as it is, unlike the earlier pages, which write
            // the none text.
            if (!formatTournamentPrizePool(t).isEmpty())
                setInfo(page, 4, formatTournamentPrizePool(t));
            fillPlaces(page, 5, t);
            // Guards the unsigned subtraction: 100 registered and 98 kicked leave 2, while a
            // kicked count above the registered one gives 0 instead of wrapping to a huge number.
            const std::uint32_t left =
                t.numRegistered > t.numPlayersKicked ? t.numRegistered - t.numPlayersKicked : 0;
            setInfo(page, 16, formatIntPair("%1/%2", placeOfPlayer(t), left));
            break;
        }
        case kCancelled:
            setInfo(page, 1,
                    m_owner.getString((t.tournamentFlags & tournament_flags::kAdminCancel)
                                          ? "dlg.tournament-lobby.admin"
                                          : "dlg.tournament-lobby.system"));
            setInfo(page, 2, timeText(t.start));
            setInfo(page, 3, timeText(t.le));
            setInfo(page, 4, number(t.numRegistered));
            if (!formatTournamentPrizePool(t).isEmpty())
                setInfo(page, 5, formatTournamentPrizePool(t));
            fillPlaces(page, 6, t);
            break;
    }
}

// Lists the prize texts in rank order from firstRow on. Players with an empty prize text take no
// row.
void CTournamentInfoLabelTable::fillPlaces(EPage page, std::size_t firstRow,
                                           const CTournamentInfoEx& t) {
    if (!m_tournaments)
        return;
    std::vector<CPlayerInTournamentInfo> players = m_tournaments->getPlayers(m_tournamentId);
    std::sort(
        players.begin(), players.end(),
        CTournamentPlayerComparator(t, "rank", true, usesDisplayNames(m_owner.modelBasics())));
    const std::vector<CLabel>& infos = pages[page].infos;
    std::size_t row = firstRow;
    bool wrote = false;
    for (const CPlayerInTournamentInfo& p : players) {
        // The run of place rows ends at the first row of another kind. On the done page it covers
        // rows 5 to 7, and row 8, a rebuy row, stops it; without this check a longer prize list
        // would overwrite the rebuy values. The size test must come first, as it protects the
        // index.
        if (row > infos.size() || infos[row - 1].tipKind != kPlain)
            break;
        const CStringUtf8 prize = formatPlacePrize(t, p);
        if (prize.isEmpty())
            continue;
        setInfo(page, row++, prize);
        wrote = true;
    }
    // With no prize text at all the rows keep what they had. Once one was written, the rest of the
    // run gets the none text: two prizes on the done page fill rows 5 and 6, and row 7 reads none.
    if (!wrote)
        return;
    for (; row <= infos.size() && infos[row - 1].tipKind == kPlain; ++row)
        setInfo(page, row, none());
}

// Fills the block of rebuy rows, whose inner order is the same on each page that has it: number,
// price, allowed-at, period, add-on price, double rebuy. Only the starting row differs. The
// cancelled page has no such block, so it is left out.
void CTournamentInfoLabelTable::fillRebuyRows(EPage page, const CTournamentInfoEx& t) {
    if (page == kCancelled || (t.tournamentFlags & tournament_flags::kRebuys) == 0)
        return;
    // The fee is added by passing the finished price text as the first argument of a second
    // string. A fee of 0, or a language file without that string, leaves the price alone.
    const auto price = [&](std::int64_t amount, std::int64_t cost, std::int64_t fee) {
        CStringUtf8 text = m_owner.getStringWithArgs2(
            "dlg.tournament-lobby.lbl-rebuy-price-value", moneyText(amount, 'T'),
            utils::formatFunds(cost, t.MT, true, true, false));
        const char* feeKey = "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row";
        if (fee != 0 && m_owner.hasString(feeKey))
            text = m_owner.getStringWithArgs2(feeKey, text,
                                              utils::formatFunds(fee, t.MT, true, true, false));
        return text;
    };
    // The rebuy rows sit at the same offsets on every page but the running one's extras.
    const std::size_t first = page == kAnnounced ? 8
                              : page == kDone    ? 8
                              : page == kRunning ? 10
                                                 : 9;
    // Zero in the record selects a fixed text instead of being printed as "0".
    setInfo(page, first,
            t.numRebuyAllowed != 0
                ? number(t.numRebuyAllowed)
                : m_owner.getString("dlg.tournament-lobby.lbl-rebuy-number-value"));
    setInfo(page, first + 1, price(t.rebuyChipsAmount, t.rebuyChipsCost, t.rebuyFee));
    setInfo(page, first + 2,
            m_owner.getStringWithArg1("dlg.tournament-lobby.lbl-rebuy-allowed-at-value",
                                      moneyText(t.rebuyHiChipsAmountThreshold, 'T')));
    setInfo(page, first + 3, formatMinutesSeconds(static_cast<std::int32_t>(t.rebuyTimeLimit)));
    if (t.tournamentFlags & tournament_flags::kAddOn)
        setInfo(page, first + 4, price(t.addonChipsAmount, t.addonChipsCost, t.addonFee));
    setInfo(page, first + 5,
            m_owner.getString((t.tournamentFlags & tournament_flags::kDoubleRebuys)
                                  ? "dlg.tournament-lobby.lbl-rebuy2x-available-value"
                                  : "dlg.tournament-lobby.lbl-rebuy2x-unavailable-value"));
    // The counts of rebuys and add-ons made exist only on these two pages, at different rows: 14
    // and 15 when done, 18 and 19 when running.
    if (page == kDone) {
        setInfo(page, 14, number(t.numberOfRebuyMade));
        setInfo(page, 15, number(t.numberOfAddonMade));
    } else if (page == kRunning) {
        setInfo(page, 18, number(t.numberOfRebuyMade));
        setInfo(page, 19, number(t.numberOfAddonMade));
        updateRebuyTimeLeft();
    }
}

// Reads the record afresh, so it can be called between refreshes, and does nothing unless the
// tournament is running.
void CTournamentInfoLabelTable::updateRebuyTimeLeft() {
    const CTournamentInfoEx t = record();
    if (t.state != 'R' || !m_tournaments)
        return;
    const cdm::CTournamentEntryStatus entry = m_tournaments->getEntryStatus(m_tournamentId, 0);
    // During a break the stored number of seconds is shown unchanged; otherwise the remainder is
    // worked out against m_now() and shrinks from call to call.
    const std::int32_t seconds = (t.tournamentFlags & tournament_flags::kOnBreak)
                                     ? entry.secondsToRebuyPeriodEnd
                                     : entry.rebuySecondsLeft(m_now());
    setInfo(kRunning, 16, formatMinutesSeconds(seconds));
}

// Before the tournament runs the row shows the full limit; once it runs, the seconds still left.
// Only type 'S' has the row shown, so other types return early. The row number differs by page:
// 17, 18, 17 and 20.
void CTournamentInfoLabelTable::updateLateRegistration() {
    const CTournamentInfoEx t = record();
    if (t.TT != 'S')
        return;
    const auto limit = static_cast<std::int32_t>(t.lateRegistrationTimeLimit);
    switch (t.state) {
        case 'A':
            setInfo(kAnnounced, 17, formatMinutesSeconds(limit));
            break;
        case 'G':
            setInfo(kRegistering, 18, formatMinutesSeconds(limit));
            break;
        case 'S':
            setInfo(kSeating, 17, formatMinutesSeconds(limit));
            break;
        case 'R':
            if (m_tournaments)
                setInfo(kRunning, 20,
                        formatMinutesSeconds(m_tournaments->getEntryStatus(m_tournamentId, 0)
                                                 .lateRegistrationSecondsLeft(m_now())));
            break;
        default:
            break;
    }
}

// Writes the countdown rows of the pages before play starts; refresh() does not touch these rows,
// so this must be called separately and repeatedly to keep them moving.
void CTournamentInfoLabelTable::updateCountdowns() {
    const CTournamentInfoEx t = record();
    // An empty or all-zero start is passed on as it stands, since adding seconds to it would
    // produce a meaningless moment. Otherwise the target is start plus seatTime: a start at
    // 10:00:00 with 300 seconds gives 10:05:00.
    const bool noStart = t.start.isEmpty() || t.start == "0000-00-00 00:00:00";
    const CStringUtf8 seatingEnd =
        noStart ? t.start : addSecondsToDateTime(t.start, static_cast<std::int64_t>(t.seatTime));
    switch (t.state) {
        case 'A':
            // Without a registration date neither row of the announced page is updated, not even
            // the one that counts to the start.
            if (t.regDate.isEmpty())
                return;
            setCountdownText(t.regDate, kAnnounced, 14);
            setCountdownText(seatingEnd, kAnnounced, 15);
            return;
        case 'G':
            // Both rows count to the same moment, the end of seating, so they show the same time
            // left.
            setCountdownText(seatingEnd, kRegistering, 15);
            setCountdownText(seatingEnd, kRegistering, 16);
            return;
        case 'S':
            setCountdownText(seatingEnd, kSeating, 18);
            setCountdownText(seatingEnd, kSeating, 15);
            return;
        default:
            return;
    }
}

// Measures against serverNow(), not m_now(), which serves the rebuy and late registration rows.
// The two clocks are separate, so replacing one does not move the other's rows.
void CTournamentInfoLabelTable::setCountdownText(const CStringUtf8& until, EPage page,
                                                 std::size_t row) {
    setInfo(page, row,
            countdownText(m_owner.getString("common-format.date-time-period"), until, serverNow(),
                          none()));
}

bool CTournamentInfoLabelTable::hasPrizesAfterCancel() const {
    // The forms:: qualifier is needed: inside the class the plain name finds this member, which
    // takes no arguments, and the call would not compile.
    return m_tournaments && forms::hasPrizesAfterCancel(*m_tournaments, m_tournamentId);
}

// The current player's one-based position in rank order, so third in the list gives 3, and -1 when
// the player is not listed or the store or model is absent. It sorts with the same comparator as
// fillPlaces(), which keeps the two orders consistent.
std::int32_t CTournamentInfoLabelTable::placeOfPlayer(const CTournamentInfoEx& t) const {
    const cdm::IDataModelBasics* basics = m_owner.modelBasics();
    if (!m_tournaments || !basics)
        return -1;
    std::vector<CPlayerInTournamentInfo> players = m_tournaments->getPlayers(m_tournamentId);
    std::sort(players.begin(), players.end(),
              CTournamentPlayerComparator(t, "rank", true, usesDisplayNames(basics)));
    std::int32_t place = -1;
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].id == basics->currentPlayerId())
            place = static_cast<std::int32_t>(i) + 1;
    return place;
}

// Returns a copy, so a method works on one consistent state even if the store changes meanwhile.
// Without a store the record is a default one.
CTournamentInfoEx CTournamentInfoLabelTable::record() const {
    return m_tournaments ? m_tournaments->getTournamentInfo(m_tournamentId) : CTournamentInfoEx();
}

// m_clock, when set, replaces the computed time. Otherwise the model's offset is subtracted from
// UTC: an offset of 3600 turns 12:00:00 into 11:00:00. Without a model plain UTC is used.
CStringUtf8 CTournamentInfoLabelTable::serverNow() const {
    if (m_clock)
        return m_clock();
    const cdm::IDataModelBasics* basics = m_owner.modelBasics();
    return addSecondsToDateTime(utcNowAsString(), basics ? -basics->serverTimeOffset() : 0);
}

CStringUtf8 CTournamentInfoLabelTable::timeText(const CStringUtf8& utc) const {
    return m_owner.formatDate(utc, {}, m_owner.getString("dlg.tournament-lobby.time-format"));
}

CStringUtf8 CTournamentInfoLabelTable::none() const {
    return m_owner.getString("common-string.none-value");
}

}  // namespace Zevaz::forms
