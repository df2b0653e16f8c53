/*
 * Edits the hand-history options in a plain Qt form and supplies the default folder and the day
 * parser that the skinned dialog uses too. The constructor builds the widgets with English texts,
 * replaces those the string bundle has, fills in the values from the keeper and only then connects
 * the slots. Changes stay in the widgets until OK calls saveSettings, which validates them and
 * writes them to the keeper first and the settings store second. Invalid input is checked strictly
 * only while saving is switched on.
 */
#include "handhistory/options/HandsHistoryOptionsDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <memory>

#include "config/strings/GlobalStrings.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "dialogs/utils/DateUtils.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr char kOptionsBoxCaption[] = "Vostra Zevaz";

CStringUtf8 utf8(const QString& text) {
    // The named byte array keeps the buffer alive while the string is built from its pointer.
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString qstr(const CStringUtf8& text) {
    const std::string s = text.toStdString<char>();
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The bundle's text of the key; the key itself when the bundle lacks it.
QString bundleText(const char* key) {
    return qstr(globalStrings().text(CStringUtf8(key)));
}

// Creates a child widget that its parent owns and deletes. The object name is what
// connectSlotsByName later looks for, so it must match the middle part of the slot's name. The
// position is relative to the parent: the folder edit at 21, 20 in the group at 11, 48 sits at 32,
// 68 in the dialog.
template <typename Widget>
Widget* make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

}  // namespace

// Builds the path from the documents folder, the message box caption and folderName: "D:/Docs"
// first gains a slash, then the caption and "Hands/" follow as two levels. The caption is thus
// part of a path on disk, and changing it moves the default folder. An empty result means that the
// documents folder is not known; nothing is created here.
QString defaultHandsHistoryFolder(const QString& folderName) {
    QString documents;
    if (!utils::documentsFolder(documents) || documents.isEmpty())
        return QString();
    if (!documents.endsWith(QLatin1Char('/')))
        documents += QLatin1Char('/');
    // The three-argument arg replaces all markers in one pass, so a "%1" inside a folder name
    // stays as it is.
    return QDir::toNativeSeparators(
        QStringLiteral("%1%2/%3/")
            .arg(documents, QString::fromLatin1(kOptionsBoxCaption), folderName));
}

// Takes whole days from 1 up and leaves days untouched on failure, which saveSettings relies on to
// keep the old value. " 30 " gives 30; "0", "-5" and empty text are refused.
bool parseHandsHistoryDays(const QString& text, std::int32_t& days) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return false;
    // toInt alone would accept a sign, so "+5" has to be stopped here.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);  // fails beyond 2147483647
    if (!ok || value < 1)
        return false;
    days = value;
    return true;
}

CHandsHistoryOptionsDialog::CHandsHistoryOptionsDialog(cdm::CHandHistoryKeeper& history,
                                                       QWidget* parent,
                                                       const CStringUtf8& settingsPath)
    : QDialog(parent), m_history(history), m_settingsPath(settingsPath) {
    // The form must be built first: the fixed size below is taken from the size buildForm sets,
    // and the translations need existing widgets. The fixed size policy also replaces the
    // expanding one from buildForm.
    buildForm();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTranslations();

    m_chkSaveHistory->setChecked(m_history.handHistoryEnabled());
    m_edDaysToKeep->setText(QString::number(m_history.handHistoryDays()));
    QString folder = qstr(m_history.handHistoryFolder());
    if (folder.isEmpty()) {
        folder =
            defaultHandsHistoryFolder(bundleText("dlg.hands-history-options.default-folder-name"));
        if (folder.isEmpty())
            reportError(QStringLiteral("Can't Locate Documents Folder!"));
    }
    m_edHistoryDir->setText(QDir::toNativeSeparators(folder));
    // The slots are not connected yet, so the setChecked call above did not reach
    // on_m_chkSaveHistory_stateChanged; the enabled states have to be set by hand once.
    updateControls();
    utils::centerOnScreen(*this);
    QMetaObject::connectSlotsByName(this);
}

void CHandsHistoryOptionsDialog::buildForm() {
    setObjectName(QStringLiteral("CHandsHistoryOptionsDialog"));
    resize(389, 231);
    setBaseSize(96, 96);
    setWindowTitle(tr("Hand History Options"));
    const QSizePolicy expanding(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSizePolicy(expanding);

    m_chkSaveHistory = make<QCheckBox>(this, "m_chkSaveHistory", 11, 16, 361, 17);
    m_chkSaveHistory->setText(tr("Save My Hands History"));
    m_stHistoryDirGroup = make<QGroupBox>(this, "m_stHistoryDirGroup", 11, 48, 368, 82);
    m_stHistoryDirGroup->setTitle(tr("Where To Save"));
    // The folder edit and its two buttons are children of the group box, so disabling the group
    // disables them as well.
    m_edHistoryDir = make<QLineEdit>(m_stHistoryDirGroup, "m_edHistoryDir", 21, 20, 327, 20);
    m_btnSelectHistoryDir =
        make<QPushButton>(m_stHistoryDirGroup, "m_btnSelectHistoryDir", 35, 50, 142, 23);
    m_btnSelectHistoryDir->setText(tr("Change Folder..."));
    m_btnOpenHistoryDir =
        make<QPushButton>(m_stHistoryDirGroup, "m_btnOpenHistoryDir", 193, 50, 142, 23);
    m_btnOpenHistoryDir->setText(tr("Open Folder..."));
    m_edDaysToKeep = make<QLineEdit>(this, "m_edDaysToKeep", 202, 145, 60, 20);
    m_stDaysToKeepUnitCaption = make<QLabel>(this, "m_stDaysToKeepUnitCaption", 270, 145, 101, 20);
    m_stDaysToKeepUnitCaption->setText(tr("Days"));
    m_stDaysToKeepCaption = make<QLabel>(this, "m_stDaysToKeepCaption", 17, 145, 181, 20);
    m_stDaysToKeepCaption->setText(tr("Keep Hand Histories For:"));
    m_stDaysToKeepCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* line = make<QFrame>(this, "m_line", 8, 180, 372, 3);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_btnOk = make<QPushButton>(this, "m_btnOk", 225, 198, 73, 23);
    m_btnOk->setText(tr("Ok"));
    m_btnOk->setDefault(true);
    m_btnCancel = make<QPushButton>(this, "m_btnCancel", 307, 198, 73, 23);
    m_btnCancel->setText(tr("Cancel"));
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_chkSaveHistory, m_stHistoryDirGroup, m_edHistoryDir, m_edDaysToKeep,
             m_stDaysToKeepUnitCaption, m_stDaysToKeepCaption})
        w->setSizePolicy(expanding);
}

void CHandsHistoryOptionsDialog::applyTranslations() {
    const auto translate = [](const char* key, auto&& set) {
        // bundleText would return the key itself for a missing entry; this test keeps the English
        // text from buildForm instead.
        if (globalStrings().contains(CStringUtf8(key)))
            set(bundleText(key));
    };
    translate("dlg.hands-history-options.caption", [&](const QString& t) { setWindowTitle(t); });
    translate("dlg.hands-history-options.chk-save-history",
              [&](const QString& t) { m_chkSaveHistory->setText(t); });
    translate("dlg.hands-history-options.caption.history-dir-group",
              [&](const QString& t) { m_stHistoryDirGroup->setTitle(t); });
    translate("dlg.hands-history-options.btn-select-dir",
              [&](const QString& t) { m_btnSelectHistoryDir->setText(t); });
    translate("dlg.hands-history-options.btn-open-dir",
              [&](const QString& t) { m_btnOpenHistoryDir->setText(t); });
    translate("dlg.hands-history-options.caption.days-to-keep-unit",
              [&](const QString& t) { m_stDaysToKeepUnitCaption->setText(t); });
    translate("dlg.hands-history-options.caption.days-to-keep",
              [&](const QString& t) { m_stDaysToKeepCaption->setText(t); });
    translate("common-string.button.ok", [&](const QString& t) { m_btnOk->setText(t); });
    translate("common-string.button.cancel", [&](const QString& t) { m_btnCancel->setText(t); });
}

void CHandsHistoryOptionsDialog::updateControls() {
    const bool on = m_chkSaveHistory->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_stHistoryDirGroup, m_edHistoryDir,
                                                      m_btnSelectHistoryDir, m_stDaysToKeepCaption,
                                                      m_edDaysToKeep, m_stDaysToKeepUnitCaption})
        w->setEnabled(on);
    // Opening also needs a folder, so blank text keeps this button disabled even while saving is
    // on.
    m_btnOpenHistoryDir->setEnabled(on && !m_edHistoryDir->text().trimmed().isEmpty());
}

void CHandsHistoryOptionsDialog::reportError(const QString& text) {
    // critical blocks until the box is dismissed, so a focusSelected call that follows it moves
    // the focus after the user has seen the message.
    QMessageBox::critical(this, QString::fromLatin1(kOptionsBoxCaption), text);
}

void CHandsHistoryOptionsDialog::focusSelected(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
}

bool CHandsHistoryOptionsDialog::ensureFolder(const QString& folder) {
    // Empty text passes without a folder being made. saveSettings and the open button rule it out
    // beforehand; the folder chooser accepts it and starts without a given folder. mkpath creates
    // missing parent levels too.
    if (folder.isEmpty() || QDir(folder).exists() || QDir().mkpath(folder))
        return true;
    reportError(bundleText("dlg.hands-history-options.error.cannot-create-folder"));
    return false;
}

// Writes nothing until all checks have passed, so a refused value leaves the keeper and the
// settings store as they were. Each refusal shows a box and selects the edit at fault, ready for
// retyping.
bool CHandsHistoryOptionsDialog::saveSettings() {
    const bool save = m_chkSaveHistory->isChecked();
    QString folder = m_edHistoryDir->text().trimmed();
    // With saving off the folder is neither checked nor created; its trimmed text is stored as
    // typed.
    if (save) {
        folder = QDir::fromNativeSeparators(folder);
        if (folder.isEmpty()) {
            reportError(bundleText("dlg.hands-history-options.error.no-folder"));
            focusSelected(m_edHistoryDir);
            return false;
        }
        if (!ensureFolder(folder)) {
            focusSelected(m_edHistoryDir);
            return false;
        }
    }
    std::int32_t days = m_history.handHistoryDays();
    // Parsing comes before the test of save, so valid days are stored even with saving off. With a
    // kept value of 30 and the text "abc", saving off stores 30 again, and saving on reports the
    // error.
    if (!parseHandsHistoryDays(m_edDaysToKeep->text(), days) && save) {
        reportError(bundleText("dlg.hands-history-options.error.invalid-days"));
        focusSelected(m_edDaysToKeep);
        return false;
    }
    m_history.setHandHistorySettings(save, utf8(folder), days);
    // A path given to the constructor selects another settings store; an empty one means the
    // default store.
    const auto settings = m_settingsPath.isEmpty()
                              ? std::make_unique<cc::CAppSettings>()
                              : std::make_unique<cc::CAppSettings>(m_settingsPath);
    settings->setBool("SaveHandsHistory", save);
    settings->setString("HandsHistoryDir", utf8(folder));
    settings->setInt("HandsHistoryDays", days);
    return true;
}

void CHandsHistoryOptionsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHandsHistoryOptionsDialog::on_m_btnOk_clicked() {
    // accept is reached only after a successful save; otherwise the form stays open with its
    // entries.
    if (saveSettings())
        accept();
}

void CHandsHistoryOptionsDialog::on_m_btnCancel_clicked() {
    reject();
}

void CHandsHistoryOptionsDialog::on_m_chkSaveHistory_stateChanged(int) {
    // The state argument is not needed because updateControls asks the check box itself.
    updateControls();
}

void CHandsHistoryOptionsDialog::on_m_btnSelectHistoryDir_clicked() {
    const QString start = QDir::fromNativeSeparators(m_edHistoryDir->text());
    // The chooser should open in the typed folder, so a missing one is created first and stays
    // even when the choice is cancelled. If it cannot be created, the chooser is not shown.
    if (!ensureFolder(start))
        return;
    QString chosen = QFileDialog::getExistingDirectory(
        this, bundleText("dlg.hands-history-options.caption.dlg-select-folder"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    // The choice only changes the edit; OK still has to store it.
    m_edHistoryDir->setText(QDir::toNativeSeparators(chosen));
    focusSelected(m_edHistoryDir);
}

void CHandsHistoryOptionsDialog::on_m_btnOpenHistoryDir_clicked() {
    const QString folder = QDir::fromNativeSeparators(m_edHistoryDir->text());
    // A missing folder is created before it is shown, so the button also works before the first
    // save.
    if (folder.isEmpty() || !ensureFolder(folder))
        return;
    // Only a folder that exists goes to the file browser, as a local file address.
    if (QFileInfo(folder).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace Zevaz::forms
