/*
 * Runs the account pages and the view stack that carries them, for the lobby and for a table
 * window. The navigation controller takes one page as its root view and closes itself on several
 * events, all through closePanel. The table page keeps no game state: refresh copies the state of
 * the table window's controls, found by shared ids, and clicks travel back the same way, first to
 * the control, then to the menu command, then to the host. Control objects are made in the
 * constructors, but they get windows only in createControls, and some only if the skin has a node
 * for them, hence the many isCreated checks.
 */
#include "lobby/account/PlayerAccountPanels.h"

#include "app/manager/AppSession.h"
#include "app/manager/GameOptionsHolder.h"
#include "controls/menu/Menu.h"
#include "datamodel/games/HandHistoryKeeper.h"
#include "lobby/account/AccountLinks.h"
#include "lobby/account/UserInfoPanel.h"
#include "lobby/menu/MainMenuPanel.h"
#include "lobby/shared/ControlStyles.h"
#include "services/system/Version.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// --- Navigation controller ------------------------------------------------------------------

CPlayerAccountNavControllerPanel::CPlayerAccountNavControllerPanel(const CPlayerAccountLinks& links,
                                                                   IPlayerAccountTableHost& host)
    : CNavigationControllerPanelImpl(links.menu.dataModel, links.menu.pump, true),
      m_close(scl::IButton::create(kind(), this)) {
    // The page gets this controller as a plain pointer and the host as a reference, so both must
    // outlive it. The stack takes over the page itself.
    auto page = std::make_unique<CPlayerAccountTablePanel>(links, this, host);
    setRootView(std::move(page), {});
    if (scl::ViewInfo* info = m_viewStack->topInfo())
        info->backTitle = getString("common-string.button.back");
    // The panel must not stay open without a session, so it asks for both events here;
    // onSessionLost does the closing.
    sink().reportLogout = true;
    sink().reportLobbyDisconnect = true;
}

CPlayerAccountNavControllerPanel::CPlayerAccountNavControllerPanel(const CPlayerAccountLinks& links)
    : CNavigationControllerPanelImpl(links.menu.dataModel, links.menu.pump, true),
      m_close(scl::IButton::create(kind(), this)) {
    setRootView(std::make_unique<CPlayerAccountPanel>(links, this), {});
    if (scl::ViewInfo* info = m_viewStack->topInfo())
        info->backTitle = getString("common-string.button.back");
    sink().reportLogout = true;
    sink().reportLobbyDisconnect = true;
}

CPlayerAccountNavControllerPanel::~CPlayerAccountNavControllerPanel() = default;

// The first node found in the skin wins. The lookup does not ask which constructor ran, so a skin
// with the table node gives that layout to the lobby's stack as well.
CStringUtf8 CPlayerAccountNavControllerPanel::getLayoutPath() const {
    const gui::CResLoader& loader = getResLoader();
    if (loader.hasNode("/playeraccounttablenavigationcontroller"))
        return "/playeraccounttablenavigationcontroller";
    if (loader.hasNode("/playeraccountnavigationcontroller"))
        return "/playeraccountnavigationcontroller";
    return CNavigationControllerPanelImpl::getLayoutPath();
}

void CPlayerAccountNavControllerPanel::createControls() {
    CNavigationControllerPanelImpl::createControls();
    // The button is optional in the skin. m_close exists either way, so the comparison in
    // onButtonClicked holds even when the button has no window.
    if (getResLoader().hasNode(nodePath("/btn_close")))
        getResLoader().createButton(this, kCloseButtonId, nodePath("/btn_close"), kLobbyButtonStyle,
                                    {}, m_close.get(), getString("common-string.button.close"));
}

// Can be reached more than once for the same panel: from the close button, a press outside, the
// loss of the session and a forwarded click on the table page. The guard turns a call on a panel
// that is already gone or closed into a no-op.
void CPlayerAccountNavControllerPanel::closePanel() {
    if (isLiveDialog(this) && isCreated())
        hidePanel(kCloseResult);
}

void CPlayerAccountNavControllerPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get()) {
        closePanel();
        return;
    }
    INavigationControllerPanel::onButtonClicked(button);
}

void CPlayerAccountNavControllerPanel::onMousePress(const scl::CPoint& p, bool left, bool right) {
    CNavigationControllerPanelImpl::onMousePress(p, left, right);
    // Without a view area there is no inside or outside, so no press may close the panel.
    if (!m_viewArea->window().isCreated())
        return;
    const scl::CPosition area = m_viewArea->window().frameRect();
    // The right and bottom edges count as outside: with x = 100 and w = 300, a press at 399 keeps
    // the panel open and one at 400 closes it.
    if (p.x < area.x || p.y < area.y || p.x >= area.x + area.w || p.y >= area.y + area.h)
        closePanel();
}

void CPlayerAccountNavControllerPanel::onSessionLost() {
    closePanel();
}

// --- Account page base ------------------------------------------------------------------------

CPlayerAccountPanelBase::CPlayerAccountPanelBase(const CPlayerAccountLinks& links,
                                                 INavigationControllerPanel* controller)
    : CWidgetZevazPanel(links.menu.dataModel, links.menu.pump, nullptr, true),
      m_links(links),
      m_controller(controller),
      m_tableSettings(scl::IButton::create(kind(), this)) {
    // The page belongs to the view that holds it, so finishing must not make it delete itself;
    // otherwise it would be destroyed twice.
    setDeleteWhenFinished(false);
}

// The card was told not to delete itself when finished, so the page has to do it.
CPlayerAccountPanelBase::~CPlayerAccountPanelBase() {
    deletePanel(m_userInfo);
}

IUserInfoPanel* CPlayerAccountPanelBase::userInfoPanel() const {
    return IUserInfoPanel::of(m_userInfo);
}

void CPlayerAccountPanelBase::createControls() {
    CWidgetZevazPanel::createControls();
    // createControls can run again, for instance for a new layout; dropping the old card first
    // keeps two of them from lying on the page.
    deletePanel(m_userInfo);
    const CStringUtf8 userInfo = getLayoutPath() + "/user-info-panel";
    if (getResLoader().hasNode(userInfo)) {
        // The factory may return null, so m_userInfo can stay empty even when the skin has the
        // node. The path is captured by value because the lambda must not depend on the local
        // variable.
        m_userInfo = createPanel(
            this,
            [this, userInfo]() -> gui::IZevazPanel* {
                const CMainMenuLinks& menu = m_links.menu;
                gui::IZevazPanel* card = IUserInfoPanel::create(
                    kind(),
                    {menu.dataModel, menu.pump, menu.session, menu.account, m_links.dataFolder},
                    userInfo);
                if (card)
                    card->panelForm().setDeleteWhenFinished(false);
                return card;
            },
            true, true);
        if (m_userInfo)
            m_userInfo->panelForm().formWindow()->show(true);
    }
    // The page's controlsPath() is part of the node, so each page and table type places the button
    // separately: "/player_account_panel/btn_table_settings" in the lobby,
    // "/player_account_table_panel/cash_table_controls/btn_table_settings" at a cash table.
    const CStringUtf8 node = getLayoutPath() + controlsPath() + "/btn_table_settings";
    if (getResLoader().hasNode(node))
        getResLoader().createButton(this, -1, node, kLobbyButtonStyle, {}, m_tableSettings.get(),
                                    getString("dlg.account-panel.btn-table-settings"));
}

void CPlayerAccountPanelBase::onButtonClicked(scl::IButton* button) {
    if (button == m_tableSettings.get()) {
        // The menu is built from a posted task rather than inside the button's own click handling.
        // The null options let the virtual openSettings choose: the table page puts in the table's
        // options.
        postTask([this] { openSettings(nullptr); }, true);
        return;
    }
    // A button that no subclass and no branch above handles just shows its caption in a box; a
    // null button is ignored.
    if (button) {
        CStringUtf8 text;
        button->window().getText(text);
        infoBoxAsync(text, "Vostra Zevaz", {});
    }
}

// Does nothing without a controller that has a view stack, since the menu could not be pushed
// anywhere. The steps after that depend on their order: the menu learns its stack and host window
// before its panel is created, and it is pushed only once its window exists and has its size.
void CPlayerAccountPanelBase::openSettings(gui::CGameOptionsHolder* options) {
    if (!m_controller || !m_controller->viewStack())
        return;
    scl::IWindow* area = &m_controller->viewArea().window();
    std::unique_ptr<IMainMenuPanel> menu = IMainMenuPanel::create(
        kind(), m_links.menu, IMainMenuPanel::mpSettings, options, menuLayoutPath(), false);
    if (!menu)
        return;
    menu->setViewStack(m_controller->viewStack());
    menu->setHostWindow(area);
    // From here the unique pointer no longer owns the menu. Its window is wrapped in a new unique
    // pointer at the push below, which hands it to the stack.
    gui::IZevazPanel* raw = &menu.release()->menuPanel();
    gui::IZevazPanel* placed = createPanel(
        area, [raw] { return raw; }, true, true);
    if (!placed)
        return;
    scl::IWindow* window = placed->panelForm().formWindow();
    const scl::CPosition rect = area->clientRect();
    // The window is a child of the view area, so it starts at 0,0 and takes over only the area's
    // width and height.
    scl::placeWindow(window, scl::CPosition(0, 0, rect.w, rect.h));
    m_controller->viewStack()->push(
        std::unique_ptr<scl::IWindow>(window),
        std::make_unique<scl::ViewInfo>(getString("dlg.main-menu-panel.home.settings"),
                                        getString("common-string.button.back"), ""),
        true);
}

// --- Lobby's page -------------------------------------------------------------------------------

namespace {

// One opener serves all account pages of the process. As a local static it is created on first
// use, so setting it early does not depend on the order in which other globals are initialized.
std::function<void(gui::IZevazDialog&)>& handHistoryOpener() {
    static std::function<void(gui::IZevazDialog&)> opener;
    return opener;
}

}  // namespace

// Replaces an earlier opener. An empty function is allowed and makes the button do nothing.
void CPlayerAccountPanel::setHandHistoryOpener(std::function<void(gui::IZevazDialog&)> opener) {
    handHistoryOpener() = std::move(opener);
}

CPlayerAccountPanel::CPlayerAccountPanel(const CPlayerAccountLinks& links,
                                         INavigationControllerPanel* controller)
    : CPlayerAccountPanelBase(links, controller),
      m_version(scl::IStatic::create(kind())),
      m_settings(scl::IButton::create(kind(), this)),
      m_refer(scl::IButton::create(kind(), this)),
      m_statistics(scl::IButton::create(kind(), this)),
      m_logout(scl::IButton::create(kind(), this)),
      m_handHistory(scl::IButton::create(kind(), this)) {}

CPlayerAccountPanel::~CPlayerAccountPanel() = default;

void CPlayerAccountPanel::createControls() {
    CPlayerAccountPanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    // The version text gets the full version as its first value and the short one as its second;
    // translations rely on that order.
    loader.createStatic(this, -1, nodePath("/st_version"), 0,
                        formatPlaceholders(getString("dlg.account-panel.lbl-version"),
                                           {cc::getFullVersion(), cc::getShortVersion()}),
                        m_version.get());
    // The hand-history button has no key because its caption depends on a setting; refresh() fills
    // it in. Unlike the table-settings button, these five are created without asking whether the
    // skin has their nodes.
    const struct {
        const char* element;
        const char* key;
        scl::IButton* button;
    } buttons[] = {
        {"/btn_settings", "dlg.account-panel.btn-settings", m_settings.get()},
        {"/btn_refer", "dlg.account-panel.btn-refer", m_refer.get()},
        {"/btn_statistics", "dlg.account-panel.btn-statistics", m_statistics.get()},
        {"/btn_logout", "dlg.account-panel.btn-logout", m_logout.get()},
        {"/btn_hand_history", nullptr, m_handHistory.get()},
    };
    for (const auto& b : buttons)
        loader.createButton(this, -1, nodePath(b.element), kLobbyButtonStyle, {}, b.button,
                            b.key ? getString(b.key) : CStringUtf8());
}

void CPlayerAccountPanel::refresh() {
    CPlayerAccountPanelBase::refresh();
    // The caption waits for both the window and the model's basic data; until then the button
    // stays without text.
    if (m_handHistory->window().isCreated() && modelBasics())
        m_handHistory->window().setText(getString(m_links.handHistory.handHistoryEnabled()
                                                      ? "dlg.account-panel.btn-hand-history"
                                                      : "dlg.account-panel.btn-save-hand-history"));
}

// The first three buttons lead to web pages named by a URL key, so "settings" here is the
// account's page on the web. The in-program settings menu belongs to the base class, which the
// last branch reaches.
void CPlayerAccountPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_settings.get()) {
        openAccountWebPage(m_links.menu.web, *this, "AccountSettingsURL");
    } else if (button == m_refer.get()) {
        openAccountWebPage(m_links.menu.web, *this, "AccountReferURL");
    } else if (button == m_statistics.get()) {
        openAccountWebPage(m_links.menu.web, *this, "PersonalStatisticsURL");
    } else if (button == m_logout.get()) {
        m_links.menu.session.logout(nullptr, true);
    } else if (button == m_handHistory.get()) {
        // The opener is looked up when the task runs, not at the click, so one that is set or
        // cleared in between takes effect.
        postTask(
            [this] {
                if (const auto& open = handHistoryOpener())
                    open(*this);
            },
            true);
    } else {
        CPlayerAccountPanelBase::onButtonClicked(button);
    }
}

// --- Table window's page -----------------------------------------------------------------------

CPlayerAccountTablePanel::CPlayerAccountTablePanel(const CPlayerAccountLinks& links,
                                                   INavigationControllerPanel* controller,
                                                   IPlayerAccountTableHost& host)
    : CPlayerAccountPanelBase(links, controller), m_host(host) {
    // These ids are the link to the table window: refresh and the click handlers look for a
    // control or menu command with the same number there. Changing one here cuts that link without
    // a compile error.
    const struct {
        int id;
        const char* node;
        const char* key;
    } buttons[] = {
        {kReplayId, "/btnreplay", "dlg.table.btn-replay"},
        {kBackId, "/btnback", "dlg.table.btnback"},
        {kBackAnywhereId, "/btnbackanywhere", "dlg.table.btnback-anywhere"},
        {kSitOutNextBbAnywhereId, "/btnsitoutnextbbanywhere", "dlg.table.btnsitoutnextbb-anywhere"},
        {kSitOutAnywhereId, "/btnsitoutnexthandanywhere", "dlg.table.btnsitout-anywhere"},
        {kAddMoneyId, "/btn-add-money", "dlg.table.btn-add-money"},
    };
    for (const auto& b : buttons)
        m_buttons.push_back({b.id, b.node, b.key, scl::IButton::create(kind(), this)});
    const struct {
        int id;
        const char* labelNode;
        const char* boxNode;
        const char* key;
    } pairs[] = {
        {kSitOutNextBbId, "/lblsitoutnextbb", "/chksitoutnextbb", "dlg.table.chksitoutnextbb"},
        {kSitOutId, "/lblsitout", "/chksitout", "dlg.table.chksitout"},
        {kMuckId, "/lblmuck", "/chkmuck", "dlg.table.chkmuck"},
        {kNoStraddleId, "/lbl-no-straddle", "/chk-no-straddle", "dlg.table.chk-no-straddle"},
        {kAutoRebuyId, "/lbl-auto-rebuy", "/chk-auto-rebuy", "dlg.table.chk-auto-rebuy"},
        {kAutoRebuy2xId, "/lbl-auto-rebuy2x", "/chk-auto-rebuy2x", "dlg.table.chk-auto-rebuy2x"},
        {kAutoAddOnId, "/lbl-auto-addon", "/chk-auto-addon", "dlg.table.chk-auto-addon"},
    };
    // Both vectors are filled only in this constructor. That keeps the pointers returned by pair()
    // and button() valid and lets other methods dereference pair(id) for the listed ids without a
    // check.
    for (const auto& p : pairs)
        m_pairs.push_back({p.id, p.labelNode, p.boxNode, p.key, scl::IStatic::create(kind()),
                           scl::ICheckBox::create(kind(), this)});
}

CPlayerAccountTablePanel::~CPlayerAccountTablePanel() = default;

CStringUtf8 CPlayerAccountTablePanel::controlsPath() const {
    return m_host.isTournamentTable() ? "/tournament_controls" : "/cash_table_controls";
}

CStringUtf8 CPlayerAccountTablePanel::menuLayoutPath() const {
    return getResLoader().hasNode("/mainmenutable") ? CStringUtf8("/mainmenutable") : CStringUtf8();
}

void CPlayerAccountTablePanel::openSettings(gui::CGameOptionsHolder* options) {
    // A caller's options take precedence; null means those of the table, which may be null as
    // well.
    CPlayerAccountPanelBase::openSettings(options ? options : m_host.tableOptions());
}

// Returns null for an unknown id and also for a known button without a window, so callers need one
// check for both cases.
scl::IButton* CPlayerAccountTablePanel::button(int id) {
    for (Button& b : m_buttons)
        if (b.id == id)
            return b.button->window().isCreated() ? b.button.get() : nullptr;
    return nullptr;
}

// Unlike button(), checkBox() and label(), this also returns entries whose controls have no
// window; the caller has to test isCreated itself.
CPlayerAccountTablePanel::Pair* CPlayerAccountTablePanel::pair(int id) {
    for (Pair& p : m_pairs)
        if (p.id == id)
            return &p;
    return nullptr;
}

scl::ICheckBox* CPlayerAccountTablePanel::checkBox(int id) {
    Pair* p = pair(id);
    return p && p->box->window().isCreated() ? p->box.get() : nullptr;
}

scl::IStatic* CPlayerAccountTablePanel::label(int checkBoxId) {
    Pair* p = pair(checkBoxId);
    return p && p->label->window().isCreated() ? p->label.get() : nullptr;
}

void CPlayerAccountTablePanel::createControls() {
    CPlayerAccountPanelBase::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 base = getLayoutPath() + controlsPath();
    const bool tournament = m_host.isTournamentTable();
    // With always set, the button is created without asking the skin; otherwise a missing node
    // means no button, and button(id) then returns null.
    const auto makeButton = [&](int id, bool always) {
        for (Button& b : m_buttons) {
            if (b.id != id)
                continue;
            if (always || loader.hasNode(base + b.node))
                loader.createButton(this, b.id, base + b.node, kLobbyButtonStyle, {},
                                    b.button.get(), getString(b.key));
        }
    };
    makeButton(kReplayId, true);
    makeButton(kBackId, true);
    makeButton(kBackAnywhereId, false);
    if (!tournament)
        makeButton(kSitOutNextBbAnywhereId, false);
    makeButton(kSitOutAnywhereId, false);
    // A pair: the label when its node exists; a box that may be missing takes its label along.
    const auto makePair = [&](int id, bool boxOptional) {
        Pair& p = *pair(id);
        const bool withLabel = loader.hasNode(base + p.labelNode);
        if (withLabel)
            loader.createStatic(this, -1, base + p.labelNode, 0, getString(p.key), p.label.get());
        // A label without its box would be text that does nothing, so the label made just above is
        // removed again.
        if (boxOptional && !loader.hasNode(base + p.boxNode)) {
            if (p.label->window().isCreated())
                p.label->window().destroyWindow();
            return;
        }
        // The caption appears once: on the label if the skin has one, otherwise on the box itself.
        loader.createCheckBox(this, p.id, base + p.boxNode, 0,
                              withLabel ? CStringUtf8() : getString(p.key), p.box.get());
    };
    makePair(kSitOutNextBbId, true);
    makePair(kSitOutId, false);
    makePair(kMuckId, false);
    makePair(kNoStraddleId, true);
    // refresh() makes the same split by table type, so a control added to one branch here needs
    // its counterpart there.
    if (tournament) {
        makePair(kAutoRebuyId, false);
        makePair(kAutoRebuy2xId, false);
        makePair(kAutoAddOnId, false);
    } else {
        makeButton(kAddMoneyId, true);
    }
    // The new controls carry no state of their own yet; this copies the table's at once.
    refresh();
}

// A control of the table window comes first and its menu only stands in when there is none. A
// hidden twin counts as disabled even if it is enabled. A menu command gives only the enabled
// state, so visibility stays as it was, and with neither source nothing changes.
void CPlayerAccountTablePanel::mirrorControl(scl::IWindow& window, bool visibility) {
    if (!window.isCreated())
        return;
    scl::IWindow* table = m_host.tableWindow();
    scl::IWindow* twin = table ? table->findChildById(window.controlId()) : nullptr;
    if (twin) {
        window.setEnabled(twin->isEnabled() && !twin->isHidden());
        if (visibility)
            window.show(!twin->isHidden());
        return;
    }
    if (scl::CWidgetMenu* menu = m_host.tableMenu())
        if (scl::IMenuItem* item = menu->findItem(window.controlId()))
            window.setEnabled(item->isEnabled());
}

void CPlayerAccountTablePanel::mirrorCheckBox(Pair& p) {
    scl::IWindow& window = p.box->window();
    if (!window.isCreated())
        return;
    scl::IWindow* table = m_host.tableWindow();
    auto* twin = dynamic_cast<scl::ICheckBox*>(table ? table->findChildById(p.id) : nullptr);
    if (twin) {
        // The state is copied with false as the second argument, while onCheckBoxClicked passes
        // true when it carries the player's click to the twin; keep the two apart.
        p.box->setChecked(twin->isChecked(), false);
        window.setEnabled(twin->window().isEnabled() && !twin->window().isHidden());
    } else if (scl::CWidgetMenu* menu = m_host.tableMenu()) {
        if (scl::IMenuItem* item = menu->findItem(p.id)) {
            p.box->setChecked(item->isChecked(), false);
            window.setEnabled(item->isEnabled());
        }
    }
    // Runs for both sources, so the label is greyed together with its box.
    if (p.label->window().isCreated())
        p.label->window().setEnabled(window.isEnabled());
}

void CPlayerAccountTablePanel::refresh() {
    CPlayerAccountPanelBase::refresh();
    Pair& nextBb = *pair(kSitOutNextBbId);
    Pair& sitOut = *pair(kSitOutId);
    if (m_host.hasSeat()) {
        mirrorCheckBox(nextBb);
        mirrorCheckBox(sitOut);
        // A player already sitting out has no use for the box, so the seat's state decides its
        // visibility, not the twin's.
        if (sitOut.box->window().isCreated())
            sitOut.box->window().show(!m_host.isSittingOut());
    } else {
        // Without a seat the button is hidden first, but mirrorControl further down still applies
        // the twin's visibility if the table has such a control. This line decides only when it
        // has none.
        if (scl::IButton* back = button(kBackId))
            back->window().show(false);
        for (Pair* p : {&nextBb, &sitOut}) {
            if (!p->box->window().isCreated())
                continue;
            p->box->window().setEnabled(false);
            p->box->window().show(true);
        }
    }
    // Comes after both branches because the labels take over what these have set on the boxes. A
    // box without a window leaves its label disabled and hidden.
    for (Pair* p : {&nextBb, &sitOut}) {
        if (!p->label->window().isCreated())
            continue;
        p->label->window().setEnabled(p->box->window().isCreated() && p->box->window().isEnabled());
        p->label->window().show(p->box->window().isCreated() && !p->box->window().isHidden());
    }
    // This box reads the game option directly instead of a twin; without options it keeps its last
    // state.
    if (scl::ICheckBox* muck = checkBox(kMuckId))
        if (gui::CGameOptionsHolder* options = m_host.tableOptions())
            muck->setChecked(options->option(gui::goMuckLosingHand), false);
    Pair& straddle = *pair(kNoStraddleId);
    mirrorCheckBox(straddle);
    // mirrorCheckBox copies the check mark and the enabled state but not visibility, hence the
    // second call. The label has to follow afterwards, when the box's visibility is settled.
    mirrorControl(straddle.box->window(), true);
    if (straddle.label->window().isCreated())
        straddle.label->window().show(straddle.box->window().isCreated() &&
                                      !straddle.box->window().isHidden());
    if (scl::IButton* b = button(kReplayId))
        mirrorControl(b->window(), false);
    if (scl::IButton* b = button(kBackId))
        mirrorControl(b->window(), true);
    if (scl::IButton* b = button(kSitOutAnywhereId))
        mirrorControl(b->window(), false);
    // Concerns other tables too, so the host answers it rather than a control of this table.
    if (scl::IButton* b = button(kBackAnywhereId))
        b->window().setEnabled(m_host.hasSittingOutTables());
    if (m_host.isTournamentTable()) {
        for (int id : {kAutoRebuyId, kAutoRebuy2xId, kAutoAddOnId})
            mirrorCheckBox(*pair(id));
    } else {
        for (int id : {kAddMoneyId, kSitOutNextBbAnywhereId})
            if (scl::IButton* b = button(id))
                mirrorControl(b->window(), false);
    }
}

void CPlayerAccountTablePanel::onButtonClicked(scl::IButton* clicked) {
    if (!clicked) {
        return;
    }
    const int id = clicked->window().controlId();
    bool forwarded = false;
    for (const Button& b : m_buttons)
        forwarded = forwarded || (b.button.get() == clicked);
    // kTableBackAnywhereId is not among the page's own buttons, yet a click with that id is
    // forwarded as well. Others, such as the table-settings button, go to the base class and leave
    // the panel open.
    if (!forwarded && id != kTableBackAnywhereId) {
        CPlayerAccountPanelBase::onButtonClicked(clicked);
        return;
    }
    // Exactly one receiver gets the click: the twin, else the menu command, else the host. Firing
    // two of them would carry out the action twice.
    scl::IWindow* table = m_host.tableWindow();
    if (auto* twin = dynamic_cast<scl::IButton*>(table ? table->findChildById(id) : nullptr))
        twin->click();
    else if (scl::CWidgetMenu* menu = m_host.tableMenu(); menu && menu->findItem(id))
        menu->triggerItem(id);
    else
        m_host.onForeignButton(clicked);
    // The forwarded click may have closed or destroyed this page, so liveness is tested before any
    // member is touched. With another kind of controller nothing is closed.
    if (isLiveDialog(this) && isCreated())
        if (auto* nav = dynamic_cast<CPlayerAccountNavControllerPanel*>(m_controller))
            nav->closePanel();
}

void CPlayerAccountTablePanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (!box)
        return;
    const int id = box->window().controlId();
    scl::IWindow* table = m_host.tableWindow();
    // The twin is given the box's new state, while a menu command is only triggered and learns
    // nothing of that state. Unlike a button click, this leaves the panel open, so several boxes
    // can be changed in a row.
    if (auto* twin = dynamic_cast<scl::ICheckBox*>(table ? table->findChildById(id) : nullptr))
        twin->setChecked(box->isChecked(), true);
    else if (scl::CWidgetMenu* menu = m_host.tableMenu(); menu && menu->findItem(id))
        menu->triggerItem(id);
    else
        m_host.onForeignCheckBox(box);
}

}  // namespace Zevaz::forms
