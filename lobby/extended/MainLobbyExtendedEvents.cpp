// The extended lobby's refresh to the login state, its buttons and check boxes.

#include <cstring>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/extended/ExtendedAccount.h"
#include "lobby/extended/ExtendedActionButtons.h"
#include "lobby/extended/ExtendedMenuCommands.h"
#include "lobby/extended/ExtendedPlayMoney.h"
#include "lobby/extended/MainLobbyExtended.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/LobbyMenuStates.h"
#include "lobby/shared/GameOptionCommands.h"
#include "lobby/shared/LobbyAccountArea.h"
#include "lobby/shared/LobbyActionRules.h"
#include "lobby/shared/ProductTitle.h"
#include "lobby/shared/TablePlayerRows.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// ---- refresh ----

void CMainLobbyExtended::refresh() {
    // The base refresh runs even before the build is finished. The rest waits for m_built because
    // it reaches controls and helpers that the build sets up.
    CWidgetZevazDialog::refresh();
    if (!m_built)
        return;
    // Looked up with has() first, because either button may be absent. Without a logout button the
    // helper gets null and has to manage with the login button alone.
    if (m_controls->has("/btn_login"))
        CLobbyAccountArea::showLoginButtons(
            *modelBasics(), m_controls->btn("/btn_login"),
            m_controls->has("/btn_logout") ? &m_controls->btn("/btn_logout") : nullptr);
    m_menuStates->refresh();
    m_actionButtons->refresh();

    m_filters->enableUseBox();

    showLobbyWindowTitle(*modelBasics(), m_accountStore, *this, *this);

    // The count comes from the list of the current view: with 37 rows in the tournaments list and
    // that view open, the caption is built with 37. bindListArea leaves this label blank, so this
    // is where it gets its text.
    if (m_controls->has("/lbltableslist"))
        m_controls->st("/lbltableslist")
            .window()
            .setText(getStringWithNumber(
                "dlg.mainlobby.lbltableslist",
                static_cast<std::int64_t>(m_tabs->isTournamentsView()
                                              ? m_lists->tournamentsList().rowCount()
                                              : m_lists->tablesList().rowCount())));
}

// ---- commands ----

void CMainLobbyExtended::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    // A click on any button closes the gift popup, provided that the panel, the callback and the
    // panel's window all exist.
    if (m_giftPanel && m_makers.closeGiftPopup &&
        m_giftPanel->panelForm().formWindow()->isCreated())
        m_makers.closeGiftPopup(*m_giftPanel);
    // The info button is exempt, so its own click goes straight to showInfo without a close
    // beforehand.
    if (id != kPlayMoneyInfoButton)
        m_playMoney->closeInfo();
    // Tabs get the click first; a true result means it was dealt with, and the switch below is not
    // reached.
    if (m_tabs->onTabClicked(button))
        return;
    switch (id) {
        // These two ids are accepted without action. Without their cases they would fall to the
        // default branch and bring up a message box.
        case 10440:
        case 10806:
            return;
        case kGotoButton:
            m_gridEvents->playSelected();
            return;
        case kWaitListButton:
            m_actionButtons->toggleWaitList();
            return;
        // The state is applied before the refresh, so the refreshed controls and the row count are
        // read after the change.
        case kPlayMoneyButton:
            m_playMoney->applyState();
            refresh();
            return;
        case kSpinRulesButton:
            m_actionButtons->showSpinAndGoRules();
            return;
        case kLoginCommand:
            m_account->login();
            return;
        case kLogoutCommand:
            m_account->logout();
            return;
        case kCashierCommand:
            m_commands->showCashier();
            return;
        // The refresh follows the dialog call, so that captions and buttons are brought up to date
        // after it.
        case kFilterButton:
            m_filters->showViewFilterDialog();
            refresh();
            return;
        case kPlayMoneyInfoButton:
            m_playMoney->showInfo();
            return;
        case kRegisterButton:
            m_details->registerForSelected();
            return;
        case kUnregisterButton:
            m_details->unregisterFromSelected();
            return;
        case kLuckySpinButton:
            m_commands->showLuckySpin();
            return;
        // A button with no case of its own is reported in a box showing its text. The cause string
        // carries the id, so id 12345 gives "button 12345" and different buttons give different
        // causes.
        default: {
            CStringUtf8 text;
            button->window().getText(text);
            m_boxes.show(*this, scl::CBoxPerCause::EIcon::Information,
                         "button " + std::to_string(button->window().controlId()), text,
                         kProductTitle);
        }
    }
}

void CMainLobbyExtended::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    // The ids are those given in bindFirstControls: 10949 is the use-filter box, the other four
    // are the quick boxes. A new box needs its id added here, since an unknown one is silently
    // ignored.
    const int id = box->window().controlId();
    if (id == 10949)
        m_filters->useFilterClicked();
    else if (id == 10820 || id == 10821 || id == 10822 || id == 10989)
        m_filters->quickBoxClicked();
}

}  // namespace Zevaz::forms
