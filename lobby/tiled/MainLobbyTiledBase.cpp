/*
 * Builds the tiled lobby from its skin, opens and drops the panels that lie over it, and reacts to
 * clicks, notifications and refreshes. The constructor makes the views, buttons and filter bars as
 * bare objects; createControls binds them to skin nodes and starts again from default colours and
 * empty picture caches on each run. The wallet, account, tournament and no-results panels are made
 * on demand and held in panel references. While the lobby runs they are given up through
 * forgetPanel, which delays the deletion; onClose and the destructor delete them at once.
 */
#include "lobby/tiled/MainLobbyTiledBase.h"

#include <QPointer>

#include "app/manager/AppAnalytics.h"
#include "app/manager/AppManager.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "base/logging/Logger.h"
#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "lobby/account/PlayerAccountPanels.h"
#include "lobby/account/WalletPanel.h"
#include "lobby/base/LobbyBaseLists.h"
#include "lobby/base/LobbyParts.h"
#include "lobby/filterpanels/FilterBars.h"
#include "lobby/filterpanels/SmallPanels.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/InfoPanel.h"
#include "lobby/menu/WebAddress.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// createControls starts from these on every run, so a colour from an earlier layout does not
// linger when the new one leaves it out. They repeat the initial values in the header; change both
// together.
constexpr std::uint32_t kDefaultBaseColour = 0x000000FF;
constexpr std::uint32_t kDefaultLabelColour = 0xFF0000FF;
constexpr std::uint32_t kDefaultActivatedColour = 0x00FFFFFF;

kel::base::logging::CLogger s_log("Forms.MainLobbyTiled");

// One set of links shared by every tiled lobby, built on first use. Its functions are empty until
// installed, so callers test each one before calling it.
CTiledTournamentPanelLinks& tournamentPanelLinks() {
    static CTiledTournamentPanelLinks links;
    return links;
}

// view indexes m_views directly and must stay below kTiledViewCount. Rows may skip positions:
// kAllTablesList is 3 and the next row, kTournamentsList, is 5.
struct ListNode {
    int view;
    int id;
    const char* node;
};
// The six views the skin lays out, in creation order.
const ListNode kListNodes[] = {
    {CMainLobbyTiledBase::kGameTablesList, 10933, "/game-tables-list"},
    {CMainLobbyTiledBase::kChineseList, 10934, "/game-tables-chinese-list"},
    {CMainLobbyTiledBase::kOpenFaceList, 10935, "/game-tables-chinese-openface-list"},
    {CMainLobbyTiledBase::kAllTablesList, 10989, "/game-tables-all-list"},
    {CMainLobbyTiledBase::kTournamentsList, 10937, "/tournaments-list"},
    {CMainLobbyTiledBase::kSitAndGoList, 10939, "/sitandgo-list"},
};

}  // namespace

// The returned reference lasts only until the cache is next cleared, which a later get with a new
// key can do; use or copy the picture before asking for another.
const scl::CImage& CTilePictureCache::get(const std::string& key,
                                          const std::function<scl::CImage()>& make) {
    const auto found = m_pictures.find(key);
    if (found != m_pictures.end())
        return found->second;
    // Tested after the lookup, so a hit in a full cache clears nothing. With 256 pictures held, a
    // new key empties the cache and leaves just its own picture.
    if (m_pictures.size() >= kCap)
        clear();
    return m_pictures.emplace(key, make()).first->second;
}

// Replaces the links for all lobbies at once. A panel that is already open stays, but later calls
// on it go through the new functions.
void CMainLobbyTiledBase::setTournamentPanelLinks(CTiledTournamentPanelLinks links) {
    tournamentPanelLinks() = std::move(links);
}

// dataModel must not be null: it is dereferenced here for the currency sources.
CMainLobbyTiledBase::CMainLobbyTiledBase(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump)
    : CMainLobbyBase(dataModel, pump) {
    // All nine positions get an object, even those without a skin node, so an element of m_views
    // can be dereferenced without a null test. Whether it has a window is a separate question,
    // answered by isCreated.
    for (auto& view : m_views)
        view = std::make_unique<scl::CWidgetTouchedListView>(this, false);
    m_offersButton = scl::IButton::create(kind(), this);
    m_walletButton = scl::IButton::create(kind(), this);
    m_accountButton = scl::IButton::create(kind(), this);
    const auto changed = [this](utils::TTFilter* filter) { onFilterEdited(filter); };
    const CCurrencySources currency = currencySourcesOf(*dataModel);
    m_tablesFilterPanel = std::make_unique<CTablesFilterPanel>(dataModel, pump, currency, changed);
    m_tournamentsFilterPanel =
        std::make_unique<CTournamentsFilterPanel>(dataModel, pump, currency, changed);
    m_tableSearchPanel = std::make_unique<CTableSearchFilterPanel>(dataModel, pump, changed);
    // The lobby owns its filter bars as members.
    m_tablesFilterPanel->setDeleteWhenFinished(false);
    m_tournamentsFilterPanel->setDeleteWhenFinished(false);
    m_tableSearchPanel->setDeleteWhenFinished(false);
}

// Covers a lobby destroyed without passing through onClose. The body runs before the members go,
// so the panels are deleted while the lobby's own parts still exist.
CMainLobbyTiledBase::~CMainLobbyTiledBase() {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_noResultsPanel, &m_walletPanel, &m_accountPanel, &m_tournamentPanel})
        deletePanel(*panel);
}

// ---- layout ----

void CMainLobbyTiledBase::loadLayout() {
    CMainLobbyBase::loadLayout();
}

// Raising has to follow the base rebuild. Panels are raised in list order, so with all three open
// the tournament panel ends on top; hidden ones are left alone.
void CMainLobbyTiledBase::rebuildLayout(bool applyScaling) {
    CMainLobbyBase::rebuildLayout(applyScaling);
    // An open panel stays above the rebuilt controls.
    for (gui::IZevazPanel* panel : {m_walletPanel, m_accountPanel, m_tournamentPanel}) {
        if (!panel)
            continue;
        scl::IWindow* window = panel->panelForm().formWindow();
        if (window && window->isCreated() && !window->isHidden())
            window->raise();
    }
}

// colour is both default and result: the caller sets it first, and an absent node or an empty
// attribute leaves it as it was. Only XML errors are absorbed here. node comes without a leading
// slash, since one is added.
void CMainLobbyTiledBase::readSkinColour(const char* node, const char* attribute,
                                         std::uint32_t& colour) {
    try {
        const CStringUtf8 text =
            getResLoader().getAttribute(getLayoutPath() + "/" + node, attribute);
        if (!text.isEmpty())
            colour = gui::skinColorFromString(text);
    } catch (const kel::base::xml::EXmlException&) {
        // An absent node keeps the colour.
    }
}

// The order matters: defaults first, then what the skin overrides, then the windows, and last the
// list orientation, which needs the finished frames.
void CMainLobbyTiledBase::createControls() {
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 layout = getLayoutPath();
    // Cached tiles were made with the previous pictures and colours, and a key could still match,
    // so they must go before new ones are loaded.
    for (CTilePictureCache* cache :
         {&m_tableBadges, &m_tournamentBadges, &m_tableBackgrounds, &m_tournamentBackgrounds})
        cache->clear();
    m_tablesBaseColour = kDefaultBaseColour;
    m_tournamentsBaseColour = kDefaultBaseColour;
    m_tableLabel.colour = kDefaultLabelColour;
    m_tournamentLabel.colour = kDefaultLabelColour;
    m_activatedColour = kDefaultActivatedColour;

    // A look the skin leaves out keeps its picture, takes the loader's font and place.
    const auto optionalImage = [&](const CStringUtf8& path, scl::CImage& image, const char* child) {
        try {
            return loader.loadImage(path, image, child);
        } catch (const kel::base::xml::EXmlException&) {
            return false;
        }
    };
    // Loaded into a local first, so m_tableThumbs keeps its former matrix when the skin has none
    // or the check below rejects it.
    scl::CImageMatrix thumbs;
    bool loaded = false;
    try {
        loaded = loader.loadImageMatrix(layout, thumbs, "table-thumb");
    } catch (const kel::base::xml::EXmlException&) {
        // A skin without thumbnails shows tiles without icons.
    }
    if (loaded) {
        // Exactly nine rows are accepted. A matrix of eight or ten throws from here, before any
        // list view or button has been created.
        if (thumbs.rows() != 9)
            throw kel::base::ELogicError(kThumbMatrixError);
        m_tableThumbs = thumbs;
    }
    optionalImage(layout, m_tournamentThumb, "tournament-thumb");

    // Tournaments inherit the tables' colour before their own is read. If the skin gives
    // 0x112233FF for tables and nothing for tournaments, both end up 0x112233FF.
    readSkinColour("tables-list-item", "base-color", m_tablesBaseColour);
    m_tournamentsBaseColour = m_tablesBaseColour;
    readSkinColour("tournaments-list-item", "base-color", m_tournamentsBaseColour);

    // node starts with a slash, which suits the path built here; readSkinColour adds its own, so
    // node + 1 drops it: "/table-label" is read as "table-label/img". Font and place are reset
    // first, and share one try block: if the font throws, the place is not read and stays at its
    // default.
    const auto loadLook = [&](const char* node, CTileLabelLook& look) {
        const CStringUtf8 path = layout + node;
        readSkinColour((CStringUtf8(node + 1) + "/img").c_str(), "base-color", look.colour);
        look.font = scl::CFontInfo();
        look.position = scl::CPosition();
        try {
            loader.loadFont(path, look.font, "font");
            loader.loadRect(path, look.position, "pos");
        } catch (const kel::base::xml::EXmlException&) {
        }
    };
    // The table label must be complete before the tournament label. Without a tournament picture
    // the whole table look is copied: picture, colour, place and font. With one, nothing is
    // borrowed from the table label.
    optionalImage(layout + "/table-label", m_tableLabel.image, "img");
    loadLook("/table-label", m_tableLabel);
    if (optionalImage(layout + "/tournament-label", m_tournamentLabel.image, "img"))
        loadLook("/tournament-label", m_tournamentLabel);
    else
        m_tournamentLabel = m_tableLabel;

    readSkinColour("activated-list-item", "color", m_activatedColour);

    // Only the listed views get windows. Code that walks all of m_views has to test isCreated, as
    // updateListOrientation does.
    for (const ListNode& list : kListNodes)
        loader.createTouchedListView(this, list.id, nodePath(list.node), 0,
                                     m_views[static_cast<std::size_t>(list.view)].get());

    CMainLobbyBase::createControls();

    // Null on the first run, as this panel is made by refresh. On a later run the existing panel
    // is laid out again along with the filter bars.
    if (m_noResultsPanel)
        loader.createPanel(this, -1, 0, m_noResultsPanel);
    loader.createPanel(this, -1, 0, m_tablesFilterPanel.get());
    loader.createPanel(this, -1, 0, m_tournamentsFilterPanel.get());
    loader.createPanel(this, -1, 0, m_tableSearchPanel.get());

    // The ids passed for these three buttons are the ones onButtonClicked switches on.
    loader.createButton(this, kOffersButtonId, nodePath("/btn_offers"), kLobbyButtonStyle, {},
                        m_offersButton.get(), getString("dlg.mainlobby.btn-offers"), true);
    loader.createButton(this, kWalletButtonId, nodePath("/btn_wallet"), kLobbyButtonStyle, {},
                        m_walletButton.get(), {}, true);
    loader.createButton(this, kAccountButtonId, nodePath("/btn_account"), kLobbyButtonStyle, {},
                        m_accountButton.get(), {}, true);

    for (gui::IZevazPanel* panel : {m_walletPanel, m_accountPanel, m_tournamentPanel})
        if (panel)
            loader.createPanel(this, -1, 0, panel);

    for (auto& view : m_views)
        updateListOrientation(*view);
}

// Chooses between a single sideways strip and a vertical list from the space the skin gave the
// view.
void CMainLobbyTiledBase::updateListOrientation(scl::CWidgetTouchedListView& view) {
    if (!view.isCreated())
        return;
    const int cellHeight = view.findStyle({}).cellHeight;
    const scl::CPosition place = view.getFrameRect();
    // The strip needs a frame wider than tall and lower than one and a quarter cells. With cells
    // 100 high the limit is 125: a frame of 800 by 120 scrolls sideways, one of 800 by 125 does
    // not.
    const bool horizontal = place.w > place.h && place.h < cellHeight + cellHeight / 4;
    if (horizontal != view.isHorizontal())
        view.setHorizontal(horizontal);
}

// ---- the account area ----

void CMainLobbyTiledBase::onButtonClicked(scl::IButton* button) {
    // A null button or one without a window counts as id 0, which matches no case and goes on to
    // the base class with the pointer unchanged.
    const int id = button && button->window().isCreated() ? button->window().controlId() : 0;
    switch (id) {
        case kOffersButtonId:
            showOffers();
            break;
        case kWalletButtonId:
            toggleWalletPanel();
            break;
        case kAccountButtonId:
            toggleAccountPanel();
            break;
        default:
            CMainLobbyBase::onButtonClicked(button);
            break;
    }
}

gui::IZevazPanel* CMainLobbyTiledBase::makePanel(
    const std::function<gui::IZevazPanel*()>& factory) {
    return createPanel(this, factory, true, true);
}

// One click has three outcomes: logged out it leads to the login dialog, with the panel visible it
// hides it, otherwise it opens a new panel.
void CMainLobbyTiledBase::toggleAccountPanel() {
    cc::CAppManager* manager = appManager();
    if (!dataModel()->session().loggedIn) {
        // The toggle is stored as the handler only when showLoginDialog returns true. When it
        // runs, it starts from the top and checks the login again.
        if (manager && manager->session().showLoginDialog(this))
            setHandler([this] { toggleAccountPanel(); });
        return;
    }
    if (m_accountPanel && !m_accountPanel->isPanelHidden()) {
        m_accountPanel->hidePanel(0);
        return;
    }
    if (!manager)
        return;
    // A hidden panel is not shown again but replaced. Clearing the reference first also means that
    // it stays null if no new panel can be made.
    forgetPanel(m_accountPanel);
    m_accountPanel = makePanel([manager]() -> gui::IZevazPanel* {
        cdm::CClientDataModel& model = *manager->dataModel();
        auto* panel = new CPlayerAccountNavControllerPanel(CPlayerAccountLinks{
            {&model,
             manager->notificationPump(),
             &model,
             accountStoresOf(model),
             model.tablesStore(),
             manager->session(),
             manager->gameOptions(),
             manager->dialogHosts(),
             manager->tableWindows(),
             {manager->webCommands(), manager->webServices(), manager->appWindows()}},
            manager->appDataFolderPath(),
            model.handHistory()});
        // The lobby decides when this panel dies, through forgetPanel, onClose or the destructor,
        // so it must not delete itself on finishing.
        panel->setDeleteWhenFinished(false);
        return panel;
    });
    // Counted only when a panel has really opened, not for a click that hides it or leads to the
    // login.
    if (m_accountPanel) {
        m_accountPanel->showPanel();
        manager->analytics().trackOpenAccountClick();
    }
}

// Follows the same steps as toggleAccountPanel, so a change to the login or replacement rules
// belongs in both. This panel also receives the lobby itself.
void CMainLobbyTiledBase::toggleWalletPanel() {
    cc::CAppManager* manager = appManager();
    if (!dataModel()->session().loggedIn) {
        if (manager && manager->session().showLoginDialog(this))
            setHandler([this] { toggleWalletPanel(); });
        return;
    }
    if (m_walletPanel && !m_walletPanel->isPanelHidden()) {
        m_walletPanel->hidePanel(0);
        return;
    }
    if (!manager)
        return;
    forgetPanel(m_walletPanel);
    m_walletPanel = makePanel([this, manager]() -> gui::IZevazPanel* {
        cdm::CClientDataModel& model = *manager->dataModel();
        auto* panel = new CWalletPanel(
            {&model,
             manager->notificationPump(),
             manager->session(),
             accountStoresOf(model),
             model.tournamentRequests(),
             {manager->webCommands(), manager->webServices(), manager->appWindows()},
             manager->analytics()},
            this);
        panel->setDeleteWhenFinished(false);
        return panel;
    });
    if (m_walletPanel) {
        m_walletPanel->showPanel();
        manager->analytics().trackCashierClick();
    }
}

// Opens a web page instead of a panel, so there is nothing to toggle or keep. The login check
// comes first, as for the other two buttons.
void CMainLobbyTiledBase::showOffers() {
    cc::CAppManager* manager = appManager();
    if (!dataModel()->session().loggedIn) {
        if (manager && manager->session().showLoginDialog(this))
            setHandler([this] { showOffers(); });
        return;
    }
    const CStringUtf8 address = dataModel()->clientConfig().endpointUrl("OffersURL", false);
    // The page gets the client's parameters: only a real web address may have them.
    if (!isWebAddress(address)) {
        // A failure while logging must not escape from a button click; the address is refused
        // either way.
        try {
            KEL_LOG_WARN(s_log, " Offers address refused: not an http(s) address with a host.");
        } catch (...) {
        }
        return;
    }
    if (manager)
        manager->webServices().openWebPage(address);
}

// ---- panels ----

void CMainLobbyTiledBase::forgetPanel(gui::CPanelRef<gui::IZevazPanel>& panel) {
    // The member is cleared before the deletion is posted, so the caller can store a new panel in
    // it at once. The task holds its own copy of the reference: reading the member later could
    // delete the replacement. It does not capture the lobby either.
    gui::CPanelRef<gui::IZevazPanel> old = panel;
    panel = nullptr;
    if (!old)
        return;
    // Deleted on a later turn (the panel may be the one reporting right now), unless it has
    // deleted itself by then.
    postTask([old]() mutable { deletePanel(old); }, false);
}

void CMainLobbyTiledBase::unregisterZevazDialog(gui::IZevazDialog* dialog, const CStringUtf8& key,
                                                std::int32_t result) {
    // A panel that finishes reports here, possibly from its own code, hence the delayed deletion.
    // The cast is needed because panels are held as IZevazPanel while the report names an
    // IZevazDialog.
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_walletPanel, &m_accountPanel, &m_tournamentPanel, &m_noResultsPanel})
        if (*panel && dynamic_cast<gui::IZevazDialog*>(panel->get()) == dialog)
            forgetPanel(*panel);
    CMainLobbyBase::unregisterZevazDialog(dialog, key, result);
}

// Panels are deleted at once here, not posted, and before the base class closes. The filter bars
// are only closed, as their unique_ptr members still own them; one without a window is skipped.
void CMainLobbyTiledBase::onClose(int code) {
    for (gui::CPanelRef<gui::IZevazPanel>* panel :
         {&m_noResultsPanel, &m_walletPanel, &m_accountPanel, &m_tournamentPanel})
        deletePanel(*panel);
    for (scl::IForm* panel : {static_cast<scl::IForm*>(m_tablesFilterPanel.get()),
                              static_cast<scl::IForm*>(m_tournamentsFilterPanel.get()),
                              static_cast<scl::IForm*>(m_tableSearchPanel.get())})
        if (panel->formWindow()->isCreated())
            panel->closeForm(-1);
    CMainLobbyBase::onClose(code);
}

// Answers only for the tournament now in the panel; null also when there is no panel or the links
// are not installed. A hidden panel still counts as found.
gui::IZevazDialog* CMainLobbyTiledBase::findTournamentLobbyPanel(std::uint32_t tournamentId) {
    const CTiledTournamentPanelLinks& links = tournamentPanelLinks();
    if (!m_tournamentPanel || !links.tournamentId ||
        links.tournamentId(*m_tournamentPanel) != tournamentId)
        return nullptr;
    return dynamic_cast<gui::IZevazDialog*>(m_tournamentPanel.get());
}

// Keeps at most one tournament panel: an existing one is switched to the new tournament, and flag
// matters only when a panel is created.
gui::IZevazDialog* CMainLobbyTiledBase::showTournamentLobbyPanel(std::uint32_t tournamentId,
                                                                 bool flag) {
    const CTournamentInfoEx known = dataModel()->tournamentsStore().getTournamentInfo(tournamentId);
    // The store's answer is trusted only if it carries the id asked for. Zero needs its own test,
    // since a record with id 0 would otherwise match a request for 0.
    if (known.id != tournamentId || tournamentId == 0)
        return nullptr;
    const CTiledTournamentPanelLinks& links = tournamentPanelLinks();
    if (m_tournamentPanel) {
        if (links.setTournament)
            links.setTournament(*m_tournamentPanel, tournamentId);
    } else if (links.create && appManager()) {
        cc::CAppManager* manager = appManager();
        const int windowKind = kind();
        // Captures by value, so the factory works on its own copy of the links, even though links
        // is a reference here.
        m_tournamentPanel = makePanel([=]() -> gui::IZevazPanel* {
            gui::IZevazPanel* panel = links.create(windowKind, *manager, this, tournamentId, flag);
            // The installed function promises just an IZevazPanel, and the self-deletion switch
            // belongs to IForm. A null panel passes through the cast unharmed and is returned as
            // null.
            if (auto* form = dynamic_cast<scl::IForm*>(panel))
                form->setDeleteWhenFinished(false);
            return panel;
        });
        if (m_tournamentPanel)
            m_tournamentPanel->showPanel();
    }
    return dynamic_cast<gui::IZevazDialog*>(m_tournamentPanel.get());
}

// ---- notifications and refresh ----

void CMainLobbyTiledBase::onNotification(const cdm::CNotification* notification) {
    // Repainting may end with the window destroyed. The QPointer turns null in that case, and the
    // base handler is then not called on a lobby that is gone. Without a window object at the
    // start, the base handler is skipped as well.
    QObject* object = windowObject();
    const QPointer<QObject> guard = object;
    if (notification && notification->kind() == 67)
        repaintTablesView(notification);
    if (object && !guard.isNull())
        CMainLobbyBase::onNotification(notification);
}

// Brings the buttons in line with the session, then decides whether the no-results panel should be
// visible.
void CMainLobbyTiledBase::refresh() {
    CMainLobbyBase::refresh();
    const bool configured = dataModel()->isConfigured();
    for (scl::IButton* button : {m_offersButton.get(), m_walletButton.get(), m_accountButton.get()})
        if (button->window().isCreated())
            button->window().setEnabled(configured);
    // Logged out, the account button is this form's login. The lobby's own login button
    // stays bound (the first login after start clicks it) but is never shown beside it.
    scl::IButton* login = controls().buttonAt("/btn_login");
    if (login && login->window().isCreated() && !login->window().isHidden())
        login->window().show(false);

    // The panel answers a name search that found nothing. Text in the search with 0 rows shows it,
    // the same text with 1 row hides it, and an empty list without search text does not bring it
    // up. The search bar must be visible and the page must not be a tournament page.
    const auto wanted = [this] {
        if (m_tab.isTournamentPage())
            return false;
        if (!m_tableSearchPanel->isCreated() || m_tableSearchPanel->isHidden())
            return false;
        if (lists().tables().rowCount() != 0)
            return false;
        auto* filter = dynamic_cast<utils::TTFilterTables*>(pageFilters().currentFilter());
        return filter && !filter->tableNameText.isEmpty();
    };
    if (!wanted()) {
        if (m_noResultsPanel)
            m_noResultsPanel->hidePanel(0);
        return;
    }
    // Repeated refreshes keep the visible panel instead of building a new one each time.
    if (m_noResultsPanel && !m_noResultsPanel->isPanelHidden())
        return;
    // Built before the skin is asked, because the panel itself supplies the layout path. The
    // unique_ptr frees it if the skin has no such node.
    auto panel = std::make_unique<CInfoPanel>(
        dataModel(), pump(), nullptr, "/no_results_info_panel",
        "dlg.mainlobby.no-results-info-panel.caption", "dlg.mainlobby.no-results-info-panel.info",
        std::function<void()>(), true);
    panel->setDeleteWhenFinished(false);
    if (!getResLoader().hasNode(panel->getLayoutPath()))
        return;
    forgetPanel(m_noResultsPanel);
    // Ownership leaves the unique_ptr only when the factory runs; until then it still frees the
    // panel. The capture is by reference, so the factory must not be kept beyond this call.
    m_noResultsPanel = makePanel([&panel]() -> gui::IZevazPanel* { return panel.release(); });
    if (!m_noResultsPanel)
        return;
    scl::IWindow* window = m_noResultsPanel->panelForm().formWindow();
    // Placed below the tables filter bar before it is shown, so that it does not cover the bar. A
    // bar without a window cannot serve as the reference.
    if (m_tablesFilterPanel->isCreated())
        window->stackUnder(m_tablesFilterPanel.get());
    m_noResultsPanel->showPanel();
}

}  // namespace Zevaz::forms
