#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "protocol/records/TableInfo.h"
#include "services/notifications/NotificationSink.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Zevaz::cdm {
class CClientDataModel;
class CClubRequests;
class CCurrenciesStore;
class CLobbyRequests;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The older plain form for a private table: name, game, stakes, seats, speed, limit or
// scoring method and a password; asks the room to create the table and closes on success.
class CCreateTableDialog : public QDialog, public cc::IQueuedNotificationSink {
public:
    // The currencies give the table's money; the club requests create it and the lobby
    // requests list the game's tables after.
    CCreateTableDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       const cdm::CCurrenciesStore& currencies, cdm::CClubRequests& clubRequests,
                       cdm::CLobbyRequests& lobbyRequests, std::int32_t gameType, QWidget* parent);
    ~CCreateTableDialog() override;

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return hfBeforeNotification; }
    void beforeNotification(bool requestsPending) override;

    // Create: checks the name and the passwords, then sends the request.
    void create();
    const CTableInfo& tableRecord() const { return m_table; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* passwordEdit() const { return m_password; }
    QLineEdit* confirmEdit() const { return m_confirm; }
    QComboBox* gameTypeCombo() const { return m_gameType; }
    QComboBox* lowBetCombo() const { return m_lowBet; }
    QComboBox* seatsCombo() const { return m_seats; }
    QGroupBox* limitGroup() const { return m_group; }
    QRadioButton* scoringRadio(int method) const { return m_scoring[method]; }
    QRadioButton* limitRadio(char limit) const;
    QPushButton* okButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateLimitRadios();
    void updateSeats();
    void widenForLanguage(int a, int b, int d);
    void warn(const QString& text);
    std::int32_t selectedGameType() const;

    const cdm::CCurrenciesStore& m_currencies;
    cdm::CClubRequests& m_clubRequests;
    cdm::CLobbyRequests& m_lobbyRequests;
    // The room's configuration; null without a model.
    cdm::IDataModelBasics* m_model = nullptr;
    std::int32_t m_initialGameType;
    std::int32_t m_chosenGameType;
    std::int32_t m_limit = 'U';
    int m_scoringMethod = 0;
    CTableInfo m_table;
    QLabel* m_labels[8];
    QLineEdit* m_name;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QComboBox* m_moneyType;
    QComboBox* m_gameType;
    QComboBox* m_lowBet;
    QComboBox* m_seats;
    QComboBox* m_speed;
    QGroupBox* m_group;
    QRadioButton* m_scoring[3];
    QRadioButton* m_unlimited;
    QRadioButton* m_fixedLimit;
    QRadioButton* m_potLimit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QCheckBox* m_permanent;
    QCheckBox* m_balance;
    QCheckBox* m_requireTag;
    QCheckBox* m_jackpot;
    QLineEdit* m_tag;
    std::unique_ptr<cc::CNotificationSink> m_sink;
};

}  // namespace Zevaz::forms
