/*
 * Fills a touch list with one tournament's entries and keeps it in step with the store, for widget
 * and QML panels alike. Entries are copied from the tournaments store into players, filtered by
 * the header's search text and sorted; the list then asks for its rows by index into that vector.
 * A notification, a new search or a rebuilt layout starts the same path again, so a filter never
 * works on an already shortened list. Row texts and colours come from free functions that get
 * everything as arguments and know nothing of the panel. Two further text helpers, for number
 * pairs and countdowns, stand apart from the list.
 */
#include "tournaments/tabbed/PlayersTab.h"

#include <QPointer>
#include <QString>

#include <algorithm>
#include <exception>

#include "app/manager/TableOpener.h"
#include "base/system/DateTime.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/tabbed/HeaderBar.h"
#include "tournaments/tabbed/TabBase.h"
#include "tournaments/tabs/TabHelpers.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

namespace ln = lobby_notifications;

// Notification kind that makes onTabNotification read the entries again when its object id is this
// tournament's.
constexpr std::int32_t kPlayersChanged = 54;

// "%1: %2" with a caption, for skins without the column captions.
CStringUtf8 captioned(const ILocalizedTexts& texts, const char* key, const CStringUtf8& value) {
    // A caption reading "Place" with the value "5" gives "Place: 5".
    return formatWithStrings("%1: %2", texts.getString(key), value);
}

template <class PanelBase>
class CTournamentLobbyPlayersTabPanelImpl : public CTournamentLobbyTabImpl<PanelBase>,
                                            public ITournamentLobbyPlayersTabPanel {
    using Base = CTournamentLobbyTabImpl<PanelBase>;

public:
    // Bases are built in the order declared, so the panel base already exists when its kind()
    // picks the type of the controls. Destruction runs the other way: the interface part with its
    // labels and list goes before the panel base.
    CTournamentLobbyPlayersTabPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id)
        : Base(parts), ITournamentLobbyPlayersTabPanel(Base::kind(), id) {}

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobbyplayerstab"; }
    IItemsListHeaderPanel* header() const override { return m_header; }
    void setTournamentId(std::uint32_t id) override { this->switchTournament(tournamentId, id); }

    void createControls() override {
        PanelBase::createControls();
        gui::CResLoader& loader = this->getResLoader();
        // Nothing else in the class gives m_header a panel; it stays null for a skin without the
        // header, which is why its uses below test it first.
        placeItemsListHeader(*this, this, m_header);
        createTabCaptions(
            *this,
            {
                {playerHeader.get(), "/lblcapplayer", "dlg.tournament-lobby.lstprize.hdr.player"},
                {rankHeader.get(), "/lblcapplace", "dlg.tournament-lobby.lstprize.hdr.rank"},
                {prizeHeader.get(), "/lblcapprize", "dlg.tournament-lobby.lstprize.hdr.prize"},
            });
        // Kept out of the caption group above because that group is all or nothing: a skin without
        // a table id caption would otherwise lose the other three as well. The node is looked up
        // first, so its absence is no error.
        if (loader.hasNode(this->nodePath("/lblcaptableid")))
            loader.createStatic(this, -1, this->nodePath("/lblcaptableid"), 0,
                                this->getString("dlg.tournament-lobby.lstprize.hdr.tableid"),
                                tableIdHeader.get());
        loader.createTouchedListView(this, kListId, this->nodePath("/list"), 0, list.get());
        // A zero answer keeps the colour already held: the class default at first, later whatever
        // an earlier layout set. A skin therefore cannot choose the value zero here.
        if (const scl::ColorWord c =
                skinNodeColor(loader, this->nodePath("/list/cell/active-player")))
            activePlayerColor = c;
        if (const scl::ColorWord c = skinNodeColor(loader, this->nodePath("/list/cell/user-item")))
            userItemColor = c;
    }

    void onClose(int code) override {
        dropItemsListHeader(*this, m_header);
        PanelBase::onClose(code);
    }

    // ---- data ----

    void refreshPlayers() override {
        const cdm::CTournamentsStore* store = this->parts.tournaments;
        // Without a store the tab shows an empty list. Starting from a full copy matters, since
        // the filter below erases entries for good and a shortened search text has to bring them
        // back.
        players = store ? store->getPlayers(tournamentId) : std::vector<CPlayerInTournamentInfo>();
        if (m_header && !m_header->searchText().isEmpty()) {
            const QString search = QString::fromUtf8(m_header->searchText().c_str());
            const bool names = usesDisplayNames(this->modelBasics());
            players.erase(
                std::remove_if(players.begin(), players.end(),
                               [&](const CPlayerInTournamentInfo& p) {
                                   // The search looks at the name as the row shows it, so display
                                   // names and nicknames follow the same setting as
                                   // fillPlayersTabRow. Searching for "an" keeps both "Dan" and
                                   // "ANNA"; going through QString makes the case folding work
                                   // beyond ASCII.
                                   return !QString::fromUtf8(shownPlayerName(p, names).c_str())
                                               .contains(search, Qt::CaseInsensitive);
                               }),
                players.end());
        }
        CStringUtf8 key = "rank";
        bool ascending = true;
        if (m_header && !m_header->sortColumn().isEmpty()) {
            key = m_header->sortColumn();
            ascending = m_header->ascending();
        }
        // Nothing else in this method sorts players or reloads the list. With a header it relies
        // on setSort coming back through onSortChanged; without one it makes that call itself, by
        // rank ascending.
        if (m_header)
            m_header->setSort(key, ascending);
        else
            onSortChanged(key, ascending);
    }

    bool hasPrizeColumn() const override {
        const CTournamentInfoEx r = this->record();
        // These two states answer from the record alone; for others the store is asked, and a
        // cancelled tournament then has its entries scanned.
        if (r.state == 'R' || r.state == 'D')
            return true;
        const cdm::CTournamentsStore* store = this->parts.tournaments;
        return store && hasPrizesAfterCancel(*store, tournamentId);
    }

    // The list's index is an index into players as filtered and sorted, so the two must stay in
    // step. When it returns false, both output arguments are left untouched.
    bool selectedPlayer(std::uint32_t& playerId, std::uint32_t& entryIndex) const override {
        const int row = list->selectedIndex();
        if (row < 0 || static_cast<std::size_t>(row) >= players.size())
            return false;
        playerId = players[static_cast<std::size_t>(row)].id;
        entryIndex = players[static_cast<std::size_t>(row)].plEntryIdx;
        return true;
    }

    // ---- the header panel's data ----

    CStringUtf8 columnTitle(const CStringUtf8& column) override {
        // The keys are those handed out by sortableColumns and passed on to the comparator; a new
        // column has to be added in all these places. An unknown key gives an empty title.
        if (column == "player")
            return this->getString("dlg.tournament-lobby.lstprize.hdr.player");
        if (column == "rank")
            return this->getString("dlg.tournament-lobby.lstprize.hdr.rank");
        if (column == "prize")
            return this->getString("dlg.tournament-lobby.lstprize.hdr.prize");
        return {};
    }
    std::vector<CStringUtf8> sortableColumns() override {
        std::vector<CStringUtf8> keys{"player", "rank"};
        if (hasPrizeColumn())
            keys.emplace_back("prize");
        return keys;
    }
    void onSortChanged(const CStringUtf8& column, bool ascending) override {
        std::sort(players.begin(), players.end(),
                  CTournamentPlayerComparator(this->record(), column, ascending,
                                              usesDisplayNames(this->modelBasics())));
        // A refresh can come before the list has a window, for instance when there is no layout
        // yet; the sorted vector is then simply there for the list to ask for later.
        if (list->listWindow() && list->listWindow()->isCreated())
            list->reload(-1);
    }
    // The text argument is not needed because refreshPlayers reads the search text from the
    // header.
    void onSearchTextChanged(const CStringUtf8& /*text*/) override { refreshPlayers(); }

    // ---- the list ----

    int getItemCount(scl::ITouchedListView* view) override {
        return view == list.get() ? static_cast<int>(players.size()) : 0;
    }
    void prepareCell(scl::ITouchedListView* view, int row, int, bool,
                     scl::CTouchedListViewCellData& cell) override {
        // The index is checked against players because rows are addressed by position and a
        // refresh can shorten the vector.
        if (view != list.get() || row < 0 || static_cast<std::size_t>(row) >= players.size())
            return;
        const CPlayerInTournamentInfo& p = players[static_cast<std::size_t>(row)];
        const cdm::IDataModelBasics* basics = this->modelBasics();
        CPlayersTabRowInputs in;
        in.ownEntry = basics && p.id == basics->currentPlayerId();
        in.useDisplayNames = usesDisplayNames(basics);
        in.prizeColumn = hasPrizeColumn();
        // Whether a caption was really created decides if the row text has to carry its own, so a
        // caption group that createTabCaptions took back is handled without asking the skin again.
        in.rankHeader = rankHeader->window().isCreated();
        in.prizeHeader = prizeHeader->window().isCreated();
        in.tableIdHeader = tableIdHeader->window().isCreated();
        in.activePlayerColor = activePlayerColor;
        in.userItemColor = userItemColor;
        fillPlayersTabRow(p, this->record(), in, *this, cell);
    }
    void onCellClicked(scl::ITouchedListView* view, int, int, const scl::CPoint&) override {
        if (view != list.get())
            return;
        const int row = list->selectedIndex();
        const cdm::CTablesStore* tables = this->parts.tables;
        if (tableOpener && tables && row >= 0 && static_cast<std::size_t>(row) < players.size()) {
            // A copy rather than a reference, so the entry stays valid even if players is refilled
            // while the table opens. A table id of 0 means there is no table to open.
            const CPlayerInTournamentInfo p = players[static_cast<std::size_t>(row)];
            if (p.tableId != 0) {
                const CTableInfo table = tables->getTableInfo(p.tableId);
                // Only the table asked for: an unknown id reads as an empty record.
                if (table.tableId == p.tableId)
                    tableOpener->openTable(table, p.plEntryIdx, this, true);
            }
        }
        // Reached for a tap that opened nothing as well, so no row stays selected after a tap.
        list->clearSelectionNow();
    }

protected:
    // A rebuilt layout keeps the bar's search text: the rows are filtered by it again.
    void reloadTab() override {
        // Setting the same text again is what triggers the filtering: this branch does not call
        // refreshPlayers itself but relies on the header answering with onSearchTextChanged.
        if (m_header && !m_header->searchText().isEmpty())
            m_header->setSearchText(m_header->searchText());
        else
            refreshPlayers();
    }
    std::uint32_t tabTournamentId() const override { return tournamentId; }
    void onTabNotification(const cdm::CNotification& n) override {
        if (this->isOwn(n, ln::kTournamentUpdated) || this->isOwn(n, ln::kTournamentClosed) ||
            this->isOwn(n, kPlayersChanged)) {
            // The prize order may have come or gone.
            if (m_header)
                m_header->fillColumns();
            // Comes after fillColumns, so the header's columns are up to date before the refresh
            // takes its sort column from it.
            refreshPlayers();
        }
    }

private:
    IItemsListHeaderPanel* m_header = nullptr;
};

}  // namespace

ITournamentLobbyPlayersTabPanel::ITournamentLobbyPlayersTabPanel(int kind, std::uint32_t id)
    : tournamentId(id),
      playerHeader(scl::IStatic::create(kind)),
      rankHeader(scl::IStatic::create(kind)),
      prizeHeader(scl::IStatic::create(kind)),
      tableIdHeader(scl::IStatic::create(kind)),
      list(scl::ITouchedListView::create(kind, this, false)) {}

ITournamentLobbyPlayersTabPanel::~ITournamentLobbyPlayersTabPanel() = default;

// The caller owns the returned object and has to delete it, as the tab base switches off deletion
// on finish. A kind other than these two gives null, which the caller must be ready for.
ITournamentLobbyPlayersTabPanel* createTournamentLobbyPlayersTab(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId) {
    if (kind == scl::IWindow::Widget)
        return new CTournamentLobbyPlayersTabPanelImpl<gui::CWidgetZevazPanel>(parts, tournamentId);
    if (kind == scl::IWindow::Quick)
        return new CTournamentLobbyPlayersTabPanelImpl<gui::CQuickZevazPanel>(parts, tournamentId);
    return nullptr;
}

CStringUtf8 playersTabPlaceText(const CPlayerInTournamentInfo& p) {
    // Stored places count from zero, so 1 is added for display: 4 is shown as "5", and 7 to 9 as
    // "8 - 10". Each end falls back to its own expected value when it is -1.
    const std::int64_t from = p.place == -1 ? p.expectedPlace : p.place;
    const std::int64_t to = p.placeTo == -1 ? p.expectedPlaceTo : p.placeTo;
    if (p.place == p.placeTo)
        return CStringUtf8::fromInt64(from + 1);
    return formatWithStrings("%1 - %2", CStringUtf8::fromInt64(from + 1),
                             CStringUtf8::fromInt64(to + 1));
}

void fillPlayersTabRow(const CPlayerInTournamentInfo& p, const CTournamentInfoEx& t,
                       const CPlayersTabRowInputs& in, const ILocalizedTexts& texts,
                       scl::CTouchedListViewCellData& cell) {
    const auto paint = [&cell](scl::ColorWord color) {
        cell.leftTextColor = cell.rightTextColor = cell.rightSubTextColor = color;
    };
    // The own entry's colour wins over a colour mark; a marked player keeps the mark.
    if (in.ownEntry)
        paint(in.userItemColor);
    else if (p.pro)
        paint(0xFF000000u | p.proColor);  // the mark is 0x00BBGGRR, the list's own colour order

    const CStringUtf8& name = shownPlayerName(p, in.useDisplayNames);
    // The entry number appears for players with more than one entry. The index counts from zero,
    // so index 1 of 3 entries is passed as 2 and 3; it is widened before the addition so that it
    // cannot wrap.
    cell.leftText =
        p.entryCnt > 1
            ? formatWithStrings3(texts.getString("dlg.tournament-lobby.players.nick-with-entry"),
                                 name, CStringUtf8::fromUInt64(std::uint64_t{p.plEntryIdx} + 1),
                                 CStringUtf8::fromUInt64(p.entryCnt))
            : name;

    const CStringUtf8 place = playersTabPlaceText(p);
    cell.rightText =
        in.rankHeader ? place : captioned(texts, "dlg.tournament-lobby.lstprize.hdr.rank", place);

    // An outLevel of -1 marks an entry still in play. It decides between chips and prize here, and
    // between the bounty on offer and the bounty won further down.
    const bool inPlay = p.outLevel == -1;
    CStringUtf8 prize;
    if (in.prizeColumn) {
        prize =
            inPlay ? utils::formatFunds(p.cash, 'T', true, true, false) : formatPlacePrize(t, p);
        // Runs after the first colouring, so it has to leave out own and marked entries or it
        // would paint over them.
        if (!p.pro && inPlay && !in.ownEntry)
            paint(in.activePlayerColor);
    }
    // Replaced before the caption is added, so a captioned row shows the none text behind its
    // caption instead of an empty value.
    if (prize.isEmpty())
        prize = texts.getString("common-string.none-value");
    cell.rightSubText =
        in.prizeHeader ? prize : captioned(texts, "dlg.tournament-lobby.lstprize.hdr.prize", prize);

    if (t.bnty_useKnockout || t.bnty_useBounty || t.bnty_useBountyPro) {
        std::int64_t bounty = p.bntyPrize;
        if (inPlay) {
            // In play, the amount is the knockout reward plus the fixed values that apply to this
            // entry: a reward of 500 and a bounty value of 200 give 700. Both fixed values can be
            // added to the same entry.
            bounty = p.bntyKnockoutReward;
            if (t.bnty_useBounty && p.bounty)
                bounty += t.bnty_bountyValue;
            if (t.bnty_useBountyPro && p.pro)
                bounty += t.bnty_bountyProValue;
        }
        // With a prize caption the bounty has no place of its own.
        if (bounty > 0 && !in.prizeHeader)
            cell.rightSubText =
                formatWithStrings3("%1, %2: %3", cell.rightSubText,
                                   texts.getString("dlg.tournament-lobby.lstprize.hdr.bounty"),
                                   utils::formatFunds(bounty, t.bnty_MoneyType, true, true, false));
    }
    // Without the caption the cell's left subtext is not touched; with it, states other than 'R'
    // set it to empty.
    if (in.tableIdHeader)
        cell.leftSubText = t.state == 'R' ? CStringUtf8::fromUInt32(p.tableId) : CStringUtf8();
}

bool hasPrizesAfterCancel(const cdm::CTournamentsStore& store, std::uint32_t tournamentId) {
    const CTournamentInfoEx r = store.getTournamentInfo(tournamentId);
    // Checked before the entries are fetched, so other states never copy the player list. A
    // cancelled tournament without entries gives false as well.
    if (r.state != 'C')
        return false;
    const std::vector<CPlayerInTournamentInfo> players = store.getPlayers(tournamentId);
    return std::any_of(players.begin(), players.end(), [](const CPlayerInTournamentInfo& p) {
        return p.mainPrizeAmount != 0 || p.secondPrizeAmount != 0;
    });
}

CStringUtf8 formatIntPair(const CStringUtf8& format, std::int32_t first, std::uint32_t second) {
    std::string out;
    const std::string in(format.c_str());
    // One pass over the format, so inserted digits are never read as placeholders. "%1/%2" with 3
    // and 10 gives "3/10", and "%%" gives a single "%".
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (++i >= in.size())
            break;  // a lone "%" at the end
        if (in[i] == '1')
            out += std::to_string(first);
        else if (in[i] == '2')
            out += std::to_string(second);
        else
            out += in[i];
    }
    return CStringUtf8(out.c_str());
}

CStringUtf8 countdownText(const CStringUtf8& periodFormat, const CStringUtf8& until,
                          const CStringUtf8& serverNow, const CStringUtf8& none) {
    if (until.isEmpty() || until == "0000-00-00 00:00:00")
        return none;
    std::int32_t s = 0;
    try {
        // A date already past gives a negative difference, which is raised to 0 so that no part of
        // the period is negative.
        s = std::max(0, timeDiff(until, serverNow));
    } catch (const std::exception&) {
        return none;  // an unreadable date counts as none
    }
    const std::int32_t m = s / 60;
    const std::int32_t days = m / 1440;
    // With 93784 seconds left, m is 1563 and days is 1; hours are 26 - 24 = 2, minutes 1563 % 60 =
    // 3 and seconds 4.
    return formatIntegers(periodFormat, {days, m / 60 - 24 * days, m % 60, s % 60});
}

}  // namespace Zevaz::forms
