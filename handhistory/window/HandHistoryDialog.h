#pragma once

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/button/Button.h"
#include "controls/datetime/DateTimePicker.h"
#include "controls/grid/Grid.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "handhistory/window/HandHistoryRows.h"
#include "protocol/records/HistoryRecords.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/TableModelParts.h"

class QLabel;

namespace Zevaz::forms {

class CHandHistoryCashTablesListItemBuiltInPanel;
class CHandHistoryFilterCombinedPanel;

// What the hand history window asks of the application manager (which implements it): tournament
// data and lobbies, and the replay window of a hand the client holds.
class IHandHistoryHost {
public:
    virtual ~IHandHistoryHost() = default;
    virtual void requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo) = 0;
    virtual void openTournamentLobby(std::uint32_t tournamentId) = 0;
    virtual void openReplay(const CTableInfoPermanent& table, std::uint32_t entryIndex,
                            std::uint32_t gameId) = 0;
};

// The player's past cash hands and tournaments as the lobby reports them, on three tabs (cash
// tables, scheduled, sit-and-go). A selected row opens a hand's report, replays a hand, opens a
// tournament's lobby; selecting a tournament lists its hands half a second after the selection
// settles. One window per process (openHandHistoryDialog).
class CHandHistoryDialog : public gui::CWidgetZevazDialog,
                           public gui::CZevazDialogsHolder,
                           public scl::IButtonEvents,
                           public scl::IGridEvents,
                           public scl::IDateTimePickerEvents {
public:
    static constexpr int kCashGridId = 13801;
    static constexpr int kScheduledGridId = 13802;
    static constexpr int kSngGridId = 13803;
    static constexpr int kTournamentHandsGridId = 13804;
    static constexpr int kCashTabId = 13805;
    static constexpr int kScheduledTabId = 13806;
    static constexpr int kSngTabId = 13807;
    static constexpr int kViewId = 13809;
    static constexpr int kReplayId = 13810;
    static constexpr int kFromId = 13811;
    static constexpr int kToId = 13812;
    static constexpr int kRequestId = 13813;
    static constexpr int kTournamentHandsTimer = 78348;
    static constexpr int kTournamentHandsDelayMs = 500;

    // The model's tables, games, lobby and tournament requests; all null without a model.
    CHandHistoryDialog(const gui::CTableModelParts& model, cc::CNotificationPump* pump,
                       IHandHistoryHost* host);
    ~CHandHistoryDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/handshistory"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void loadLayout() override;
    // A skin or language change rebuilds the layout and asks for the lists again.
    void rebuildLayout(bool applyScaling) override;
    void refresh() override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;

    // ---- events ----
    void onButtonClicked(scl::IButton* button) override;
    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    kel::base::CStringUtf8 getColumnToolTip(scl::CGrid* grid,
                                            const kel::base::CStringUtf8& column) override;
    void onDateChanged(scl::IDateTimePicker* picker) override;
    void onBeforeRefresh(scl::CGrid* grid) override;
    void onAfterRefresh(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellTooltip(scl::CGrid* grid, int row,
                                          const kel::base::CStringUtf8& column) override;
    // A row panel that closes leaves its map and is deleted on a later turn.
    void unregisterZevazDialog(gui::IZevazDialog* dialog, const kel::base::CStringUtf8& key,
                               std::int32_t result) override;

    // ---- actions ----
    void selectTab(int tabId);
    int checkedTab() const { return m_tab; }
    void requestHistory();
    void viewRow(int row);
    void replayHand(const CHandHistoryRec& hand);
    // A reply may list any number of hands, and every shown hand gets a row panel: the window
    // keeps the newest kMaxKeptHands of a reply; a shorter date range reaches older ones.
    static constexpr std::size_t kMaxKeptHands = 1000;
    void fillCashHands(const std::vector<CHandHistoryRec>& hands);
    void fillTournamentHands(const std::vector<CHandHistoryRec>& hands);
    void fillTournaments(const std::vector<CHistoryPlayerInTournamentRec>& tournaments);

    // ---- state ----
    const std::vector<CHandHistoryRec>& cashHands() const { return m_cashHands; }
    const std::vector<CHandHistoryRec>& shownCashHands() const { return m_shownCashHands; }
    const std::vector<CHistoryPlayerInTournamentRec>& tournaments() const { return m_tournaments; }
    const std::vector<CHistoryPlayerInTournamentRec>& scheduled() const { return m_scheduled; }
    const std::vector<CHistoryPlayerInTournamentRec>& sitAndGo() const { return m_sitAndGo; }
    const std::vector<CHandHistoryRec>& tournamentHands() const { return m_tournamentHands; }
    std::uint32_t selectedTournament() const { return m_selectedTournament; }
    bool tournamentHandsTimerRunning() const;

    scl::CGrid& cashGrid() { return *m_cashGrid; }
    scl::CGrid& scheduledGrid() { return *m_scheduledGrid; }
    scl::CGrid& sngGrid() { return *m_sngGrid; }
    scl::CGrid& tournamentHandsGrid() { return *m_tournamentHandsGrid; }
    scl::IButton& tabButton(int tabId);
    scl::IButton& viewButton() { return *m_view; }
    scl::IButton& replayButton() { return *m_replay; }
    scl::IButton& requestButton() { return *m_request; }
    scl::IButton& closeButton() { return *m_close; }
    scl::IDateTimePicker& fromPicker() { return *m_from; }
    scl::IDateTimePicker& toPicker() { return *m_to; }
    // The hand's cards drawn from the skin's card pictures; null without pictures or cards.
    QPixmap handCardsPicture(const scl::CGrid& grid, const CHandHistoryRec& hand);
    bool hasCardPictures() const { return !m_cardImages.isEmpty(); }
    // The cash hands' filter; null when the skin has none.
    CHandHistoryFilterCombinedPanel* filterPanel() const;
    // The replay panel in a hand grid's row; null when there is none.
    CHandHistoryCashTablesListItemBuiltInPanel* rowPanel(scl::CGrid& grid, int row) const;
    // The line a grid shows over its rows when the room's answer listed nothing for it; an
    // empty text when it shows none.
    QString emptyNote(const scl::CGrid& grid) const;

private:
    using RowPanels =
        std::unordered_map<std::uint32_t, CHandHistoryCashTablesListItemBuiltInPanel*>;

    RowPanels* rowPanelsOf(scl::CGrid* grid);
    void placeRowPanel(scl::CGrid& grid, int row);
    void placeCardPictures(scl::CGrid& grid);
    void deleteRowPanels(RowPanels& panels);
    void replayGame(scl::CGrid& grid, std::uint32_t gameId);
    scl::CGrid* gridOfTab(int tabId) const;
    bool gridExists(const scl::CGrid& grid) const;
    bool hasTournamentHandsGrid() const { return gridExists(*m_tournamentHandsGrid); }
    const std::vector<CHandHistoryRec>* handsOf(scl::CGrid* grid) const;
    void applyCashFilter();
    void createFilterPanel();
    void onFilterPanelToggled();
    void clearCashHands(bool forced);
    void clearTournamentHands(bool forced);
    void resort(scl::CGrid& grid);
    void selectFirstRow(scl::CGrid& grid, std::size_t rows);
    void onTournamentSelected(scl::CGrid& grid, int row);
    void stopTournamentHandsTimer();
    bool replayReady(const CHandHistoryRec& hand) const;
    const CHandHistoryRec* selectedHand() const;
    std::int32_t tableMoneyType(std::uint32_t tableId) const;
    void createGrid(scl::CGrid& grid, int id, const char* name, std::uint32_t style,
                    const char* headerPrefix);
    kel::base::CStringUtf8 pickerText(scl::IDateTimePicker& picker) const;
    // Says over the grid's rows, in the player's language, that the answer listed nothing; or
    // takes the line away (a new request, or rows to show).
    void showEmptyNote(scl::CGrid& grid, const char* key);
    void hideEmptyNote(const scl::CGrid& grid);

    gui::CTableModelParts m_model;
    IHandHistoryHost* m_host;
    std::vector<CHandHistoryRec> m_cashHands;
    std::vector<CHandHistoryRec> m_shownCashHands;
    std::vector<CHistoryPlayerInTournamentRec> m_tournaments;
    std::vector<CHistoryPlayerInTournamentRec> m_scheduled;
    std::vector<CHistoryPlayerInTournamentRec> m_sitAndGo;
    std::vector<CHandHistoryRec> m_tournamentHands;
    std::uint32_t m_selectedTournament = 0;
    int m_tab = 0;  // the checked tab's id, 0 for none
    kel::base::CStringUtf8 m_fromText;
    kel::base::CStringUtf8 m_toText;
    utils::TableMoneyType m_moneyType;
    RowPanels m_cashPanels;
    RowPanels m_tournamentPanels;
    gui::CPanelRef<gui::IZevazPanel> m_filterPanel;
    scl::CImageMatrix m_cardImages;  // rows by rank, columns by suit; row 13 the back
    // The empty-answer lines, children of their grids' views (which delete them).
    std::map<const scl::CGrid*, QPointer<QLabel>> m_emptyNotes;

    std::unique_ptr<scl::IButton> m_cashTab;
    std::unique_ptr<scl::IButton> m_scheduledTab;
    std::unique_ptr<scl::IButton> m_sngTab;
    std::unique_ptr<scl::IDateTimePicker> m_from;
    std::unique_ptr<scl::IStatic> m_fromLabel;
    std::unique_ptr<scl::IDateTimePicker> m_to;
    std::unique_ptr<scl::IStatic> m_toLabel;
    std::unique_ptr<scl::IButton> m_request;
    std::unique_ptr<scl::CGrid> m_cashGrid;
    std::unique_ptr<scl::CGrid> m_scheduledGrid;
    std::unique_ptr<scl::CGrid> m_sngGrid;
    std::unique_ptr<scl::CGrid> m_tournamentHandsGrid;
    std::unique_ptr<scl::IButton> m_view;
    std::unique_ptr<scl::IButton> m_replay;
    std::unique_ptr<scl::IButton> m_close;
};

// The single window: made (modeless, unowned) on the first call, then brought forward.
CHandHistoryDialog* openHandHistoryDialog(const gui::CTableModelParts& model,
                                          cc::CNotificationPump* pump, IHandHistoryHost* host);

}  // namespace Zevaz::forms
