#pragma once

#include <functional>

class QObject;

namespace Zevaz::cc {
class CAppDialogs;
}
namespace Zevaz::cdm {
class IDataModelBasics;
class CTournamentQueries;
class CTournamentsStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the close and logout questions reach of the window.
class ILobbyCloseQuestionsHost {
public:
    virtual ~ILobbyCloseQuestionsHost() = default;
    // The program's quit question: true for Yes.
    virtual bool askQuit() = 0;
    // The logout question, asked without waiting for its answer.
    virtual void askLogout() = 0;
    // Whether the lobby chat shows is kept for the next start.
    virtual void rememberChat() = 0;
    // The window's object, to tell after a question whether the window is still there.
    virtual QObject* windowObject() = 0;
};

// The questions before the lobby closes or the player logs out: the player's registering
// tournaments are offered for leaving first (the unregister dialog), then the program's own
// question. GUI thread only.
class CLobbyCloseQuestions {
public:
    CLobbyCloseQuestions(ILobbyCloseQuestionsHost& host, const cdm::IDataModelBasics& basics,
                         const cdm::CTournamentsStore& tournaments,
                         const cdm::CTournamentQueries& registrations, cc::CAppDialogs& dialogs);

    // Closing: a negative result always closes; otherwise the player confirms (or leaves his
    // registering tournaments through the unregister dialog) and every registered dialog goes.
    bool mayClose(int code);
    bool confirmClose(bool confirm);
    // The logout command: the player's registering tournaments are offered for leaving first
    // (the close check without its question); only when that agrees does the logout follow.
    void logout();
    // True while the logout command asks about the registering tournaments: the unregister
    // dialog then asks in its logout mode, where a retried close asks nothing again.
    bool loggingOut() const { return m_loggingOut; }
    // The unregister-from-tournaments dialog: true when it ended with 1.
    void setUnregisterDialog(std::function<bool(bool confirm)> dialog) {
        m_unregisterDialog = std::move(dialog);
    }

private:
    ILobbyCloseQuestionsHost& m_host;
    const cdm::IDataModelBasics& m_basics;
    const cdm::CTournamentsStore& m_tournaments;
    const cdm::CTournamentQueries& m_registrations;
    cc::CAppDialogs& m_dialogs;
    std::function<bool(bool)> m_unregisterDialog;
    bool m_loggingOut = false;
};

}  // namespace Zevaz::forms
