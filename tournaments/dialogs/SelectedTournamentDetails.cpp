/*
 * Delays the request for a selected tournament's record until the selection has settled, and keeps
 * the answer only while it still fits the selection. Calling select clears the held details and
 * restarts a single-shot timer, whose timeout calls ask to send the request through the navigation
 * object. Given the information message, take then reads the record from the store. The id last
 * passed to select stays in m_awaited, while m_selected is called afresh at each timeout and each
 * answer.
 */
#include "tournaments/dialogs/SelectedTournamentDetails.h"

#include "app/manager/TournamentNavigation.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

CSelectedTournamentDetails::CSelectedTournamentDetails(const cdm::IDataModelBasics* basics,
                                                       const cdm::CTournamentsStore* tournaments,
                                                       cc::CTournamentNavigation& navigation,
                                                       Requester requester,
                                                       SelectedTournament selected, EAsk asked)
    : m_basics(basics),
      m_tournaments(tournaments),
      m_navigation(navigation),
      m_requester(std::move(requester)),
      m_selected(std::move(selected)),
      m_asked(asked) {
    m_details.id = 0;
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (const std::uint32_t id = m_selected())
            ask(id);
    });
}

CSelectedTournamentDetails::~CSelectedTournamentDetails() {
    m_timer.stop();
}

// With 7 awaited, select(7) returns false and leaves a running timer alone. Then select(9) stops
// the timer, resets the details to id 0 and starts a full wait for 9, while select(0) resets them
// and starts no wait.
bool CSelectedTournamentDetails::select(std::uint32_t tournamentId) {
    if (tournamentId == m_awaited)
        return false;
    m_timer.stop();
    m_details = CTournamentInfoEx();
    m_details.id = 0;
    m_awaited = tournamentId;
    if (tournamentId != 0)
        m_timer.start();
    return true;
}

void CSelectedTournamentDetails::ask(std::uint32_t tournamentId) {
    if (tournamentId == 0 || !m_basics || !m_tournaments)
        return;
    // The manager asks no second time while the first prize request is out.
    if (m_asked == EAsk::kRecordAndPrizes)
        m_navigation.requestTournamentPrizes(tournamentId, m_requester());
    if (m_basics->pendingRequests().isRequestPendingWith(kInfoRequest, tournamentId, "tournamentId",
                                                         0))
        return;
    m_navigation.requestTournamentInfo(tournamentId, m_requester());
}

bool CSelectedTournamentDetails::take(const CMessage& message) {
    const std::uint32_t selected = m_selected();
    if (!m_basics || !m_tournaments || selected == 0)
        return false;
    // The message supplies only the id. The record itself comes from the store, so the store must
    // already hold the answer when this runs.
    const std::uint32_t id = message.get(keys::LobbyTournamentInfo::info).id;
    CTournamentInfoEx fetched = m_tournaments->getTournamentInfo(id);
    // An answer that comes after the selection moved on is not the selected one's.
    if (fetched.id != selected)
        return false;
    m_details = std::move(fetched);
    return true;
}

bool CSelectedTournamentDetails::isInfoMessage(const CMessage* message) {
    return message && message->typeId() == kInfoMessage;
}

}  // namespace Zevaz::forms
