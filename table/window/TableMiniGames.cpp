// The mini games window beside a table window.

#include "table/window/TableMiniGames.h"

#include "base/logging/Logger.h"
#include "controls/button/Button.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/web/CasinoDialogs.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

namespace {
kel::base::logging::CLogger s_log("Client.TableCommon");
}  // namespace

CTableMiniGames::CTableMiniGames(gui::CWidgetZevazDialog& window, gui::CZevazDialogsHolder& owner,
                                 scl::IButton& show, scl::IButton& hide, Links links)
    : m_window(window), m_owner(owner), m_show(show), m_hide(hide), m_links(std::move(links)) {}

CTableMiniGames::~CTableMiniGames() {
    drop();
}

void CTableMiniGames::onButton(int id) {
    cdm::CClientDataModel* model = m_window.dataModel();
    if (!model)
        return;
    // Any id other than kShowId counts as hide.
    if (id != kShowId) {
        if (CCasinoMiniGamesDialog* open = dialog())
            open->hideAndClose();
        updateButtons();
        return;
    }
    if (!gui::isLoggedIn(m_window.modelBasics())) {
        // Once the login is shown, the window is handed the same click to repeat; the repeat
        // passes through all the checks above again.
        if (m_links.showLogin())
            m_window.setHandler([this, id] { onButton(id); });
        return;
    }
    // No open window can still mean a closed one held in m_dialog; drop() deletes it before the
    // new one is made. A show click while one is open only refreshes the buttons.
    if (!dialog()) {
        drop();
        auto made = std::make_unique<CCasinoMiniGamesDialog>(model, m_window.pump(), &m_owner,
                                                             m_links.moneyType());
        // The unique_ptr owns the dialog; if it also deleted itself on finishing, it would be
        // freed twice.
        made->setDeleteWhenFinished(false);
        try {
            made->createDialog(&m_window);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "mini games: ", e.what());
            // The local pointer frees the failed dialog, and m_dialog and m_open stay null and
            // false as drop() left them.
            return;
        }
        if (!made->isCreated())
            return;
        made->setModality(false, false);
        m_dialog = std::move(made);
        // Set before the window is shown, so that dialog() already finds it and a close reported
        // from then on is recognised.
        m_open = true;
        m_dialog->placeAndShow();
    }
    updateButtons();
}

// The flag decides, not the pointer: a closed dialog is still held but is not returned.
CCasinoMiniGamesDialog* CTableMiniGames::dialog() const {
    return m_open ? m_dialog.get() : nullptr;
}

void CTableMiniGames::updateButtons() {
    // Without a created show button nothing is updated, the hide button included.
    if (!m_show.window().isCreated())
        return;
    cdm::CClientDataModel* model = m_window.dataModel();
    const CCasinoMiniGamesDialog* open = dialog();
    const bool shown = model && gui::isLoggedIn(m_window.modelBasics()) && open &&
                       open->isCreated() && !open->isHidden();
    // Acts only on a change. With the mini games visible, shown is true: a show button not yet
    // hidden (false != true) gets show(false), and one already hidden is left alone.
    if (m_show.window().isHidden() != shown)
        m_show.window().show(!shown);
    if (m_hide.window().isCreated() && m_hide.window().isHidden() == shown)
        m_hide.window().show(shown);
}

void CTableMiniGames::onDialogClosed(const gui::IZevazDialog* closed) {
    // Other dialogs of the owner are reported here too, so the address is compared. Only the flag
    // is cleared; the object waits for drop().
    if (m_open && closed == static_cast<const gui::IZevazDialog*>(m_dialog.get())) {
        m_open = false;
        updateButtons();
    }
}

void CTableMiniGames::followTable(bool resized) {
    if (CCasinoMiniGamesDialog* open = dialog())
        open->followOwner(resized);
}

void CTableMiniGames::drop() {
    // Cleared first, so a close reported during destroyWindow() finds nothing open and leaves the
    // buttons alone.
    m_open = false;
    if (m_dialog && m_dialog->isCreated())
        m_dialog->destroyWindow();
    m_dialog.reset();
}

}  // namespace Zevaz::forms
