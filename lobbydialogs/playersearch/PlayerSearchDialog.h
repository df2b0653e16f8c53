#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "datamodel/connection/ServerCB.h"
#include "datamodel/lobby/PlayerTablesStore.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/TableInfo.h"

#include "lobbydialogs/invite/InvitePlayerToTournamentDialog.h"

namespace Zevaz::cc {
class CAppWebServices;
class CTableOpener;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::forms {

// Finds a player by nick and lists the tables he sits at, with the lobby's table columns and
// the nick; opens the selected cash table or the player's profile page.
class CPlayerSearchDialog : public gui::CWidgetZevazDialog,
                            public scl::IButtonEvents,
                            public scl::IGridEvents,
                            public scl::IEditEvents {
public:
    static constexpr int kNickId = 11502;
    static constexpr int kGridId = 11505;
    static constexpr int kInviteId = 11506;
    static constexpr int kViewId = 11507;
    static constexpr int kTakeSeatId = 11508;
    static constexpr int kMaxNickLength = 128;

    // The invitation's parts give the model, the pump and the lobby's requests that search too;
    // the found tables are read from the two stores; the opener brings the found player's table
    // forward, the web services open his profile.
    CPlayerSearchDialog(const CInvitationParts& parts, const cdm::CPlayerTablesStore& playerTables,
                        const cdm::CTablesStore& tables, cc::CTableOpener& opener,
                        cc::CAppWebServices& web, const kel::base::CStringUtf8& initialNick);
    ~CPlayerSearchDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/player-search"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void onNotification(const cdm::CNotification* notification) override;
    // The window tells the refusal of its own search itself, in the player's language.
    std::uint32_t handlerFlags() override;
    void showServerMessage(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool canClose(int result) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;

    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* /*grid*/, int /*row*/, int /*previous*/) override {
        refresh();
    }
    void onRowDoubleClicked(scl::CGrid* /*grid*/, int /*row*/, int /*column*/) override {
        openSelectedTable();
    }

    void searchNick(const kel::base::CStringUtf8& nick);
    void openSelectedTable();
    void viewProfile();
    // The invitation window for the found player, modal over this one.
    void inviteToTournament();

    const std::vector<CTableInfo>& rows() const { return m_rows; }
    const cdm::CPlayerTablesResult& found() const { return m_found; }
    scl::IEdit& nickEdit() { return *m_nick; }
    scl::CGrid& grid() { return *m_grid; }
    scl::IButton& inviteButton() { return *m_invite; }
    scl::IButton& viewButton() { return *m_view; }
    scl::IButton& takeSeatButton() { return *m_takeSeat; }

private:
    void onPlayerTablesFound(std::uint32_t requestId);
    // A reply to the pending search that is not its result.
    void onSearchReply(const cdm::CNotification& notification);
    bool isOwnSearch(const cdm::CNotification& notification) const;
    bool playerShown() const { return !m_rows.empty() && m_found.playerId != 0; }

    const CInvitationParts m_invitation;
    const cdm::CPlayerTablesStore& m_playerTables;
    const cdm::CTablesStore& m_tables;
    cc::CTableOpener& m_opener;
    cc::CAppWebServices& m_web;
    kel::base::CStringUtf8 m_initialNick;
    kel::base::CStringUtf8 m_searchedNick;
    std::uint32_t m_pendingRequest = 0;
    cdm::CPlayerTablesResult m_found;
    std::vector<CTableInfo> m_rows;
    std::optional<cdm::CServerRef> m_server;
    std::unique_ptr<scl::IStatic> m_findLabel;
    std::unique_ptr<scl::IEdit> m_nick;
    std::unique_ptr<scl::IStatic> m_nickLabel;
    std::unique_ptr<scl::IButton> m_find;
    std::unique_ptr<scl::IStatic> m_resultLabel;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IButton> m_invite;
    std::unique_ptr<scl::IButton> m_view;
    std::unique_ptr<scl::IButton> m_takeSeat;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
