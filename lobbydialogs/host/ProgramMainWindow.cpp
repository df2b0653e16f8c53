// The client program's main window and what the windows above the manager need installed
// before it: the lobby, the hand-history writers, the tournament panels' host, the sound
// page's scrolling container and the login dialog's language button.

#include <memory>

#include "account/cashier/MoneyWebDialogs.h"
#include "account/login/LoginDialog.h"
#include "app/entry/ProgramWindows.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/LobbyDialogCall.h"
#include "app/manager/TournamentEntries.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "datamodel/model/ClientDataModel.h"
#include "dialogs/web/BanneredForm.h"
#include "handhistory/window/AppHandHistoryHost.h"
#include "handhistory/writer/HandHistoryWriter.h"
#include "lobby/account/AccountFormAnswer.h"
#include "lobby/account/PlayerAccountPanels.h"
#include "lobby/account/TableAccountPanel.h"
#include "lobby/account/WalletPanel.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobbydialogs/chat/LobbyChatDialog.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "lobbydialogs/scrollable/ScrollableContentContainerPanel.h"
#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "settings/language/LanguagePanels.h"
#include "settings/pages/SoundOptionsPanel.h"
#include "skins/managers/SkinsList.h"
#include "table/gamedata/TableModelParts.h"
#include "table/window/PokerPlayDialog.h"
#include "tournaments/common/AppLobbyHost.h"
#include "tournaments/common/PlayerOrder.h"
#include "tournaments/dialogs/TournamentWindows.h"
#include "tournaments/jackpot/JackpotKinds.h"
#include "tournaments/jackpot/JackpotPanels.h"

namespace Zevaz::main {

namespace {

void installSoundPageContainer() {
    forms::CSoundOptionsPanel::setContainerFactory(
        [](int kind, cdm::CClientDataModel* model, cc::CNotificationPump* pump,
           const kel::base::CStringUtf8& layoutPath) -> gui::IZevazPanel* {
            forms::IScrollableContentContainerPanel* container =
                forms::IScrollableContentContainerPanel::create(kind, model, pump, layoutPath);
            return container ? container->panel() : nullptr;
        });
    forms::CSoundOptionsPanel::setContainerContent([](gui::IZevazPanel& panel) -> scl::IWindow* {
        auto* container = dynamic_cast<forms::IScrollableContentContainerPanel*>(&panel);
        if (!container || !container->contentPanel)
            return nullptr;
        return container->contentPanel->panelForm().formWindow();
    });
}

}  // namespace

void openHandHistoryWindow(cc::CAppManager& manager) {
    // The manager outlives every window, so the host may live as long as the program.
    static std::unique_ptr<forms::CAppHandHistoryHost> host;
    if (!host || &host->tournaments() != &manager.tournaments())
        host = std::make_unique<forms::CAppHandHistoryHost>(
            manager.tournaments(),
            [&manager](const CTableInfoPermanent& table, std::uint32_t entryIndex,
                       std::uint32_t gameId) { manager.openReplay(table, entryIndex, gameId); });
    forms::openHandHistoryDialog(gui::tableModelPartsOf(manager.dataModel()),
                                 manager.notificationPump(), host.get());
}

void installTableJackpotStrip() {
    forms::CPokerPlayDialog::setJackpotPanelFactory(
        [](forms::CPokerPlayDialog& window, std::uint32_t tableFlags,
           const kel::base::CStringUtf8& path) -> gui::IZevazPanel* {
            // A table skin without the strip keeps the window's jackpot label.
            if (!window.getResLoader().hasNode(path))
                return nullptr;
            forms::IJackPotContainerPanel* made = forms::IJackPotContainerPanel::create(
                window.kind(), window.dataModel(), window.pump(), path,
                forms::tableJackpotKinds(tableFlags), window.tableId());
            return made ? &made->panel() : nullptr;
        });
}

void installHandHistoryOpener(cc::CAppManager& manager) {
    forms::CPlayerAccountPanel::setHandHistoryOpener(
        [&manager](gui::IZevazDialog&) { openHandHistoryWindow(manager); });
}

// The login dialog's language button is the settings' one.
void installLoginLanguageButton(cc::CAppManager& manager) {
    forms::setLoginLanguagePanelMaker([&manager](cdm::CClientDataModel* model,
                                                 cc::CNotificationPump* pump, int kind,
                                                 const kel::base::CStringUtf8& path) {
        forms::CLoginLanguagePanel made;
        if (forms::ILanguageButtonPanel* button = forms::ILanguageButtonPanel::create(
                kind, model, pump, model ? &model->account() : nullptr,
                model ? &model->accountRequests() : nullptr,
                [&manager](const kel::base::CStringUtf8& code) { manager.setLocale(code); },
                path)) {
            made.panel = &button->panel();
            made.hideList = [button] { button->closeSelectionPanel(); };
        }
        return made;
    });
}

std::int32_t connectionStateLetter(forms::CMainLobby& lobby) {
    const int section = lobby.tabs().computeSection();
    return section >= 0 && section < 32 && !lobby.tabs().isCasinoLobby()
               ? lobby.views().sectionGameType()
               : 0;
}

bool openLobbyCommandWindow(forms::CMainLobby& lobby, cc::CAppManager& manager, int commandId) {
    // The commands that open one of the lobby's dialogs, with the dialog's argument.
    static const struct {
        int commandId;
        cc::ELobbyDialog dialog;
        bool flag;
    } kDialogCommands[] = {
        {40105, cc::ELobbyDialog::WebCashier, false},
        {40196, cc::ELobbyDialog::Options, false},
        {40125, cc::ELobbyDialog::SkinsManager, false},  // the options on its table themes
        {40118, cc::ELobbyDialog::HandHistory, false},
        {40115, cc::ELobbyDialog::HandByNumber, false},
        {40147, cc::ELobbyDialog::HandsHistoryOptions, false},
        {40168, cc::ELobbyDialog::QuickSeating, false},
        {40170, cc::ELobbyDialog::RatesSlider, false},
        {40148, cc::ELobbyDialog::MyTournaments, false},  // menu and button
        {12862, cc::ELobbyDialog::MyTournaments, true},   // the spin-and-go ones
        {40119, cc::ELobbyDialog::PlayerSearch, false},
        {40120, cc::ELobbyDialog::TournamentSearch, false},
        {40122, cc::ELobbyDialog::PersonalStatistics, false},
        {40155, cc::ELobbyDialog::Support, false},
        {40156, cc::ELobbyDialog::ConnectionState, true},  // with the game server's line
        {40193, cc::ELobbyDialog::ResponsibleGaming, false},
        {40108, cc::ELobbyDialog::ChangePassword, false},
        {40109, cc::ELobbyDialog::ChangeAddress, false},
        {40110, cc::ELobbyDialog::ChangeEmail, false},
        {40121, cc::ELobbyDialog::AvatarManager, false},
        {40149, cc::ELobbyDialog::About, false},
        {40157, cc::ELobbyDialog::HotKeys, false},
        {40169, cc::ELobbyDialog::Verification, false},
    };
    for (const auto& command : kDialogCommands) {
        if (command.commandId != commandId)
            continue;
        cc::CLobbyDialogCall call;
        call.dialog = command.dialog;
        call.model = manager.dataModel();
        call.pump = manager.notificationPump();
        call.parent = &lobby;
        call.flag = command.flag;
        // The game server's line is wanted whichever section the lobby shows: a player seated
        // from the whole list (no game type) plays on that server too. The window leaves it out
        // while the room has no application server.
        if (command.dialog == cc::ELobbyDialog::ConnectionState)
            call.value = connectionStateLetter(lobby);
        // An accepted account form's change is the lobby's request.
        if (manager.dataModel())
            forms::sendAccountFormAnswer(manager.dataModel()->accountRequests(), command.dialog,
                                         openLobbyDialog(manager, call), &lobby);
        else
            openLobbyDialog(manager, call);
        return true;
    }
    if (commandId == 40102) {  // create an account: the registration page
        manager.session().showNewAccountDialog(&lobby, {}, {});
        return true;
    }
    if (commandId == 40199) {  // two-factor settings: the room's page, modal over the lobby
        const kel::base::CStringUtf8 layout = gui::layoutVariant("/tfa_settings");
        // A modal run of a window the skin cannot lay out would never end; the player is told.
        if (!lobby.getResLoader().hasNode(layout)) {
            lobby.infoBoxAsync(lobby.getString("dlg.mainlobby.tfa-not-offered"), "Vostra Zevaz",
                               {});
            return true;
        }
        forms::CWidgetBanneredDialog dialog(manager.dataModel(), manager.notificationPump(), layout,
                                            {}, nullptr, {}, nullptr);
        dialog.setDeleteWhenFinished(false);
        dialog.doModal(gui::toForm(&lobby), true);
        return true;
    }
    if (commandId == 12863) {  // the lobby chat, one window for the program
        forms::showLobbyChat(manager, lobby.orientation());
        return true;
    }
    return false;
}

forms::CLobbyPanelMakers lobbyPanelMakers(forms::CMainLobby& lobby, cc::CAppManager& manager) {
    forms::CLobbyPanelMakers makers;
    makers.jackpotContainer = [&lobby, &manager](const kel::base::CStringUtf8& path) {
        forms::IJackPotContainerPanel* made = forms::IJackPotContainerPanel::create(
            lobby.kind(), manager.dataModel(), manager.notificationPump(), path,
            forms::allJackpotKinds(), 0);
        return made ? &made->panel() : nullptr;
    };
    makers.languageButton = [&lobby,
                             &manager](const kel::base::CStringUtf8& path) -> gui::IZevazPanel* {
        // One language needs no button.
        if (gui::languageNameKeys().size() < 2)
            return nullptr;
        forms::ILanguageButtonPanel* made = forms::ILanguageButtonPanel::create(
            lobby.kind(), manager.dataModel(), manager.notificationPump(),
            &manager.dataModel()->account(), &manager.dataModel()->accountRequests(),
            [&manager](const kel::base::CStringUtf8& code) { manager.setLocale(code); }, path);
        return made ? &made->panel() : nullptr;
    };
    makers.wallet = [&manager](gui::CZevazDialogsHolder* owner) -> gui::IZevazPanel* {
        cdm::CClientDataModel& model = *manager.dataModel();
        return new forms::CWalletPanel(
            {&model,
             manager.notificationPump(),
             manager.session(),
             forms::accountStoresOf(model),
             model.tournamentRequests(),
             {manager.webCommands(), manager.webServices(), manager.appWindows()},
             manager.analytics()},
            owner, "/wallet_panel");
    };
    makers.closeLanguageList = [](gui::IZevazPanel& panel) {
        auto* button = dynamic_cast<forms::ILanguageButtonPanel*>(&panel);
        return button && button->closeSelectionPanel();
    };
    // The server's text in the client skin's message panel, shown without sliding in.
    makers.customText = [&lobby, &manager](gui::CZevazDialogsHolder* owner,
                                           const kel::base::CStringUtf8& text,
                                           int seconds) -> gui::IZevazPanel* {
        forms::ICustomTextMessagePanel* made = forms::ICustomTextMessagePanel::create(
            lobby.kind(), manager, owner, nullptr, text, seconds, false);
        if (made && !made->dialog().getResLoader().hasNode(made->dialog().getLayoutPath())) {
            delete made;
            return nullptr;
        }
        return made ? &made->panel() : nullptr;
    };
    return makers;
}

cc::MainWindowMaker programMainWindowMaker() {
    return [](cc::CAppManager& manager) -> std::unique_ptr<gui::IZevazDialog> {
        if (cdm::CClientDataModel* model = manager.dataModel()) {
            model->handHistory().setHandHistoryService(std::make_shared<hh::CHandHistoryService>());
            forms::installTournamentPlayersOrder(model->tournamentQueries(), *model);
        }
        // The manager outlives every window, so the host may live as long as the program.
        static std::unique_ptr<forms::CAppTournamentLobbyHost> tournamentHost;
        tournamentHost = std::make_unique<forms::CAppTournamentLobbyHost>(
            manager.tournaments(), manager.tableOpener(), manager.gameOptions(), manager.notes(),
            manager.appDialogs(),
            [&manager]() -> const cc::CCountryList& { return manager.countries(); });
        forms::setTournamentLobbyHost(tournamentHost.get());
        installSoundPageContainer();
        installLoginLanguageButton(manager);
        forms::installTableAccountPanel([&manager] {
            cdm::CClientDataModel& model = *manager.dataModel();
            return forms::CPlayerAccountLinks{
                {&model,
                 manager.notificationPump(),
                 &model,
                 forms::accountStoresOf(model),
                 model.tablesStore(),
                 manager.session(),
                 manager.gameOptions(),
                 manager.dialogHosts(),
                 manager.tableWindows(),
                 {manager.webCommands(), manager.webServices(), manager.appWindows()}},
                manager.appDataFolderPath(),
                model.handHistory()};
        });
        installHandHistoryOpener(manager);
        installTableJackpotStrip();
        // The deposit page's support command: a window of its own, without blocking the page.
        forms::setSupportDialogOpener([&manager](cdm::CClientDataModel*, cc::CNotificationPump*) {
            forms::showSupportDialog(manager.dataModel(), manager.notificationPump(),
                                     manager.networkClient(),
                                     main::toForm(manager.appDialogs().mainWindow()));
        });
        auto lobby = std::make_unique<forms::CMainLobby>(manager);
        forms::CMainLobby* shown = lobby.get();
        lobby->placedPanels().setMakers(lobbyPanelMakers(*lobby, manager));
        lobby->commandWindows().setOpener([shown, &manager](int commandId) {
            return openLobbyCommandWindow(*shown, manager, commandId);
        });
        // Closing the program or logging out while registered: the tournaments are offered for
        // unregistering, as a close (mode 1) or a logout (mode 0); a retried close asks nothing
        // again. Every registration outside fast registration goes through the register dialog.
        lobby->details().setRegisterDialog([shown, &manager](const CTournamentInfoEx& tournament) {
            return forms::askTournamentRegistration(cc::tournamentEntryParts(manager), tournament,
                                                    shown);
        });
        lobby->closeQuestions().setUnregisterDialog([shown, &manager](bool confirm) {
            cc::IAppWindows* windows = manager.appWindows();
            if (!confirm && !shown->closeQuestions().loggingOut())
                return true;
            return !windows || windows->confirmLeavingTournaments(confirm ? 1 : 0, shown);
        });
        return lobby;
    };
}

}  // namespace Zevaz::main
