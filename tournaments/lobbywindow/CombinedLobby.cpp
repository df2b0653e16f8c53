/*
 * Runs the lobby window of one tournament: tabs, an info panel, a clock and the buttons to
 * register, unregister, take a seat or re-enter. The panel does the work; the dialog is a frame
 * that builds it, shows its caption and closes when asked. Timers and setTournament request data,
 * the answers arrive as notifications, and dispatch sorts them. The tournament record is read from
 * the store whenever it is needed, and the last copy seen is kept only for comparison. Free
 * functions near the end decide which action button is shown and whether registration is open.
 */
#include "tournaments/lobbywindow/CombinedLobby.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TournamentEntries.h"
#include "app/manager/TournamentNavigation.h"
#include "base/system/DateTime.h"
#include "base/system/Random.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/form/Form.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/connection/ServerManager.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentQueries.h"
#include "datamodel/tournaments/TournamentRequests.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "dialogs/tabs/TabbedLobbyPanelBase.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/catalogue/FieldKeys.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/dialogs/CashierLink.h"
#include "tournaments/dialogs/RegisterForTournamentDialog.h"
#include "tournaments/dialogs/TicketOrders.h"
#include "tournaments/info/InfoPanelBase.h"
#include "tournaments/lobbywindow/CommonInfoPanel.h"
#include "tournaments/lobbywindow/LobbyActions.h"
#include "tournaments/tabs/PlayersPanel.h"
#include "tournaments/tabs/PrizeTabs.h"
#include "tournaments/tabs/SatellitesPanel.h"
#include "tournaments/tabs/StatusPanel.h"
#include "tournaments/tabs/TablesPanel.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

using TabFactory = gui::IZevazPanel* (*)(int, const CTournamentPanelParts&, std::uint32_t,
                                         const CStringUtf8&);

template <class Tab>
gui::IZevazPanel* makeTab(int kind, const CTournamentPanelParts& parts, std::uint32_t id,
                          const CStringUtf8& path) {
    Tab* tab = Tab::create(kind, parts, id, path);
    return tab ? tab->panel() : nullptr;
}

// One tab: the control id that clicks come back with, the skin nodes of button and panel, the key
// of the button text and the function that builds the panel.
struct CTabRow {
    std::int32_t id;
    const char* buttonNode;
    const char* textKey;
    const char* panelNode;
    TabFactory factory;
};

// The order matters: buttons are made in this order, and the first one the skin has becomes the
// default tab.
const CTabRow kTabs[] = {
    {19001, "/tabs/status", "dlg.tournament-lobby.tab-status", "/status_panel",
     &makeTab<ITournamentLobbyStatusPanel>},
    {19002, "/tabs/tables", "dlg.tournament-lobby.tab-tables", "/tables_panel",
     &makeTab<ITournamentLobbyTablesPanel>},
    {19003, "/tabs/prizes", "dlg.tournament-lobby.tab-prizes", "/prizes_panel",
     &makeTab<ITournamentLobbyPrizesPanel>},
    {19004, "/tabs/levels", "dlg.tournament-lobby.tab-levels", "/levels_panel",
     &makeTab<ITournamentLobbyLevelsPanel>},
    {19005, "/tabs/players", "dlg.tournament-lobby.tab-players", "/players_panel",
     &makeTab<ITournamentLobbyPlayersPanel>},
    {19006, "/tabs/satellites", "dlg.tournament-lobby.tab-satellites", "/satellites_panel",
     &makeTab<ITournamentLobbySatellitesPanel>},
};

// Combines the tabbed lobby base with the toolkit-neutral ITournamentLobbyCombinedPanel, which
// holds the id, the controls and infoPanel. Three timers drive it: a repeating data refresh, a
// one-second clock and a single delayed request after a reconnect.
template <class PanelBase>
class CTournamentLobbyCombinedPanelImpl : public CTabbedLobbyPanelBaseImpl<PanelBase>,
                                          public ITournamentLobbyCombinedPanel {
    using Base = CTabbedLobbyPanelBaseImpl<PanelBase>;

public:
    CTournamentLobbyCombinedPanelImpl(cc::CAppManager& manager, std::uint32_t id,
                                      const CStringUtf8& path, gui::CZevazDialogsHolder* owner)
        : Base(manager.dataModel(), manager.notificationPump(), owner),
          ITournamentLobbyCombinedPanel(manager, id, path) {
        readRefreshInterval();
        const int kind = this->kind();
        timeCaption = scl::IStatic::create(kind);
        clockLabel = scl::IStatic::create(kind);
        for (auto* button :
             {&registerButton, &registerFreeButton, &unregisterButton, &takeSeatButton,
              &reEntryButton, &cashierButton, &mainLobbyButton, &closeButton})
            *button = scl::IButton::create(kind, this);
        askRegister = [this](CRegisterForTournamentDialog& dialog) {
            return dialog.doModal(&this->panelForm(), false);
        };
    }
    ~CTournamentLobbyCombinedPanelImpl() override { dropInfoPanel(); }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? CStringUtf8("/tournamentlobbypanel") : layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override { return caption(*this); }

    // ---- the tab host's owner operations ----

    void createTabButtons() override {
        auto& buttons = this->mutableTabButtons();
        if (!buttons.empty()) {
            // A rebuild binds the same buttons again.
            for (auto& button : buttons) {
                const CTabRow* row = tabRow(button->window().controlId());
                if (row)
                    bindTabButton(*row, *button);
            }
            return;
        }
        gui::CResLoader& loader = this->getResLoader();
        for (const CTabRow& row : kTabs) {
            auto button = scl::IButton::create(this->kind(), this, true, false);
            // A skin without the node gets no button for the tab; createControls then opens that
            // tab itself.
            if (!loader.hasNode(this->nodePath(row.buttonNode)))
                continue;
            bindTabButton(row, *button);
            buttons.push_back(std::move(button));
        }
    }
    scl::IButton* defaultTabButton() override {
        return this->tabButtons().empty() ? nullptr : this->tabButtons().front().get();
    }
    gui::IZevazPanel* createTabPanel(std::int32_t controlId) override {
        const CTabRow* row = tabRow(controlId);
        if (!row)
            return nullptr;
        return row->factory(this->kind(), tournamentPanelParts(this->dataModel(), this->pump()),
                            tournamentId, this->nodePath(row->panelNode));
    }

    // ---- layout ----

    void createControls() override {
        Base::createControls();
        // A tab without a button could not be reached by a click, so it is selected here and its
        // panel comes up with the layout.
        for (const CTabRow& row : kTabs)
            if (!this->tabButtonById(row.id))
                this->selectTab(row.id);
        // Placed before the clock and the buttons are created, so on a first build there is
        // nothing to stack it under; a panel swapped in later has to be put beneath them.
        updateInfoPanel(false);
        gui::CResLoader& loader = this->getResLoader();
        if (this->controlExists("/lblcaptime", timeCaption->window()))
            loader.createStatic(this, -1, this->nodePath("/lblcaptime"), 0,
                                this->getString("dlg.tournament-lobby.lbl-time"),
                                timeCaption.get());
        if (this->controlExists("/lbltime", clockLabel->window()))
            loader.createStatic(this, -1, this->nodePath("/lbltime"), 0, {}, clockLabel.get());
        struct CButtonRow {
            const char* node;
            std::int32_t id;
            int style;
            const char* key;
            bool optional;
            scl::IButton* button;
        };
        // Both register buttons carry kRegisterId, so a click on either ends in onRegister;
        // refresh decides which one is seen. Optional rows are skipped if the skin lacks the node,
        // so code that touches those buttons has to ask isCreated first. The other rows are
        // created without that check.
        const CButtonRow rows[] = {
            {"/btn_lobby", kMainLobbyId, 0x0B, "dlg.tournament-lobby.btn-main-lobby", false,
             mainLobbyButton.get()},
            {"/btn_cashier", kCashierId, 0x0B, "dlg.tournament-lobby.btn-cashier", true,
             cashierButton.get()},
            {"/btn_register", kRegisterId, 0x4B, "dlg.tournament-lobby.btn-register", false,
             registerButton.get()},
            {"/btn_register_for_free", kRegisterId, 0x4B,
             "dlg.tournament-lobby.btn-register-for-free", true, registerFreeButton.get()},
            {"/btn_unregister", kUnregisterId, 0x4B, "dlg.tournament-lobby.btn-unregister", false,
             unregisterButton.get()},
            {"/btn_takeseat", kTakeSeatId, 0x4B, "dlg.tournament-lobby.btn-take-seat", false,
             takeSeatButton.get()},
            {"/btn_reentry", kReEntryId, 0x4B, "dlg.tournament-lobby.btn-re-entry", true,
             reEntryButton.get()},
            {"/btn_close", kCloseId, 0x0B, "dlg.tournament-lobby.btn-close", true,
             closeButton.get()},
        };
        for (const CButtonRow& row : rows) {
            if (row.optional && !this->controlExists(row.node, row.button->window()))
                continue;
            loader.createButton(this, row.id, this->nodePath(row.node), row.style,
                                this->getString(row.key), row.button);
        }
    }

    void loadLayout() override {
        PanelBase::loadLayout();
        // A log-out closes the lobby (onSessionLost).
        this->sink().reportLogout = true;
        // The constructor has already stored the id, but requests wait for a created window, so it
        // is set a second time here.
        setTournament(tournamentId);
        this->setTimer(kRefreshTimer, refreshInterval, true);
        // Running the handler at once shows the time without a blank first second.
        onTimer(this->setTimer(kClockTimer, 1000, true));
    }

    // Switches the lobby to a tournament. Without a window or a model it only remembers the id.
    // Otherwise it reads what the store already knows, replays that as an update and then requests
    // fresh info and prizes, so the player sees known data before the answers come.
    void setTournament(std::uint32_t id) override {
        tournamentId = id;
        if (!this->isCreated())
            return;
        cdm::CClientDataModel* model = this->dataModel();
        if (!model)
            return;
        const CTournamentInfoEx record = model->tournamentsStore().getTournamentInfo(id);
        serverRef = cdm::CServerRef::fromServerId(*model, record.gameServerId,
                                                  cdm::CServerRef::kTournament);
        // Remembered so that the first real update is compared with the data that is on show now.
        tournamentRecord = record;
        if (record.state == 'S' || record.state == 'R') {
            // Entries are numbered from 0 and each is asked about separately: two entries give
            // requests 0 and 1.
            const std::uint32_t entries =
                model->tournamentQueries().countPlayerEntriesInTournament(id);
            for (std::uint32_t i = 0; i < entries; ++i)
                model->tournamentRequests().requestPlayerInTournamentStatus(id, i, this);
        }
        // Sends a home-made update down the normal path, so that subscribing and building the info
        // panel need no second version. The "initial" tag keeps onTournamentUpdated from
        // requesting prizes, which are requested a few lines down anyway.
        cdm::CNotification initial(lobby_notifications::kTournamentUpdated, id);
        initial.setTag("initial");
        onNotification(&initial);
        if (!this->isCreated())
            return;
        m_manager.tournaments().requestTournamentInfo(id, sinkAddress());
        m_manager.tournaments().requestTournamentPrizes(id, sinkAddress());
        this->refresh();
        // updateInfoPanel keeps a panel whose lobby state matches, and that one may still belong
        // to the previous id.
        if (infoPanel)
            infoPanel->setTournament(id);
    }

    // Keeps the info panel matched to the lobby state. The same state returns at once. A new one
    // deletes the panel and builds another from the state's own node, from the plain "/info_panel"
    // node if there is none, or not at all if the skin has neither. In that last case infoPanel
    // stays null and the next call looks again.
    void updateInfoPanel(bool applyScaling) override {
        const std::int32_t state = tournamentLobbyState(record());
        if (infoPanel && infoPanel->lobbyState == state)
            return;
        dropInfoPanel();
        gui::CResLoader& loader = this->getResLoader();
        const CStringUtf8 base = this->nodePath("/info_panel");
        CStringUtf8 path = base + tournamentLobbyStateQualifier(state);
        if (!loader.hasNode(path))
            path = base;
        if (!loader.hasNode(path))
            return;
        const int kind = this->kind();
        ITournamentCommonInfoPanel* made = nullptr;
        const auto factory = [&]() -> gui::IZevazPanel* {
            made = createTournamentCommonInfoPanel(
                kind, tournamentPanelParts(this->dataModel(), this->pump()), tournamentId, path);
            return made ? made->panel() : nullptr;
        };
        gui::IZevazPanel* placed = nullptr;
        using Dialog = std::conditional_t<std::is_base_of_v<gui::CWidgetZevazDialog, PanelBase>,
                                          gui::CWidgetZevazDialog, gui::CQuickZevazDialog>;
        // Creation goes through the outermost window if that is a dialog of the same toolkit,
        // otherwise through this panel.
        Dialog* through = this;
        if (auto* outer = dynamic_cast<Dialog*>(this->topLevelWindow(true)))
            through = outer;
        placed = through->createPanel(this, factory, applyScaling, true);
        infoPanel = placed ? made : nullptr;
        if (!infoPanel)
            return;
        scl::IWindow* window = placed->panelForm().formWindow();
        // The new panel goes under the first of these controls that exists, so that a panel
        // swapped in later does not cover it.
        for (scl::IWindow* over :
             {&timeCaption->window(), &clockLabel->window(), &mainLobbyButton->window()})
            if (over->isCreated()) {
                window->stackUnder(over);
                break;
            }
        window->show(true);
    }

    // In lobby state C the tab panels and their buttons are hidden and the info panel is left.
    // Windows not yet created are skipped.
    void refreshInfo() override {
        updateInfoPanel(true);
        if (tournamentLobbyState(record()) != 'C')
            return;
        for (const auto& [id, tab] : this->tabPanels())
            if (tab->panelForm().formWindow()->isCreated())
                tab->panelForm().formWindow()->show(false);
        for (const auto& button : this->tabButtons())
            if (button->window().isCreated())
                button->window().show(false);
    }

    // Works out the action buttons, the tables tab and the caption from current data on each call,
    // so callers need not say what changed. Before creation it stops after the base's part.
    void refresh() override {
        PanelBase::refresh();
        cdm::CClientDataModel* model = this->dataModel();
        if (!model || !this->isCreated())
            return;
        const bool configured = model->isConfigured();
        if (cashierButton->window().isCreated())
            cashierButton->window().setEnabled(configured);
        const CTournamentInfoEx r = record();
        scl::IButton* registerInUse = registerButton.get();
        // The register button not in use is hidden here, because showOnlyButton further down is
        // told only about registerInUse.
        if (usesFreeRegisterButton(r, registerFreeButton->window().isCreated())) {
            registerInUse = registerFreeButton.get();
            if (registerButton->window().isCreated())
                registerButton->window().show(false);
        } else if (registerFreeButton->window().isCreated()) {
            registerFreeButton->window().show(false);
        }
        const CLobbyActionInputs in =
            readLobbyActionInputs(tournamentPanelParts(model, this->pump()), *model, tournamentId,
                                  reEntryButton->window().isCreated());
        const CLobbyAction action = lobbyActionButton(in);
        std::vector<scl::IWindow*> actions;
        // The order must match the indexes of lobbyActionButton: 0 register, 1 unregister, 2 take
        // seat, 3 re-entry.
        for (scl::IButton* button :
             {registerInUse, unregisterButton.get(), takeSeatButton.get(), reEntryButton.get()})
            actions.push_back(&button->window());
        std::vector<scl::IWindow*> created;
        // showOnlyButton gets a list of created buttons only, so the index has to be translated.
        // If the unregister button did not exist, action 2 would become 1. An action whose button
        // was not created leaves -1.
        int index = -1;
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i]->isCreated())
                continue;
            if (static_cast<int>(i) == action.index)
                index = static_cast<int>(created.size());
            created.push_back(actions[i]);
        }
        utils::showOnlyButton(action.enabled, index, created);
        labelTakeSeatButton(*takeSeatButton, action, *this);
        if (scl::IButton* tables = this->tabButtonById(kTablesTabId)) {
            const bool seated = r.state == 'S' || r.state == 'R';
            tables->window().setEnabled(seated);
            // A disabled tab says why: the tables exist only once the players are seated.
            tables->control().setToolTip(
                seated ? CStringUtf8()
                       : this->getString("dlg.tournament-lobby.tab-tables.not-seated"));
        }
        const CStringUtf8 text = getCaption();
        CStringUtf8 shown;
        this->getText(shown);
        if (shown != text)
            this->setText(text);
    }

    // ---- events ----

    void onNotification(const cdm::CNotification* notification) override {
        // dispatch can end in closing the window. The QPointer turns null if the object is
        // destroyed, and the base is then not called on it.
        const QPointer<QObject> window(this->qtObject());
        if (notification)
            dispatch(*notification);
        if (window)
            PanelBase::onNotification(notification);
    }

    void onTimer(scl::CTimer* timer) override {
        if (!timer)
            return;
        const int id = timer->id();
        if (id == kRefreshTimer || id == kReconnectTimer)
            m_manager.tournaments().requestTournamentInfo(tournamentId, sinkAddress());
        else if (id == kClockTimer)
            onClock();
        PanelBase::onTimer(timer);
    }

    // Handles the panel's own buttons by control id. Both register buttons arrive under one id,
    // and ids outside the list, such as those of the tabs, go to the base.
    void onTabButtonClicked(scl::IButton* button) override {
        if (!button)
            return;
        switch (button->window().controlId()) {
            case kCloseId:
                onSessionLost();
                return;
            case kMainLobbyId:
                if (gui::IZevazDialog* main = m_manager.appDialogs().mainWindow())
                    main->bringToForeground();
                return;
            case kCashierId:
                onCashier();
                return;
            case kRegisterId:
                onRegister();
                return;
            case kUnregisterId:
                onUnregister();
                return;
            case kTakeSeatId:
                onTakeSeat();
                return;
            case kReEntryId:
                if (cdm::CClientDataModel* model = this->dataModel())
                    reEnterTournamentOnceAsked(m_manager.tournaments(), model->tournamentsStore(),
                                               *this, tournamentId);
                return;
            default:
                Base::onTabButtonClicked(button);
        }
    }

    // Closes the lobby from inside; the close button takes this route too. With a holder the panel
    // closes itself. Without one it sits in another window, so it passes the top window a click on
    // closeButton, or closes the form directly if that window takes no button events.
    void onSessionLost() override {
        if (this->ownerHolder()) {
            this->closeDialog(7);
            return;
        }
        scl::IWindow* top = this->topLevelWindow(true);
        if (auto* events = dynamic_cast<scl::IButtonEvents*>(top)) {
            events->onButtonClicked(closeButton.get());
            return;
        }
        if (auto* form = dynamic_cast<scl::IForm*>(top))
            form->closeForm(7);
    }

    void onClose(int code) override {
        this->killTimer(kRefreshTimer);
        this->killTimer(kReconnectTimer);
        this->killTimer(kClockTimer);
        // The subscription serves all windows of the tournament, so it is ended only at a count of
        // 0 or 1; at 2 or more another window still needs it.
        if (m_manager.tableWindows().countTournamentWindows(tournamentId) < 2)
            if (cdm::CClientDataModel* model = this->dataModel())
                model->tournamentRequests().requestUnsubscribeTournament(tournamentId,
                                                                         sinkAddress());
        dropInfoPanel();
        serverRef = cdm::CServerRef();
        Base::onClose(code);
    }

    // ---- actions ----

    void onCashier() override {
        cdm::CClientDataModel* model = this->dataModel();
        if (model && model->session().loggedIn) {
            showWebCashier({}, {});
            return;
        }
        // Without a login the login dialog comes up and onCashier is left as a handler, which
        // starts from the top and checks the login again.
        if (m_manager.session().showLoginDialog(this))
            this->setHandler([this] { onCashier(); });
    }

    // pendingTicketEntries is shared with onGrantTicketList: it carries what is waiting for a
    // ticket list from here to the reply. The last argument lets the flow start over from the
    // beginning.
    void onRegister() override {
        startTournamentRegistration(cc::tournamentEntryParts(m_manager), *this, *this, tournamentId,
                                    askRegister, pendingTicketEntries, [this] { onRegister(); });
    }

    void registerEntries(const CTournamentInfoEx& r, const std::vector<CGrantTicketInfo>& tickets,
                         std::uint32_t count, bool conversion, std::uint32_t sourceCurrencyId,
                         std::int64_t acceptedRate, std::uint32_t acceptedPrecision) override {
        cc::registerTournamentEntries(m_manager.tournaments(), this, r, tickets, count, conversion,
                                      sourceCurrencyId, acceptedRate, acceptedPrecision);
    }

    void onTakeSeat() override {
        const CTournamentInfoEx r = record();
        if (r.state == 'S' || r.state == 'R')
            seatPlayerEntries(cc::tournamentEntryParts(m_manager), *this, tournamentId,
                              sinkAddress());
    }

    // Withdraws all entries at once, but only in state G and for a logged-in, registered player.
    // Otherwise the button was out of date, and refresh brings it up to date.
    void onUnregister() override {
        cdm::CClientDataModel* model = this->dataModel();
        const CTournamentInfoEx r = record();
        if (model && r.state == 'G' && model->session().loggedIn &&
            model->tournamentQueries().isRegisteredInTournament(tournamentId)) {
            this->bringToForeground();
            model->tournamentQueries().requestUnregisterAllEntries(tournamentId, sinkAddress());
            return;
        }
        this->refresh();
    }

private:
    // Requests carry this address so that replies can be matched to the panel. The class has
    // several bases, which may sit at different addresses, so the cast picks the notification sink
    // part; converting this directly to a void pointer could give another value.
    const void* sinkAddress() const {
        return static_cast<const cc::IQueuedNotificationSink*>(this);
    }
    CTournamentInfoEx record() const {
        const cdm::CClientDataModel* model = this->dataModel();
        return model ? model->tournamentsStore().getTournamentInfo(tournamentId)
                     : CTournamentInfoEx();
    }
    static const CTabRow* tabRow(std::int32_t id) {
        for (const CTabRow& row : kTabs)
            if (row.id == id)
                return &row;
        return nullptr;
    }
    void bindTabButton(const CTabRow& row, scl::IButton& button) {
        this->getResLoader().createButton(this, row.id, this->nodePath(row.buttonNode), 0x0B,
                                          this->getString(row.textKey), &button);
    }
    // infoPanel is cleared before the deletion, so nothing that runs meanwhile can reach a
    // half-deleted panel through it.
    void dropInfoPanel() {
        gui::IZevazPanel* doomed = infoPanel ? infoPanel->panel() : nullptr;
        infoPanel = nullptr;
        PanelBase::deletePanel(doomed);
    }
    void readRefreshInterval() { refreshInterval = tournamentTablesRefreshMs(this->modelBasics()); }
    // Sets up one request after a random whole number of seconds from 2 to 5, so that clients
    // reconnecting together do not all ask at once: 3.6 rounds to 4 and gives 4000 ms. A timer
    // already waiting is kept.
    void startReconnectRefresh() {
        if (this->findTimer(kReconnectTimer))
            return;
        const double seconds = std::round(kel::base::system::randomInRange(2.0, 5.0));
        this->setTimer(kReconnectTimer, static_cast<int>(seconds * 1000), false);
    }

    // Sorts notifications by kind and lets those about a tournament through only for this panel's
    // id. A configuration change is taken whatever its object id, and a response is checked by its
    // request type and addressee instead.
    void dispatch(const cdm::CNotification& n) {
        const std::int32_t kind = n.kind();
        const bool ours = n.objectId() == tournamentId;
        switch (kind) {
            case lobby_notifications::kTournamentUpdated:
            case lobby_notifications::kTournamentClosed:
                if (ours)
                    onTournamentUpdated(n);
                return;
            case cdm::ntConnected:
                if (ours)
                    startReconnectRefresh();
                return;
            case cdm::ntTournamentServerReceived:
                if (ours && this->dataModel() &&
                    this->dataModel()->serverManager().isTournamentServerConnected(tournamentId))
                    startReconnectRefresh();
                return;
            case lobby_notifications::kTournamentLevelUpdate:
                if (ours)
                    refreshInfo();
                return;
            case lobby_notifications::kConfigUpdated:
                readRefreshInterval();
                if (this->isCreated())
                    this->setTimer(kRefreshTimer, refreshInterval, true);
                return;
            case lobby_notifications::kResponse: {
                const CMessage* request = n.request();
                if (request && request->typeId() == kTicketListRequest &&
                    this->sink().isAddressed(&n))
                    onGrantTicketList(n);
                return;
            }
            default:
                return;
        }
    }

    // Subscribes while the state is S or R and a server is known, then updates the info panel.
    // Prizes are requested again only if the record differs from the last one seen, so a periodic
    // refresh that brings unchanged data costs no extra request.
    void onTournamentUpdated(const cdm::CNotification& n) {
        cdm::CClientDataModel* model = this->dataModel();
        if (!model)
            return;
        const CTournamentInfoEx r = record();
        if ((r.state == 'S' || r.state == 'R') &&
            model->serverManager().getServerForTournament(tournamentId))
            model->tournamentRequests().requestSubscribeTournament(tournamentId, sinkAddress(),
                                                                   false);
        refreshInfo();
        if (n.kind() == lobby_notifications::kTournamentUpdated && n.tag() != "initial" &&
            !(r == tournamentRecord))
            m_manager.tournaments().requestTournamentPrizes(tournamentId, sinkAddress());
        // Has to come after the comparison above, or every record would look unchanged.
        tournamentRecord = r;
    }

    // Only the answer to this panel's own request counts: the reply names no tournament, so
    // the request's does.
    void onGrantTicketList(const cdm::CNotification& n) {
        std::vector<CGrantTicketInfo> tickets;
        std::uint32_t count = 0;
        if (!takeTicketListReply(n, tournamentId, pendingTicketEntries, tickets, count))
            return;
        const CTournamentInfoEx r = record();
        // The store may no longer hold the tournament; the id check keeps a record of something
        // else from being registered.
        if (r.id == tournamentId)
            registerEntries(r, tickets, count, false, 0, 100000, 5);
    }

    void onClock() {
        CStringUtf8 now = utcNowAsString();
        if (clockLabel->window().isCreated()) {
            const cdm::CClientDataModel* model = this->dataModel();
            // The offset is taken off: with an offset of 30, 12:00:30 is shown as 12:00:00.
            now = addSecondsToDateTime(now, model ? -model->serverTimeOffset() : 0);
            clockLabel->window().setText(this->formatTime(now, {}));
        }
        if (isStartRefreshDue(record(), now))
            m_manager.tournaments().requestTournamentInfo(tournamentId, sinkAddress());
    }
};

// The frame window: it manages one lobby panel and has a close button of its own. The panel is
// made without a holder, which is why it goes through the top window when it wants to close.
template <class Dialog>
class CTournamentLobbyCombinedDialogImpl : public Dialog, public ITournamentLobbyCombinedDialog {
public:
    CTournamentLobbyCombinedDialogImpl(cc::CAppManager& manager, gui::CZevazDialogsHolder* registry,
                                       std::uint32_t id)
        : Dialog(manager.dataModel(), manager.notificationPump(), registry, true),
          ITournamentLobbyCombinedDialog(id, Dialog::kind()),
          m_manager(manager) {}
    ~CTournamentLobbyCombinedDialogImpl() override { dropPanel(); }

    gui::IZevazDialog& dialog() override { return *this; }
    CStringUtf8 getLayoutPath() const override { return kLayoutPath; }
    CStringUtf8 getDialogType() const override { return CStringUtf8::fromUInt32(tournamentId); }
    CStringUtf8 getCaption() const override {
        return lobbyPanel ? lobbyPanel->caption(*this) : CStringUtf8();
    }

    void loadLayout() override {
        // If loading throws, the exception's text is looked up as a string key for the message,
        // and the dialog closes with code 0 instead of staying open half built.
        try {
            Dialog::loadLayout();
        } catch (const std::exception& e) {
            this->errorBoxAsync(this->getString(e.what()), "Vostra Zevaz", {});
            this->closeDialog(0);
        }
    }

    void createControls() override {
        // Controls can be built more than once; the old panel must go first, or its pointer would
        // be overwritten below.
        dropPanel();
        Dialog::createControls();
        const int kind = this->kind();
        const CStringUtf8 path = this->nodePath("/lobby-panel");
        ITournamentLobbyCombinedPanel* made = nullptr;
        gui::IZevazPanel* placed = this->createPanel(
            this,
            [&]() -> gui::IZevazPanel* {
                made = ITournamentLobbyCombinedPanel::create(kind, m_manager, tournamentId, path,
                                                             nullptr);
                return made ? made->panel() : nullptr;
            },
            false, true);
        lobbyPanel = placed ? made : nullptr;
        if (placed)
            placed->panelForm().formWindow()->show(true);
        if (this->controlExists("/btn_close", closeButton->window()))
            this->getResLoader().createButton(
                this, ITournamentLobbyCombinedPanel::kCloseId, this->nodePath("/btn_close"), 0x0B,
                this->getString("dlg.tournament-lobby.btn-close"), closeButton.get());
        // Comes last because the caption is taken from lobbyPanel and is empty without it.
        this->setText(getCaption());
    }

    void onClose(int code) override {
        dropPanel();
        Dialog::onClose(code);
    }

    // Returns a button's own id, except for the close button. That one, a null button or one that
    // was never created closes the dialog with code 7, so a close button without a skin node still
    // counts as a close.
    int buttonClicked(scl::IButton* button) override {
        if (button && button->window().isCreated() &&
            button->window().controlId() != ITournamentLobbyCombinedPanel::kCloseId)
            return button->window().controlId();
        this->closeDialog(7);
        return 0;
    }

    void setTournament(std::uint32_t id) override {
        tournamentId = id;
        if (lobbyPanel)
            lobbyPanel->setTournament(id);
    }

private:
    void dropPanel() {
        gui::IZevazPanel* doomed = lobbyPanel ? lobbyPanel->panel() : nullptr;
        lobbyPanel = nullptr;
        Dialog::deletePanel(doomed);
    }

    cc::CAppManager& m_manager;
};

}  // namespace

// Picks the one action on offer: 0 register, 1 unregister, 2 take seat, 3 re-entry, -1 none of
// them. Example: state R, registration closed, registered, no re-entry, all entries confirmed and
// at least one playing gives index 2, enabled, with goesToTable set if each playing entry has a
// seat. The same player with no entry left playing gets index 2 disabled.
CLobbyAction lobbyActionButton(const CLobbyActionInputs& in) {
    CLobbyAction out;
    bool entryRule = false;
    // Tested first because registration is open in state G as well, and only in this branch can a
    // player unregister.
    if (in.state == 'G') {
        out.index = in.registered ? 1 : 0;
        out.enabled = !(in.registered ? in.unregisterPending : in.registerPending);
    } else if (in.registrationOpen) {
        out.index = in.registered ? (in.reEntryOffered ? 3 : 2) : 0;
        out.enabled = !(in.registered ? in.confirmPending : in.registerPending);
        entryRule = true;
    } else if (in.state == 'R') {
        out.index = in.registered ? (in.reEntryOffered ? 3 : 2) : -1;
        out.enabled = true;
        entryRule = true;
    } else {
        return out;
    }
    if (entryRule && in.registered && !in.reEntryOffered && in.allEntriesConfirmed) {
        // Every entry out: the button stays, disabled: the player is still registered, with no
        // seat left to take.
        if (!in.anyEntryPlaying) {
            out.enabled = false;
            return out;
        }
        out.goesToTable = in.everyPlayingEntrySeated;
    }
    return out;
}

// Open in state G for every type, in S only for type S, and in R only for type S with the late
// registration flag and a non-zero time limit. In R a player with entries also needs one whose own
// late time has not run out: with 0 and 40 seconds left it is open, with 0 and 0 it is closed.
bool isTournamentRegistrationOpen(const CTournamentPanelParts& tournaments, std::uint32_t id) {
    if (!tournaments.tournaments || !tournaments.queries)
        return false;
    const cdm::CTournamentsStore& store = *tournaments.tournaments;
    const CTournamentInfoEx r = store.getTournamentInfo(id);
    if (r.state == 'G')
        return true;
    if (r.state == 'S' && r.TT == 'S')
        return true;
    if (r.state != 'R' || r.TT != 'S' || r.lateRegistrationTimeLimit == 0 ||
        (r.tournamentFlags & tournament_flags::kLateRegistration) == 0)
        return false;
    const std::uint32_t entries = tournaments.queries->countPlayerEntriesInTournament(id);
    if (entries == 0)
        return true;
    const cdm::TournamentTime now = tournaments.now();
    for (std::uint32_t i = 0; i < entries; ++i)
        if (store.getEntryStatus(id, i).lateRegistrationSecondsLeft(now) > 0)
            return true;
    return false;
}

// The window covers diff from -10 to -1, both included; 0 and -11 are outside. As onClock runs
// once a second, the record can be requested about ten times while the window lasts.
bool isStartRefreshDue(const CTournamentInfo& t, const CStringUtf8& now) {
    std::int64_t diff = 0;
    return t.state == 'G' && t.TT == 'S' && isLobbyDate(t.start) &&
           lobbySecondsBetween(t.start, now, diff) && diff >= -10 && diff <= -1;
}

// Both parts of the price must be zero. Entry method T keeps the ordinary button even at no cost,
// and so does a skin without the free one.
bool usesFreeRegisterButton(const CTournamentInfo& t, bool skinHasFreeButton) {
    return t.buyIn == 0 && t.entryFee == 0 && t.entryMethod != 'T' && skinHasFreeButton;
}

ITournamentLobbyCombinedPanel::ITournamentLobbyCombinedPanel(cc::CAppManager& manager,
                                                             std::uint32_t id, CStringUtf8 path)
    : tournamentId(id), layoutPath(std::move(path)), m_manager(manager) {}

ITournamentLobbyCombinedPanel::~ITournamentLobbyCombinedPanel() = default;

// The caller supplies the texts, so panel and dialog can share this and each use its own skin.
// Without a model the store and the account go in as null too.
CStringUtf8 ITournamentLobbyCombinedPanel::caption(const gui::CSkinLS& texts) const {
    cdm::CClientDataModel* model = m_manager.dataModel();
    return tournamentLobbyCaption(model, model ? &model->tournamentsStore() : nullptr,
                                  model ? &model->account() : nullptr, tournamentId, texts);
}

ITournamentLobbyCombinedPanel* ITournamentLobbyCombinedPanel::create(
    int kind, cc::CAppManager& manager, std::uint32_t tournamentId, const CStringUtf8& layoutPath,
    gui::CZevazDialogsHolder* owner) {
    if (kind == scl::IWindow::Widget)
        return new CTournamentLobbyCombinedPanelImpl<gui::CWidgetZevazPanel>(manager, tournamentId,
                                                                             layoutPath, owner);
    if (kind == scl::IWindow::Quick)
        return new CTournamentLobbyCombinedPanelImpl<gui::CQuickZevazPanel>(manager, tournamentId,
                                                                            layoutPath, owner);
    return nullptr;
}

ITournamentLobbyCombinedDialog::ITournamentLobbyCombinedDialog(std::uint32_t id, int kind)
    : tournamentId(id), closeButton(scl::IButton::create(kind, this)) {}

ITournamentLobbyCombinedDialog::~ITournamentLobbyCombinedDialog() = default;

ITournamentLobbyCombinedDialog* ITournamentLobbyCombinedDialog::create(
    cc::CAppManager& manager, gui::CZevazDialogsHolder* registry, std::uint32_t tournamentId) {
    return new CTournamentLobbyCombinedDialogImpl<gui::CWidgetZevazDialog>(manager, registry,
                                                                           tournamentId);
}

}  // namespace Zevaz::forms
