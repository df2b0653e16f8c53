/*
 * Lets the user edit the hand-history options in a skinned dialog: whether hands are saved, in
 * which folder and for how many days. loadLayout copies the values from the keeper into the
 * controls, where they stay until OK runs saveSettings, which checks them and writes them to the
 * keeper and the settings store. refresh derives the enabled states and the on/off caption from
 * the check box. Folder paths are shown with native separators but compared and stored with "/".
 * The opener falls back to the plain Qt form when the skin lacks the layout.
 */
#include "handhistory/options/HandsHistoryDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include <string>

#include "datamodel/games/HandHistoryKeeper.h"
#include "handhistory/options/HandsHistoryOptionsDialog.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr char kHistoryBoxCaption[] = "Vostra Zevaz";
constexpr std::uint32_t kDialogButtonStyle = 3;

// Gives empty text for a control whose window was not created, so callers can read controls
// without testing for them first.
CStringUtf8 shown(scl::IWindow& window) {
    CStringUtf8 text;
    if (window.isCreated())
        window.getText(text);
    return text;
}

CStringUtf8 decimal(std::int32_t value) {
    return std::to_string(value).c_str();
}

}  // namespace

// Stricter than the plain form's parser, which trims both ends: " 30" gives 30 here, but "30 " is
// refused. The emptiness test must come first because back() needs at least one character.
bool parseSkinnedHandsHistoryDays(const CStringUtf8& text, std::int32_t& days) {
    const QString typed = cc::toQString(text);
    // Blanks may lead the number; anything after its digits makes it invalid.
    if (!typed.isEmpty() && typed.back().isSpace())
        return false;
    return parseHandsHistoryDays(typed, days);
}

// Works in one pass, so a "%" inside value is copied and not expanded again. With value "on", the
// pattern "Saving %1, 100%%" gives "Saving on, 100%".
CStringUtf8 replacePercentOne(const CStringUtf8& pattern, const CStringUtf8& value) {
    const std::string in = pattern.toStdString<char>();
    const std::string with = value.toStdString<char>();
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // Steps onto the character after "%"; the loop's own increment then moves past it, so the
        // pair is consumed together.
        if (++i == in.size())
            break;
        if (in[i] == '1')
            out += with;
        else
            out += in[i];
    }
    return CStringUtf8(out.data(), out.size());
}

CHandsHistoryDialog::CHandsHistoryDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump,
                                         cdm::CHandHistoryKeeper* keeper,
                                         const CStringUtf8& layoutPath)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_keeper(keeper),
      m_layoutPath(layoutPath),
      m_saveState(scl::IStatic::create(kind())),
      m_save(scl::ICheckBox::create(kind(), this)),
      m_where(scl::IStatic::create(kind())),
      m_handHistory(scl::IStatic::create(kind())),
      m_folder(scl::IEdit::create(kind(), this, false)),
      m_changeFolder(scl::IButton::create(kind(), this)),
      m_openFolder(scl::IButton::create(kind(), this)),
      m_days(scl::IEdit::create(kind(), this, false)),
      m_daysUnit(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

CHandsHistoryDialog::~CHandsHistoryDialog() = default;

CStringUtf8 CHandsHistoryDialog::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? CStringUtf8("/hands-history") : m_layoutPath;
}

void CHandsHistoryDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.hands-history-options.caption"));
    gui::CResLoader& loader = getResLoader();
    // Created without text, since refresh composes the caption from the state of the check box.
    if (controlExists("/lbl-save", m_saveState->window()))
        loader.createStatic(this, -1, nodePath("/lbl-save"), 0, {}, m_saveState.get());
    loader.createCheckBox(this, kSaveId, nodePath("/chk-save"), 0,
                          getString("dlg.hands-history-options.chk-save-history"), m_save.get());
    loader.createStatic(this, -1, nodePath("/lbl-where"), 0,
                        getString("dlg.hands-history-options.caption.history-dir-group"),
                        m_where.get());
    loader.createEdit(this, kFolderId, nodePath("/edit-path"), 0, {}, m_folder.get());
    loader.createButton(this, kChangeFolderId, nodePath("/button-change-folder"),
                        kDialogButtonStyle, getString("dlg.hands-history-options.btn-select-dir"),
                        m_changeFolder.get());
    loader.createButton(this, kOpenFolderId, nodePath("/button-open-folder"), kDialogButtonStyle,
                        getString("dlg.hands-history-options.btn-open-dir"), m_openFolder.get());
    loader.createStatic(this, -1, nodePath("/lbl-hand-history"), 0,
                        getString("dlg.hands-history-options.caption.days-to-keep"),
                        m_handHistory.get());
    loader.createEdit(this, kDaysId, nodePath("/edit-days"), 0, {}, m_days.get());
    loader.createStatic(this, -1, nodePath("/lbl-days"), 0,
                        getString("dlg.hands-history-options.caption.days-to-keep-unit"),
                        m_daysUnit.get());
    const CStringUtf8 okKey = hasString("dlg.hands-history-options.btn-ok")
                                  ? "dlg.hands-history-options.btn-ok"
                                  : "common-string.button.ok";
    loader.createButton(this, kOkId, nodePath("/button-ok"), kDialogButtonStyle, getString(okKey),
                        m_ok.get());
    // The Cancel button is optional, and its absence matters beyond the looks: refresh then ties
    // the OK button to valuesChanged.
    if (controlExists("/button-cancel", m_cancel->window()))
        loader.createButton(this, kCancelId, nodePath("/button-cancel"), kDialogButtonStyle,
                            getString("common-string.button.cancel"), m_cancel.get());
}

void CHandsHistoryDialog::loadLayout() {
    // refresh comes last because it reads the check box and both edits filled just before. Without
    // a keeper the box is clear and the days are blank, but the folder edit still receives the
    // default folder.
    layOutOrClose([this] {
        CWidgetZevazDialog::loadLayout();
        showDefaultFolder();
        m_days->window().setText(m_keeper ? decimal(m_keeper->handHistoryDays()) : "");
        m_save->setChecked(m_keeper && m_keeper->handHistoryEnabled(), false);
        refresh();
    });
}

// Shows the keeper's folder, or the default one when the keeper is missing or holds none. If the
// documents folder cannot be found either, the error box appears and the edit is left empty.
void CHandsHistoryDialog::showDefaultFolder() {
    QString folder = m_keeper ? cc::toQString(m_keeper->handHistoryFolder()) : QString();
    if (folder.isEmpty()) {
        folder = defaultHandsHistoryFolder(
            cc::toQString(getString("dlg.hands-history-options.default-folder-name")));
        if (folder.isEmpty())
            reportError("Can't Locate Documents Folder!");
    }
    m_folder->window().setText(cc::fromQString(QDir::toNativeSeparators(folder)));
}

void CHandsHistoryDialog::refresh() {
    CWidgetZevazDialog::refresh();
    // refresh needs the check box for everything below, so it stops here while that control does
    // not exist.
    if (!m_save->window().isCreated())
        return;
    const bool on = m_save->isChecked();
    if (m_saveState->window().isCreated())
        m_saveState->window().setText(replacePercentOne(
            getString("dlg.hands-history-options.caption.save-history"),
            getString(on ? "dlg.hands-history-options.caption.save-history.on"
                         : "dlg.hands-history-options.caption.save-history.off")));
    for (scl::IWindow* window : {&m_where->window(), &m_handHistory->window(),
                                 &m_daysUnit->window(), &m_changeFolder->window(),
                                 &m_openFolder->window(), &m_folder->window(), &m_days->window()})
        if (window->isCreated())
            window->setEnabled(on);
    // In a layout with Cancel the OK button is not touched here and can confirm unchanged values.
    if (!m_cancel->window().isCreated() && m_ok->window().isCreated())
        m_ok->window().setEnabled(valuesChanged());
}

// Compares the controls with the keeper. Days are compared as text, so "030" differs from a kept
// 30. When the keeper has no folder but the edit shows the default one, that counts as a change
// too, so OK is available to store the default. Without a keeper the answer is true.
bool CHandsHistoryDialog::valuesChanged() const {
    if (!m_keeper)
        return true;
    if (m_save->isChecked() != m_keeper->handHistoryEnabled())
        return true;
    if (shown(m_days->window()) != decimal(m_keeper->handHistoryDays()))
        return true;
    return folderText() != m_keeper->handHistoryFolder();
}

CStringUtf8 CHandsHistoryDialog::folderText() const {
    const QString text = cc::toQString(shown(m_folder->window())).trimmed();
    // fromNativeSeparators converts backslashes only on platforms where they are the native
    // separator; the replace covers the others.
    return cc::fromQString(
        QDir::fromNativeSeparators(text).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The box is asynchronous: this returns while it may still be open, so callers must end their own
// work by returning.
void CHandsHistoryDialog::reportError(const CStringUtf8& text) {
    errorBoxAsync(text, kHistoryBoxCaption, {});
}

// An empty path counts as success, so saveSettings and openFolder test for it themselves, while
// chooseFolder lets it through as a start without a folder. A path that names an existing file is
// not a directory and cannot be created, which leads to the error box.
bool CHandsHistoryDialog::ensureFolder(const CStringUtf8& folder) {
    const QString path = cc::toQString(folder);
    if (path.isEmpty() || QFileInfo(path).isDir() || QDir().mkpath(path))
        return true;
    reportError(getString("dlg.hands-history-options.error.cannot-create-folder"));
    return false;
}

bool CHandsHistoryDialog::saveSettings() {
    if (!m_keeper)
        return false;
    const bool save = m_save->isChecked();
    const CStringUtf8 folder = folderText();
    if (save && (folder.isEmpty() || !ensureFolder(folder))) {
        // ensureFolder has already shown its own box when creation failed, so only the empty
        // folder is reported here; otherwise two boxes would appear.
        if (folder.isEmpty())
            reportError(getString("dlg.hands-history-options.error.cannot-create-folder"));
        return false;
    }
    std::int32_t days = m_keeper->handHistoryDays();
    // The parser runs before save is tested, and it writes days only on success. With saving off,
    // "45" is therefore still taken, while "abc" keeps the keeper's value and raises no error.
    // With saving on, "abc" stops the save.
    if (!parseSkinnedHandsHistoryDays(shown(m_days->window()), days) && save) {
        reportError(getString("dlg.hands-history-options.error.invalid-days"));
        return false;
    }
    m_keeper->setHandHistorySettings(save, folder, days);
    {
        cc::CAppSettings settings;
        // The plain options form writes the same three keys; a renamed key must change in both
        // places.
        settings.setBool("SaveHandsHistory", save);
        settings.setString("HandsHistoryDir", folder);
        settings.setInt("HandsHistoryDays", days);
    }
    stampActivity();
    return true;
}

void CHandsHistoryDialog::chooseFolder() {
    const CStringUtf8 start = cc::fromQString(
        QDir::fromNativeSeparators(cc::toQString(shown(m_folder->window()))).replace('\\', '/'));
    // Creates the typed folder when it is missing, so that the chooser can start in it. The folder
    // remains even if the user then cancels the chooser.
    if (!ensureFolder(start))
        return;
    QString chosen = QFileDialog::getExistingDirectory(
        qtWidget(), cc::toQString(getString("dlg.hands-history-options.caption.dlg-select-folder")),
        cc::toQString(start), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return;
    // Gives the path the closing slash the default folder also has: "D:/Hands" becomes
    // "D:/Hands/", while a drive root such as "D:/" stays as it is.
    if (!chosen.endsWith(QLatin1Char('/')))
        chosen += QLatin1Char('/');
    m_folder->window().setText(cc::fromQString(QDir::toNativeSeparators(chosen)));
    stampActivity();
    m_folder->window().setFocus();
}

void CHandsHistoryDialog::openFolder() {
    const CStringUtf8 folder = cc::fromQString(
        QDir::fromNativeSeparators(cc::toQString(shown(m_folder->window()))).replace('\\', '/'));
    if (folder.isEmpty() || !ensureFolder(folder))
        return;
    // Only a folder that exists goes to the file browser, as a local file address.
    if (QFileInfo(cc::toQString(folder)).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(cc::toQString(folder)));
}

void CHandsHistoryDialog::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kOkId:
            // A failed save leaves the dialog open with the user's entries still in the controls.
            if (saveSettings())
                closeDialog(1);
            break;
        case kCancelId:
            closeDialog(0);
            break;
        case kChangeFolderId:
            chooseFolder();
            break;
        case kOpenFolderId:
            openFolder();
            break;
        default:
            break;
    }
}

void CHandsHistoryDialog::onCheckBoxClicked(scl::ICheckBox*) {
    stampActivity();
}

void CHandsHistoryDialog::onEditTextChanged(scl::IEdit*) {
    stampActivity();
}

void openHandsHistoryOptions(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             cdm::CHandHistoryKeeper* keeper, scl::IForm* owner,
                             QWidget* parentWidget) {
    if (gui::CClientSkinsManager::instance().resLoader().hasNode("/hands-history")) {
        CHandsHistoryDialog dialog(dataModel, pump, keeper);
        dialog.setDeleteWhenFinished(false);
        dialog.doModal(owner, false);
        return;
    }
    // The skinned dialog accepts a null keeper, but the plain form takes a reference, so this test
    // must come before the dereference.
    if (!keeper)
        return;
    CHandsHistoryOptionsDialog dialog(*keeper, parentWidget);
    dialog.exec();
}

}  // namespace Zevaz::forms
