// The extended lobby's refresh to the login state, its buttons and check boxes.

#include <cstring>

#include "app/manager/AppManager.h"
#include "app/manager/GameOptionsHolder.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TournamentTexts.h"
#include "lobby/extended/ExtendedAccount.h"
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

namespace {

constexpr std::int32_t kSelectTable = 9;

bool isHttpAddress(const CStringUtf8& url) {
    const std::string text(url.c_str(), url.byteSize());
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t n = std::strlen(scheme);
        if (text.size() > n && text.compare(0, n, scheme) == 0 && text[n] != '/')
            return true;
    }
    return false;
}

}  // namespace

// ---- refresh ----

void CMainLobbyExtended::refresh() {
    CWidgetZevazDialog::refresh();
    if (!m_built)
        return;
    cdm::CClientDataModel& model = *dataModel();
    if (m_controls->has("/btn_login"))
        CLobbyAccountArea::showLoginButtons(
            model, m_controls->btn("/btn_login"),
            m_controls->has("/btn_logout") ? &m_controls->btn("/btn_logout") : nullptr);
    m_menuStates->refresh();
    refreshActionButtons();

    if (m_controls->has("/chkusefilter")) {
        const utils::TTFilter* filter = nullptr;
        if (m_tabs->isTournamentsView())
            filter =
                m_tabs->isMyTournamentsView() ? static_cast<const utils::TTFilter*>(
                                                    utils::TTFilterPlayerTournaments::instance())
                : m_tabs->isSitAndGoView() ? static_cast<const utils::TTFilter*>(
                                                 utils::TTFilterSitAngGoTournaments::instance())
                                           : utils::TTFilterTournaments::tournamentsInstance();
        else if (currentGrid() == m_controls->gridAt("/game-tables-chinese-grid"))
            filter = utils::TTFilterTables::chineseTablesInstance();
        else if (currentGrid() == m_controls->gridAt("/game-tables-chinese-openface-grid"))
            filter = utils::TTFilterTables::chineseOFTablesInstance();
        else
            filter = utils::TTFilterTables::tablesInstance();
        m_controls->checkBoxAt("/chkusefilter")->window().setEnabled(filter && filter->isActive());
    }

    showLobbyWindowTitle(model, *this, *this);

    if (m_controls->has("/lbltableslist"))
        m_controls->st("/lbltableslist")
            .window()
            .setText(getStringWithNumber(
                "dlg.mainlobby.lbltableslist",
                static_cast<std::int64_t>(m_tabs->isTournamentsView()
                                              ? m_lists->tournamentsList().rowCount()
                                              : m_lists->tablesList().rowCount())));
}

void CMainLobbyExtended::refreshActionButtons() {
    cdm::CClientDataModel& model = *dataModel();
    const auto pending = [&model](std::int32_t type) { return model.isRequestPending(type, 0); };
    const bool spinTab = m_tabs->isSpinAndGoView();
    const bool tournaments = m_tabs->isTournamentsView();
    const auto set = [this](const char* path, bool shown, bool enabled) {
        if (!m_controls->has(path))
            return;
        m_controls->btn(path).window().show(shown);
        m_controls->btn(path).window().setEnabled(enabled);
    };
    if (m_controls->has("/btn_spin_and_go_rules"))
        m_controls->btn("/btn_spin_and_go_rules").window().show(spinTab);
    if (m_controls->has("/btn_goto"))
        m_controls->btn("/btn_goto").window().show(tournaments && !spinTab);
    if (!tournaments) {
        const CTableInfo* table = m_gridEvents->selectedTable();
        if (m_controls->has("/btn_goto")) {
            m_controls->btn("/btn_goto").window().setText(getString("dlg.mainlobby.btn-goto"));
            m_controls->btn("/btn_goto").window().setEnabled(!pending(kSelectTable) && table);
        }
        const CWaitListButton waitList = waitListButton(model, table);
        set("/btn_waitlist", true, waitList.enabled);
        if (m_controls->has("/btn_waitlist"))
            m_controls->btn("/btn_waitlist").window().setText(getString(waitList.textKey()));
        set("/btn_register_for_tournament", false, false);
        set("/btn_unregister_from_tournament", false, false);
        return;
    }
    scl::CGrid* grid = currentGrid();
    if (m_controls->has("/btn_goto")) {
        m_controls->btn("/btn_goto")
            .window()
            .setEnabled(grid && grid->isCreated() && grid->selectedRow() >= 0);
        m_controls->btn("/btn_goto")
            .window()
            .setText(getString("dlg.mainlobby.btn-goto-tournament-lobby"));
    }
    set("/btn_waitlist", false, false);
    const CTournamentInfoEx& t = m_details->selected();
    const CDetailsButtonsInput input = tournamentButtonsInput(model, m_details->selectedId(), t);
    const CDetailsButtons buttons = detailsButtons(t, input);
    set("/btn_register_for_tournament", !input.registered && !spinTab, buttons.registerEnabled);
    set("/btn_unregister_from_tournament", input.registered && !spinTab, buttons.unregisterEnabled);
}

// ---- commands ----

void CMainLobbyExtended::showSpinAndGoRules() {
    const CStringUtf8 url = dataModel()->clientConfig().endpointUrl("SpinAndGoRulesURL", false);
    // Only a web address with a host opens in the browser.
    if (isHttpAddress(url))
        m_manager.openWebPage(url);
}

void CMainLobbyExtended::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (m_giftPanel && m_makers.closeGiftPopup &&
        m_giftPanel->panelForm().formWindow()->isCreated())
        m_makers.closeGiftPopup(*m_giftPanel);
    if (id != kPlayMoneyInfoButton)
        m_playMoney->closeInfo();
    if (m_tabs->onTabClicked(button))
        return;
    switch (id) {
        case 10440:
        case 10806:
            return;
        case kGotoButton:
            m_gridEvents->playSelected();
            return;
        case kWaitListButton:
            toggleWaitList();
            return;
        case kPlayMoneyButton:
            m_playMoney->applyState();
            refresh();
            return;
        case kSpinRulesButton:
            showSpinAndGoRules();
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
        default: {
            CStringUtf8 text;
            button->window().getText(text);
            infoBox(text, kProductTitle);
        }
    }
}

void CMainLobbyExtended::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    const int id = box->window().controlId();
    if (id == 10949)
        m_filters->useFilterClicked();
    else if (id == 10820 || id == 10821 || id == 10822 || id == 10989)
        m_filters->quickBoxClicked();
}

}  // namespace Zevaz::forms
