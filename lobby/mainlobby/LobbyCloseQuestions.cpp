/*
 * Closing and logging out share one check, confirmClose: a logged-in player who can still leave a
 * tournament gets the unregister dialog, and its answer replaces the quit question. mayClose adds
 * remembering the chat and closing the other dialogs, while logout runs the check with the quit
 * question switched off and asks its own afterwards.
 */
#include "lobby/mainlobby/LobbyCloseQuestions.h"

#include <QPointer>

#include <exception>
#include <utility>

#include "app/manager/AppDialogs.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/shared/MainWindowClosing.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::forms {

CLobbyCloseQuestions::CLobbyCloseQuestions(ILobbyCloseQuestionsHost& host,
                                           const cdm::IDataModelBasics& basics,
                                           const cdm::CTournamentsStore& tournaments,
                                           const cdm::CTournamentQueries& registrations,
                                           cc::CAppDialogs& dialogs)
    : m_host(host),
      m_basics(basics),
      m_tournaments(tournaments),
      m_registrations(registrations),
      m_dialogs(dialogs) {}

bool CLobbyCloseQuestions::confirmClose(bool confirm) {
    if (m_basics.isConfigured() && m_basics.session().loggedIn) {
        // The first match is enough: the dialog is asked once and its answer returned. Without a
        // dialog set, the loop ends and the quit question decides.
        for (const CTournamentInfo& t : m_tournaments.getTournaments())
            if (mayUnregisterInState(t.state) && m_registrations.isRegisteredInTournament(t.id)) {
                if (!m_unregisterDialog)
                    break;
                try {
                    return m_unregisterDialog(confirm);
                } catch (const std::exception&) {
                    // A dialog that throws counts as agreement, so the close or logout goes on.
                    return true;
                }
            }
    }
    return !confirm || m_host.askQuit();
}

void CLobbyCloseQuestions::logout() {
    // The unregister dialog runs its own loop: the window, and this with it, may go meanwhile.
    const QPointer<QObject> alive = m_host.windowObject();
    m_loggingOut = true;
    const bool agreed = confirmClose(false);
    // m_loggingOut may be reset only after this test, as it lies in an object that may be
    // destroyed.
    if (alive.isNull())
        return;
    m_loggingOut = false;
    if (agreed)
        m_host.askLogout();
}

bool CLobbyCloseQuestions::mayClose(int code) {
    if (code < 0)
        return true;
    return mayCloseLobby([this](bool ask) {
        if (!confirmClose(ask))
            return false;
        // Reached only after agreement; a false from closeAllDialogs still becomes this callback's
        // answer.
        m_host.rememberChat();
        return m_dialogs.closeAllDialogs();
    });
}

}  // namespace Zevaz::forms
