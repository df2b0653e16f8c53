/*
 * Joins the windows of this program to the lower layers that ask for them without knowing their
 * classes. Constructing the host registers it as the lobby dialogs' host and fills a set of global
 * hooks with lambdas; destroying it empties them again. Calls then arrive either through those
 * hooks or through the virtual methods, and both look up the running application manager at the
 * moment of the call. Where that manager is needed but absent, a call does nothing, returns a
 * default or falls back to the base class. Short-lived modal dialogs live on the stack, while
 * windows that stay open are heap objects that delete themselves.
 */
#include "lobbydialogs/host/LobbyWindows.h"

#include <memory>

#include "account/cashier/AvatarManagerDialogs.h"
#include "account/cashier/CashierHTMLDialog.h"
#include "account/login/LoginTfaCode.h"
#include "account/login/LoginWindows.h"
#include "app/entry/ClientMain.h"
#include "app/entry/ProgramWindows.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "controls/form/Form.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/TableLayoutMenu.h"
#include "handhistory/report/ReportSkinnableDialog.h"
#include "lobby/account/ActivateAccountDialog.h"
#include "lobby/account/WalletPanel.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobbydialogs/messagebox/SkinnableMessageBox.h"
#include "lobbydialogs/password/PasswordDialog.h"
#include "lobbydialogs/releasenotes/ReleaseNotesDialog.h"
#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"
#include "lobbydialogs/support/SupportDialog.h"
#include "lobbydialogs/waitlist/WaitListConfirmationDialog.h"
#include "settings/layouts/TablesLayoutDialogs.h"
#include "settings/options/OptionsDialog.h"
#include "settings/skins/SelectSkinPanel.h"
#include "settings/skins/SkinSelectionPanel.h"
#include "skins/loader/ResLoader.h"
#include "skins/managers/SkinsManagers.h"
#include "table/panels/info/TableLayoutMenuContainer.h"
#include "table/panels/info/TableMenuPanel.h"
#include "table/window/TableDialog.h"
#include "table/window/TableReplayDialog.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/CashierLink.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/TournamentWindows.h"
#include "tournaments/lobbywindow/LobbyWindows.h"

namespace Zevaz {
namespace main {

// The constructor does the wiring, so making this object is what puts the hooks in place, and they
// last as long as the returned pointer is kept. The caller sees only the base type and reaches the
// overrides through virtual calls.
std::unique_ptr<CAppManagerHelper> makeProgramWindows() {
    return std::make_unique<forms::CLobbyWindows>();
}

}  // namespace main

namespace forms {

using kel::base::CStringUtf8;

namespace {

// Read afresh on each call and not kept in a member, because the hooks can run at a time when no
// manager exists. Callers have to test the result before they use it.
cc::CAppManager* manager() {
    return cc::appManagerInstance;
}

// The parent's form, else the main window's; null when neither exists.
scl::IForm* formOrMain(gui::IZevazDialog* parent) {
    // A given parent wins; the main window is looked up only for a null one. With a null parent
    // and a manager whose main window is also null, the parent stays null, which is why the return
    // tests it again.
    if (!parent && manager())
        parent = manager()->appDialogs().mainWindow();
    return parent ? main::toForm(parent) : nullptr;
}

// Shows a self-deleting window over the owner without a modal loop.
void showModeless(gui::IZevazDialog* dialog, scl::IForm* owner) {
    // Order matters: the top-level window is created first, then checked, and shown only if
    // creation worked. The function returns at once, so the caller's dialog has to be on the heap
    // and has to look after its own deletion. A null owner leaves the window unowned.
    scl::IForm* form = main::toForm(dialog);
    form->createTopLevel(owner);
    if (form->formWindow()->isCreated())
        form->formWindow()->show(true);
}

// The web cashier's page for a transfer to another player.
constexpr std::int32_t kTransferPage = 4;

// What the table windows open of the windows above them.
void installTableWindowLinks() {
    // The table menu's card-face chooser is the options windows' chooser, embedded.
    CTableMenuPanel::setDefaultChooserFactory(
        [](const CTableMenuPanel::ChooserDef& def) -> gui::IZevazPanel* {
            // The chooser is made even without a manager, with a null data model and pump. The
            // definition from the menu supplies the rest: the callback for a pick, the index
            // selected at the start, the resource loader and the layout path.
            cc::CAppManager* app = manager();
            return new CSelectSkinPanel(
                app ? app->dataModel() : nullptr, app ? app->notificationPump() : nullptr, nullptr,
                def.onPicked, CSelectSkinPanel::kCardFace, def.selectedIndex, false, def.loader,
                nullptr, def.layoutPath);
        });
    // The table's "change avatar" runs the room's avatar page modally over the table.
    CPokerPlayDialog::setAvatarChangeOpener([](gui::IZevazDialog& window) {
        // The page works on the table window's own data model and pump, so no manager is needed. A
        // failed creation leaves the avatar as it was, with nothing shown.
        auto page = IAvatarManagerHTMLDialog::create(window.dataModel(), window.pump(), 0);
        if (page)
            page->form().doModal(main::toForm(&window), true);
    });
    // The server's text messages, the wallet, the options and the cashier's transfer page.
    CTableDialogCommon::WindowLinks links;
    // A null result tells the table window that it gets no message panel. That happens without a
    // manager, when creation fails, or when the skin has no layout for the panel.
    links.makeServerMessagePanel = [](CTableDialogCommon& window, const CStringUtf8& text,
                                      int seconds, bool animated) -> gui::IZevazPanel* {
        if (!manager())
            return nullptr;
        // The panel is built first because its resource loader and layout path can be asked only
        // of the finished object.
        ICustomTextMessagePanel* made = ICustomTextMessagePanel::create(
            window.kind(), *manager(), &window.panelsHost().registry(), &window, text, seconds,
            animated);
        // A skin may lack the node this panel is laid out from. The panel is then deleted at once,
        // since the caller receives nothing through which it could free it.
        if (made && !made->dialog().getResLoader().hasNode(made->dialog().getLayoutPath())) {
            delete made;
            made = nullptr;
        }
        // The address is that of the panel interface inside the created object, so the object
        // itself has to stay alive for as long as the table window uses the pointer.
        return made ? &made->panel() : nullptr;
    };
    // The lobby window creates the panel, but the table window is its parent and the table's own
    // registry is the one passed to it.
    links.makeWalletPanel = [](CTableDialogCommon& window) -> gui::IZevazPanel* {
        // The wallet is the lobby's panel: laid out by the lobby's skin over the table, it
        // comes placed.
        auto* lobby =
            manager() ? dynamic_cast<gui::CWidgetZevazDialog*>(manager()->appDialogs().mainWindow())
                      : nullptr;
        // One test covers three cases: no manager, no main window yet, and a main window of
        // another type, since a dynamic cast of a null pointer yields null.
        if (!lobby)
            return nullptr;
        return lobby->createPanel(
            &window,
            [&window] {
                // The manager is dereferenced without a test because a non-null lobby was obtained
                // through it just before.
                cc::CAppManager& app = *manager();
                cdm::CClientDataModel& model = *app.dataModel();
                return new CWalletPanel({&model,
                                         app.notificationPump(),
                                         app.session(),
                                         forms::accountStoresOf(model),
                                         model.tournamentRequests(),
                                         {app.webCommands(), app.webServices(), app.appWindows()},
                                         app.analytics()},
                                        &window.panelsHost().registry(), "/wallet_table_panel");
            },
            true, true);
    };
    // In front and active, as from the lobby's menu: the player asked for it.
    links.openOptions = [](std::uint32_t tableId) {
        // The table id is passed on as a signed value, which is the form the options dialog takes.
        // Without a manager the request is dropped.
        if (manager())
            showOptionsDialog(
                {manager()->dataModel(), manager()->notificationPump(), manager()->gameOptions()},
                manager()->appDialogs(), manager()->contentFolderPath(),
                static_cast<std::int32_t>(tableId))
                .bringToForeground(true);
    };
    // Opens the cashier at the transfer page with the given nick as the recipient's, and brings it
    // forward only if a cashier window was returned.
    links.openTransfer = [](const CStringUtf8& nick) {
        if (!manager())
            return;
        // Because this is a reference, the tickets callback below captures the manager object and
        // not a local variable. It can therefore run after this function has returned, but not
        // after the manager is gone.
        cc::CAppManager& app = *manager();
        if (CCashierHTMLDialog* cashier = showWebCashier(
                app.dataModel(), app.notificationPump(),
                {*app.networkClient(), app.webServices(), app.appDataFolderPath()},
                forms::accountStoresOf(*app.dataModel()), app.dataModel()->lobbyRequests(),
                [&app](gui::IZevazDialog* owner) { showTournamentTicketsDialog(app, owner); },
                kTransferPage, nick))
            static_cast<gui::IZevazDialog*>(cashier)->bringToForeground();
    };
    // The links are moved out as one filled structure, so a new link has to be assigned above this
    // line to reach the table windows.
    CTableDialogCommon::setWindowLinks(std::move(links));
    // The layout menu's save and manage entries, modal over the table window.
    CTableLayoutMenuContainer::LayoutDialogs layoutDialogs;
    // The name is written only when the dialog ends with code 1. With code 0, for example, the
    // result is false and the caller's string keeps its former value.
    layoutDialogs.askName = [](gui::IZevazDialog& owner, CStringUtf8& name) {
        CTablesLayoutNameDialog dialog(owner.dataModel(), owner.pump(), 0);
        if (dialog.doModal(main::toForm(&owner), false) != 1)
            return false;
        name = dialog.layoutName();
        return true;
    };
    // Unlike the name prompt, which uses the owner's data model and pump, this dialog takes
    // everything from the manager, because it works on the manager's own layouts. The owner is
    // used only as the modal parent.
    layoutDialogs.manage = [](gui::IZevazDialog& owner) {
        if (!manager())
            return;
        CTablesLayoutManagementDialog dialog(manager()->dataModel(), manager()->notificationPump(),
                                             manager()->layouts());
        dialog.doModal(main::toForm(&owner), false);
    };
    CTableLayoutMenuContainer::setLayoutDialogs(std::move(layoutDialogs));
    // A casino game window is arranged with the tables, through the tables' menu.
    gui::setTableLayoutMenuMaker([](gui::IZevazDialog& owner) {
        // A menu is returned even without a manager, with null layouts and session. The explicit
        // conversion gives the lambda the interface pointer as its return type, so the concrete
        // menu class stays hidden from the caller.
        return std::unique_ptr<gui::ITableLayoutMenu>(std::make_unique<CTableLayoutMenuContainer>(
            owner, manager() ? &manager()->layouts() : nullptr,
            manager() ? &manager()->session() : nullptr));
    });
}

}  // namespace

// Each hook set here has its counterpart in the destructor. When you add one, clear it there too,
// or it will outlive the host.
CLobbyWindows::CLobbyWindows() {
    setLobbyDialogsHost(this);
    installTiledLobbyLinks(true);
    // What the menu and the cashier corner open above the lobby.
    CMainMenuActions actions;
    // Both returns spell out the interface pointer type because a lambda without a declared return
    // type needs the same type from each of them.
    actions.makeSkinSelectionPanel = [](bool inTable, bool cards,
                                        scl::CViewStackController* stack) {
        if (!manager())
            return std::unique_ptr<gui::IZevazPanel>();
        return std::unique_ptr<gui::IZevazPanel>(std::make_unique<CSkinSelectionPanel>(
            manager()->dataModel(), manager()->notificationPump(), manager()->contentFolderPath(),
            inTable, cards, stack));
    };
    // The dialog the request came from is not used, and both arguments are passed in their default
    // state.
    actions.openWebCashier = [](gui::IZevazDialog&) { showWebCashier({}, {}); };
    // The player's card and the menu change the avatar on the room's avatar page.
    actions.changeAvatar = [](gui::IZevazDialog& from) {
        // The manager supplies the data model and the pump, so without one the click has no
        // effect. The dialog it came from serves only as the modal parent.
        if (!manager())
            return;
        CAvatarManagerHTMLDialogImpl dialog(manager()->dataModel(), manager()->notificationPump(),
                                            0);
        // The dialog is a local variable, so the form framework must not delete it on closing; the
        // end of the scope destroys it. Leaving self-deletion on would free stack memory.
        dialog.setDeleteWhenFinished(false);
        dialog.doModal(main::toForm(&from), true);
    };
    // The structure is handed over complete, after its three actions are assigned; the destructor
    // replaces it with an empty one.
    setMainMenuActions(std::move(actions));
    // Every cashier link of the windows below opens the one web cashier.
    setWebCashierOpener([](const CStringUtf8& page, const CStringUtf8& nick) {
        // The manager's pointer is captured by value in the tickets callback, so the callback does
        // not depend on this opener's local variable after it returns. It does need the manager to
        // be alive when it runs.
        if (cc::CAppManager* app = manager())
            showWebCashierInFront(
                app->dataModel(), app->notificationPump(),
                {*app->networkClient(), app->webServices(), app->appDataFolderPath()},
                forms::accountStoresOf(*app->dataModel()), app->dataModel()->lobbyRequests(),
                [app](gui::IZevazDialog* owner) { showTournamentTicketsDialog(*app, owner); }, page,
                nick);
    });
    installTableWindowLinks();
}

// Passing an empty value to each setter drops the lambdas stored by the constructor. The cashier
// is closed after that, when its opener is already gone and can no longer bring it back.
CLobbyWindows::~CLobbyWindows() {
    installTiledLobbyLinks(false);
    setMainMenuActions({});
    setWebCashierOpener({});
    CTableMenuPanel::setDefaultChooserFactory({});
    CPokerPlayDialog::setAvatarChangeOpener({});
    CTableDialogCommon::setWindowLinks({});
    CTableLayoutMenuContainer::setLayoutDialogs({});
    gui::setTableLayoutMenuMaker({});
    // The program closed it before stopping; a host that did not stop the program still does.
    forms::destroyWebCashier();
    // The slot is cleared only if it still holds this object. If a second host was registered
    // before the first is destroyed, the second one's registration stays.
    if (lobbyDialogsHost() == this)
        setLobbyDialogsHost(nullptr);
}

void CLobbyWindows::destroyWebCashier() {
    // The namespace qualifier is needed: an unqualified call would find this method itself and
    // recurse without end.
    forms::destroyWebCashier();
}

void CLobbyWindows::showReleaseNotes(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     gui::IZevazDialog* parent, const CStringUtf8& text) {
    // The form framework deletes it once it has closed.
    showModeless(new CReleaseNotesDialog(model, pump, text), formOrMain(parent));
}

// The model must not be null, since its tables store is read at once. The answer is passed on with
// its flag, so the caller hears about a refusal as well; the table that comes back with it is
// dropped.
void CLobbyWindows::askTablePassword(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     const CTableInfoPermanent& table, gui::IZevazDialog* parent,
                                     std::function<void(bool, const CStringUtf8&)> answered) {
    forms::askTablePassword(
        model, pump, model->tablesStore(), table, formOrMain(parent),
        [answered](bool accepted, const CStringUtf8& password, const CTableInfoPermanent&) {
            answered(accepted, password);
        });
}

// The flag given to the callback is true whenever it is called, so a caller must not wait for a
// false to tidy up after a cancelled prompt.
void CLobbyWindows::askTournamentPassword(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                          const CTournamentInfoEx& tournament,
                                          gui::IZevazDialog* parent,
                                          std::function<void(bool, const CStringUtf8&)> answered) {
    // The prompt answers only a confirmed password: a cancelled registration just ends.
    forms::askTournamentPassword(model, pump, model->tablesStore(), tournament, formOrMain(parent),
                                 [answered](const CStringUtf8& password, const CTournamentInfoEx&) {
                                     answered(true, password);
                                 });
}

// Null is passed straight to the show helper and not through the fallback to the main window,
// which would make the lobby its owner. The model has to be non-null, while the requester may be
// null when no manager runs.
void CLobbyWindows::showSeatReservedQuestion(cdm::CClientDataModel* model,
                                             cc::CNotificationPump* pump,
                                             std::int32_t timeoutSeconds, std::uint32_t tableId,
                                             std::int32_t seat) {
    const void* requester = manager() ? manager()->requester() : nullptr;
    // Owned by no other window: it stays when the lobby is minimised.
    showModeless(new CWaitListConfirmationDialog(model, pump, model->tablesStore(), timeoutSeconds,
                                                 tableId, seat, requester),
                 nullptr);
}

void CLobbyWindows::showSkinnedMessageBox(gui::IZevazDialog* parent, const CStringUtf8& layout,
                                          const CStringUtf8& text, const CStringUtf8& caption) {
    cc::CAppManager* app = manager();
    // The skinned box needs the manager's data model and pump. Before the manager exists, or after
    // it has gone, the base class takes over with the same texts.
    if (!app) {
        CAppManagerHelper::showSkinnedMessageBox(parent, layout, text, caption);
        return;
    }
    // The box is opened asynchronously and this method returns without a result. The null callback
    // and the two empty strings stand in the places that the variants below fill.
    skinnableMessageBoxAsync(formOrMain(parent), app->dataModel(), app->notificationPump(), layout,
                             text, caption, nullptr, false, CStringUtf8(), CStringUtf8());
}

void CLobbyWindows::showSkinnedMessageBoxWithCheck(
    gui::IZevazDialog* parent, const CStringUtf8& layout, const CStringUtf8& text,
    const CStringUtf8& caption, const CStringUtf8& settingsKey, const CStringUtf8& checkText) {
    cc::CAppManager* app = manager();
    if (!app) {
        // The fallback passes only the layout, text and caption; the settings key and the check
        // text have no place in this call and are left out.
        CAppManagerHelper::showSkinnedMessageBox(parent, layout, text, caption);
        return;
    }
    skinnableMessageBoxAsync(formOrMain(parent), app->dataModel(), app->notificationPump(), layout,
                             text, caption, nullptr, false, settingsKey, checkText);
}

void CLobbyWindows::showSkinnedMessageBoxThen(gui::IZevazDialog* parent, const CStringUtf8& layout,
                                              const CStringUtf8& text, const CStringUtf8& caption,
                                              std::function<void()> closed) {
    cc::CAppManager* app = manager();
    if (!app) {
        // Moving the callback is possible in both branches because this one returns right after
        // it, so the move further down still finds the callback filled.
        CAppManagerHelper::showSkinnedMessageBoxThen(parent, layout, text, caption,
                                                     std::move(closed));
        return;
    }
    // The result code and the flag are ignored: the callback runs however the box was closed. It
    // is tested first because calling an empty std::function throws.
    skinnableMessageBoxAsync(
        formOrMain(parent), app->dataModel(), app->notificationPump(), layout, text, caption,
        [closed = std::move(closed)](int, bool) {
            if (closed)
                closed();
        },
        false, CStringUtf8(), CStringUtf8());
}

// The pointer is released for the caller's use and not for its ownership, so the caller must not
// delete it. The free function takes the registry before the table, the reverse of this method's
// order.
gui::IZevazDialog* CLobbyWindows::createTableWindow(cdm::CClientDataModel* model,
                                                    cc::CNotificationPump* pump,
                                                    const CTableInfoPermanent& table,
                                                    std::uint32_t playerEntry,
                                                    gui::CZevazDialogsHolder* registry) {
    // The window is in the registry from here on and deletes itself when it closes.
    return forms::createTableWindow(model, pump, registry, table, playerEntry).release();
}

gui::IZevazDialog* CLobbyWindows::createReplayWindow(cdm::CClientDataModel* model,
                                                     cc::CNotificationPump* pump,
                                                     const CTableInfoPermanent& table,
                                                     gui::CZevazDialogsHolder* registry) {
    // Bound, created and registered by the manager; deletes itself when it closes.
    return std::make_unique<forms::CTableReplayDialog>(model, pump, registry, table).release();
}

// The model, pump and flag are ignored, because the tournament lobby is opened from the running
// manager. Null is returned when either the manager or the registry is missing.
gui::IZevazDialog* CLobbyWindows::openTournamentLobby(cdm::CClientDataModel*,
                                                      cc::CNotificationPump*,
                                                      std::uint32_t tournamentId, bool,
                                                      gui::CZevazDialogsHolder* registry) {
    if (!manager() || !registry)
        return nullptr;
    return openTournamentLobbyWindow(*manager(), *registry, tournamentId);
}

std::vector<gui::IZevazDialog*> CLobbyWindows::listTournamentLobbies(
    std::uint32_t tournamentId, gui::CZevazDialogsHolder* registry) {
    // Listing works from the registry alone, so it needs no manager; a null registry gives an
    // empty list.
    return registry ? listTournamentLobbyWindows(*registry, tournamentId)
                    : std::vector<gui::IZevazDialog*>();
}

void CLobbyWindows::showActivateAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump*,
                                              gui::IZevazDialog* parent) {
    cc::CAppManager* app = manager();
    // The model comes from the caller, but the pump, session and dialogs come from the manager, so
    // both have to be present.
    if (!app || !model)
        return;
    // The dialog wants a Qt widget as its parent, which only a window interface can supply. A
    // parent that is not such a window leaves the dialog without one.
    auto* owner = parent ? dynamic_cast<scl::IWindow*>(parent) : nullptr;
    // The nick and password are taken from the model's session as it stands now, so this has to be
    // called before a later login replaces them. The dialog is modal and lives only for this call.
    CActivateAccountDialog dialog(
        {model, app->notificationPump(), app->session(), model->accountRequests(),
         model->sessionRequests(), app->appDialogs()},
        model->session().getLoginName(), model->session().getLoginPassword(),
        owner ? owner->qtWidget() : nullptr);
    dialog.exec();
}

void CLobbyWindows::showActivateAccountDialog() {
    // The data model may still be null, in which case the other overload returns without showing
    // anything.
    if (cc::CAppManager* app = manager())
        showActivateAccountDialog(app->dataModel(), app->notificationPump(),
                                  app->appDialogs().mainWindow());
}

bool CLobbyWindows::showLoginDialog(cdm::CClientDataModel* model, cc::CNotificationPump*,
                                    gui::IZevazDialog* parent) {
    // Without a manager the result is false and no dialog is run. A null model is passed on with a
    // null session, so it is never dereferenced here.
    return manager() && utils::runLoginDialog(model, model ? &model->session() : nullptr, nullptr,
                                              parent, manager()->loginPrompts());
}

void CLobbyWindows::showGameReport(const CMessage& report) {
    if (cc::CAppManager* running = manager())
        openReportWindow(running->dataModel(), running->notificationPump(), report);
}

bool CLobbyWindows::showTfaCodeDialog() {
    // No dialog is opened and no manager is needed: the answer comes from looking up the code
    // dialog's layout path in the client skin. If the node exists the result is false, otherwise
    // true.
    const gui::CResLoader& loader = gui::CClientSkinsManager::instance().resLoader();
    return !loader.hasNode(tfaCodeDialogLayoutPath(loader, false));
}

bool CLobbyWindows::showTfaCodeDialog(cdm::CClientDataModel*, cc::CNotificationPump*) {
    return showTfaCodeDialog();
}

bool CLobbyWindows::showLoginDialogEx(cdm::CClientDataModel* model, cc::CNotificationPump*,
                                      gui::IZevazDialog* parent) {
    // The dialog's code is reduced to a yes or no: 0 gives false, and any other value, such as 2,
    // gives true.
    return manager() && utils::runLoginDialogEx(model, model ? &model->session() : nullptr, nullptr,
                                                parent, manager()->loginPrompts()) != 0;
}

std::unique_ptr<utils::ILoginDialogPrompt> CLobbyWindows::createLoginPrompt(cdm::CClientDataModel*,
                                                                            void*, bool tablePrompt,
                                                                            int mode) {
    // The model and context arguments are ignored in favour of the manager's own objects. A null
    // prompt means that no manager is running, so the caller has to test it.
    return manager() ? makeLoginPrompt(manager()->dataModel(), manager()->notificationPump(),
                                       &manager()->dataModel()->serverInfos(), manager()->session(),
                                       manager()->windowFactory(), tablePrompt, mode)
                     : nullptr;
}

std::unique_ptr<utils::ITfaCodeDialogPrompt> CLobbyWindows::createTfaCodePrompt(
    cdm::CClientDataModel*, void*, bool tablePrompt) {
    // Follows the login prompt's rule, with the manager as the source of the objects and null
    // without it, but needs neither the server list nor the window factory.
    return manager() ? makeTfaCodePrompt(manager()->dataModel(), manager()->notificationPump(),
                                         manager()->session(), tablePrompt)
                     : nullptr;
}

bool CLobbyWindows::bringLoginDialogToFront(bool toCodeStep) {
    return bringLoginDialogForward(toCodeStep);
}

bool CLobbyWindows::bringTfaPanelToFront() {
    return bringTfaPanelForward();
}

void CLobbyWindows::logout() {
    if (manager())
        manager()->session().logout(nullptr, false);
}

bool CLobbyWindows::showLoginMessage() const {
    // Without a manager there are no options to read, and the message counts as wanted.
    return manager() ? manager()->gameOptions().isShowLoginMessage() : true;
}

void CLobbyWindows::setShowLoginMessage(bool show) {
    // Without a manager the choice is dropped, and the getter goes on answering true.
    if (manager())
        manager()->gameOptions().setShowLoginMessage(show);
}

// ---- the tournament dialogs ----

void CLobbyWindows::showWebWindow(const CStringUtf8& command, gui::IZevazDialog* owner) {
    // The manager is part of the condition, so without one even the two commands handled here go
    // on to the base class, like any unknown command.
    if (command == "open-tickets" && manager()) {
        showTournamentTicketsDialog(*manager(), owner);
        return;
    }
    if (command == "open-client-support" && manager()) {
        runSupportDialog(manager()->dataModel(), manager()->notificationPump(),
                         manager()->networkClient(), formOrMain(owner));
        return;
    }
    CAppManagerHelper::showWebWindow(command, owner);
}

void CLobbyWindows::showMyTournaments(bool spinTournaments, gui::IZevazDialog* owner) {
    if (manager())
        showMyTournamentsDialog(*manager(), spinTournaments, owner);
}

bool CLobbyWindows::confirmLeavingTournaments(std::int32_t mode, gui::IZevazDialog* parent) {
    // Without a manager there is nothing to ask about and leaving is allowed. The qualifier
    // selects the free function over this method.
    return !manager() || forms::confirmLeavingTournaments(*manager(), mode, parent);
}

void CLobbyWindows::confirmSpinRegistration(const CTournamentInfoEx& tournament, std::int32_t count,
                                            gui::IZevazDialog* parent,
                                            std::function<void(bool)> answered) {
    // The callback is not called in this case, so a caller cannot rely on getting an answer.
    if (!manager())
        return;
    // Gone with its answer: the form deletes it once it finished.
    auto* dialog = new CRegisterForTournamentDialog(
        tournamentRegistrationParts(manager()->dataModel(), manager()->notificationPump()),
        manager()->gameOptions(), tournament, CGrantTicketInfo(), count);
    // Set before the dialog is shown, because it is on the heap and no pointer to it is kept after
    // this method. This is the opposite of the avatar dialog, which lives on the stack.
    dialog->setDeleteWhenFinished(true);
    // Code 1 is the only acceptance: it calls the callback with true, while 0 or any other code
    // gives false. The callback is not tested for being empty, so the caller must supply one.
    dialog->showModal(
        formOrMain(parent),
        [answered = std::move(answered)](int code, bool) { answered(code == 1); }, false);
}

}  // namespace forms
}  // namespace Zevaz
