#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "datamodel/connection/ServerCB.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"
#include "dialogs/utils/LabelStyle.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TablePlayers.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/lobbywindow/InfoRows.h"
#include "tournaments/lobbywindow/LobbyActions.h"

namespace Zevaz::cc {
class CAppManager;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

class CRegisterForTournamentDialog;

// The number of prize places the rows pay: a row counts with an amount, a ticket, a special
// prize or a share that reads as a number above 0. Ranges are merged, never walked; an open
// end (0xFFFFFFFF) stops at the registered entries.
std::uint64_t countPrizePlaces(const std::vector<CTournamentPrizeDistribution>& rows,
                               std::uint32_t registeredPlayers);
// Height of row i of a list of n rows that shares clientHeight and never grows beyond the
// default height; -1 (the default) for an empty list.
int sharedRowHeight(int n, int clientHeight, int defaultHeight, int i);

// The classic lobby of one tournament, for skins without the combined lobby layout: the
// tournament's tables and the players at the selected one (or, while it can be entered with a
// ticket, its satellites), its players or results, its prize places, an information list and
// the registration buttons. It asks for fresh data on timers (5001 periodic, 5002 and 5003
// half a second after a table or player selection, 5004 the clock, 5005 after a reconnect),
// holds the tournament's server while open and subscribes while it seats or runs.
//
// The names of the lobby's other descriptions map onto these members: refreshPeriod is
// tablesRefreshInterval, lastTournament is tournament, pendingRegistration is
// awaitingTicketList, prizeDistributionRows is prizeDistribution, infoRows is infoTable,
// satelliteButtons is cellControls, openWhenFound is openTableOnAnswer, requestId is
// playerTablesRequestId and lookupEntryIdx is requestedEntryIdx.
class CTournamentLobby : public gui::CWidgetZevazDialog,
                         public gui::CBannerContainer,
                         public scl::IButtonEvents,
                         public scl::ICheckBoxEvents,
                         public scl::IGridEvents {
public:
    static constexpr const char* kLayoutPath = "/tournlobby";
    // Row buttons of the satellites list: the server's list is not bounded, the controls are.
    // Rows past these have none (the row itself still opens its satellite).
    static constexpr std::size_t kMaxSatelliteButtons = 100;
    enum : int {
        kRefreshTimer = 5001,
        kTableTimer = 5002,
        kPlayerTimer = 5003,
        kClockTimer = 5004,
        kReconnectTimer = 5005,
    };
    enum : std::int32_t {
        kTablesGridId = 11701,
        kDetailsGridId = 11702,
        kPlayersGridId = 11703,
        kGoToId = 11704,
        kRegisterId = 11705,
        kMainLobbyId = 11706,
        kResultsCaptionId = 11715,
        kUnregisterId = 11718,
        kTakeSeatId = 11719,
        kTournamentInfoId = 11721,
        kPlayerInfoId = 11722,
        kSatellitesCheckId = 11723,
        kSatellitesGridId = 11724,
        kCashierId = 11725,
        kReEntryId = 11726,
        kAnnouncementId = 117214,
        kPrizeGridId = 117215,
        kPrizeDistributionGridId = 117216,
        kInfoGridId = 117217,
        kBountyPrizeGridId = 117218,
        // "/banner_one" keeps an id of its own: 117218 is the bounty prize list's.
        kFirstBannerId = 117220,
        kSecondBannerId = 117219,
        kCloseId = 7,
    };
    CTournamentLobby(cc::CAppManager& manager, gui::CZevazDialogsHolder* registry,
                     std::uint32_t tournamentId);
    ~CTournamentLobby() override;

    // ---- window ----
    CStringUtf8 getLayoutPath() const override { return kLayoutPath; }
    CStringUtf8 getDialogType() const override { return CStringUtf8::fromUInt32(tournamentId); }
    void loadLayout() override;
    void rebuildLayout(bool applyScaling) override;
    void createControls() override;
    void refresh() override;
    void destroyWindow() override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 5120; }
    void onSessionLost() override { closeDialog(0); }
    void onTimer(scl::CTimer* timer) override;
    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    // ---- grid events ----
    int getRowCount(scl::CGrid* grid) override;
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override;
    scl::ColorWord getCellTextColor(scl::CGrid* grid, int row, int column,
                                    scl::ColorWord color) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    bool isSortable(scl::CGrid* grid) override { return grid != &infoGrid; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    std::vector<scl::CGridCellData> getCellImages(scl::CGrid* grid, int row,
                                                  const CStringUtf8& column) override;
    void onBeforeRefresh(scl::CGrid* grid) override;
    void onAfterRefresh(scl::CGrid* grid) override;
    bool hasRowHeights(scl::CGrid* /*grid*/) override { return true; }
    int getRowHeight(scl::CGrid* grid, int row, int defaultHeight) override;
    CStringUtf8 getCellTooltip(scl::CGrid* grid, int row, const CStringUtf8& column) override;

    // ---- lists ----
    void reloadAll();
    void reloadTables();
    void reloadTablePlayers();
    void reloadPlayers();
    void reloadSatellites();
    void showPlayersGrid();
    void updateInformationText();
    bool isResultsView() const;
    bool isBountyResultsView() const;
    bool hasCancelledPrizes() const;
    bool isRegistrationOpen() const;
    // The players grid that shows the entries now.
    scl::CGrid& visiblePlayersGrid();

    // ---- actions ----
    void onTournamentUpdated();
    void scheduleReconnectRefresh();
    void registerForTournament();
    void continueRegistration(const CTournamentInfoEx& record,
                              const std::vector<CGrantTicketInfo>& tickets, std::uint32_t count,
                              bool useConversion, std::uint32_t sourceCurrencyId, std::int64_t rate,
                              std::uint32_t precision);
    void onSatelliteButton(std::uint32_t satelliteId);
    void unregisterFromTournament();
    void takeSeat();
    void showTournamentInfo();
    void openCashier();
    void findPlayerTable(std::uint32_t playerId, std::uint32_t entryIdx, bool openWhenFound);
    // Tests run their own register dialog.
    void setAskRegister(AskRegister ask) { askRegister = std::move(ask); }

    cc::CAppManager& manager() const { return m_manager; }

    // ---- state ----
    int tablesRefreshInterval = 30000;
    const std::uint32_t tournamentId;
    cdm::CServerRef tournamentServer;
    bool openTableOnAnswer = false;
    std::uint32_t playerTablesRequestId = 0;
    std::uint32_t requestedPlayerId = 0;
    std::uint32_t requestedEntryIdx = 0;
    bool updatingLists = false;
    bool prizePoolImageOverlaps = false;
    CTournamentInfoEx tournament;
    std::uint32_t awaitingTicketList = 0;
    std::uint32_t selectedTableId = 0;
    std::uint32_t selectedPlayerKey = 0;
    std::vector<CTableInfo> tables;
    std::vector<CTablePlayerInfo> tablePlayers;
    std::vector<CPlayerInTournamentInfo> players;
    std::vector<CTournamentPrizeDistribution> prizeDistribution;
    std::vector<CTournamentInfo> satellites;
    std::vector<std::size_t> satelliteRows;
    // The label styles the tables and satellites carry, by id; kept with their lists.
    std::unordered_map<std::uint32_t, utils::CLabelStyle> tableStyles, satelliteStyles;

    // ---- controls ----
    std::unique_ptr<scl::IStatic> tournamentLabel;
    std::unique_ptr<scl::IButton> goToButton;
    std::unique_ptr<scl::IButton> registerButton;
    std::unique_ptr<scl::IButton> unregisterButton;
    std::unique_ptr<scl::IButton> takeSeatButton;
    std::unique_ptr<scl::IButton> reEntryButton;
    std::unique_ptr<scl::IButton> cashierButton;
    std::unique_ptr<scl::IButton> mainLobbyButton;
    std::unique_ptr<scl::IButton> playerInfoButton;
    std::unique_ptr<scl::IButton> tournamentInfoButton;
    std::unique_ptr<scl::IButton> closeButton;
    std::unique_ptr<scl::IStatic> titleLabel;
    std::unique_ptr<scl::IStatic> commentLabel;
    std::unique_ptr<scl::IStatic> idLabel;
    std::unique_ptr<scl::IStatic> nameLabel;
    std::unique_ptr<scl::IStatic> bountyRewardNameLabel;
    std::unique_ptr<scl::IStatic> gameLabel;
    std::unique_ptr<scl::IStatic> stateLabel;
    std::unique_ptr<scl::IStatic> buyInLabel;
    std::unique_ptr<scl::IStatic> prizePoolCaption;
    std::unique_ptr<scl::IStatic> prizePoolLabel;
    std::unique_ptr<scl::IStatic> prizePoolImage;
    std::unique_ptr<scl::IStatic> regPrizePoolCaption;
    std::unique_ptr<scl::IStatic> regPrizePoolLabel;
    std::unique_ptr<scl::IStatic> bountyPrizePoolCaption;
    std::unique_ptr<scl::IStatic> bountyPrizePoolLabel;
    std::unique_ptr<scl::IStatic> prizePlacesCaption;
    std::unique_ptr<scl::IStatic> prizePlacesLabel;
    std::unique_ptr<scl::IStatic> resultsListCaption;
    std::unique_ptr<scl::IStatic> tablesListCaption;
    std::unique_ptr<scl::IStatic> playersListCaption;
    std::unique_ptr<scl::IStatic> satellitesListCaption;
    std::unique_ptr<scl::ICheckBox> satellitesInRegCheck;
    std::unique_ptr<scl::IStatic> tablesLabel;
    std::unique_ptr<scl::IStatic> tablesCaption;
    std::unique_ptr<scl::IStatic> onlineLabel;
    std::unique_ptr<scl::IStatic> onlineCaption;
    std::unique_ptr<scl::IStatic> seatedLabel;
    std::unique_ptr<scl::IStatic> seatedCaption;
    std::unique_ptr<scl::IStatic> timeCaption;
    std::unique_ptr<scl::IStatic> timeLabel;
    std::unique_ptr<scl::IStatic> stacksTipImage;
    std::unique_ptr<scl::IStatic> rebuyTipImage;
    std::unique_ptr<scl::IStatic> progressiveKnockoutImage;
    std::unique_ptr<scl::IBanner> announcementBanner;
    std::unique_ptr<scl::IStatic> tablesListBackground;
    scl::CGrid tablesGrid{this};
    std::unique_ptr<scl::IStatic> detailsListBackground;
    scl::CGrid detailsGrid{this};
    std::unique_ptr<scl::IStatic> satellitesListBackground;
    scl::CGrid satellitesGrid{this};
    scl::CGrid playersGrid{this};
    scl::CGrid prizeGrid{this};
    scl::CGrid bountyPrizeGrid{this};
    scl::CGrid prizeDistributionGrid{this};
    std::unique_ptr<scl::IStatic> prizeDistributionInfoLabel;
    scl::CGrid infoGrid{this};

    CTournamentInfoTableHelper infoTable;
    std::unordered_map<std::int32_t, scl::ColorWord> userItemColors;
    std::unordered_map<std::int32_t, scl::ColorWord> inactiveItemColors;
    std::vector<std::shared_ptr<scl::IButton>> cellControls;
    // Satellite button control id to the satellite's tournament id.
    std::unordered_map<std::int32_t, std::uint32_t> satelliteButtonIds;

private:
    template <class T>
    static const T* rowAt(const std::vector<T>& rows, int row) {
        return row >= 0 && row < static_cast<int>(rows.size())
                   ? &rows[static_cast<std::size_t>(row)]
                   : nullptr;
    }
    const void* self() const { return static_cast<const cc::IQueuedNotificationSink*>(this); }
    CTournamentInfoEx record() const;
    void dispatch(const cdm::CNotification& n);
    void onPlayerTablesFound(const cdm::CNotification& n);
    void onPrizeDistribution(const cdm::CNotification& n);
    void onGrantTicketList(const cdm::CNotification& n);
    void onClock();
    void loadListImages();
    void createTolerated(const std::function<void()>& step);
    void readRowColors(scl::CGrid& grid, const char* node, bool inactive);
    void goToSelectedTable();
    void showSection(bool satellitesSection);
    void showSatellitesCount();
    void placeTips();
    void placeTipImage(int row, scl::IStatic& picture);
    void placeSatelliteButtons();
    void dropSatelliteButtons();
    const CPlayerInTournamentInfo* selectedEntry();
    CStringUtf8 tableCellText(const CTableInfo& table, const CStringUtf8& column) const;
    CStringUtf8 playerCellText(const CPlayerInTournamentInfo& entry,
                               const CStringUtf8& column) const;
    CStringUtf8 prizeCellText(const CPlayerInTournamentInfo& entry,
                              const CStringUtf8& column) const;
    void readRefreshInterval();

    cc::CAppManager& m_manager;
    AskRegister askRegister;
    // A window whose layout failed asked for nothing and gives nothing back.
    bool m_layoutLoaded = false;
    // Ranks of the entries, computed once per players reload.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::size_t> m_ranks;
};

}  // namespace Zevaz::forms
