#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "services/notifications/NotificationSink.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Zevaz::cc {
class CTournamentNavigation;
}
namespace Zevaz::cdm {
class CTournamentsStore;
}

namespace Zevaz::forms {

// Finds a tournament by its number (skinned): OK asks for its details; its update opens the
// tournament's lobby and closes the window with 1.
class CFindTournament : public gui::CWidgetZevazDialog,
                        public scl::IButtonEvents,
                        public scl::IEditEvents {
public:
    static constexpr int kEditId = 150001;
    static constexpr int kOkId = 150002;
    static constexpr int kCancelId = 150003;

    // The store gives the found tournament's record; navigation asks for it and opens its lobby.
    CFindTournament(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    const cdm::CTournamentsStore& tournaments,
                    cc::CTournamentNavigation& navigation);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/find-tournament"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaptionControlName() const override { return "/lbl-caption"; }
    kel::base::CStringUtf8 getCaption() const override;
    void onNotification(const cdm::CNotification* notification) override;
    // The window tells the refusal of its own request itself, in the player's language.
    std::uint32_t handlerFlags() override;
    void showServerMessage(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    std::uint32_t enteredId() const { return m_enteredId; }
    scl::IEdit& idEdit() { return *m_edit; }

private:
    // The entered id: the text as a decimal number, 0 when it is none.
    void on_m_edTournamentId_textChanged(const QString& text);
    // A reply to this window's request for the tournament that is not its details.
    void onTournamentReply(const cdm::CNotification& notification);
    bool isOwnTournamentRequest(const cdm::CNotification& notification) const;

    const cdm::CTournamentsStore& m_tournaments;
    cc::CTournamentNavigation& m_navigation;
    std::uint32_t m_enteredId = 0;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IStatic> m_info;
};

// What the player is told when a request for tournament tournamentId was answered with
// reply instead of its details: that the room did not answer (the request timed out), or
// that no tournament has the number.
kel::base::CStringUtf8 refusedTournamentText(const ILocalizedTexts& texts, const CMessage& reply,
                                             std::uint32_t tournamentId);
// The reply the client made up for a request the room did not answer in time.
bool isTimeOutReply(const CMessage& reply);

// The same search as a small plain form for skins without the window above; accepted once
// the entered tournament's update arrives (the opener then opens its lobby).
class CTournamentSearchDialog : public QDialog, public cc::IQueuedNotificationSink {
public:
    CTournamentSearchDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            cc::CTournamentNavigation& navigation, QWidget* parent);
    ~CTournamentSearchDialog() override;

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return hfBeforeNotification; }
    void beforeNotification(bool requestsPending) override;

    std::uint32_t enteredId() const { return m_enteredId; }
    QLineEdit* idEdit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The entered id: the text as a decimal number, 0 when it is none.
    void on_m_edTournamentId_textChanged(const QString& text);

    cc::CTournamentNavigation& m_navigation;
    std::uint32_t m_enteredId = 0;
    QLineEdit* m_edit;
    QLabel* m_label;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::unique_ptr<cc::CNotificationSink> m_sink;
};

// Menu command 40120: the skinned window when the skin lays it out, else the plain form;
// the tournament's lobby opens once it is found.
void findTournamentByNumber(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                            const cdm::CTournamentsStore& tournaments,
                            cc::CTournamentNavigation& navigation, gui::CWidgetZevazDialog& lobby);

}  // namespace Zevaz::forms
