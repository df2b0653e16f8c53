/*
 * Builds the tabbed side panel of a table window and moves it between a folded and an expanded
 * place. Tab ids, button nodes, caption keys and panel nodes sit in one small table, from which
 * the buttons and, on demand, the tab panels are made. The flag m_expanded picks the skin path, so
 * nearly everything read from the skin follows it. An expand or collapse runs as toggleExpanded,
 * an animated resize, onViewDidResize and a posted relayoutAfterExpand; placeAnew then builds the
 * window again from the new path. The resource loader belongs to the owner and is shared, so
 * scaling set on it here is put back by a guard.
 */
#include "table/panels/chat/TableChatNotesStatInfoPanel.h"

#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/PanelStyles.h"
#include "table/panels/chat/TablePanelPaths.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/panels/text/PlayerStatisticsText.h"
#include "table/panels/text/TableTextPanels.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr const char* kBasePath = "/tablechatnotesstatinfopanel";

// Ties a tab's id to its skin nodes and caption key. The button node is looked up through
// nodePath, while the panel node is appended to getLayoutPath(), so both begin with a slash.
struct TabRow {
    std::int32_t id;
    const char* button;
    const char* textKey;
    const char* panel;
};
constexpr TabRow kChatRow{CTableChatNotesStatInfoPanel::kChatTab, "/tab-chat", "dlg.table.btn-chat",
                          "/chat-panel"};
constexpr TabRow kNotesRow{CTableChatNotesStatInfoPanel::kNotesTab, "/tab-notes",
                           "dlg.table.btn-notes", "/notes-panel"};
constexpr TabRow kStatRow{CTableChatNotesStatInfoPanel::kStatTab, "/tab-stat", "dlg.table.btn-stat",
                          "/stat-panel"};
constexpr TabRow kInfoRow{CTableChatNotesStatInfoPanel::kInfoTab, "/tab-info", "dlg.table.btn-info",
                          "/info-panel"};
// Used for lookup by id; the order of the buttons on screen is decided in createTabButtons.
constexpr const TabRow* kTabRows[] = {&kChatRow, &kNotesRow, &kStatRow, &kInfoRow};

// Gives null for an id outside the table, which createTabPanel and placeAnew take as "not one of
// ours" and pass over.
const TabRow* tabRow(std::int32_t id) {
    for (const TabRow* row : kTabRows)
        if (row->id == id)
            return row;
    return nullptr;
}

// A tab's panel takes the container's path followed by the tab's node.
template <class Panel>
void setTabPath(gui::IZevazPanel* panel, const CStringUtf8& path) {
    // A panel of another type is left untouched, which lets placeAnew try one type after another
    // without knowing which tab it holds.
    if (auto* typed = dynamic_cast<Panel*>(panel))
        typed->setLayoutPath(path);
}

}  // namespace

CTableChatNotesStatInfoPanel::CTableChatNotesStatInfoPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::IZevazDialog* owner,
    gui::CZevazDialogsHolder* ownerHolder, gui::CGameDataHelperBase* gameData,
    gui::CGameOptionsHolder* tableOptions, const gui::CGameOptionsHolder* appOptions,
    const CTableChatList* chatList, ITablePlayerNotes* notes,
    gui::CZevazDialogsHolder* tableWindows)
    : CTabbedLobbyPanelBaseImpl(dataModel, pump, ownerHolder),
      m_owner(owner),
      m_ownerResLoader(&owner->getResLoader()),
      m_ownerStrings(owner->skinStrings()),
      m_gameData(gameData),
      m_tableOptions(tableOptions),
      m_appOptions(appOptions),
      m_chatList(chatList),
      m_notes(notes),
      m_tableWindows(tableWindows),
      m_expandButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_collapseButton(std::make_unique<scl::CWidgetButton>(this, false, false)),
      m_closeButton(std::make_unique<scl::CWidgetButton>(this, false, false)) {
    // The orientation has to be set before the next statement, which passes it on when it works
    // out the layout variant.
    if (auto* form = dynamic_cast<scl::IForm*>(owner))
        setOrientation(form->orientation());
    m_chineseLayout =
        gui::tablePanelChineseLayout(gameData, orientation(), *m_ownerResLoader, kBasePath);
}

CTableChatNotesStatInfoPanel::~CTableChatNotesStatInfoPanel() {
    // The panel registers itself as listener in toggleExpanded. If it goes in the middle of a
    // resize, it must be taken off before the controller, a member, is destroyed.
    if (m_controller)
        m_controller->removeListener(this);
}

CStringUtf8 CTableChatNotesStatInfoPanel::getLayoutPath() const {
    return layoutPathFor(m_expanded);
}

// Takes the state as a parameter so that readGeometry can ask for both places without touching
// m_expanded. The "_expanded" part comes first in the suffix and the variant's own suffix after
// it.
CStringUtf8 CTableChatNotesStatInfoPanel::layoutPathFor(bool expanded) const {
    CStringUtf8 suffix = expanded ? "_expanded" : "";
    suffix.append(gui::tablePanelSuffix(m_chineseLayout, m_gameData));
    return gui::tablePanelLayoutPath(kBasePath, suffix, orientation(), *m_ownerResLoader);
}

bool CTableChatNotesStatInfoPanel::showsStatistics() const {
    // The null test comes first because the game type is read through the same pointer. A game
    // type with statistics still gets no tab if the skin has no button node for it.
    return m_gameData && gui::isStatisticsGameType(m_gameData->tableInfo.GT) &&
           getResLoader().hasNode(nodePath(kStatRow.button));
}

void CTableChatNotesStatInfoPanel::createTabButtons() {
    gui::CResLoader& loader = getResLoader();
    const bool notes = loader.hasNode(nodePath(kNotesRow.button));
    const bool stat = showsStatistics();
    // Chat comes first and information last, whatever the skin has; notes and statistics go
    // between them when available. With statistics but no notes node the rows are chat, stat,
    // info, so buttons[1] gets the statistics id.
    std::vector<const TabRow*> rows{&kChatRow};
    if (notes)
        rows.push_back(&kNotesRow);
    if (stat)
        rows.push_back(&kStatRow);
    rows.push_back(&kInfoRow);
    auto& buttons = mutableTabButtons();
    // Only missing buttons are added, so when the controls are created again the existing button
    // objects are used again and get their id and caption anew.
    while (buttons.size() < rows.size())
        buttons.push_back(scl::IButton::create(kind(), this));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CStringUtf8 node = nodePath(rows[i]->button);
        // Without a statistics tab the others may have wider places of their own.
        if (!stat && loader.hasNode(node + "-no-stat"))
            node.append("-no-stat");
        loader.createButton(this, rows[i]->id, node, kTablePanelButtonStyle,
                            getString(rows[i]->textKey), buttons[i].get());
    }
}

void CTableChatNotesStatInfoPanel::createControls() {
    CTabbedLobbyPanelBaseImpl::createControls();
    gui::CResLoader& loader = getResLoader();
    // The skin may leave out either of these two buttons, so later code has to ask isCreated()
    // first. Both get the id -1 and are told apart by pointer in onTabButtonClicked.
    if (controlExists("/btn-expand", *m_expandButton))
        loader.createButton(this, -1, nodePath("/btn-expand"), kTablePanelButtonStyle,
                            getString("dlg.table.btn-expand-chat"), m_expandButton.get());
    if (controlExists("/btn-collapse", *m_collapseButton))
        loader.createButton(this, -1, nodePath("/btn-collapse"), kTablePanelButtonStyle,
                            getString("dlg.table.btn-collapse-chat"), m_collapseButton.get());
    loader.createButton(this, kCloseId, nodePath("/btn-close"), kTablePanelButtonStyle,
                        getString("common-string.button.close"), m_closeButton.get());
}

void CTableChatNotesStatInfoPanel::refresh() {
    CTabbedLobbyPanelBaseImpl::refresh();
    // At most one of the two shows at a time: expand while folded, collapse while expanded.
    if (m_expandButton->isCreated())
        m_expandButton->setVisible(!m_expanded);
    if (m_collapseButton->isCreated())
        m_collapseButton->setVisible(m_expanded);
}

// Null when the tab has no panel yet. The callers here put the result through dynamic_cast, which
// keeps a null null, so an unopened tab is simply skipped.
gui::IZevazPanel* CTableChatNotesStatInfoPanel::tabPanel(std::int32_t tabId) const {
    for (const auto& [id, panel] : tabPanels())
        if (id == tabId)
            return panel;
    return nullptr;
}

gui::IZevazPanel* CTableChatNotesStatInfoPanel::createTabPanel(std::int32_t tabId) {
    const TabRow* row = tabRow(tabId);
    if (!row)
        return nullptr;
    // The path is that of the present state, folded or expanded. It goes stale when the state
    // changes, and placeAnew hands each known tab panel its new one.
    const CStringUtf8 path = getLayoutPath() + row->panel;
    gui::IZevazPanel* made = nullptr;
    switch (tabId) {
        case kChatTab:
            made = new CTableChatPanel(dataModel(), pump(), nullptr, m_owner, m_gameData,
                                       m_tableOptions, m_appOptions, m_chatList, path);
            break;
        case kStatTab:
            made =
                new CTableStatPanel(dataModel(), pump(), m_owner, m_gameData, path, m_tableWindows);
            break;
        case kInfoTab:
            made = new CTableInformationPanel(dataModel(), pump(), m_owner, m_gameData, path);
            break;
        // Reached with kNotesTab alone, as tabRow has already turned away ids that are not in the
        // table.
        default:
            made =
                new CTablePlayerNotesPanel(dataModel(), pump(), m_owner, m_gameData, path, m_notes);
            break;
    }
    // The container deletes its tab panels itself.
    if (auto* dialog = dynamic_cast<gui::CWidgetZevazPanel*>(made))
        dialog->setDeleteWhenFinished(false);
    return made;
}

void CTableChatNotesStatInfoPanel::onTabPanelCreated(std::int32_t /*tabId*/,
                                                     gui::IZevazPanel* panel) {
    // The tab buttons stay above the tabs' panels.
    if (!tabButtons().empty() && tabButtons().front()->window().isCreated())
        panel->panelForm().formWindow()->stackUnder(&tabButtons().front()->window());
}

// Returns the panel to go on using, or null after deleting it, so a caller must drop its own
// pointer in favour of the result.
gui::IZevazPanel* CTableChatNotesStatInfoPanel::placeTabPanel(gui::IZevazPanel* panel) {
    gui::CResLoader& loader = getResLoader();
    // Placed with the panel itself, the tab takes the panel's scale.
    if (loader.isScaled() || !isCreated())
        return CTabbedLobbyPanelBaseImpl::placeTabPanel(panel);
    // A tab opened later is laid out from the panel's size in the skin to its size now, as the
    // panel's own content was: at the window's scale the notes kept the layout's size inside a
    // panel the table's rule had made larger or smaller.
    gui::CScalingStateGuard guard(loader);
    scl::CPosition skin;
    loader.loadRect(getLayoutPath(), skin);
    const scl::CPosition now = getClientRect();
    // For a skin size of 300 by 200 and a present size of 450 by 300, the loader is told to map
    // the first onto the second. If the skin lacks a side or a size is zero there is no ratio to
    // take, and the loader's scaling stays as it was.
    if (skin.hasWidth && skin.hasHeight && skin.w > 0 && skin.h > 0 && now.w > 0 && now.h > 0)
        loader.setScaling(scl::CSize(skin.w, skin.h), scl::CSize(now.w, now.h));
    scl::IWindow* window = panel->panelForm().formWindow();
    try {
        loader.createPanel(this, -1, 0, panel);
    } catch (const kel::base::xml::EXmlException& e) {
        // A layout error may strike after the window was made. Such a window is hidden but its
        // panel is kept and returned; a panel whose window was never made is deleted below.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        if (window->isCreated())
            window->show(false);
    }
    if (!window->isCreated()) {
        delete panel;
        return nullptr;
    }
    return panel;
}

void CTableChatNotesStatInfoPanel::onTabButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    // Expand and collapse go on to the base handler afterwards, whereas Close returns at once, so
    // the base does no tab work on a panel that has just been closed.
    if (button == m_expandButton.get() || button == m_collapseButton.get()) {
        toggleExpanded();
    } else if (button == m_closeButton.get()) {
        closePanel(kCloseId);
        return;
    }
    CTabbedLobbyPanelBaseImpl::onTabButtonClicked(button);
}

// The argument has the sense of the option, not of the method's name: true means the dealer's
// messages are off. Without a chat panel nothing happens.
void CTableChatNotesStatInfoPanel::setDealerChatShown(bool disableDealerChat) {
    if (auto* chat = dynamic_cast<CTableChatPanel*>(tabPanel(kChatTab)))
        chat->setDealerChatShown(disableDealerChat);
}

void CTableChatNotesStatInfoPanel::showPanel() {
    // The base shows the panel first, so the tests below see the notes as they are now. Notes that
    // are hidden because another tab is open stay as they are.
    CTabbedLobbyPanelBaseImpl::showPanel();
    if (auto* notes = dynamic_cast<CTablePlayerNotesPanel*>(tabPanel(kNotesTab)))
        if (notes->isCreated() && !notes->isHidden())
            notes->show(true);
}

void CTableChatNotesStatInfoPanel::closePanel(int result) {
    if (isCreated())
        closeForm(result);
}

bool CTableChatNotesStatInfoPanel::canClose(int code) {
    // However the panel goes (its Close, a press beside it, Escape), the notes' players list
    // beside it goes too; a hide has made the notes invisible already by now.
    if (auto* notes = dynamic_cast<CTablePlayerNotesPanel*>(tabPanel(kNotesTab)))
        if (notes->isCreated())
            notes->closePlayerList();
    return gui::tablePanelClosesForGood(*this, code);
}

// Sides given by the skin win over the picture's. With a skin width of 320, no height and a
// picture of 400 by 250, the result is 320 by 250. The hasWidth and hasHeight flags are not
// changed, so they still tell what the skin itself gave.
scl::CPosition CTableChatNotesStatInfoPanel::readGeometry(bool expanded) const {
    const CStringUtf8 path = layoutPathFor(expanded);
    gui::CResLoader& loader = getResLoader();
    scl::CPosition rect;
    loader.loadRect(path, rect);
    if (rect.hasWidth && rect.hasHeight)
        return rect;
    // The missing sides come from the background picture, scaled as the panel will be.
    scl::CSize picture;
    scl::CImage image;
    scl::CScalingInfo rule;
    // The node is tested first, so a layout without a picture does not lead to an attempt to load
    // one.
    if (loader.hasNode(path + "/img") && loader.loadImageWithResize(path, image, rule))
        picture = scl::CSize(image.width(), image.height());
    if (!rect.hasWidth)
        rect.w = picture.w;
    if (!rect.hasHeight)
        rect.h = picture.h;
    return rect;
}

void CTableChatNotesStatInfoPanel::panelHook() {
    CTabbedLobbyPanelBaseImpl::panelHook();
    if (!isCreated())
        return;
    // Both places are read together, since toggleExpanded needs the one the panel is not in as the
    // target of its move.
    m_normalGeometry = readGeometry(false);
    m_expandedGeometry = readGeometry(true);
}

// Starts the change and returns; the new layout is built when the controller reports its end. A
// second click on the way drops the running controller, so its end is no longer heard, and starts
// a new move towards the other place.
void CTableChatNotesStatInfoPanel::toggleExpanded() {
    if (m_controller) {
        m_controller->removeListener(this);
        m_controller.reset();
    }
    m_controller = std::make_unique<scl::CViewStackController>();
    m_controller->addListener(this);
    // Read before m_expanded is flipped, so the duration comes from the layout being left. "250"
    // gives 250 ms; an empty, non-numeric, zero or negative value keeps the controller's own
    // duration.
    const CStringUtf8 duration = getResLoader().getAttribute(getLayoutPath(), "ani-duration");
    bool ok = false;
    const int ms = QString::fromUtf8(duration.c_str()).toInt(&ok);
    if (ok && ms > 0)
        m_controller->duration = ms;
    m_checkedTab = tabGroup().checkedId();
    // From here on getLayoutPath() answers for the new state, although the window still has its
    // old size and controls until placeAnew runs.
    m_expanded = !m_expanded;
    onResizeStarted();
    // The tab panels are told of the start as well; onViewDidResize sends each the matching
    // onResizeFinished.
    for (const auto& entry : tabPanels())
        entry.second->panelForm().onResizeStarted();
    m_controller->resizeView(this,
                             placeOnOwner(m_expanded ? m_expandedGeometry : m_normalGeometry));
}

scl::CPosition CTableChatNotesStatInfoPanel::placeOnOwner(const scl::CPosition& geometry) const {
    // The skin's places are the layout's: a window the window system made larger or smaller
    // than the size its controls were laid out for takes them on by the panel's rule, as it
    // takes the panel itself and the controls beside it (a maximized table drawn centred).
    auto* window = dynamic_cast<gui::CWidgetZevazDialog*>(m_owner);
    // The rule applies when the panel lies directly in the owner's window. With another parent, or
    // an owner that is not a CWidgetZevazDialog, the skin's geometry is used unchanged, as it is
    // when the rule yields no place.
    const scl::IWindow* parent = window ? getParent(true) : nullptr;
    if (!parent || parent != static_cast<scl::IWindow*>(window))
        return geometry;
    const scl::CPosition client = window->getClientRect();
    scl::CPosition rect;
    return window->panelRectByRule(*this, geometry, scl::CSize(client.w, client.h), rect)
               ? rect
               : geometry;
}

void CTableChatNotesStatInfoPanel::onViewDidResize(scl::CViewStackController* controller,
                                                   scl::IWindow* view, bool animated) {
    CTabbedLobbyPanelBaseImpl::onViewDidResize(controller, view, animated);
    // The base has a controller of its own for showing and hiding, and its reports can arrive here
    // too. Only the end of the present expand or collapse may start a relayout.
    if (!controller || controller != m_controller.get())
        return;
    const scl::CPosition rect = getFrameRect();
    onResizeFinished(rect, true);
    for (const auto& entry : tabPanels()) {
        scl::IForm& form = entry.second->panelForm();
        form.onResizeFinished(form.formWindow()->getFrameRect(), true);
    }
    // Posted, not called directly: relayoutAfterExpand destroys m_controller, the very object that
    // is calling this method.
    postTask([this] { relayoutAfterExpand(); }, true);
}

// Does nothing when no change is running, so callers need not ask. Resetting the pointer is also
// what makes isAnimating() false.
void CTableChatNotesStatInfoPanel::stopResize() {
    if (m_controller) {
        m_controller->removeListener(this);
        m_controller.reset();
    }
}

void CTableChatNotesStatInfoPanel::relayoutAfterExpand() {
    // The controller goes before the window is made anew, so that it cannot go on moving a window
    // that is being replaced.
    stopResize();
    placeAnew(m_checkedTab);
}

void CTableChatNotesStatInfoPanel::rebuildInWindow() {
    if (!isCreated())
        return;
    // A show or hide on its way ends first: left running, it went on moving the window made
    // anew from the place it had at the old size, and a hidden panel came back off its place.
    if (scl::CViewStackController* slide = groupAnimator(); slide && slide->animator())
        slide->animator()->abort();
    // Asked a second time because ending a hide may have closed the window.
    if (!isCreated())
        return;
    // A change of size on its way ends where it was going.
    const std::int32_t checked = m_controller ? m_checkedTab : tabGroup().checkedId();
    // Has to follow the choice of the tab above, which tests m_controller: during a change the
    // remembered m_checkedTab counts, otherwise the tab group's own.
    stopResize();
    scl::IWindow* form = panelForm().formWindow();
    // Noted before placeAnew, which makes a new window and would lose the old one's state; the new
    // one is hidden again below if need be.
    const bool hidden = isPanelHidden() || form->isHidden();
    placeAnew(checked);
    if (hidden && isCreated())
        form->show(false);
}

void CTableChatNotesStatInfoPanel::placeAnew(std::int32_t checkedTab) {
    const CStringUtf8 path = getLayoutPath();
    // The paths are renewed before createPanel, since the tab panels would otherwise still point
    // to the nodes of the former state.
    for (const auto& [id, panel] : tabPanels()) {
        const TabRow* row = tabRow(id);
        if (!row)
            continue;
        const CStringUtf8 tabPath = path + row->panel;
        setTabPath<CTableChatPanel>(panel, tabPath);
        setTabPath<CTableStatPanel>(panel, tabPath);
        setTabPath<CTableInformationPanel>(panel, tabPath);
        setTabPath<CTablePlayerNotesPanel>(panel, tabPath);
    }
    const std::int32_t checked = checkedTab;
    gui::CResLoader& loader = getResLoader();
    gui::CScalingStateGuard guard(loader);  // puts back the scaling this applies
    auto* window = dynamic_cast<gui::CWidgetZevazDialog*>(m_owner);
    // Scaling is applied here only if the loader has none yet. If it is scaled already, a caller
    // is placing this panel as part of something larger, and both this step and the placing by
    // rule below are left out.
    const bool scaledForLayout = !loader.isScaled() && window;
    if (scaledForLayout)
        window->applyScalingTo(loader);
    // The placing makes the panel's window anew (the object stays).
    try {
        loader.createPanel(getParent(true), -1, 0, this);
    } catch (const std::exception& e) {
        // A panel that could not be laid out is closed instead of being left half built, and no
        // tab is selected on it.
        errorBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closePanel(0);
        return;
    }
    // Placed for the size the window's controls were laid out for, as the window places its
    // panels: its rule takes it on to the window's size with them.
    if (scaledForLayout && getParent(true) == static_cast<scl::IWindow*>(window)) {
        // The window's present client size is what the rule adapts the panel to, just as
        // placeOnOwner does for the end of an animated move.
        const scl::CPosition client = window->getClientRect();
        window->placePanelByRule(*this, scl::CSize(client.w, client.h));
    }
    // The value is -1 when no tab was checked, and then the panel keeps whatever the placing
    // chose. The other tabs' panels are hidden before the selection, so two never show over each
    // other.
    if (checked >= 1) {
        hideOtherTabPanels(checked);
        selectTab(checked);
    }
}

}  // namespace Zevaz::forms
