// The dialogs a desktop lobby asks of the window factory, run to their end.

#include <QDialog>

#include <memory>
#include <vector>

#include "account/cashier/AvatarManagerDialogs.h"
#include "account/cashier/CashierHTMLDialog.h"
#include "account/profile/ChangeAddressDialog.h"
#include "account/profile/ChangeCredentialsDialogs.h"
#include "account/verification/VerificationDialog.h"
#include "account/vip/VipStatusDialog.h"
#include "app/entry/ClientMain.h"
#include "app/manager/AppManager.h"
#include "app/manager/TournamentNavigation.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/framework/DialogForm.h"
#include "dialogs/web/ConfiguredWebDialogs.h"
#include "handhistory/bynumber/HandNumberDialogs.h"
#include "handhistory/options/HandsHistoryDialog.h"
#include "lobby/account/ActivateAccountDialog.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/filterpanels/DesignerFilterDialogs.h"
#include "lobby/filterpanels/ViewFilterDialogs.h"
#include "lobby/filters/Filters.h"
#include "lobby/tiled/MainLobbyTiledBase.h"
#include "lobbydialogs/about/AboutDialog.h"
#include "lobbydialogs/connection/ConnectionStateDialog.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "lobbydialogs/playersearch/PlayerSearchDialog.h"
#include "lobbydialogs/statistics/GamePersonalStatisticsDialog.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "lobbydialogs/tournamentsearch/FindTournamentDialogs.h"
#include "settings/options/OptionsDialog.h"
#include "settings/pages/QuickSeatingAndAutoRebuyDialog.h"
#include "settings/pages/RatesSliderDialog.h"
#include "settings/responsible/ResponsibleGamingDialog.h"
#include "skins/services/CountryList.h"
#include "tournaments/dialogs/TournamentWindows.h"
#include "tournaments/tabbed/TournamentLobbyPanel.h"

namespace Zevaz::forms {

// Gives the tiled lobby three callbacks through which it creates tournament panels, reads their
// tournament and switches them to another. Switching off replaces them with an empty set. The
// callbacks capture nothing, so they depend on no object's lifetime.
void installTiledLobbyLinks(bool on) {
    if (!on) {
        CMainLobbyTiledBase::setTournamentPanelLinks({});
        return;
    }
    CTiledTournamentPanelLinks links;
    links.create = [](int kind, cc::CAppManager& manager, gui::CZevazDialogsHolder* owner,
                      std::uint32_t tournamentId, bool mine) -> gui::IZevazPanel* {
        ITournamentLobbyPanel* panel =
            ITournamentLobbyPanel::create(kind, manager, owner, tournamentId, mine, nullptr, true);
        // The lobby works with the general panel interface, so the tournament panel is handed over
        // as that; a failed creation is passed on as null.
        return panel ? panel->panel() : nullptr;
    };
    links.tournamentId = [](gui::IZevazPanel& panel) -> std::uint32_t {
        auto* lobbyPanel = dynamic_cast<ITournamentLobbyPanel*>(&panel);
        // A panel of another kind answers 0, and setTournament below leaves such a panel alone.
        return lobbyPanel ? lobbyPanel->tournamentId : 0;
    };
    links.setTournament = [](gui::IZevazPanel& panel, std::uint32_t tournamentId) {
        if (auto* lobbyPanel = dynamic_cast<ITournamentLobbyPanel*>(&panel))
            lobbyPanel->setTournament(tournamentId);
    };
    CMainLobbyTiledBase::setTournamentPanelLinks(std::move(links));
}

cc::CLobbyDialogAnswer CLobbyWindows::runLobbyDialog(const cc::CLobbyDialogCall& call) {
    cc::CAppManager* app = cc::appManagerInstance;
    // Without an application manager no dialog is run and the caller gets a default answer.
    return app ? main::openLobbyDialog(*app, call) : cc::CLobbyDialogAnswer();
}

// Sets one money type on the filters of the chosen groups and tells whether at least one of them
// changed. With tables true and tournaments false, the second pass of the outer loop is skipped.
bool CLobbyWindows::giveFiltersMoneyType(std::int32_t letter, bool tables, bool tournaments) {
    bool changed = false;
    for (const bool forTables : {true, false}) {
        if (forTables ? !tables : !tournaments)
            continue;
        for (utils::TTFilter* filter : utils::moneyTypeFilters(forTables))
            changed = utils::giveMoneyType(*filter, letter) || changed;
    }
    return changed;
}

// Moves filters off a money type that is no longer offered; those whose type is still offered keep
// it. Tables and tournaments are asked about separately, since a type may be offered for one and
// not for the other, and each group has its own fallback.
bool CLobbyWindows::fallBackFiltersMoneyType(const MoneyTypeOffered& offered,
                                             std::int32_t tablesFallback,
                                             std::int32_t tournamentsFallback) {
    bool changed = false;
    for (const bool forTables : {true, false}) {
        for (utils::TTFilter* filter : utils::moneyTypeFilters(forTables)) {
            // As above, the fallback is evaluated before the earlier result, so one change does
            // not stop the later filters from being handled.
            if (!offered(filter->moneyType, forTables))
                changed = utils::fallBackMoneyType(
                              *filter, forTables ? tablesFallback : tournamentsFallback) ||
                          changed;
        }
    }
    return changed;
}

}  // namespace Zevaz::forms

namespace Zevaz::main {

namespace {

// Runs a skinned dialog made for one run modally over the parent; its result.
template <class Dialog>
int runModal(Dialog& dialog, gui::IZevazDialog* parent) {
    // The callers pass dialogs that live on their stack, so the dialog must not delete itself.
    // They can also still read its fields after the run.
    dialog.setDeleteWhenFinished(false);
    return dialog.doModal(parent ? toForm(parent) : nullptr, false);
}

scl::IForm* parentForm(const cc::CLobbyDialogCall& call) {
    return call.parent ? toForm(call.parent) : nullptr;
}

QWidget* parentWidget(const cc::CLobbyDialogCall& call) {
    scl::IForm* form = parentForm(call);
    // Null at any step, be it no parent, no form or no form window, gives a null widget, and the
    // Qt dialog then opens without a parent.
    return form && form->formWindow() ? form->formWindow()->qtWidget() : nullptr;
}

// The options window on one of its pages, shown in front and active: the player asked for it.
// Only put in front for a turn, the window manager kept the focused lobby above it.
void showOptionsPage(cc::CAppManager& manager, int tabId) {
    forms::COptionsDialog& options = forms::showOptionsDialog(
        {manager.dataModel(), manager.notificationPump(), manager.gameOptions()},
        manager.appDialogs(), manager.contentFolderPath(), 0);
    options.selectTabById(tabId);
    options.show(true);
    options.bringToForeground(true);
}

// An options page on its own over the lobby when the lobby's skin lays it out at its root
// (its node there), else the options window on that page.
template <class Page>
int showPageOnItsOwn(cc::CAppManager& manager, const cc::CLobbyDialogCall& call,
                     const char* rootNode, int tabId) {
    // Without a parent there is no skin to ask, so that case also goes to the options window. It
    // is not run modally here, hence the fixed result of 0.
    if (!call.parent || !call.parent->getResLoader().hasNode(rootNode)) {
        showOptionsPage(manager, tabId);
        return 0;
    }
    // The page refers to the host, so the host is declared first and is destroyed after it.
    forms::COptionsPageHost host(manager.dataModel(), manager.notificationPump(),
                                 manager.gameOptions());
    Page page(host, {});
    return runModal(page, call.parent);
}

// The room's countries as the address form offers them, in the server's order.
std::vector<forms::CCountryChoice> countryChoices(cc::CAppManager& manager) {
    std::vector<forms::CCountryChoice> choices;
    for (const cc::CCountryList::Entry& country : manager.countries().countries())
        if (country)
            choices.push_back({country->name, country->isoCode, 0});
    return choices;
}

}  // namespace

// Runs or opens the dialog named in the call. Dialogs run to their end put their outcome into the
// result, and the e-mail, password and address dialogs add the entered texts when it is 1. Cases
// that merely open a window, or lack what they need, leave the answer at its defaults, so a caller
// cannot tell these two apart from it.
cc::CLobbyDialogAnswer openLobbyDialog(cc::CAppManager& manager, const cc::CLobbyDialogCall& call) {
    cc::CLobbyDialogAnswer answer;
    // The call may bring its own model and pump; the manager's stand in for whichever is null.
    // Several cases below, such as the cashier and the verification, use the manager's regardless.
    cdm::CClientDataModel* model = call.model ? call.model : manager.dataModel();
    cc::CNotificationPump* pump = call.pump ? call.pump : manager.notificationPump();
    switch (call.dialog) {
        case cc::ELobbyDialog::TablesViewFilter: {
            // The call carries a general filter. One of another type, or none, ends the case
            // without a dialog; the two cases below check theirs in the same way.
            auto* filter = dynamic_cast<utils::TTFilterTables*>(call.filter);
            if (!filter)
                break;
            forms::CTablesViewFilterDialog dialog(model, filter, parentWidget(call), call.value);
            // This is a plain Qt dialog, so its outcome is mapped to the 1 and 0 that the skinned
            // dialogs use.
            answer.result = dialog.exec() == QDialog::Accepted ? 1 : 0;
            break;
        }
        case cc::ELobbyDialog::TournamentsViewFilter: {
            auto* filter = dynamic_cast<utils::TTFilterTournaments*>(call.filter);
            if (!filter)
                break;
            forms::CTournamentsViewFilterSkinnableDialog dialog(model, pump, filter);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::SitAndGoViewFilter: {
            auto* filter = dynamic_cast<utils::TTFilterSitAngGoTournaments*>(call.filter);
            if (!filter)
                break;
            forms::CSitAndGoViewFilterSkinnableDialog dialog(model, pump, call.flag, filter);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::LuckySpin:
            // This dialog is shown over a parent and is left out when there is none.
            if (call.parent)
                forms::showLuckySpinDialog(call.parent);
            break;
        case cc::ELobbyDialog::WebCashier:
            forms::showWebCashierInFront(
                manager.dataModel(), manager.notificationPump(),
                {*manager.networkClient(), manager.webServices(), manager.appDataFolderPath()},
                forms::accountStoresOf(*manager.dataModel()), manager.dataModel()->lobbyRequests(),
                [&manager](gui::IZevazDialog* owner) {
                    forms::showTournamentTicketsDialog(manager, owner);
                },
                {}, {});
            break;
        case cc::ELobbyDialog::ChangeEmail: {
            forms::CChangeEmailDialog dialog(model, pump, &model->account());
            answer.result = runModal(dialog, call.parent);
            // The text is copied here because the dialog is destroyed at the end of the case.
            // After any other result the list stays as it was.
            if (answer.result == 1)
                answer.texts = {dialog.newEmail};
            break;
        }
        case cc::ELobbyDialog::ChangePassword: {
            // The dialog is made in the same window kind as its parent's form, or in kind 0
            // without a parent.
            const int kind = call.parent ? parentForm(call)->formWindow()->kind() : 0;
            std::unique_ptr<forms::IChangePasswordDialog> dialog(
                forms::IChangePasswordDialog::create(kind, model, pump, &model->account()));
            // The factory may have no dialog for this kind, and then the answer stays at its
            // defaults.
            if (!dialog)
                break;
            answer.result = dialog->form().doModal(parentForm(call), false);
            if (answer.result == 1)
                answer.texts = {dialog->currentPassword, dialog->newPassword};
            break;
        }
        case cc::ELobbyDialog::ChangeAddress: {
            forms::CChangeAddressDialog dialog(model, pump, &model->account(),
                                               countryChoices(manager));
            answer.result = runModal(dialog, call.parent);
            if (answer.result == 1) {
                const forms::CAddressFields& a = dialog.address();
                // The caller tells the eight texts apart by position: 0 and 1 are the names, 5 is
                // the country and 7 the phone number. A new field belongs at the end, or the
                // callers must change with it.
                answer.texts = {a.firstName, a.lastName, a.streetAddress, a.city,
                                a.zipCode,   a.country,  a.state,         a.phoneNumber};
            }
            break;
        }
        case cc::ELobbyDialog::HandByNumber:
            // The question asks for the hand's report itself; its answer opens the report.
            forms::openHandByNumber(model, pump, model->lobbyRequests(), parentForm(call),
                                    parentWidget(call), &manager);
            break;
        case cc::ELobbyDialog::HandHistory:
            openHandHistoryWindow(manager);
            break;
        case cc::ELobbyDialog::ConnectionState: {
            // The flag decides whether the game server's state is shown beside the lobby's.
            forms::CConnectionStateDialog dialog(model, pump, model->serverInfos(),
                                                 model->serverManager(), call.flag);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::Support:
            forms::runSupportDialog(model, pump, manager.networkClient(), parentForm(call));
            break;
        case cc::ELobbyDialog::About:
            // The pointer declared in the condition keeps the dialog alive until doModal has
            // returned.
            if (std::unique_ptr<forms::IAboutDialog> about =
                    forms::IAboutDialog::create(model, pump))
                answer.result = about->form().doModal(parentForm(call), false);
            break;
        case cc::ELobbyDialog::TournamentSearch:
            // The search opens the found tournament's lobby itself.
            if (auto* lobby = dynamic_cast<gui::CWidgetZevazDialog*>(call.parent))
                forms::findTournamentByNumber(model, pump, model->tournamentsStore(),
                                              manager.tournaments(), *lobby);
            break;
        case cc::ELobbyDialog::MyTournaments:
            forms::showMyTournamentsDialog(manager, call.flag, call.parent);
            break;
        case cc::ELobbyDialog::HotKeys:
            // Hot keys, table settings and table themes are pages of the same options window, so
            // these cases return no result of their own.
            showOptionsPage(manager, forms::COptionsDialog::kHotKeys);
            break;
        case cc::ELobbyDialog::ActivateAccount: {
            // Activation works on the session, so model, pump, session and requests are all taken
            // from the manager and belong together, even if the call names another model.
            cdm::CClientDataModel& managed = *manager.dataModel();
            forms::CActivateAccountDialog dialog(
                {&managed, manager.notificationPump(), manager.session(), managed.accountRequests(),
                 managed.sessionRequests(), manager.appDialogs()},
                {}, {}, parentWidget(call));
            answer.result = dialog.exec() == QDialog::Accepted ? 1 : 0;
            break;
        }
        case cc::ELobbyDialog::AvatarManager:
            if (auto page = forms::IAvatarManagerHTMLDialog::create(model, pump, 0))
                answer.result = page->form().doModal(parentForm(call), false);
            break;
        case cc::ELobbyDialog::Verification: {
            forms::CVerificationDialog dialog(
                manager.dataModel(), manager.notificationPump(),
                {*manager.networkClient(), manager.webServices(), manager.appDataFolderPath()});
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::PlayerSearch: {
            forms::CPlayerSearchDialog dialog({manager.dataModel(), manager.notificationPump(),
                                               manager.tournaments(), *manager.networkClient()},
                                              manager.tableOpener(), manager.webServices(), {});
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::QuickSeating:
            // The result is that of the page when the lobby's skin has the node, and 0 when the
            // options window was opened instead. The rates slider below works alike with its own
            // node.
            answer.result = showPageOnItsOwn<forms::CQuickSeatingAndAutoRebuyDialog>(
                manager, call, "/chk_quick_seating", forms::COptionsDialog::kSeatingAndAutoRebuy);
            break;
        case cc::ELobbyDialog::UnregisterFromTournaments:
            // The flag is passed on as 1 or 0, and the yes or no that comes back becomes a result
            // of 1 or 0.
            answer.result =
                forms::confirmLeavingTournaments(manager, call.flag ? 1 : 0, call.parent) ? 1 : 0;
            break;
        case cc::ELobbyDialog::VipStatus: {
            forms::CVipStatusDialog dialog(model, pump, model->account(), model->currencies());
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::Options:
            showOptionsPage(manager, forms::COptionsDialog::kTableSettings);
            break;
        case cc::ELobbyDialog::HandsHistoryOptions:
            // The hand history belongs to the model, so without a model null is passed on in its
            // place.
            forms::openHandsHistoryOptions(model, pump, model ? &model->handHistory() : nullptr,
                                           parentForm(call), parentWidget(call));
            break;
        case cc::ELobbyDialog::PersonalStatistics: {
            forms::CGamePersonalStatisticsDialog dialog(model, pump);
            answer.result = runModal(dialog, call.parent);
            break;
        }
        case cc::ELobbyDialog::SkinsManager:
            showOptionsPage(manager, forms::COptionsDialog::kTableThemes);
            break;
        case cc::ELobbyDialog::RatesSlider:
            answer.result = showPageOnItsOwn<forms::CRatesSliderDialog>(
                manager, call, "/chk_show_buttons", forms::COptionsDialog::kRatesSlider);
            break;
        case cc::ELobbyDialog::ResponsibleGaming: {
            // The limits come from the manager, so this dialog takes the manager's model and pump
            // as well and ignores those in the call.
            forms::CResponsibleGamingDialog dialog(manager.dataModel(), manager.notificationPump(),
                                                   manager.appDialogs(), manager.limits());
            answer.result = runModal(dialog, call.parent);
            break;
        }
    }
    // A dialog value without a case above also arrives here, with the answer untouched.
    return answer;
}

}  // namespace Zevaz::main
