#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/dialogs/SelectedTournamentDetails.h"

namespace Zevaz::cc {
class CGameOptions;
class CNotificationPump;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CTournamentQueries;
class CTournamentRequests;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

using kel::base::CStringUtf8;

class CRegisterForTournamentDialog;
struct CTournamentPanelParts;

// Picks, for one granted ticket, a tournament it can be used in: the candidates from the
// room, the selected one's comment (fetched 500 ms after the selection settles) and its lobby,
// and a registration paid with the ticket after the register dialog confirmed it.
class CSelectTicketTournamentDialog : public gui::CWidgetZevazDialog,
                                      public scl::IButtonEvents,
                                      public scl::ICheckBoxEvents,
                                      public scl::IGridEvents {
public:
    enum : int {
        kGridId = 11501,
        kRegisterId = 11502,
        kRefreshId = 11503,
        kInfoId = 11504,
        kRadioId = 11505,
    };
    enum : std::int32_t {
        kRegisterRequest = 45,
        kTournamentsRequest = 338,
        kTournamentsReply = 339,
    };
    // Runs the register dialog; its result.
    using AskRegister = std::function<int(CRegisterForTournamentDialog& dialog)>;

    // The parts' model may be null: nothing is asked then.
    CSelectTicketTournamentDialog(const CTournamentPanelParts& parts,
                                  cc::CTournamentNavigation& navigation, cc::CGameOptions& options,
                                  const CGrantTicketInfo& ticket);
    ~CSelectTicketTournamentDialog() override;

    CStringUtf8 getLayoutPath() const override { return "/select-ticket-tournament"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onNotification(const cdm::CNotification* notification) override;
    void destroyWindow() override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;

    int getRowCount(scl::CGrid* grid) override;
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;
    void onAfterRefresh(scl::CGrid* grid) override;

    void refreshTournaments();
    void registerSelected();

    const std::vector<CTournamentInfo>& tournaments() const { return m_records; }
    const CTournamentInfoEx& selectedInfo() const { return m_details.details(); }
    std::uint32_t selectedId() const { return m_details.awaited(); }
    scl::CGrid& grid() { return *m_grid; }
    scl::IButton& registerButton() { return *m_register; }
    scl::IButton& infoButton() { return *m_info; }
    scl::IStatic& description() { return *m_description; }
    bool detailsTimerRunning() const { return m_details.isWaiting(); }

    // Seams: the delay before the selected tournament's information is asked for, and the
    // register dialog's run.
    void setDetailsDelay(int ms) { m_details.setDelay(ms); }
    void setAskRegister(AskRegister ask) { m_askRegister = std::move(ask); }

private:
    void onTournamentsList(const CMessage* reply);
    void onLobbyTournamentInfo(const CMessage& message);
    void rebuildRadios();
    int selectedRow() const;
    const CTournamentInfo* rowRecord(int row) const;
    const void* self() const { return dynamic_cast<const void*>(this); }

    const cdm::CTournamentsStore* m_tournaments;
    const cdm::CTournamentQueries* m_queries;
    cdm::CTournamentRequests* m_requests;
    cc::CTournamentNavigation& m_navigation;
    cc::CGameOptions& m_options;
    std::vector<CTournamentInfo> m_records;
    std::vector<std::size_t> m_rows;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_radios;
    CGrantTicketInfo m_ticket;
    // The row selected when the list was emptied for a reload (the grid forgets it).
    int m_rememberedRow = 0;

    std::unique_ptr<scl::IStatic> m_selectCaption;
    std::unique_ptr<scl::IStatic> m_listCaption;
    std::unique_ptr<scl::IStatic> m_description;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_register;
    std::unique_ptr<scl::IButton> m_refresh;
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IButton> m_info;
    CSelectedTournamentDetails m_details;
    AskRegister m_askRegister;
};

}  // namespace Zevaz::forms
