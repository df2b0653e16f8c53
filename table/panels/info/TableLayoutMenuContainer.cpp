/*
 * Places the layout, tile and cascade buttons on the owner's form and carries out their commands.
 * A press on the layout button leads from onButtonClicked to showMenu, which has buildMenu fill
 * the menu from the stored layouts and then pops it up; the choice returns through onMenuCommand
 * and goes to the layouts object or to a dialog callback. buildMenu also leaves behind the number
 * of listed layouts, which saveLayout later checks against the limit, so the menu is built before
 * a save is judged.
 */
#include "table/panels/info/TableLayoutMenuContainer.h"

#include <QMenu>

#include "app/manager/AppSession.h"
#include "app/manager/TableLayouts.h"
#include "config/strings/GlobalStrings.h"
#include "controls/form/Form.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/MenuLook.h"
#include "dialogs/framework/ZevazDialog.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// A text of the global bundle only, never the skin's.
bool globalText(const char* key, CStringUtf8& text) {
    // A missing key leaves the output untouched, so callers can keep the label they already have.
    CGlobalStrings& strings = globalStrings();
    if (!strings.contains(key))
        return false;
    text = strings.text(key);
    return true;
}

// A function-local static is constructed on first use, so the setter can be called at any moment
// of start-up.
CTableLayoutMenuContainer::LayoutDialogs& layoutDialogs() {
    static CTableLayoutMenuContainer::LayoutDialogs dialogs;
    return dialogs;
}

}  // namespace

// Containers copy these callbacks while being constructed; a later call does not reach the ones
// that already exist.
void CTableLayoutMenuContainer::setLayoutDialogs(LayoutDialogs dialogs) {
    layoutDialogs() = std::move(dialogs);
}

CTableLayoutMenuContainer::CTableLayoutMenuContainer(gui::IZevazDialog& owner,
                                                     cc::CTableLayouts* layouts,
                                                     cc::CAppSession* session)
    : m_owner(owner),
      m_layouts(layouts),
      m_session(session),
      m_menu(scl::CWidgetMenu::create(scl::IWindow::Widget, {})),
      m_layoutButton(scl::IButton::create(scl::IWindow::Widget, this)),
      m_tileButton(scl::IButton::create(scl::IWindow::Widget, this)),
      m_cascadeButton(scl::IButton::create(scl::IWindow::Widget, this)) {
    // Only dialogs that are set get wrapped. Otherwise the member stays empty, which is what
    // saveLayout and onMenuCommand test before calling it.
    const LayoutDialogs& dialogs = layoutDialogs();
    if (dialogs.askName)
        m_askName = [this, ask = dialogs.askName](CStringUtf8& name) { return ask(m_owner, name); };
    if (dialogs.manage)
        m_manageLayouts = [this, manage = dialogs.manage] { manage(m_owner); };
}

CTableLayoutMenuContainer::~CTableLayoutMenuContainer() = default;

void CTableLayoutMenuContainer::bindControls(bool chinese) {
    // The buttons need a window as parent. If the owner is none, they stay uncreated, and showMenu
    // then stops before it looks for a position.
    auto* form = dynamic_cast<scl::IWindow*>(&m_owner);
    if (!form)
        return;
    gui::CResLoader& loader = m_owner.getResLoader();
    const CStringUtf8 path = m_owner.getLayoutPath();
    CStringUtf8 text;
    // Made again (another language), the button would otherwise keep its old name, which the
    // owner then takes for one of the skin's own.
    if (m_layoutButton->window().isCreated())
        m_layoutButton->window().setText({});
    // The text goes in empty; bindToOwner reads afterwards what the button shows and supplies a
    // name only if that is still empty.
    loader.createButton(form, kLayoutButtonId, path + "/btn_tables_layout", 10, {},
                        m_layoutButton.get());
    if (m_owner.hasString("dlg.table.btn-layout-tables.info-tip"))
        m_layoutButton->control().setToolTip(
            m_owner.getString("dlg.table.btn-layout-tables.info-tip"));
    // The Chinese wording replaces the label only if the global bundle has it; otherwise the
    // earlier text stays.
    if (chinese && globalText("dlg.table.btn-layout-tables-chinese", text))
        m_layoutButton->window().setText(text);
    struct ButtonDef {
        const char* node;
        int id;
        const char* textKey;
        const char* tipKey;
        const char* chineseKey;
        scl::IButton* button;
    };
    const ButtonDef buttons[] = {
        {"/btn-tables-tile", kTileButtonId, "dlg.table.btn-tile-tables",
         "dlg.table.tooltip-tile-tables", "dlg.table.btn-tile-tables-chinese", m_tileButton.get()},
        {"/btn-tables-cascade", kCascadeButtonId, "dlg.table.btn-cascade-tables",
         "dlg.table.tooltip-cascade-tables", "dlg.table.btn-cascade-tables-chinese",
         m_cascadeButton.get()},
    };
    // Both buttons are optional: one whose node is absent from the skin is skipped.
    for (const ButtonDef& def : buttons) {
        if (!loader.hasNode(path + def.node))
            continue;
        loader.createButton(form, def.id, path + def.node, 9, m_owner.getString(def.textKey),
                            def.button);
        def.button->control().setToolTip(m_owner.getString(def.tipKey));
        if (chinese && globalText(def.chineseKey, text))
            def.button->window().setText(text);
    }
}

void CTableLayoutMenuContainer::bindToOwner() {
    if (!m_owner.getResLoader().hasNode(m_owner.getLayoutPath() + "/btn_tables_layout"))
        return;
    bindControls(false);
    // As at a table: a layout button drawn without a text of its own gets its name.
    CStringUtf8 shown;
    m_layoutButton->window().getText(shown);
    if (shown.isEmpty() && m_owner.hasString("dlg.table.btn-layout-tables"))
        m_layoutButton->window().setText(m_owner.getString("dlg.table.btn-layout-tables"));
}

// The buttons report to this container, so the click is first passed on to the owner's own
// handler, if it has one.
void CTableLayoutMenuContainer::onButtonClicked(scl::IButton* button) {
    if (auto* events = dynamic_cast<scl::IButtonEvents*>(&m_owner))
        events->onButtonClicked(button);
    switch (button->window().controlId()) {
        case kLayoutButtonId:
            showMenu();
            break;
        case kTileButtonId:
            if (m_layouts)
                m_layouts->tileTables();
            break;
        case kCascadeButtonId:
            if (m_layouts)
                m_layouts->cascadeTables();
            break;
        default:
            break;
    }
}

void CTableLayoutMenuContainer::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    if (menu != m_menu.get())
        return;
    if (id == kTileCommand && m_layouts) {
        m_layouts->tileTables();
    } else if (id == kCascadeCommand && m_layouts) {
        m_layouts->cascadeTables();
    } else if (id == kSaveLayoutCommand) {
        saveLayout();
    } else if (id == kManageLayoutsCommand) {
        // Modal too: run from a copy, which outlives the menu should the table close.
        if (const Manager manage = m_manageLayouts)
            manage();
    } else if (id >= kFirstLayoutCommand && id <= kLastLayoutCommand && m_layouts) {
        // The item may come in null and is then looked up by id. A layout is applied by the text
        // of its row, not by its number, so the row text has to be the stored name exactly.
        const scl::IMenuItem* chosen = item ? item : m_menu->findItem(id);
        if (chosen)
            m_layouts->applyTablesLayout(chosen->text());
    }
}

void CTableLayoutMenuContainer::showMenu() {
    const cdm::IDataModelBasics* model = m_owner.modelBasics();
    if (!model || !model->session().loggedIn) {
        // The menu opens once the login has gone through.
        gui::IZevazDialog* owner = &m_owner;
        // The owner may be gone when the login dialog returns, so its pointer is checked for life
        // before it is used. This container is a member of the window, so a live owner also means
        // a live this for the handler.
        if (m_session && m_session->showLoginDialog(owner) &&
            gui::IZevazDialog::isLiveDialog(owner))
            owner->setHandler([this] { showMenu(); });
        return;
    }
    buildMenu();
    if (!m_layoutButton->window().isCreated())
        return;
    const scl::CPosition button = m_layoutButton->window().frameRect();
    const scl::CPosition screen =
        m_layoutButton->window().rectClientToScreen(scl::CPosition(0, 0, button.w, button.h));
    // The menu's right edge is lined up with the button's. With the button at screen x 900 and 120
    // wide and a menu 200 wide, the menu starts at 900 + 120 - 200 = 820. If the width cannot be
    // read it counts as 0, and the menu starts at the button's right edge.
    int width = 0;
    if (auto* widget = qobject_cast<QMenu*>(m_menu->menuWidget()))
        width = widget->sizeHint().width();
    m_menu->popup(scl::CPoint(screen.x + screen.w - width, screen.y));
}

void CTableLayoutMenuContainer::buildMenu() {
    m_menu->clear();
    std::vector<CStringUtf8> names;
    int mode = 0;
    CStringUtf8 current;
    if (m_layouts) {
        // Called ahead of the three reads below, so that names, mode and current layout reflect
        // its outcome.
        m_layouts->checkTablesLayout(nullptr);
        names = m_layouts->tablesLayoutNames();
        mode = m_layouts->layoutMode();
        current = m_layouts->layoutName();
    }
    const std::vector<LayoutMenuItemDef> items = layoutMenuItems(
        [this](const char* key) { return m_owner.getString(key); }, names, mode, current);
    for (const LayoutMenuItemDef& def : items) {
        auto item = scl::IMenuItem::create(scl::IWindow::Widget, def.text, def.id, def.shortcut);
        if (def.checked)
            item->setChecked(true);
        m_menu->appendItem(std::move(item));
    }
    m_layoutItemCount = listedLayoutCount(items);
    gui::applyMenuLook(m_owner.getResLoader(), m_owner.getLayoutPath(), *m_menu);
    m_menu->setEvents(this);
}

// The limit is tested before the name is asked, so nobody types a name that could not be stored.
// The message goes to the installed error box, or else to the owner's form.
void CTableLayoutMenuContainer::saveLayout() {
    if (!canSaveAnotherLayout(m_layoutItemCount)) {
        const CStringUtf8 text =
            globalStrings().text("error-message.table.tables-layouts-save-limit-exceeded");
        if (m_errorBox)
            m_errorBox(text);
        else if (auto* form = dynamic_cast<scl::IForm*>(&m_owner))
            form->errorBox(text, "Vostra Zevaz");
        return;
    }
    CStringUtf8 name;
    // The name is asked in a modal loop, in which the table may close and take this menu along
    // (the asking call with it: it runs from a copy).
    const gui::IZevazDialog* owner = &m_owner;
    const NameAsker askName = m_askName;
    if (!askName || !askName(name) || !gui::IZevazDialog::isLiveDialog(owner))
        return;
    if (!isStorableLayoutName(name))
        return;  // the name dialog refuses these; a name that got through anyway is dropped
    if (m_layouts)
        m_layouts->saveTablesLayout(name);
}

}  // namespace Zevaz::forms
