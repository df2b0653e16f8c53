#pragma once

#include <QDialog>
#include <QString>

#include "base/text/StringUtf8.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace Zevaz::cdm {
class CHandHistoryKeeper;
}

namespace Zevaz::forms {

// The hand-history saving options as a plain form of its own, for skins without a layout
// for them: the save switch, the base folder and the days to keep. OK stores the three in
// the data model and the settings store and closes; a value that cannot be stored keeps
// the dialog open with the field in question focused.
class CHandsHistoryOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // settingsPath: the settings file the values go to; empty for the client's own.
    CHandsHistoryOptionsDialog(cdm::CHandHistoryKeeper& history, QWidget* parent,
                               const kel::base::CStringUtf8& settingsPath = {});

    // Stores the values when they are valid; false (after telling the player) otherwise.
    bool saveSettings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Shows an error box; tests replace it.
    virtual void reportError(const QString& text);

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_chkSaveHistory_stateChanged(int state);
    void on_m_btnSelectHistoryDir_clicked();
    void on_m_btnOpenHistoryDir_clicked();

private:
    void buildForm();
    void applyTranslations();
    void updateControls();
    // The folder edit's text made into a folder that exists; false (after an error box)
    // when it cannot be created.
    bool ensureFolder(const QString& folder);
    void focusSelected(QLineEdit* edit);

    cdm::CHandHistoryKeeper& m_history;
    kel::base::CStringUtf8 m_settingsPath;
    QCheckBox* m_chkSaveHistory = nullptr;
    QGroupBox* m_stHistoryDirGroup = nullptr;
    QLineEdit* m_edHistoryDir = nullptr;
    QPushButton* m_btnSelectHistoryDir = nullptr;
    QPushButton* m_btnOpenHistoryDir = nullptr;
    QLineEdit* m_edDaysToKeep = nullptr;
    QLabel* m_stDaysToKeepUnitCaption = nullptr;
    QLabel* m_stDaysToKeepCaption = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// The folder proposed when none is set: documents/"Vostra Zevaz"/folderName/, with native
// separators; empty when the system has no documents folder.
QString defaultHandsHistoryFolder(const QString& folderName);

// Days to keep as typed: blanks around digits of 1..2147483647; false for anything else.
bool parseHandsHistoryDays(const QString& text, std::int32_t& days);

}  // namespace Zevaz::forms
