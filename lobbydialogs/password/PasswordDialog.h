#pragma once

#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cdm {
class CTablesStore;
}

namespace Zevaz::forms {

// Asks for the password of a table or a tournament, repeating what is being joined. The
// dialog is in tournament mode when its tournament record has an id. The entered password is
// never logged; server texts (names) are shown as plain text.
class CPasswordDialog : public gui::CWidgetZevazDialog,
                        public scl::IButtonEvents,
                        public scl::IEditEvents {
public:
    using TableCallback = std::function<void(bool accepted, const kel::base::CStringUtf8& password,
                                             const CTableInfoPermanent& table)>;
    using TournamentCallback = std::function<void(const kel::base::CStringUtf8& password,
                                                  const CTournamentInfoEx& tournament)>;

    static constexpr int kPasswordId = 12701;
    static constexpr int kMessageId = 12702;
    static constexpr int kPasswordLabelId = 12703;

    CPasswordDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    const cdm::CTablesStore& tables);
    ~CPasswordDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/password"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    void setTable(const CTableInfoPermanent& table, TableCallback callback);
    void setTournament(const CTournamentInfoEx& tournament, TournamentCallback callback);
    // Line feeds in the message become blanks and one line feed ends it.
    void setMessage(const kel::base::CStringUtf8& message);
    const kel::base::CStringUtf8& message() const { return m_message; }
    bool isTournamentMode() const { return m_tournament.id != 0; }
    // Shows the dialog modally without blocking; false when its window could not be made.
    bool show(scl::IForm* parent);
    using CWidgetZevazDialog::show;
    // The players line for the current mode.
    kel::base::CStringUtf8 playersText() const;

    scl::IEdit& passwordEdit() { return *m_edit; }
    scl::IStatic& nameStatic() { return *m_name; }
    scl::IStatic& stakesStatic() { return *m_stakes; }
    scl::IStatic& playersStatic() { return *m_players; }
    scl::IStatic& notesStatic() { return *m_notes; }
    scl::IButton& okButton() { return *m_ok; }

private:
    void finished(int code);

    const cdm::CTablesStore& m_tables;

    CTableInfoPermanent m_table;
    CTournamentInfoEx m_tournament;
    TableCallback m_tableCallback;
    TournamentCallback m_tournamentCallback;
    kel::base::CStringUtf8 m_password;
    kel::base::CStringUtf8 m_message;
    std::unique_ptr<scl::IStatic> m_caption;
    std::unique_ptr<scl::IStatic> m_name;
    std::unique_ptr<scl::IStatic> m_stakes;
    std::unique_ptr<scl::IStatic> m_players;
    std::unique_ptr<scl::IStatic> m_notes;
    std::unique_ptr<scl::IStatic> m_messageStatic;
    std::unique_ptr<scl::IStatic> m_passwordLabel;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IButton> m_cancel;
};

// A password kept for the table answers at once; otherwise the dialog asks.
void askTablePassword(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      const cdm::CTablesStore& tables, const CTableInfoPermanent& table,
                      scl::IForm* parent, CPasswordDialog::TableCallback callback);
// Always asks; the callback runs only after OK.
void askTournamentPassword(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const cdm::CTablesStore& tables, const CTournamentInfoEx& tournament,
                           scl::IForm* parent, CPasswordDialog::TournamentCallback callback);

// The stakes line of a table (blinds, and the buy-in range when the store knows one) and the
// buy-in line of a tournament.
kel::base::CStringUtf8 passwordTableStakesText(const CTableInfoPermanent& table,
                                               std::int64_t minBuyIn, std::int64_t maxBuyIn);
kel::base::CStringUtf8 passwordTournamentBuyInText(const CTournamentInfo& tournament);

}  // namespace Zevaz::forms
