/*
 * Shows a server's text in a timed panel and turns the links in it into windows. A tournament or
 * table link is parked in a pending list while its data is requested; a later notification takes
 * the entry out and opens the window, and a reconnect asks again for parked tables. The class
 * template adds the window side, with layout, countdown and slides, over a widget or QML base,
 * while its plain base class keeps the link handling and the lists. The holder at the end ties one
 * panel to an owner window and is told through a handler when that panel is destroyed.
 */
#include "lobbydialogs/servermessage/CustomTextMessagePanel.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

#include "account/cashier/CashierHTMLDialog.h"
#include "app/entry/ProgramWindows.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableOpener.h"
#include "app/manager/TournamentNavigation.h"
#include "app/manager/WebCommands.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/tables/TablesStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/base/LobbyParts.h"
#include "lobbydialogs/servermessage/ServerMessageLinks.h"
#include "tournaments/dialogs/TournamentWindows.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kLobbyFlag = 0x10000;
constexpr std::int32_t kTableFlag = 0x20000;
// These two request numbers serve to ask whether the same request is already under way before it
// is sent again.
constexpr std::int32_t mtGetLobbyTournamentInfo = 48;
constexpr std::int32_t mtGetTablesList = 15;
constexpr std::int32_t kServerReady = 4;
// Slide edges of the text's own show and hide.
constexpr int kTextShowEdges = 2;
constexpr int kTextHideEdges = 1;

// Room is made before the new entry goes in, so a list never grows past the cap: with 16 entries
// stored, the first is dropped and the new one becomes the sixteenth. Duplicates are kept, so a
// link clicked twice leaves two entries.
template <class Entry>
void appendCapped(std::vector<Entry>& list, const Entry& entry) {
    if (list.size() >= ICustomTextMessagePanel::kMaxPending)
        list.erase(list.begin());
    list.push_back(entry);
}

// The panel over a widget or a QML panel base.
template <class Base>
class CCustomTextMessagePanelImpl : public Base, public ICustomTextMessagePanel {
public:
    CCustomTextMessagePanelImpl(cc::CAppManager& manager, gui::CZevazDialogsHolder* ownerHolder,
                                gui::IZevazDialog* skinSource, const CStringUtf8& text, int seconds,
                                bool animated)
        : Base(manager.dataModel(), manager.notificationPump(), ownerHolder, true),
          ICustomTextMessagePanel(manager, skinSource, text, seconds, animated) {
        // The controls exist from here on, but their windows are made in createControls; hence the
        // isCreated checks in the methods below.
        m_textStatic = scl::IStatic::create(this->kind());
        m_closeButton = scl::IButton::create(this->kind(), this);
        m_textStatic->setEvents(this);
    }
    // Members go in reverse order of declaration, which would leave the animator alive after the
    // text control it slides. Resetting it here ends it while both the control and this panel, its
    // listener, still exist.
    ~CCustomTextMessagePanelImpl() override { m_textAnimator.reset(); }

    gui::IZevazPanel& panel() override { return *this; }
    gui::IZevazDialog& dialog() override { return *this; }

    // Layout and strings both follow the skin source, so the panel matches the window it lies
    // over. The pointer is not owned: the source has to outlive the panel.
    gui::CResLoader& getResLoader() const override {
        return m_skinSource ? m_skinSource->getResLoader() : Base::getResLoader();
    }
    CGlobalStrings* skinStrings() const override {
        return m_skinSource ? m_skinSource->skinStrings() : Base::skinStrings();
    }

    CStringUtf8 getLayoutPath() const override {
        const CStringUtf8 base = "/customtextmessagepanel";
        const gui::CResLoader& loader = getResLoader();
        // An animated message falls back to the plain node when the skin has no animated one.
        // m_animated stays set, so the text still slides, just in the plain layout.
        if (m_animated && loader.hasNode(base + "_animated"))
            return base + "_animated";
        return base;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void createControls() override {
        Base::createControls();
        gui::CResLoader& loader = getResLoader();
        const CStringUtf8 path = getLayoutPath();
        loader.createStatic(this, -1, path + "/text", 0x40, {}, m_textStatic.get());
        // Server text is shown as markup whatever it looks like: the data model escaped it.
        if (auto* label = qobject_cast<QLabel*>(m_textStatic->window().qtObject()))
            label->setTextFormat(Qt::RichText);
        loader.createButton(this, kCloseId, path + "/btnclose", 0,
                            this->getString("common-string.button.close"), m_closeButton.get());
        readColors(loader, path);
    }

    void loadLayout() override {
        Base::loadLayout();
        // A plain message starts its countdown as soon as it is laid out. An animated one is left
        // alone here, because its countdown begins in onViewDidAppear once the text has slid in.
        if (!m_animated && m_textStatic->window().isCreated()) {
            m_textStatic->window().show(true);
            this->setTimer(kTimerId, 1000, true);
        }
    }

    void setPosition(const scl::CPosition& position) override {
        if (this->backgroundMatrix().isEmpty() && position.w > 0 && position.h > 0)
            drawOwnBackground(position.w, position.h);
        // The text is taken out while the base places the panel and put back afterwards.
        // createControls hands the control an empty text, so this is also where the message first
        // gets into it.
        if (m_textStatic->window().isCreated())
            m_textStatic->window().setText({});
        Base::setPosition(position);
        if (m_textStatic->window().isCreated())
            m_textStatic->window().setText(m_text + "\n");
    }

    void onTimer(scl::CTimer* timer) override {
        if (!timer || timer->id() != kTimerId) {
            Base::onTimer(timer);
            return;
        }
        // The count drops before the test, so a message of 3 seconds goes 3, 2, 1, 0 and ends on
        // the third tick.
        if (--m_secondsLeft > 0) {
            Base::onTimer(timer);
            return;
        }
        this->killTimer(kTimerId);
        // An animated text slides out first, from a posted task rather than inside the timer call.
        // A plain one ends as if its close button had been clicked, so both share onButtonClicked.
        if (m_animated)
            this->postTask([this] { hideText(); }, true);
        else
            onButtonClicked(m_closeButton.get());
    }

    void createEmbedded(scl::IWindow* parent) override {
        // Sampled before the animator is reset and the base recreates the window, since both can
        // change the answer. A text caught in mid-slide counts as showing.
        const bool showing =
            (m_textStatic->window().isCreated() && !m_textStatic->window().isHidden()) ||
            (m_textAnimator && m_textAnimator->isAnimating());
        m_textAnimator.reset();
        Base::createEmbedded(parent);
        if (!showing)
            return;
        if (m_textStatic->window().isCreated() && m_textStatic->window().isHidden())
            m_textStatic->window().show(true);
        // Restarts the ticks but not the count: with 12 seconds left, the message stays for 12
        // more, not for its full time. If it was already sliding out, the count is 0 and the next
        // tick hides it again.
        this->setTimer(kTimerId, 1000, true);
    }

    void onClose(int code) override {
        releaseServers();
        Base::onClose(code);
    }

    void onViewDidAppear(scl::CViewStackController* controller, scl::IWindow* view,
                         scl::ViewInfo* info, bool animated) override {
        // An animated message comes up in two stages: the panel appears, then the text slides in,
        // and the seconds run from the end of the second stage. Comparing both controller and view
        // leaves other animations to the base.
        if (m_animated && controller == this->m_groupAnimator.get() && view == this)
            this->postTask([this] { showText(); }, true);
        else if (m_animated && controller == m_textAnimator.get() &&
                 view == &m_textStatic->window())
            this->setTimer(kTimerId, 1000, true);
        else
            Base::onViewDidAppear(controller, view, info, animated);
    }
    void onViewDidDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                            bool animated) override {
        // The null check matters because m_textAnimator may be empty, and a null controller would
        // then compare equal to it. Closing is posted so that it does not run inside a callback of
        // the animator the panel owns.
        if (controller && controller == m_textAnimator.get() && view == &m_textStatic->window())
            this->postTask([this] { onButtonClicked(m_closeButton.get()); }, true);
        else
            Base::onViewDidDisappear(controller, view, animated);
    }

    void onNotification(const cdm::CNotification* notification) override {
        // The handlers below can open windows, and that may end in this panel being destroyed. The
        // QPointer turns null in that case, and the base call is skipped instead of running on a
        // dead object.
        QPointer<QObject> window(this->qtObject());
        switch (notification->kind()) {
            case cdm::ntConnected:
                retryPendingRequests(notification);
                break;
            case cdm::ntTablesListUpdated:
                onTablesListUpdated(notification->intParam());
                break;
            case cdm::ntTournamentUpdated:
                onTournamentUpdated(notification->objectId());
                break;
            default:
                break;
        }
        if (window)
            Base::onNotification(notification);
    }

private:
    void showText() {
        // Each slide gets a new controller, and the old one is destroyed by the assignment. The
        // callbacks compare against the current pointer, so they react to the latest slide alone.
        // The listener is added before the slide starts, so that its end is reported here.
        m_textAnimator = std::make_unique<scl::CViewStackController>();
        m_textAnimator->addListener(this);
        m_textAnimator->showViewFromEdge(&m_textStatic->window(), kTextShowEdges);
    }
    void hideText() {
        m_textAnimator = std::make_unique<scl::CViewStackController>();
        m_textAnimator->addListener(this);
        m_textAnimator->hideViewToEdge(&m_textStatic->window(), kTextHideEdges);
    }
    // A plain panel of the skin's colours with a one-pixel frame, for skins without a picture.
    void drawOwnBackground(int w, int h) {
        scl::CImage image(w, h, m_backgroundColor);
        QPixmap pixmap = image.pixmap();
        {
            // The inner block ends the painter before the pixmap is handed on; a pixmap should not
            // be copied while it is still being painted on.
            QPainter painter(&pixmap);
            const std::uint32_t c = m_frameColor;
            // The colour is packed with red in the low byte and alpha in the high one: 0xFF0000FF
            // is opaque red, and the default frame 0xFF000000 is opaque black.
            painter.setPen(QPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24), 1));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect covers one pixel more than the given size, so w - 1
            // puts the right edge on the last column: for w = 100 the frame spans columns 0 to 99.
            painter.drawRect(0, 0, w - 1, h - 1);
        }
        image.setPixmap(pixmap);
        this->setBackgroundImage(image);
    }
};

}  // namespace

ICustomTextMessagePanel* ICustomTextMessagePanel::create(int kind, cc::CAppManager& manager,
                                                         gui::CZevazDialogsHolder* ownerHolder,
                                                         gui::IZevazDialog* skinSource,
                                                         const CStringUtf8& text, int seconds,
                                                         bool animated) {
    if (kind == scl::IWindow::Widget)
        return new CCustomTextMessagePanelImpl<gui::CWidgetZevazPanel>(
            manager, ownerHolder, skinSource, text, seconds, animated);
    if (kind == scl::IWindow::Quick)
        return new CCustomTextMessagePanelImpl<gui::CQuickZevazPanel>(
            manager, ownerHolder, skinSource, text, seconds, animated);
    return nullptr;
}

// A duration below one second, zero and negatives included, becomes the default of 30, so the
// countdown starts from at least 1.
ICustomTextMessagePanel::ICustomTextMessagePanel(cc::CAppManager& manager,
                                                 gui::IZevazDialog* skinSource,
                                                 const CStringUtf8& text, int seconds,
                                                 bool animated)
    : m_manager(manager),
      m_skinSource(skinSource),
      m_text(text),
      m_secondsLeft(seconds < 1 ? kDefaultSeconds : seconds),
      m_animated(animated) {}

ICustomTextMessagePanel::~ICustomTextMessagePanel() {
    // Runs when the derived panel is already gone, so the handler must not call back into it:
    // panel() and dialog() have no implementation left at this point.
    if (m_destroyed)
        m_destroyed();
}

void ICustomTextMessagePanel::readColors(gui::CResLoader& loader, const CStringUtf8& path) {
    const auto read = [&](const char* node, std::uint32_t& color) {
        // Each colour has its own try block, so a missing background node does not keep the frame
        // colour from being read.
        try {
            const CStringUtf8 text = loader.getAttribute(path + node, "color").trimmed();
            // Parsed into a local first, so text that fails to parse leaves the default untouched.
            std::uint32_t parsed = 0;
            if (!text.isEmpty() && gui::parseColor(text, parsed))
                color = parsed;
        } catch (const kel::base::xml::EXmlException&) {
            // The default colour stays.
        }
    };
    read("/background", m_backgroundColor);
    read("/frame", m_frameColor);
}

bool ICustomTextMessagePanel::onStaticLinkActivated(scl::IStatic* /*control*/,
                                                    const CStringUtf8& url) {
    // Commands are tried before web addresses, and each path returns true, also for a link that is
    // dropped because its scheme is neither http nor https.
    const CStringUtf8 command = serverMessageCommand(url);
    if (!command.isEmpty()) {
        // Only the panel's own commands: nothing else of the room's command set runs from a
        // server text.
        onBannerEvent(nullptr, command);
        return true;
    }
    // The lower-cased copy serves the scheme test alone, so a scheme in capitals passes too. The
    // address is opened as it was written, since its path may depend on case.
    const CStringUtf8 lower = url.toLower();
    if (!lower.startsWith("https://") && !lower.startsWith("http://"))
        return true;
    // The client's parameters (the session among them) go only to the room's own pages.
    if (m_manager.webCommands().isRoomHost(url))
        m_manager.webServices().openWebPage(url);
    else if (cc::IAppWindows* windows = m_manager.appWindows())
        windows->openInBrowser(url);
    return true;
}

// Reached by a click, by the end of a plain countdown and by the end of the slide-out. A click on
// an animated message therefore hides the panel at once, without sliding the text out first.
void ICustomTextMessagePanel::onButtonClicked(scl::IButton* button) {
    if (button && button->window().controlId() == kCloseId)
        panel().hidePanel(0);
}

bool ICustomTextMessagePanel::onBannerEvent(scl::IBanner* /*banner*/, const CStringUtf8& command) {
    const CServerMessageLink link = parseServerMessageLink(command);
    cdm::CClientDataModel* model = m_manager.dataModel();
    // The lobby and cashier cases finish on their own, while the two table cases break out to
    // share the trimming and the request below. False is returned for an ignored command alone.
    switch (link.action) {
        case CServerMessageLink::kIgnored:
            return false;
        case CServerMessageLink::kNothing:
            return true;
        case CServerMessageLink::kCashier:
            if (CCashierHTMLDialog* cashier =
                    showWebCashier(model, m_manager.notificationPump(),
                                   {*m_manager.networkClient(), m_manager.webServices(),
                                    m_manager.appDataFolderPath()},
                                   accountStoresOf(*model), model->lobbyRequests(),
                                   [&manager = m_manager](gui::IZevazDialog* owner) {
                                       // The manager is captured instead of the panel, because the
                                       // cashier window can still be open after this short-lived
                                       // message has gone.
                                       showTournamentTicketsDialog(manager, owner);
                                   },
                                   0, {}))
                cashier->bringToForeground();
            return true;
        case CServerMessageLink::kTournamentLobby:
            // The entry is stored before the request goes out, so that even an immediate answer
            // finds it in the list.
            appendCapped(m_pendingLobbies, static_cast<std::uint32_t>(link.id));
            // A dynamic_cast to void yields the address of the complete object, so the requester
            // is identified by the same pointer whichever base class it is reached through.
            m_manager.tournaments().requestTournamentInfo(static_cast<std::uint32_t>(link.id),
                                                          dynamic_cast<const void*>(&dialog()));
            return true;
        case CServerMessageLink::kTournamentTable:
            // The tournament id comes first and the table id second. The cash list has the same
            // pair type but holds the table id and then the game type, so the compiler will not
            // catch a mix-up.
            appendCapped(m_pendingTournamentTables, {static_cast<std::uint32_t>(link.parentId),
                                                     static_cast<std::uint32_t>(link.id)});
            if (model)
                m_servers.push_back(
                    cdm::CServerRef::fromServerId(*model, static_cast<std::uint32_t>(link.parentId),
                                                  cdm::CServerRef::kTournament));
            break;
        case CServerMessageLink::kCashTable:
            appendCapped(m_pendingCashTables, {static_cast<std::uint32_t>(link.id), link.gameType});
            if (model)
                m_servers.push_back(cdm::CServerRef::fromServerId(
                    *model, static_cast<std::uint32_t>(link.id), cdm::CServerRef::kTable));
            break;
    }
    // One reference per pending table at most: the oldest go with their entries.
    while (m_servers.size() > 2 * kMaxPending)
        m_servers.erase(m_servers.begin());
    // This sends the first request for the new link as well, together with any older table links
    // that are still waiting.
    retryPendingRequests(nullptr);
    return true;
}

void ICustomTextMessagePanel::retryPendingRequests(const cdm::CNotification* /*notification*/) {
    cdm::CClientDataModel* model = m_manager.dataModel();
    if (!model)
        return;
    for (const auto& [tournamentId, tableId] : m_pendingTournamentTables) {
        (void)tableId;
        const auto server = model->serverManager().getServerForTournament(tournamentId);
        // Without a connected server the entry simply stays parked, and the next connect
        // notification comes back here. The pending check avoids repeating a request that is still
        // unanswered.
        if (server && server->isConnected() &&
            !model->pendingRequests().isRequestPendingWith(mtGetLobbyTournamentInfo, tournamentId,
                                                           "tournamentId", 0))
            m_manager.tournaments().requestTournamentInfo(tournamentId,
                                                          dynamic_cast<const void*>(&dialog()));
    }
    for (const auto& [tableId, gameType] : m_pendingCashTables) {
        (void)tableId;
        // Cash tables are asked for by game type, not by table: the whole list of that type is
        // fetched, and onTablesListUpdated picks the wanted table out of it.
        const cdm::CServerInfoEntry entry =
            model->serverInfos().findGameServerForGameType(static_cast<std::int32_t>(gameType));
        if (entry.connectionState == kServerReady && !model->pendingRequests().isRequestPendingWith(
                                                         mtGetTablesList, gameType, "gameType", 0))
            model->lobbyRequests().requestTablesList(static_cast<std::int32_t>(gameType), false,
                                                     dynamic_cast<const void*>(&dialog()));
    }
}

void ICustomTextMessagePanel::onTablesListUpdated(std::int32_t gameType) {
    cdm::CClientDataModel* model = m_manager.dataModel();
    if (gameType == 0 || !model)
        return;
    // A local copy, so the records stay valid even if opening a table changes the store.
    const std::vector<CTableInfo> tables = model->tablesStore().getTables(gameType);
    // Matching entries are first moved out of the pending list and opened afterwards, because
    // opening a window may lead back into these lists and invalidate the iterators. With (501, 3)
    // and (502, 4) pending, an update for type 3 takes out 501 and leaves 502.
    std::vector<std::uint32_t> ready;
    auto& pending = m_pendingCashTables;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->second != static_cast<std::uint32_t>(gameType)) {
            ++it;
            continue;
        }
        ready.push_back(it->first);
        it = pending.erase(it);
    }
    for (std::uint32_t tableId : ready) {
        const auto found =
            std::find_if(tables.begin(), tables.end(),
                         [tableId](const CTableInfo& t) { return t.tableId == tableId; });
        // A table missing from the list is skipped, and its entry is already gone, so a link to a
        // closed table is not asked for again and again.
        if (found != tables.end())
            m_manager.tableOpener().openTable(*found, 0, nullptr, true);
    }
}

void ICustomTextMessagePanel::onTournamentUpdated(std::uint32_t tournamentId) {
    cdm::CClientDataModel* model = m_manager.dataModel();
    // The id is compared to tell a stored tournament from the record returned for an unknown one;
    // until the data is there, the entries stay pending.
    if (!model || model->tournamentsStore().getTournamentInfo(tournamentId).id != tournamentId)
        return;
    // Counted before the removal, because the number is needed at the end: two pending clicks on
    // tournament 77 mean two calls to open its lobby.
    const auto lobbies = std::count(m_pendingLobbies.begin(), m_pendingLobbies.end(), tournamentId);
    m_pendingLobbies.erase(
        std::remove(m_pendingLobbies.begin(), m_pendingLobbies.end(), tournamentId),
        m_pendingLobbies.end());
    // Table entries are used up only while the tournament's server is connected; otherwise they
    // wait for a later update. The lobbies below open either way.
    if (model->serverManager().isTournamentServerConnected(tournamentId)) {
        std::vector<std::uint32_t> tables;
        auto& pending = m_pendingTournamentTables;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->first == tournamentId) {
                tables.push_back(it->second);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (std::uint32_t tableId : tables) {
            const CTableInfo table = model->tablesStore().getTableInfo(tableId);
            // The same id check as for the tournament: an unknown table is dropped without opening
            // anything.
            if (table.tableId == tableId)
                m_manager.tableOpener().openTable(table, 0, nullptr, true);
        }
    }
    // Opened last: a lobby window may take the turn the lists were changed in.
    for (std::ptrdiff_t i = 0; i < lobbies; ++i)
        m_manager.tournaments().openTournamentLobby(tournamentId, true);
}

void ICustomTextMessagePanel::releaseServers() {
    for (cdm::CServerRef& server : m_servers)
        server.release();
    // Emptied after the release, so a second close finds nothing to release twice.
    m_servers.clear();
}

bool lobbyTakesServerMessage(const cdm::CNotification& notification) {
    // The two flags are separate bits, so a message with 0x30000 is taken by the lobby and by
    // table windows alike.
    return (notification.intParam() & kLobbyFlag) != 0;
}

bool tableTakesServerMessage(const cdm::CNotification& notification, std::uint32_t tableId,
                             std::uint32_t tournamentId) {
    if ((notification.intParam() & kTableFlag) == 0)
        return false;
    // Zero means that no table is named. A message with object id 0 and tournamentId 77 therefore
    // shows at each table of tournament 77, while one with both at 0 shows at every table window.
    if (notification.objectId() != 0 && notification.objectId() != tableId)
        return false;
    const std::uint32_t tournament = notification.uintParamNamed("tournamentId");
    return tournament == 0 || tournament == tournamentId;
}

// The owner, its dialogs holder and the skin source are kept by reference or plain pointer, so
// they have to outlive this holder.
CServerMessageHolder::CServerMessageHolder(cc::CAppManager& manager, gui::CWidgetZevazDialog& owner,
                                           gui::CZevazDialogsHolder* ownerHolder,
                                           gui::IZevazDialog* skinSource)
    : m_manager(manager), m_owner(owner), m_ownerHolder(ownerHolder), m_skinSource(skinSource) {}

CServerMessageHolder::~CServerMessageHolder() {
    dropShown();
}

void CServerMessageHolder::dropShown() {
    if (!m_panel)
        return;
    ICustomTextMessagePanel* old = m_panel;
    // The handler is cleared first, as the deletion below would otherwise call forget() in the
    // middle of this method. m_panel is reset before the deletion too, so code that runs during it
    // sees no shown panel.
    old->setDestroyedHandler({});
    m_panel = nullptr;
    gui::IZevazPanel* doomed = &old->panel();
    gui::CWidgetZevazDialog::deletePanel(doomed);
}

// Called from the panel's destructor when the panel goes by another way than dropShown. It just
// clears the pointer: the object is already being destroyed and must not be deleted here.
void CServerMessageHolder::forget() {
    m_panel = nullptr;
}

bool CServerMessageHolder::show(const CStringUtf8& text, int seconds, bool animated) {
    // The old message goes before the new one is tried, so a false result leaves the window with
    // no message at all.
    dropShown();
    ICustomTextMessagePanel* made = nullptr;
    gui::IZevazPanel* placed = m_owner.createPanel(
        &m_owner,
        [&]() -> gui::IZevazPanel* {
            // Kept in a local as well, because createPanel returns the general panel interface and
            // the holder needs the message interface.
            made = ICustomTextMessagePanel::create(m_owner.kind(), m_manager, m_ownerHolder,
                                                   m_skinSource, text, seconds, animated);
            // Checked before the panel is handed over: without a layout node in the skin the new
            // panel is deleted here, and null tells createPanel that there is nothing to place.
            if (made && !made->dialog().getResLoader().hasNode(made->dialog().getLayoutPath())) {
                delete made;
                made = nullptr;
            }
            return made ? &made->panel() : nullptr;
        },
        true, true);
    // The test is on placed, not on made, since made may point to a panel that was created but
    // could not be placed.
    if (!placed)
        return false;
    m_panel = made;
    // Set only once the panel is placed, so a panel that fails earlier goes without calling the
    // holder. It precedes showPanel, so that a panel destroyed from then on is forgotten.
    m_panel->setDestroyedHandler([this] { forget(); });
    m_panel->panel().showPanel();
    return true;
}

}  // namespace Zevaz::forms
