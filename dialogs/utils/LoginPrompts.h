#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz::cdm {
class CClientDataModel;
class CLobbySessionStore;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class IZevazDialog;
}

namespace Zevaz::utils {

// The saved credentials as the prompts read and write them.
struct CLoginCredentials {
    kel::base::CStringUtf8 userName;
    kel::base::CStringUtf8 password;
    bool save = false;
    bool entered = false;
};

// The classic login dialog as a prompt drives it (the account windows build it).
class ILoginDialogPrompt {
public:
    virtual ~ILoginDialogPrompt() = default;
    virtual void setCredentials(const kel::base::CStringUtf8& userName,
                                const kel::base::CStringUtf8& password, bool save) = 0;
    // Runs modally over the parent's form; the end code (1 confirmed).
    virtual int runModal(gui::IZevazDialog* parent) = 0;
    virtual kel::base::CStringUtf8 userName() const = 0;
    virtual kel::base::CStringUtf8 password() const = 0;
    virtual bool saveFlag() const = 0;
    // The dialog's third text (the two-factor code).
    virtual kel::base::CStringUtf8 thirdText() const = 0;
};

// The two-factor code dialog.
class ITfaCodeDialogPrompt {
public:
    virtual ~ITfaCodeDialogPrompt() = default;
    virtual kel::base::CStringUtf8 layoutPath() const = 0;
    // Whether the skin the dialog lays itself out with (the client skin, also over a table
    // window drawn from a table skin) has its layout.
    virtual bool hasLayout() const = 0;
    virtual int runModal(gui::IZevazDialog* parent) = 0;
};

// What the prompts need of the application: its windows, the saved credentials and the login.
// The application manager implements it. GUI thread.
class ILoginPromptHost {
public:
    virtual ~ILoginPromptHost() = default;
    virtual gui::IZevazDialog* mainWindow() = 0;
    virtual CLoginCredentials loadCredentials() = 0;
    virtual void saveCredentials(const CLoginCredentials& credentials) = 0;
    // Brings the open login dialog forward (switched to its code step when asked); false when
    // none is open.
    virtual bool bringLoginDialogToFront(bool toCodeStep) = 0;
    // Brings the open two-factor panel forward with its code selected; false when none is open.
    virtual bool bringTfaPanelToFront() = 0;
    // mode 0 the classic login, 1 the login that continues with a two-factor code.
    virtual std::unique_ptr<ILoginDialogPrompt> createLoginDialog(cdm::CClientDataModel* model,
                                                                  void* context, bool tablePrompt,
                                                                  int mode) = 0;
    virtual std::unique_ptr<ITfaCodeDialogPrompt> createTfaCodeDialog(cdm::CClientDataModel* model,
                                                                      void* context,
                                                                      bool tablePrompt) = 0;
    // Marks that a login dialog is being shown.
    virtual void setLoginDialogShown() = 0;
    virtual std::int32_t currentLoginValue() const = 0;
    virtual void login(const kel::base::CStringUtf8& userName,
                       const kel::base::CStringUtf8& password, const kel::base::CStringUtf8& code,
                       std::int32_t loginValue, gui::IZevazDialog* parent) = 0;
};

// Runs the login dialog; true when the user confirmed it. A login dialog already open is only
// brought forward (false). The model is handed on to the dialogs the host makes; the session
// (null without a model) tells whether a login already runs, which the confirmation then leaves
// alone.
bool runLoginDialog(cdm::CClientDataModel* model, const cdm::CLobbySessionStore* session,
                    void* context, gui::IZevazDialog* parent, ILoginPromptHost& host);
// The two-factor code dialog when its own (client) skin has it, else the login dialog in its
// code mode; the modal result of the dialog shown (0 when an open one was only brought forward).
int runLoginDialogEx(cdm::CClientDataModel* model, const cdm::CLobbySessionStore* session,
                     void* context, gui::IZevazDialog* parent, ILoginPromptHost& host);

}  // namespace Zevaz::utils
