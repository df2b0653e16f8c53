#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CGameOptions;
class CNotificationPump;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CTournamentRequests;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

using kel::base::CStringUtf8;

// The player's active granted tickets: price, expiry and (when the skin's grid shows it) the
// tournament each can be used in. A ticket is used by opening its tournament's lobby or by
// picking a tournament for it; a convertible one is redeemed into money after a question.
class CTournamentTicketsDialog : public gui::CWidgetZevazDialog,
                                 public scl::IButtonEvents,
                                 public scl::ICheckBoxEvents,
                                 public scl::IGridEvents {
public:
    enum : int {
        kGridId = 11501,
        kRedeemId = 11502,
        kRefreshId = 11503,
        kRadioId = 11504,
        kUseId = 11505,
    };
    enum : std::int32_t {
        kTicketListRequest = 335,
        kTicketListReply = 336,
        kConvertRequest = 337,
        kTournamentsRequest = 338,
        kTournamentsReply = 339,
    };
    // The redemption question: true to go on.
    using Confirm = std::function<bool(const CStringUtf8& text, const CStringUtf8& caption)>;
    // The redemption result shown for the ticket.
    using ShowResult = std::function<void(const CGrantTicketInfo& ticket)>;
    // Picking a tournament for a ticket when the grid shows none.
    using SelectTournament = std::function<void(const CGrantTicketInfo& ticket)>;

    // The clock (UTC text) tells which tickets have expired. The parts' model may be null:
    // nothing is asked then.
    CTournamentTicketsDialog(const CTournamentPanelParts& parts,
                             cc::CTournamentNavigation& navigation, cc::CGameOptions& options,
                             std::function<CStringUtf8()> clock);
    ~CTournamentTicketsDialog() override;

    CStringUtf8 getLayoutPath() const override { return "/tournament-tickets"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override;
    CStringUtf8 getCaptionControlName() const override;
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
    void onAfterRefresh(scl::CGrid* grid) override;

    void refreshTickets();
    void useTicket(const CGrantTicketInfo& ticket);
    void checkRadioRow(int row);
    // The ticket may still be used: active and not past its expiry (texts compared).
    bool isUsable(const CGrantTicketInfo& ticket) const;

    const std::vector<CGrantTicketInfo>& tickets() const { return m_tickets; }
    const std::unordered_map<std::uint32_t, CTournamentInfo>& ticketTournaments() const {
        return m_ticketTournaments;
    }
    scl::CGrid& grid() { return *m_grid; }
    scl::IButton& redeemButton() { return *m_redeem; }
    const std::vector<std::unique_ptr<scl::IButton>>& useButtons() const { return m_useButtons; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& radioBoxes() const { return m_radios; }
    const CGrantTicketInfo& redeemedTicket() const { return m_redeemed; }

    // Seams: the clock (UTC text), the question, the result window and the tournament choice.
    void setClock(std::function<CStringUtf8()> clock) { m_now = std::move(clock); }
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void setShowResult(ShowResult show) { m_showResult = std::move(show); }
    void setSelectTournament(SelectTournament select) { m_select = std::move(select); }

private:
    void onGrantTicketList(const CMessage* reply);
    void onTournamentsForTicket(const CMessage& request, const CMessage* reply);
    void onRedeemResult(const CMessage* reply);
    void onUseTicketTask(scl::IButton* button);
    void redeemSelected();
    void rebuildRowControls();
    void clearList();
    int selectedRow() const;
    CStringUtf8 tournamentCell(const CTournamentInfo& tournament, const CStringUtf8& column) const;
    const void* self() const { return dynamic_cast<const void*>(this); }

    cdm::CTournamentRequests* m_requests;
    cc::CTournamentNavigation& m_navigation;
    cc::CGameOptions& m_options;
    std::vector<CGrantTicketInfo> m_tickets;
    std::unordered_map<std::uint32_t, CTournamentInfo> m_ticketTournaments;
    bool m_hasTournamentColumn = false;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_radios;
    std::vector<std::unique_ptr<scl::IButton>> m_useButtons;
    CGrantTicketInfo m_redeemed;
    // The row selected when the list was emptied for a reload (the grid forgets it).
    int m_rememberedRow = 0;

    std::unique_ptr<scl::IStatic> m_title;
    std::unique_ptr<scl::IStatic> m_listCaption;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_redeem;
    std::unique_ptr<scl::IButton> m_refresh;
    std::unique_ptr<scl::IButton> m_close;

    std::function<CStringUtf8()> m_now;
    Confirm m_confirm;
    ShowResult m_showResult;
    SelectTournament m_select;
};

}  // namespace Zevaz::forms
