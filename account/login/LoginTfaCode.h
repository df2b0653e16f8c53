#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/utils/LoginPrompts.h"

namespace Zevaz::cc {
class CAppSession;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The layout of the two-factor code dialog: "/login_tfacode_table" over a table when the
// skin has it, else "/login_tfacode" (the phone variants when those layouts are in use).
CStringUtf8 tfaCodeDialogLayoutPath(const gui::CResLoader& loader, bool overTable);
// The translation key naming a challenge's type letter.
const char* tfaTypeTextKey(std::int32_t type);

// The panel that asks for the one-time code of a login: the challenge's type and text (taken
// from the application manager once), the code field and the login button. It sends the
// login itself and stays open after a wrong code; the code is cleared once sent.
class ILoginTfaCodePanel : public scl::IButtonEvents, public scl::IEditEvents {
public:
    static constexpr int kCodeId = 7001;

    // Kind 0 a widget panel, 1 a QML one, any other kind null. The owner is the window the
    // panel is shown in as a window of its own; null when it lies inside the code dialog,
    // whose buttons its finish then presses (parentSink).
    static ILoginTfaCodePanel* create(int kind, cdm::CClientDataModel* dataModel,
                                      cc::CNotificationPump* pump, cc::CAppSession& session,
                                      bool overTable, const CStringUtf8& layoutPath,
                                      gui::IZevazDialog* owner, scl::IButtonEvents* parentSink);
    // The panel that exists; null when none.
    static ILoginTfaCodePanel* current();

    ILoginTfaCodePanel(cc::CAppSession& session, bool overTable, const CStringUtf8& layoutPath,
                       gui::IZevazDialog* owner, scl::IButtonEvents* parentSink);
    ~ILoginTfaCodePanel() override;

    virtual gui::IZevazDialog& dialog() = 0;
    // Ends the panel: closed with the code when it has an owner, else the code dialog's login
    // (1) or cancel button is pressed, else the top-level window closes with the code.
    virtual void finish(int code) = 0;

    std::int32_t twoFactorType() const { return m_twoFactorType; }
    const CStringUtf8& infoText() const { return m_infoText; }
    scl::IStatic& typeLabel() { return *m_typeLabel; }
    scl::IStatic& infoLabel() { return *m_infoLabel; }
    scl::IEdit& codeEdit() { return *m_codeEdit; }
    scl::IButton& loginButton() { return *m_loginButton; }
    scl::IButton& cancelButton() { return *m_cancelButton; }

protected:
    cc::CAppSession& m_session;
    bool m_overTable;
    CStringUtf8 m_layoutPath;
    gui::IZevazDialog* m_owner;
    scl::IButtonEvents* m_parentSink;
    std::int32_t m_twoFactorType = '_';
    CStringUtf8 m_infoText;
    CStringUtf8 m_code;
    std::unique_ptr<scl::IStatic> m_typeLabel;
    std::unique_ptr<scl::IStatic> m_infoLabel;
    std::unique_ptr<scl::IStatic> m_captionLabel;
    std::unique_ptr<scl::IEdit> m_codeEdit;
    std::unique_ptr<scl::IButton> m_loginButton;
    std::unique_ptr<scl::IButton> m_cancelButton;
};

// Brings the existing panel forward with its code selected; false when none exists.
bool bringOpenTfaPanelForward();

// The frame of the code panel with an optional cancel button; closes with the id of the
// button that ended it (1 logged in, 0 cancelled).
class CLoginTfaCodeDialogImpl : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    CLoginTfaCodeDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            cc::CAppSession& session, bool overTable);
    ~CLoginTfaCodeDialogImpl() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;

    ILoginTfaCodePanel* panel() const { return m_panel; }
    scl::IButton& cancelButton() { return *m_cancelButton; }

private:
    void deleteCodePanel();

    cc::CAppSession& m_session;
    bool m_overTable;
    ILoginTfaCodePanel* m_panel = nullptr;
    gui::CPanelRef<gui::IZevazPanel> m_panelBase;
    std::unique_ptr<scl::IButton> m_cancelButton;
};

// The code dialog as the two-factor login step drives it.
class CTfaCodeDialogPrompt : public utils::ITfaCodeDialogPrompt {
public:
    CTfaCodeDialogPrompt(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         cc::CAppSession& session, bool overTable);
    ~CTfaCodeDialogPrompt() override;
    CStringUtf8 layoutPath() const override { return m_dialog->getLayoutPath(); }
    bool hasLayout() const override;
    int runModal(gui::IZevazDialog* parent) override;
    CLoginTfaCodeDialogImpl& dialog() { return *m_dialog; }

private:
    std::unique_ptr<CLoginTfaCodeDialogImpl> m_dialog;
};

}  // namespace Zevaz::forms
