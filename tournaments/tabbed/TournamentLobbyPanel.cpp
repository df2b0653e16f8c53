/*
 * Runs the tabbed lobby of one tournament: it builds the tabs and action buttons, requests data
 * from the server and shows the action that currently applies. loadLayout and setTournament both
 * go through requestTournamentInfo and then refresh; the first updates the server reference and
 * open tabs and sends requests, the second picks the action button from the local stores. Replies
 * and updates come back through onNotification into dispatch, while timers ask for the tournament
 * record again. Button clicks meet in onTabButtonClicked, which either runs an action or switches
 * the tab. The tournament id, the granted ticket and the refresh period are shared by these paths.
 * The window can go away while a question is open or a notification is handled, so those paths
 * check a QPointer before going on.
 */
#include "tournaments/tabbed/TournamentLobbyPanel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/manager/AppManager.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentEntries.h"
#include "app/manager/TournamentNavigation.h"
#include "base/system/Random.h"
#include "config/MiniConfig.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/ExchangeRates.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/RecordMath.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CombinedLobby.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/lobbywindow/LobbyActions.h"
#include "tournaments/tabbed/LobbyTabs.h"
#include "tournaments/tabbed/PlayersTab.h"
#include "tournaments/tabbed/TablesTab.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

namespace ln = lobby_notifications;
using LobbyPanel = ITournamentLobbyPanel;

// The notification kind on which dispatch looks at the login state again, to ask for tickets or to
// forget the one held.
constexpr std::int32_t kAuthorizationStateUpdated = 15;

// Ties a tab to its button. Rows must stand in the order of the ETab values, because tabPanel
// reads kTabButtons[tab] directly; a row out of place would make it look for another tab's panel.
struct CTabButtonRow {
    LobbyPanel::ETab tab;
    // The control id of the button, and also the key under which tabPanel finds the open panel.
    std::int32_t id;
    // Relative to the panel's own layout node; nodePath makes the full path.
    const char* node;
    const char* textKey;
    // An optional button is left uncreated when the layout has no control for it; the others are
    // created without that test.
    bool optional;
};

// The tab group's order.
constexpr CTabButtonRow kTabButtons[] = {
    {LobbyPanel::kStatus, LobbyPanel::kStatusTab, "/tabs/status", "dlg.tournament-lobby.tab-status",
     false},
    {LobbyPanel::kPrizes, LobbyPanel::kPrizesTab, "/tabs/prizes", "dlg.tournament-lobby.tab-prizes",
     false},
    {LobbyPanel::kTables, LobbyPanel::kTablesTab, "/tabs/tables", "dlg.tournament-lobby.tab-tables",
     false},
    {LobbyPanel::kPlayers, LobbyPanel::kPlayersTab, "/tabs/players",
     "dlg.tournament-lobby.tab-players", false},
    {LobbyPanel::kLevels, LobbyPanel::kLevelsTab, "/tabs/levels", "dlg.tournament-lobby.tab-levels",
     true},
    {LobbyPanel::kAuthorize, LobbyPanel::kAuthorizeTab, "/tabs/authorize",
     "dlg.tournament-lobby.tab-authorize", true},
};

// Ties an action to its button, as CTabButtonRow does for tabs. The button object is found through
// the action value, so the order of the rows does not decide which button is set up.
struct CActionRow {
    LobbyPanel::EAction action;
    std::int32_t id;
    const char* node;
    const char* textKey;
    bool optional;
};

// Register, unregister and take seat are created for every layout. Re-entry depends on the layout,
// so code that touches its window must first ask whether it was created.
constexpr CActionRow kActions[] = {
    {LobbyPanel::kRegisterAction, LobbyPanel::kRegister, "/btn-register",
     "dlg.tournament-lobby.btn-register", false},
    {LobbyPanel::kUnregisterAction, LobbyPanel::kUnregister, "/btn-unregister",
     "dlg.tournament-lobby.btn-unregister", false},
    {LobbyPanel::kTakeSeatAction, LobbyPanel::kTakeSeat, "/btn-takeseat",
     "dlg.tournament-lobby.btn-take-seat", false},
    {LobbyPanel::kReEntryAction, LobbyPanel::kReEntry, "/btn-reentry",
     "dlg.tournament-lobby.btn-re-entry", true},
};

// PanelBase supplies the window toolkit (widget or Quick), and everything here is written once for
// both. Because the base is a template parameter, inherited members have to be reached through
// this-> or a qualified name.
template <class PanelBase>
class CTournamentLobbyPanelImpl : public CTabbedLobbyPanelBaseImpl<PanelBase>,
                                  public ITournamentLobbyPanel {
    using Base = CTabbedLobbyPanelBaseImpl<PanelBase>;

public:
    // Base is constructed before ITournamentLobbyPanel, so its kind() can already be used for the
    // buttons made there. The manager is kept by reference and must outlive the panel.
    CTournamentLobbyPanelImpl(cc::CAppManager& manager, gui::CZevazDialogsHolder* owner,
                              std::uint32_t id, bool mine, scl::CViewStackController* stack,
                              bool tablesFlag)
        : Base(manager.dataModel(), manager.notificationPump(), owner),
          ITournamentLobbyPanel(Base::kind(), this, id, mine, stack, tablesFlag),
          m_manager(manager) {
        // The period must be known before requestTournamentInfo starts the refresh timer. The loop
        // below makes one button object per table row, optional ones included, so
        // tabButtons()[row.tab] exists even if its window never does.
        readRefreshPeriod();
        for (std::size_t i = 0; i < std::size(kTabButtons); ++i)
            this->mutableTabButtons().push_back(scl::IButton::create(this->kind(), this, true));
    }
    // The info panel is deleted here, while the base parts of this object still exist.
    ~CTournamentLobbyPanelImpl() override { dropInfoPanel(); }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override { return "/tournamentlobby"; }
    // The key under which the dialogs holder knows this panel: tournament 1234 gives "1234", or
    // "1234_MY" with mineFlag set. It follows tournamentId, so a change of the id has to be
    // reported to the holder, as setTournament does.
    CStringUtf8 getDialogType() const override {
        return CStringUtf8::fromUInt32(tournamentId) + (mineFlag ? "_MY" : "");
    }

    // Finds an open tab's panel by the control id of its button. A tab that is not open gives
    // null, which tabOf passes on to its callers.
    gui::IZevazPanel* tabPanel(ETab tab) const override {
        for (const auto& [id, panel] : this->tabPanels())
            if (id == kTabButtons[tab].id)
                return panel;
        return nullptr;
    }

    // ---- layout ----

    void loadLayout() override {
        try {
            // The controls must exist before the steps below. Three of the four action buttons are
            // hidden at first, so they are not seen together before refresh chooses one; the
            // isCreated test covers a layout without the re-entry button.
            PanelBase::loadLayout();
            for (EAction hidden : {kUnregisterAction, kTakeSeatAction, kReEntryAction})
                if (actionButtons[hidden]->window().isCreated())
                    actionButtons[hidden]->window().show(false);
            // Data is requested before the first refresh. The replies arrive later, so this
            // refresh works with what the stores hold now.
            requestTournamentInfo();
            this->refresh();
        } catch (const std::exception& e) {
            // The exception's text serves as a text key for getString. The message box does not
            // block, so the form is closed right after it is asked for.
            this->errorBoxAsync(this->getString(e.what()), "Vostra Zevaz", {});
            this->closeForm(0);
        }
    }

    void createControls() override {
        // Every rebuild starts the tabs afresh; only the checked one opens again.
        this->closeTabPanels();
        PanelBase::createControls();
        // A rebuild would otherwise leave infoPanel pointing at the panel made for the previous
        // layout.
        dropInfoPanel();
        gui::CResLoader& loader = this->getResLoader();
        if (loader.hasNode(this->nodePath("/info_panel"))) {
            const int kind = this->kind();
            ITournamentCommonInfoPanel* made = nullptr;
            // The factory stores the typed pointer in made, while createPanel returns the plain
            // panel it placed. Both are needed: infoPanel takes the typed one, but just when
            // placing succeeded, so it stays null after a failure.
            gui::IZevazPanel* placed = this->createPanel(
                this,
                [&]() -> gui::IZevazPanel* {
                    made = createTournamentCommonInfoPanel(
                        kind, tournamentPanelParts(this->dataModel(), this->pump()), tournamentId,
                        this->nodePath("/info_panel"));
                    return made ? made->panel() : nullptr;
                },
                false, true);
            infoPanel = placed ? made : nullptr;
            if (placed)
                placed->panelForm().formWindow()->show(true);
        }
        // Created ahead of layOutTabs, since placeTabPanel uses the view area as the parent only
        // if its window already exists.
        loader.createStatic(this, -1, this->nodePath("/view-area"), 0, {}, viewArea.get());
        for (const CActionRow& row : kActions) {
            scl::IButton* button = actionButtons[row.action].get();
            // Skipping leaves the button object without a window. loadLayout and refresh test
            // isCreated for this reason.
            if (row.optional && !this->controlExists(row.node, button->window()))
                continue;
            loader.createButton(this, row.id, this->nodePath(row.node), 0x0B,
                                this->getString(row.textKey), button);
        }
        if (this->controlExists("/btn-close", closeButton->window()))
            loader.createButton(this, kClose, this->nodePath("/btn-close"), 0x0B,
                                this->getString("common-string.button.close"), closeButton.get());
        this->layOutTabs();
    }

    // ---- the tab host's owner operations ----

    void createTabButtons() override {
        // Works on the button objects made in the constructor, so a layout rebuild gives the same
        // objects new windows instead of adding buttons.
        gui::CResLoader& loader = this->getResLoader();
        for (const CTabButtonRow& row : kTabButtons) {
            scl::IButton& button = *this->tabButtons()[row.tab];
            if (row.optional && !this->controlExists(row.node, button.window()))
                continue;
            loader.createButton(this, row.id, this->nodePath(row.node), 0x0B,
                                this->getString(row.textKey), &button);
        }
    }
    // Keeps the checked tab across a rebuild. With nothing checked the index is negative and the
    // group's first button is used.
    scl::IButton* defaultTabButton() override {
        const scl::CButtonsGroup& group = this->tabGroup();
        const int checked = group.checkedIndex();
        return group.buttonAt(checked < 0 ? 0 : checked);
    }
    // Makes the panel for a tab's control id with the current tournamentId; tabs already open are
    // moved to a new id by requestTournamentInfo. The result is null when the factory gives
    // nothing, and for ids without a panel such as kAuthorizeTab.
    gui::IZevazPanel* createTabPanel(std::int32_t controlId) override {
        const int kind = this->kind();
        const CTournamentPanelParts parts = tournamentPanelParts(this->dataModel(), this->pump());
        switch (controlId) {
            case kStatusTab: {
                auto* tab = createTournamentLobbyStatusTab(kind, parts, tournamentId);
                return tab ? tab->panel() : nullptr;
            }
            case kPrizesTab: {
                auto* tab = createTournamentLobbyPrizesTab(kind, parts, tournamentId);
                if (!tab)
                    return nullptr;
                // Services owned by the manager are handed over before the panel is returned, so
                // the tab has them before it is placed.
                tab->tournaments = &m_manager.tournaments();
                return tab->panel();
            }
            case kLevelsTab: {
                auto* tab = createTournamentLobbyLevelsTab(kind, parts, tournamentId);
                return tab ? tab->panel() : nullptr;
            }
            case kTablesTab: {
                auto* tab =
                    createTournamentLobbyTablesTab(kind, parts, tournamentId, tablesTabFlag);
                if (!tab)
                    return nullptr;
                // The tables tab needs all three to open a tapped table, so a new way of creating
                // this tab has to set them too.
                tab->dialogs = &m_manager.appDialogs();
                tab->session = &m_manager.session();
                tab->tableOpener = &m_manager.tableOpener();
                return tab->panel();
            }
            case kPlayersTab: {
                auto* tab = createTournamentLobbyPlayersTab(kind, parts, tournamentId);
                if (!tab)
                    return nullptr;
                tab->tableOpener = &m_manager.tableOpener();
                return tab->panel();
            }
            default:
                return nullptr;
        }
    }

    // The common handler for action, close and tab buttons, told apart by control id.
    // registerForTournament also calls it with the register button, so a repeated attempt takes
    // the same path as a click.
    void onTabButtonClicked(scl::IButton* button) override {
        if (!button)
            return;
        const std::int32_t id = button->window().controlId();
        switch (id) {
            case kClose:
                // Closing by button does the same as losing the session: the view is popped, or
                // the dialog closed when there is no view stack.
                onSessionLost();
                return;
            case kRegister:
                registerForTournament();
                return;
            case kUnregister:
                unregisterFromTournament();
                return;
            case kTakeSeat:
                askPlay();
                return;
            case kReEntry:
                reEnter();
                return;
            case kAuthorizeTab:
                // Only the check moves; the view area keeps its panel.
                this->selectTab(id);
                return;
            case kStatusTab:
            case kPrizesTab:
            case kTablesTab:
            case kPlayersTab:
            case kLevelsTab:
                setActiveTab(id);
                Base::onTabButtonClicked(button);
                return;
            default:
                return;
        }
    }

    void setActiveTab(std::int32_t controlId) override {
        if (activeTabId == controlId - 10)
            return;
        activeTabId = controlId;
        for (const CTabButtonRow& row : kTabButtons)
            if (row.id == controlId && row.tab != kAuthorize) {
                this->hideOtherTabPanels(controlId);
                return;
            }
    }

    // ---- data ----

    void setTournament(std::uint32_t id) override {
        // The same id is ignored, which avoids a new round of requests and a restarted timer.
        if (id == tournamentId)
            return;
        // Must be read before tournamentId changes, because getDialogType builds the text from it.
        // Moving a "mine" panel from 12 to 15 renames "12_MY" to "15_MY"; read later, both names
        // would be equal and the holder would keep the old one.
        const CStringUtf8 oldType = getDialogType();
        tournamentId = id;
        // Before the window exists, storing the id is enough: loadLayout requests the data once
        // the controls are there.
        if (!this->isCreated())
            return;
        if (gui::CZevazDialogsHolder* holder = this->ownerHolder())
            holder->changeZevazDialogId(oldType, getDialogType());
        requestTournamentInfo();
        this->refresh();
    }

    // Points everything at the current tournamentId: the server reference, the requests, the
    // refresh timer, the info panel and the open tabs. It may be called again at any time after
    // the controls exist; without a data model it does nothing.
    void requestTournamentInfo() override {
        cdm::CClientDataModel* model = this->dataModel();
        if (!model)
            return;
        tournamentServer = cdm::CServerRef();
        const CTournamentInfoEx r = record();
        tournamentServer =
            cdm::CServerRef::fromServerId(*model, r.gameServerId, cdm::CServerRef::kTournament);
        onTournamentUpdated();
        m_manager.tournaments().requestTournamentInfo(tournamentId, sinkAddress());
        // Entry method 'T' needs tickets alone, 'B' both tickets and the balance, and any other
        // value just the balance. Nothing is asked while logged out; the login notification asks
        // for missing tickets later.
        const bool loggedIn = model->session().loggedIn;
        if (loggedIn && (r.entryMethod == 'T' || r.entryMethod == 'B'))
            requestTickets();
        if (loggedIn && r.entryMethod != 'T')
            model->accountRequests().requestBalance(sinkAddress());
        // Asks about entry 0. With no one registered there is no status to ask for.
        if (r.numRegistered != 0)
            model->tournamentRequests().requestPlayerInTournamentStatus(tournamentId, 0,
                                                                        sinkAddress());
        // Started with the period last read from the configuration; dispatch starts it again when
        // that changes.
        this->setTimer(kRefreshTimer, refreshPeriodMs, true);
        if (infoPanel)
            infoPanel->setTournament(tournamentId);
        // tabOf gives null for a tab that is not open, so closed tabs are passed over. They
        // receive the id from createTabPanel when they open.
        if (auto* status = tabOf<ITournamentLobbyStatusTabPanel>(kStatus))
            status->setTournament(tournamentId);
        if (auto* prizes = tabOf<ITournamentLobbyPrizesTabPanel>(kPrizes))
            prizes->setTournamentId(tournamentId);
        if (auto* levels = tabOf<ITournamentLobbyLevelsTabPanel>(kLevels))
            levels->setTournamentId(tournamentId);
        if (auto* players = tabOf<ITournamentLobbyPlayersTabPanel>(kPlayers))
            players->setTournamentId(tournamentId);
        if (auto* tables = tabOf<ITournamentLobbyTablesTabPanel>(kTables))
            tables->setTournamentId(tournamentId);
    }

    // Chooses the action button from the stores without sending a request itself, so callers that
    // need new data call requestTournamentInfo first.
    void refresh() override {
        PanelBase::refresh();
        cdm::CClientDataModel* model = this->dataModel();
        if (!model)
            return;
        // The last argument tells whether the layout has a re-entry button, so that the choice can
        // take its absence into account.
        const CLobbyActionInputs in =
            readLobbyActionInputs(tournamentPanelParts(model, this->pump()), *model, tournamentId,
                                  actionButtons[kReEntryAction]->window().isCreated());
        const CLobbyAction action = lobbyActionButton(in);
        std::vector<scl::IWindow*> buttons;
        // The windows are listed in the order of actionButtons, because action.index is a position
        // in this list.
        for (const auto& button : actionButtons)
            buttons.push_back(&button->window());
        utils::showOnlyButton(action.enabled, action.index, buttons);
        labelTakeSeatButton(*actionButtons[kTakeSeatAction], action, *this);
    }

    bool isRegistrationOpen() const override {
        return isTournamentRegistrationOpen(tournamentPanelParts(this->dataModel(), this->pump()),
                                            tournamentId);
    }

    // ---- actions ----

    void registerForTournament() override {
        // The callback clicks the register button again, which starts this method from the top, so
        // all checks are repeated with the state of that moment.
        if (!mayRegisterInTournament(
                cc::tournamentEntryParts(m_manager), *this, *this, tournamentId,
                [this] { onTabButtonClicked(actionButtons[kRegisterAction].get()); }, false))
            return;
        cdm::CClientDataModel* model = this->dataModel();
        const CTournamentInfoEx r = record();
        const CStringUtf8 caption =
            this->getString("dlg.tournament-lobby.msg-tournament-registration");
        // questionBox waits for the user, and the window may be closed or destroyed meanwhile. The
        // pointer is taken before the question and tested after it, ahead of any use of a member.
        const QPointer<QObject> alive(this->qtObject());
        // For a private tournament the first test is false, so the question is skipped and
        // registration goes on.
        if ((r.tournamentFlags & tournament_flags::kPrivate) == 0 &&
            !this->questionBox(askTournamentRegisterText(r, 1), caption))
            return;
        if (!alive || !gui::IZevazDialog::isLiveDialog(this) || !this->isCreated())
            return;
        // The ticket comes later through onTicketReply, which stores it but does not register. The
        // user therefore gets a warning and has to press the button again.
        if (r.entryMethod == 'T' && grantedTicket.id == 0) {
            requestTickets();
            this->warningBox(this->getString("dlg.register-for-tournament.ticket-required"),
                             caption);
            return;
        }
        // The rate's fields are passed on in any case; convert tells the call whether a rate was
        // found.
        cdm::CCurrencyExchangeRateInfoEx rate;
        const bool convert = model->accountQueries().getTournamentExchangeRate(r, rate);
        cc::registerTournamentEntries(m_manager.tournaments(), this, r, {grantedTicket}, 1, convert,
                                      rate.cf, rate.er, rate.prec);
    }

    // Sends the request for all entries at once, provided the state is 'G' and the user is logged
    // in and registered. Otherwise the button was out of date, and refresh chooses again.
    void unregisterFromTournament() override {
        cdm::CClientDataModel* model = this->dataModel();
        const CTournamentInfoEx r = record();
        if (model && r.state == 'G' && model->session().loggedIn &&
            model->tournamentQueries().isRegisteredInTournament(tournamentId)) {
            model->tournamentQueries().requestUnregisterAllEntries(tournamentId, sinkAddress());
            return;
        }
        this->refresh();
    }

    // Has two stages. While some entry is unconfirmed it asks the user and sends confirmations;
    // once all are confirmed, a later call seats the entries without a question.
    void askPlay() override {
        cdm::CClientDataModel* model = this->dataModel();
        const CTournamentInfoEx r = record();
        if (!model || (r.state != 'S' && r.state != 'R'))
            return;
        if (model->tournamentQueries().areAllEntriesConfirmed(tournamentId)) {
            seatPlayerEntries(cc::tournamentEntryParts(m_manager), *this, tournamentId,
                              sinkAddress());
            return;
        }
        // Guards against the window being destroyed during the question. The test of alive comes
        // after questionBox in the condition, so it sees the state after the answer.
        const QPointer<QObject> alive(this->qtObject());
        if (!this->questionBox(
                tournamentPlayQuestion(r, *this),
                this->getString("dlg.tournament-lobby.msg-tournament-start-confirmation")) ||
            !alive)
            return;
        const std::uint32_t entries =
            model->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
        // Entries are numbered from 0: with three entries, requests go out for 0, 1 and 2.
        for (std::uint32_t i = 0; i < entries; ++i)
            model->tournamentRequests().requestTournamentConfirm(tournamentId, i, sinkAddress());
    }

    void reEnter() override {
        // A re-entry spends the buy-in again: the price is asked first, without blocking, as
        // in every other lobby.
        if (cdm::CClientDataModel* model = this->dataModel())
            reEnterTournamentOnceAsked(m_manager.tournaments(), model->tournamentsStore(), *this,
                                       tournamentId);
    }

    // ---- events ----

    void onNotification(const cdm::CNotification* notification) override {
        // Handling a notification can end with this window destroyed. The base class is called
        // just if the window still exists, since this would otherwise dangle.
        const QPointer<QObject> window(this->qtObject());
        if (notification)
            dispatch(*notification);
        if (window)
            PanelBase::onNotification(notification);
    }

    // Both timers lead to the same request, sent for the id current at that moment, so a timer
    // started before setTournament asks for the new tournament.
    void onTimer(scl::CTimer* timer) override {
        if (timer && (timer->id() == kRefreshTimer || timer->id() == kReconnectTimer))
            m_manager.tournaments().requestTournamentInfo(tournamentId, sinkAddress());
        if (timer)
            PanelBase::onTimer(timer);
    }

    // Leaves the lobby. Inside a view stack it pops the view, but just when this panel is on top;
    // popping otherwise would remove someone else's view. Without a stack the dialog closes.
    void onSessionLost() override {
        if (!viewStack) {
            this->closeDialog(7);
            return;
        }
        const std::vector<scl::IWindow*> views = viewStack->views();
        if (!views.empty() && views.back() == this)
            viewStack->pop(true);
    }

    // Without a view stack, a press outside both the info panel and the view area closes the
    // lobby. Inside a stack this does not apply, and the press goes to the base class alone.
    void onMousePress(const scl::CPoint& point, bool left, bool right) override {
        PanelBase::onMousePress(point, left, right);
        if (viewStack)
            return;
        if (infoPanel) {
            // Both areas are tested for a created window first, because a layout may lack them or
            // not have built them yet.
            scl::IWindow* info = infoPanel->panel()->panelForm().formWindow();
            if (info->isCreated() && info->getFrameRect().contains(point))
                return;
        }
        if (viewArea->window().isCreated() && viewArea->window().getFrameRect().contains(point))
            return;
        onSessionLost();
    }

    // Stops the refresh timer and releases the info panel before the base class closes the window.
    void onClose(int code) override {
        this->killTimer(kRefreshTimer);
        dropInfoPanel();
        // The subscription is shared by the tournament's windows. With a count of two or more it
        // is kept for the others; with 0 or 1 it is ended.
        if (m_manager.tableWindows().countTournamentWindows(tournamentId) < 2)
            if (cdm::CClientDataModel* model = this->dataModel())
                model->tournamentRequests().requestUnsubscribeTournament(tournamentId,
                                                                         sinkAddress());
        tournamentServer = cdm::CServerRef();
        Base::onClose(code);
    }

protected:
    gui::IZevazPanel* placeTabPanel(gui::IZevazPanel* panel) override {
        scl::IWindow* parent =
            viewArea->window().isCreated() ? &viewArea->window() : static_cast<scl::IWindow*>(this);
        // The panel already exists, so the factory just returns it; createPanel is used here to
        // place it under the chosen parent.
        return this->createPanel(
            parent, [panel] { return panel; }, false, true);
    }

private:
    // The address that requests carry as their receiver. The cast to the sink base comes first
    // because, with several base classes, a base part may lie at another address than the object;
    // turning this directly into void* could give a different value.
    const void* sinkAddress() const {
        return static_cast<const cc::IQueuedNotificationSink*>(this);
    }
    // Returns a copy, so a caller's record does not change while a question is open. Without a
    // data model it is a default record.
    CTournamentInfoEx record() const {
        const cdm::CClientDataModel* model = this->dataModel();
        return model ? model->tournamentsStore().getTournamentInfo(tournamentId)
                     : CTournamentInfoEx();
    }
    // Goes from the plain panel to the tab's own interface. A null panel or one of another type
    // gives null, so callers need a single test.
    template <class Tab>
    Tab* tabOf(ETab tab) const {
        return dynamic_cast<Tab*>(tabPanel(tab));
    }
    // Does nothing when a ticket request for this tournament is already waiting. Login, a change
    // of tournament and a click on register can all lead here in quick succession.
    void requestTickets() {
        cdm::CClientDataModel* model = this->dataModel();
        if (model &&
            !model->pendingRequests().isRequestPendingWith(
                ITournamentLobbyCombinedPanel::kTicketListRequest, tournamentId, "tournamentId", 1))
            model->tournamentRequests().requestGrantTicketListForTournament(tournamentId,
                                                                            sinkAddress());
    }
    // Clears infoPanel before deleting, so code reached during the deletion does not find a
    // dangling pointer. Repeated calls, as from onClose and then the destructor, delete the panel
    // once.
    void dropInfoPanel() {
        gui::IZevazPanel* doomed = infoPanel ? infoPanel->panel() : nullptr;
        infoPanel = nullptr;
        PanelBase::deletePanel(doomed);
    }
    void readRefreshPeriod() {
        const cdm::CClientDataModel* model = this->dataModel();
        const std::uint32_t seconds =
            model ? model->clientConfig().getUInt(kTournamentTablesUpdateInterval, 30) : 30;
        // Capping the value at one day keeps the product inside int: 30 seconds give 30000 ms, and
        // 100000 seconds become 86400 and so 86400000 ms. The fallback without a model is also 30
        // seconds.
        refreshPeriodMs = static_cast<int>(std::min<std::uint32_t>(seconds, 86400) * 1000);
    }
    // Asks for the record a short random time after a reconnect, which spreads the requests of
    // many clients. A timer already running is left alone, so several notifications do not push
    // the request back.
    void startReconnectRefresh() {
        if (this->findTimer(kReconnectTimer))
            return;
        // Rounded to whole seconds: 3.4 gives 3 and so 3000 ms.
        const double seconds = std::round(kel::base::system::randomInRange(2.0, 5.0));
        this->setTimer(kReconnectTimer, static_cast<int>(seconds * 1000), false);
    }

    // Runs after a record change and from requestTournamentInfo. It subscribes to a tournament in
    // state 'S' or 'R' and, where more entries can still come, asks for the status of each entry.
    void onTournamentUpdated() {
        cdm::CClientDataModel* model = this->dataModel();
        if (!model)
            return;
        const CTournamentInfoEx r = record();
        if (r.state == 'S' || r.state == 'R')
            model->tournamentRequests().requestSubscribeTournament(tournamentId, sinkAddress(),
                                                                   false);
        // Rebuys count in state 'R' alone, late registration in 'S' or 'R' with TT equal to 'S'
        // and a time limit other than 0. Either one is enough for the loop below.
        const bool rebuys = r.state == 'R' && (r.tournamentFlags & tournament_flags::kRebuys) != 0;
        const bool lateRegistration =
            (r.state == 'S' || r.state == 'R') && r.TT == 'S' && r.lateRegistrationTimeLimit != 0;
        if (rebuys || lateRegistration) {
            const std::uint32_t entries =
                model->tournamentQueries().countPlayerEntriesInTournament(tournamentId);
            for (std::uint32_t i = 0; i < entries; ++i)
                model->tournamentRequests().requestPlayerInTournamentStatus(tournamentId, i,
                                                                            sinkAddress());
        }
    }

    // Notifications about a tournament or its connection count when their object id is this
    // tournament's. Replies, configuration changes and login changes are handled without that
    // test, as onTicketReply makes its own.
    void dispatch(const cdm::CNotification& n) {
        cdm::CClientDataModel* model = this->dataModel();
        const bool ours = n.objectId() == tournamentId;
        switch (n.kind()) {
            case ln::kTournamentUpdated:
            case ln::kTournamentClosed:
                if (ours)
                    onTournamentUpdated();
                return;
            case cdm::ntConnected:
                if (ours)
                    startReconnectRefresh();
                return;
            // Here the connection itself is checked too, since receiving the server's data does
            // not mean that it is connected.
            case cdm::ntTournamentServerReceived:
                if (ours && model &&
                    model->serverManager().isTournamentServerConnected(tournamentId))
                    startReconnectRefresh();
                return;
            case ln::kResponse:
                onTicketReply(n);
                return;
            case ln::kConfigUpdated:
                // The new period takes effect by setting the timer again. Before the window exists
                // it is just stored, and requestTournamentInfo uses it later.
                readRefreshPeriod();
                if (this->isCreated())
                    this->setTimer(kRefreshTimer, refreshPeriodMs, true);
                return;
            case kAuthorizationStateUpdated: {
                if (!model)
                    return;
                const CTournamentInfoEx r = record();
                // After a login, tickets are requested if the entry method uses them and none is
                // held. After a logout the held ticket is dropped, so it cannot be used for
                // another account.
                if (model->session().loggedIn) {
                    if ((r.entryMethod == 'T' || r.entryMethod == 'B') && grantedTicket.id == 0)
                        requestTickets();
                } else if (grantedTicket.id != 0) {
                    grantedTicket = CGrantTicketInfo();
                }
                return;
            }
            default:
                return;
        }
    }

    // The ticket list names no tournament: only the answer to this panel's own request for
    // its tournament counts.
    void onTicketReply(const cdm::CNotification& n) {
        // Both messages must be there and have the expected types before their fields are read;
        // the order of these tests matters because the last one reads the request.
        const CMessage* request = n.request();
        const CMessage* reply = n.reply();
        if (!request || !reply ||
            request->typeId() != ITournamentLobbyCombinedPanel::kTicketListRequest ||
            reply->typeId() != ITournamentLobbyCombinedPanel::kTicketListReply ||
            !this->sink().isAddressed(&n) ||
            request->get(keys::GrantTicketListForTournamentRequest::tournamentId) != tournamentId)
            return;
        // Takes the first ticket of the list. An empty list leaves the held ticket as it is.
        const auto& items = reply->get(keys::GrantTicketListForTournamentResponse::items);
        if (!items.empty())
            grantedTicket = items.begin()->second;
    }

    cc::CAppManager& m_manager;
};

}  // namespace

// Chooses among three texts by the parts of the price. With a buy-in of 1000, a fee of 100 and a
// bounty of 500, the first text gets the sums 1100 and 1600. With just one extra part the second
// text gets one sum, 1100 or 1500; with neither, the third gets the buy-in alone.
CStringUtf8 tournamentPlayQuestion(const CTournamentInfoEx& r, const ILocalizedTexts& texts) {
    const auto money = [](std::int64_t amount, std::int32_t type) {
        return utils::formatFunds(amount, type, true, true, false);
    };
    // The flag alone is not enough: a knockout value of 0 counts as no bounty, so no empty amount
    // appears in the question.
    const bool knockout = r.bnty_useKnockout && r.bnty_knockoutValue > 0;
    const bool fee = r.entryFee > 0;
    const CStringUtf8 name = getTournamentName(r);
    const CStringUtf8 id = CStringUtf8::fromUInt32(r.id);
    const CStringUtf8 buyIn = money(r.buyIn, r.MT);
    const CStringUtf8 feeText = money(r.entryFee, r.entryFeeMoneyType);
    const CStringUtf8 bounty = money(r.bnty_knockoutValue, r.bnty_MoneyType);
    // The order of the values must match the placeholders of the text, as they are passed by
    // position.
    if (knockout && fee)
        return fillPlaceholders(
            texts.getString("dlg.tournament-lobby.ask-tournament-play1"),
            {name, id, buyIn, feeText, bounty, money(rec::satAdd(r.buyIn, r.entryFee), r.MT),
             money(rec::satAdd(rec::satAdd(r.buyIn, r.entryFee), r.bnty_knockoutValue), r.MT)});
    if (knockout || fee)
        return fillPlaceholders(
            texts.getString("dlg.tournament-lobby.ask-tournament-play2"),
            {name, id, buyIn, knockout ? bounty : feeText,
             money(rec::satAdd(r.buyIn, knockout ? r.bnty_knockoutValue : r.entryFee), r.MT)});
    return fillPlaceholders(texts.getString("dlg.tournament-lobby.ask-tournament-play3"),
                            {name, id, buyIn});
}

// Makes the button and static objects; their windows come later in createControls, so isCreated is
// false until then. The four action buttons are found by EAction value. A null stack makes the
// panel behave as a dialog of its own.
ITournamentLobbyPanel::ITournamentLobbyPanel(int kind, scl::IButtonEvents* events, std::uint32_t id,
                                             bool mine, scl::CViewStackController* stack,
                                             bool tablesFlag)
    : tournamentId(id),
      mineFlag(mine),
      viewStack(stack),
      tablesTabFlag(tablesFlag),
      viewArea(scl::IStatic::create(kind)),
      actionButtons{scl::IButton::create(kind, events), scl::IButton::create(kind, events),
                    scl::IButton::create(kind, events), scl::IButton::create(kind, events)},
      closeButton(scl::IButton::create(kind, events)) {}

ITournamentLobbyPanel::~ITournamentLobbyPanel() = default;

// Chooses the implementation for the window toolkit. Any other kind gives null, so the caller has
// to test the result. The object comes from new and no owner is recorded here.
ITournamentLobbyPanel* ITournamentLobbyPanel::create(int kind, cc::CAppManager& manager,
                                                     gui::CZevazDialogsHolder* owner,
                                                     std::uint32_t tournamentId, bool mine,
                                                     scl::CViewStackController* viewStack,
                                                     bool tablesTabFlag) {
    if (kind == scl::IWindow::Widget)
        return new CTournamentLobbyPanelImpl<gui::CWidgetZevazPanel>(
            manager, owner, tournamentId, mine, viewStack, tablesTabFlag);
    if (kind == scl::IWindow::Quick)
        return new CTournamentLobbyPanelImpl<gui::CQuickZevazPanel>(manager, owner, tournamentId,
                                                                    mine, viewStack, tablesTabFlag);
    return nullptr;
}

}  // namespace Zevaz::forms
