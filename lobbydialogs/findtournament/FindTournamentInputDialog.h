#pragma once

#include <cstdint>

#include "lobbydialogs/input/InputDialog.h"

namespace Zevaz::cdm {
class CTournamentRequests;
}

namespace Zevaz::forms {

// Asks for a tournament number, asks the lobby for that tournament and ends with 1 once its
// data has arrived; any other answer lets the player correct the number. The OK button is
// disabled while the request runs.
class CFindTournamentInputDialog : public CInputDialog {
public:
    static constexpr std::int32_t kRequestType = 48;  // GetLobbyTournamentInfo
    static constexpr std::int32_t kReplyType = 57;    // LobbyTournamentInfo

    CFindTournamentInputDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                               cdm::CTournamentRequests& requests);

    bool canClose(int result) override;
    void onNotification(const cdm::CNotification* notification) override;

    // The entered number, 0 when there is none or it does not read as one.
    std::uint32_t tournamentNumber() const;
    bool isSearchPending() const;

private:
    void setInputEnabled(bool enabled);

    cdm::CTournamentRequests& m_requests;
};

}  // namespace Zevaz::forms
