#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CTableInfo;
}
namespace Zevaz::cc {
class CAppDialogs;
class CAppSession;
class CTableWindows;
class IAppWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CPlayerAccountStore;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class IZevazDialog;
}
namespace Zevaz::scl {
class IForm;
}

namespace Zevaz::forms {

// The extended lobby's login and logout and its close: the close check (the tournaments the
// player would leave, then the close question), the login asked before an action that needs
// it, and the player's place on a table's waiting list. The login first, the logout question
// and the close while a table asks whether to leave are the rules both lobbies share. GUI
// thread only.
class CExtendedAccount {
public:
    using Task = std::function<void()>;

    // What the login, logout and close read and ask; all outlive the account.
    struct Parts {
        const cdm::IDataModelBasics& basics;
        const cdm::CPlayerAccountStore& account;
        // The player's tournaments, for the registrations a close or logout would leave.
        const cdm::CTournamentsStore& tournaments;
        cc::CAppSession& session;
        cc::IAppWindows* windows;
        // The close question's wording follows the open tables.
        const cc::CTableWindows& tables;
        cc::CAppDialogs& dialogs;
    };

    // The dialog and the form are the lobby's; closeLobby ends it with a result, through its
    // task queue.
    CExtendedAccount(gui::IZevazDialog& dialog, scl::IForm& form, Parts parts,
                     std::function<void(int result)> closeLobby);
    ~CExtendedAccount();
    CExtendedAccount(const CExtendedAccount&) = delete;
    CExtendedAccount& operator=(const CExtendedAccount&) = delete;

    // Runs nothing and answers false when logged in; otherwise shows the login and keeps the
    // action for after it (true).
    bool loginFirst(Task action);
    void login();
    // After the close check, the logout question naming the tables the player would leave.
    void logout();

    // True when the close or logout may go on: a registration in a registering tournament asks
    // the unregister question (mode 1 closing, 0 logging out), else the close question when
    // asked.
    bool confirmClose(bool askQuestion, bool forLogout);
    // A negative code always closes; windows still opening or a table's open question refuse
    // and mark the exit; a retried exit asks no question.
    bool canClose(int code);
    // The manager's count of windows being opened; a close then is refused.
    void setBusyCounter(std::function<int()> busy) { m_busy = std::move(busy); }
    // An exit is under way (asked, or refused and waiting).
    bool closingFlag() const;

private:
    gui::IZevazDialog& m_dialog;
    scl::IForm& m_form;
    Parts m_parts;
    std::function<int()> m_busy;
};

}  // namespace Zevaz::forms
