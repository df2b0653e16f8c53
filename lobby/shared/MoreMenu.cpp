/*
 * Offers a short touch menu whose choice is sent on as an ordinary menu command. The entries are
 * computed from the model's configured, login and pending-request state, filtered by the table of
 * known commands, and held in m_entries, which the list reads through its callbacks. They are
 * computed anew after the layout loads and on certain notifications. A tap copies its entry into a
 * posted task, which closes the panel and then hands the command to the menu sink.
 */
#include "lobby/shared/MoreMenu.h"

#include <algorithm>
#include <iterator>

#include "controls/menu/Menu.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "services/system/Version.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

// The commands of the lobby's menus, in the menu bar's order (40000 a separator): only these
// are offered anywhere.
constexpr int kMenuCommands[] = {
    40001, 40101, 40111, 40000, 40105, 40000, 0,     40002, 40102, 40000, 40108, 40110, 40121,
    40000, 40199, 40003, 40119, 40000, 40118, 40000, 40147, 40000, 40148, 40000, 40150, 40151,
    40004, 40103, 40104, 40117, 40145, 40000, 40146, 40178, 40000, 40171, 40172, 40000, 40113,
    40152, 40179, 40197, 40000, 40000, 40173, 40174, 40202, 40000, 40164, 40165, 40000, 40125,
    40168, 40170, 40157, 40000, 40176, 40196, 40005, 40166, 40167, 40006, 40156, 40155, 40149,
};
// Stops the build when a command is added or dropped without this count being changed as well.
static_assert(std::size(kMenuCommands) == 65);

}  // namespace

// A plain search of the table, so the separator 40000 and the 0 answer true as well.
bool isMenuCommandAvailable(int commandId) {
    return std::find(std::begin(kMenuCommands), std::end(kMenuCommands), commandId) !=
           std::end(kMenuCommands);
}

// Works out each entry's enabled state first and filters by the command table afterwards. The
// 40122 row, for example, is not in that table and is dropped, so six of the seven rows come back.
// Disabled entries stay in the result, to be drawn greyed.
std::vector<CMoreMenuEntry> moreMenuEntries(bool configured, bool loggedIn,
                                            const std::function<bool(std::int32_t)>& pending) {
    // Both are false while nothing is configured, which leaves 40155 as the sole enabled entry.
    // Logged in with request 5 pending, 40101 and 40111 are both disabled: the first for the
    // login, the second for the request.
    const bool account = configured && loggedIn;
    const bool guest = configured && !loggedIn;
    const CMoreMenuEntry all[] = {
        {40199, "dlg.mainlobby.menu.account.tfa-settings", account},
        {40118, "dlg.mainlobby.menu.game.hands-history", account && !pending(138)},
        {40122, "dlg.mainlobby.menu.game.statistic", account},
        {40148, "dlg.mainlobby.menu.game.my-tournaments", account},
        {40155, "dlg.mainlobby.menu.help.support", true},
        {40101, "dlg.mainlobby.menu.lobby.login", guest && !pending(4)},
        {40111, "dlg.mainlobby.menu.lobby.logout", account && !pending(5)},
    };
    std::vector<CMoreMenuEntry> entries;
    for (const CMoreMenuEntry& entry : all)
        if (isMenuCommandAvailable(entry.commandId))
            entries.push_back(entry);
    return entries;
}

// Makes the control objects only; their windows come in createControls, which is why other methods
// test isCreated first. An empty layout path falls back to the default one.
CMainLobbyMoreMenuPanel::CMainLobbyMoreMenuPanel(cdm::CClientDataModel* dataModel,
                                                 cc::CNotificationPump* pump,
                                                 gui::CZevazDialogsHolder* owner,
                                                 scl::IMenuEvents* sink,
                                                 kel::base::CStringUtf8 layoutPath)
    : CWidgetZevazPanel(dataModel, pump, owner, false),
      m_sink(sink),
      m_layoutPath(layoutPath.isEmpty() ? kel::base::CStringUtf8(kDefaultLayoutPath)
                                        : std::move(layoutPath)),
      m_textBackground(scl::IStatic::create(scl::IWindow::Widget)),
      m_list(scl::ITouchedListView::create(scl::IWindow::Widget, this, false)),
      m_version(scl::IStatic::create(scl::IWindow::Widget)),
      m_cancel(scl::IButton::create(scl::IWindow::Widget, this)) {
    // A tapped entry shows as chosen; the short list does not overshoot when dragged.
    m_list->setSelectionEnabled(true);
    m_list->setKineticMode(0);
}

CMainLobbyMoreMenuPanel::~CMainLobbyMoreMenuPanel() = default;

void CMainLobbyMoreMenuPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // The entries are filled by a posted task rather than during loading; a first load shows no
    // rows until it has run, unless a notification rebuilt them earlier.
    postTask([this] { rebuildMenu(); }, true);
}

void CMainLobbyMoreMenuPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/st_text_bg"))) {
        loader.createStatic(this, -1, nodePath("/st_text_bg"), 0, {}, m_textBackground.get());
        // The caption stays readable over the text background.
        if (captionStatic().window().isCreated())
            m_textBackground->window().stackUnder(&captionStatic().window());
    }
    if (controlExists("/st_version", m_version->window())) {
        // Every %1 becomes the full version and every %2 the short one. The search resumes behind
        // the inserted value, so a value containing its own mark cannot loop forever: with a mark
        // at 2 and a value of 4 bytes, it goes on from 6.
        std::string text = getString("dlg.account-panel.lbl-version").c_str();
        for (const auto& [mark, value] :
             {std::pair<const char*, const kel::base::CStringUtf8&>{"%1", cc::getFullVersion()},
              {"%2", cc::getShortVersion()}})
            for (std::size_t at = text.find(mark); at != std::string::npos;
                 at = text.find(mark, at + value.byteSize()))
                text.replace(at, 2, value.c_str());
        loader.createStatic(this, -1, nodePath("/st_version"), 0, text.c_str(), m_version.get());
    }
    // The list is made without asking whether the skin has its node, unlike the background,
    // version and cancel controls around it.
    loader.createTouchedListView(this, -1, nodePath("/lst-menu"), 0, m_list.get());
    if (controlExists("/btn-cancel", m_cancel->window()))
        loader.createButton(this, 0, nodePath("/btn-cancel"), 0,
                            getString("common-string.button.cancel"), m_cancel.get());
}

// Without a model, or with one not yet configured, the session is not read and the player counts
// as logged out. The entries are replaced even when the list has no window yet; it is reloaded
// only once it has one.
void CMainLobbyMoreMenuPanel::rebuildMenu() {
    const cdm::IDataModelBasics* model = modelBasics();
    const bool configured = model && model->isConfigured();
    const bool loggedIn = configured && model->session().loggedIn;
    m_entries = moreMenuEntries(configured, loggedIn, [model](std::int32_t type) {
        return model && model->pendingRequests().isRequestPending(type, 0);
    });
    if (m_list->listWindow()->isCreated())
        m_list->reloadAll();
}

// Kinds 15 and 16 rebuild the entries before the window check, so they stay current even while the
// panel is not created; the base class hears of notifications only when it is.
void CMainLobbyMoreMenuPanel::onNotification(const cdm::CNotification* notification) {
    if (notification && (notification->kind() == 15 || notification->kind() == 16))
        rebuildMenu();
    if (isCreated())
        CWidgetZevazPanel::onNotification(notification);
}

// Where the skin has no text background, no point counts as inside and a press anywhere closes the
// panel.
void CMainLobbyMoreMenuPanel::onMousePress(const scl::CPoint& point, bool /*left*/,
                                           bool /*right*/) {
    // Only the menu area keeps the panel open.
    if (!m_textBackground->window().isCreated() ||
        !m_textBackground->window().getFrameRect().toRect().contains(point.x, point.y))
        closePanel(0);
}

void CMainLobbyMoreMenuPanel::onButtonClicked(scl::IButton* button) {
    if (button == m_cancel.get())
        closePanel(0);
}

int CMainLobbyMoreMenuPanel::getItemCount(scl::ITouchedListView* view) {
    return view == m_list.get() ? static_cast<int>(m_entries.size()) : 0;
}

// The row is the index into m_entries. For a disabled entry the colour keeps its low 24 bits and
// gets 0x90 as its top byte: 0xFF102030 turns into 0x90102030.
void CMainLobbyMoreMenuPanel::prepareCell(scl::ITouchedListView* view, int row, int /*column*/,
                                          bool /*selected*/, scl::CTouchedListViewCellData& cell) {
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    const CMoreMenuEntry& entry = m_entries[static_cast<std::size_t>(row)];
    cell.leftText = getString(entry.textKey);
    // Greyed: the list's own colour, faded.
    if (!entry.enabled)
        cell.leftTextColor =
            (view->findStyle({}).leftText.font.color() & 0x00FFFFFFu) | 0x90000000u;
}

void CMainLobbyMoreMenuPanel::onCellClicked(scl::ITouchedListView* view, int row, int /*column*/,
                                            const scl::CPoint& /*point*/) {
    if (view != m_list.get() || row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    // A copy: the entries may be rebuilt before the task runs.
    const CMoreMenuEntry entry = m_entries[static_cast<std::size_t>(row)];
    // Posted so that the list has finished handling the click before the panel closes.
    postTask([this, entry] { chooseEntry(entry); }, true);
}

// Uses the enabled state copied at the click, not the current one. A disabled entry loses its
// highlight and leaves the panel open.
void CMainLobbyMoreMenuPanel::chooseEntry(const CMoreMenuEntry& entry) {
    if (!entry.enabled) {
        m_list->clearSelectionNow();
        return;
    }
    // Closing may delete the panel: what the command needs is taken first.
    scl::IMenuEvents* const sink = m_sink;
    // Made before closing because kind() belongs to the panel. After closePanel only the local
    // sink and item and the task's own entry may be used, no members.
    std::unique_ptr<scl::IMenuItem> item = scl::IMenuItem::create(kind(), {}, entry.commandId);
    closePanel(0);
    if (sink && item)
        sink->onMenuCommand(nullptr, item.get(), item->id());
}

}  // namespace Zevaz::forms
