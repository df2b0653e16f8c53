/*
 * Two option pages that copy stored choices into check boxes and, on OK, copy the boxes back. On
 * both, createControls builds the controls, loadLayout fills them from the host's game options and
 * ends in refresh, and applySettings writes the result and reports success as a bool. Clicks store
 * nothing here, so the boxes themselves hold the pending choices until applySettings reads them.
 * The first page also carries the table hot-key switches and their frames, which it works through
 * the hot-key copy inherited from CHotKeyFramesPage.
 */
#include "settings/pages/SpecialPages.h"

#include "app/manager/GameOptions.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// ---- special capabilities ----

CSpecialCapabilitiesPanel::CSpecialCapabilitiesPanel(IOptionsPageHost& host,
                                                     const CStringUtf8& layoutPath)
    : CHotKeyFramesPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_runItTwice(scl::ICheckBox::create(kind(), this)),
      m_dontConfirmFold(scl::ICheckBox::create(kind(), this)) {}

CSpecialCapabilitiesPanel::~CSpecialCapabilitiesPanel() = default;

CStringUtf8 CSpecialCapabilitiesPanel::getCaption() const {
    return getString("dlg.options.special-capabilities.caption");
}

// The base class goes first, then the page's own two boxes, then the hot-key boxes and frames,
// which m_frames builds with this page as their parent.
void CSpecialCapabilitiesPanel::createControls() {
    CHotKeyFramesPage::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(this, kRunItTwice, nodePath("/chk-run-it-twice"), 0,
                          getString("dlg.mainlobby.menu.options.run-it-twice"), m_runItTwice.get());
    loader.createCheckBox(this, kDontConfirmFold, nodePath("/chk-dont-confirm-fold"), 0,
                          getString("dlg.mainlobby.menu.options.dont-confirm-fold"),
                          m_dontConfirmFold.get());
    m_frames.createBoxes(*this, loader);
    m_frames.createFrames(*this, loader);
}

void CSpecialCapabilitiesPanel::loadLayout() {
    CHotKeyFramesPage::loadLayout();
    // The layout can be loaded while the page has no window; the boxes are then left alone.
    if (!isCreated())
        return;
    // Order matters: the hot keys are loaded first, because updateData(false) and the frame
    // painting both work from that copy.
    loadHotKeys(m_host);
    m_runItTwice->setChecked(m_host.gameOptions().option(gui::goRunItTwice), false);
    m_dontConfirmFold->setChecked(m_host.gameOptions().option(gui::goDontConfirmFold), false);
    updateData(false);
    m_frames.paint(hotKeysCopy());
    refresh();
}

void CSpecialCapabilitiesPanel::refresh() {
    CHotKeyFramesPage::refresh();
    if (!isCreated())
        return;
    // Run it twice can be changed only while logged in. The fold box stays usable either way.
    m_runItTwice->window().setEnabled(m_host.isLoggedIn());
    m_frames.refresh(hotKeysCopy());
}

// Returns true when everything was handed over. A std::exception from any step is shown on the
// page and becomes false.
bool CSpecialCapabilitiesPanel::applySettings() {
    try {
        cc::CAppSettings settings;
        m_host.gameOptions().setOption(gui::goRunItTwice, m_runItTwice->isChecked());
        const bool dontConfirm = m_dontConfirmFold->isChecked();
        // This choice is written under its settings key as well as set in the game options; run it
        // twice above goes through its setter alone.
        settings.setBool(gui::gameOptionName(gui::goDontConfirmFold), dontConfirm);
        m_host.gameOptions().setOption(gui::goDontConfirmFold, dontConfirm);
        // Brings the on-screen switches into the hot-key copy. It has to run before the next line,
        // which would otherwise pass on the values from loadLayout.
        updateData(true);
        m_host.gameOptions().setTableHotKeys(hotKeysCopy());
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

// ---- tournaments ----

CTournamentsSettingsPanel::CTournamentsSettingsPanel(IOptionsPageHost& host,
                                                     const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_dontOpenLobby(scl::ICheckBox::create(kind(), this)),
      m_fastRegistration(scl::ICheckBox::create(kind(), this)) {}

CTournamentsSettingsPanel::~CTournamentsSettingsPanel() = default;

CStringUtf8 CTournamentsSettingsPanel::getCaption() const {
    return getString("dlg.options.tournaments-settings.caption");
}

void CTournamentsSettingsPanel::createControls() {
    COptionsDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(
        this, kDontOpenLobby, nodePath("/chk-dont-open-tournament-lobby-on-start"), 0,
        getString("dlg.mainlobby.menu.options.dont-open-tournament-lobby-on-start"),
        m_dontOpenLobby.get());
    loader.createCheckBox(this, kFastRegistration, nodePath("/chk-fast-tournament-registration"), 0,
                          getString("dlg.mainlobby.menu.options.fast-tournament-registration"),
                          m_fastRegistration.get());
}

// Both boxes start from the host's game options rather than from CAppSettings, so they show the
// values in force now.
void CTournamentsSettingsPanel::loadLayout() {
    COptionsDialogPage::loadLayout();
    if (!isCreated())
        return;
    m_dontOpenLobby->setChecked(m_host.gameOptions().option(gui::goDontOpenTournLobbyOnStart),
                                false);
    m_fastRegistration->setChecked(m_host.gameOptions().isFastTournamentRegistration(), false);
    refresh();
}

// Sets only whether the registration box is enabled, never its tick, so calling it again keeps a
// choice not yet applied.
void CTournamentsSettingsPanel::refresh() {
    COptionsDialogPage::refresh();
    if (isCreated())
        m_fastRegistration->window().setEnabled(m_host.isLoggedIn());
}

bool CTournamentsSettingsPanel::applySettings() {
    try {
        cc::CAppSettings settings;
        const bool dontOpen = m_dontOpenLobby->isChecked();
        // The settings key and the game option get the same value, read once above, so the two
        // cannot differ. Fast registration has its own setter and no key written here.
        settings.setBool(gui::gameOptionName(gui::goDontOpenTournLobbyOnStart), dontOpen);
        m_host.gameOptions().setOption(gui::goDontOpenTournLobbyOnStart, dontOpen);
        m_host.gameOptions().setFastTournamentRegistration(m_fastRegistration->isChecked());
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

}  // namespace Zevaz::forms
