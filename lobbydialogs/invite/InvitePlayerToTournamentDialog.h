#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/IndexedInfoList.h"
#include "services/web/NetworkClient.h"
#include "tournaments/dialogs/SelectedTournamentDetails.h"

namespace Zevaz::cc {
class CNotificationPump;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CLobbyRequests;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What an invitation reads and sends through beside the model and pump its base takes: the
// tournaments' navigation that asks for a tournament's details, the client that posts it, the
// lobby's requests that ask for the tournaments' list and the store that holds it.
struct CInvitationParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    cc::CTournamentNavigation& navigation;
    cc::CNetworkClient& client;
    cdm::CLobbyRequests& lobbyRequests;
    const cdm::CTournamentsStore& tournaments;
};

// Invites a found player to one of the lobby's open tournaments: the selected tournament's
// description is fetched and shown, and after a confirmation the invitation is posted to the
// room's invitation address; the answer is shown in a box.
class CInvitePlayerToTournamentDialog : public gui::CWidgetZevazDialog,
                                        public scl::IButtonEvents,
                                        public scl::IGridEvents,
                                        public scl::IEditEvents,
                                        public cc::INetworkClientEvents {
public:
    static constexpr int kInfoId = 11501;
    static constexpr int kGridId = 11502;
    static constexpr int kCommentCaptionId = 11503;
    static constexpr int kCommentId = 11504;
    static constexpr int kInviteId = 11505;
    static constexpr int kRefreshId = 11506;

    CInvitePlayerToTournamentDialog(const CInvitationParts& parts, std::uint32_t playerId,
                                    const kel::base::CStringUtf8& nick);
    ~CInvitePlayerToTournamentDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/invite-player-to-tournament"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool canClose(int result) override;
    void destroyWindow() override;
    void onButtonClicked(scl::IButton* button) override;

    int getRowCount(scl::CGrid* grid) override;
    kel::base::CStringUtf8 getCellValue(scl::CGrid* grid, int row,
                                        const kel::base::CStringUtf8& column) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const kel::base::CStringUtf8& column,
                       bool ascending) override;
    void onSelectionChanged(scl::CGrid* grid, int row, int previous) override;
    void onRowDoubleClicked(scl::CGrid* grid, int row, int column) override;

    void onRequestCompleted(cc::CNetworkClient* client, cc::CNetworkRequest* request, bool success,
                            const kel::base::CStringUtf8& text) override;

    void reloadTournaments();
    void rebuildTournaments();
    // Confirms and posts the invitation to the selected tournament, once its details are here.
    void invite();

    const CTournamentsInfoList& tournaments() const { return m_list; }
    const CSelectedTournamentDetails& details() const { return m_details; }
    bool isSending() const { return m_sending; }
    scl::CGrid& grid() { return *m_grid; }
    scl::IButton& inviteButton() { return *m_invite; }
    scl::IStatic& comment() { return *m_comment; }
    // The description as the room gave it, with its line feed: what the invitation carries.
    const kel::base::CStringUtf8& commentText() const { return m_commentText; }
    // Seam: the moment the selection must rest before its details are asked for.
    void setDetailsDelay(int ms) { m_details.setDelay(ms); }

private:
    int selectedRow() const;
    const CTournamentInfo* rowRecord(int row) const;
    void onTournamentDetails(const CMessage& message);
    void onTournamentUpdated(std::uint32_t tournamentId);
    void clearList();
    void cancelRequest();
    const void* self() const { return dynamic_cast<const void*>(this); }

    cc::CNetworkClient& m_client;
    cdm::CLobbyRequests& m_lobbyRequests;
    const cdm::CTournamentsStore& m_tournaments;
    std::uint32_t m_playerId;
    kel::base::CStringUtf8 m_nick;
    CTournamentsInfoList m_list;
    kel::base::CStringUtf8 m_commentText;
    bool m_sending = false;
    std::unique_ptr<scl::IStatic> m_info;
    std::unique_ptr<scl::CGrid> m_grid;
    std::unique_ptr<scl::IStatic> m_commentCaption;
    std::unique_ptr<scl::IStatic> m_comment;
    std::unique_ptr<scl::IButton> m_invite;
    std::unique_ptr<scl::IButton> m_refresh;
    std::unique_ptr<scl::IButton> m_close;
    CSelectedTournamentDetails m_details;
};

}  // namespace Zevaz::forms
