/*
 * Wraps Qt actions and menus in items and menus that the program owns. Each wrapper that creates
 * its own Qt object writes its address into a property of that object, and this mark leads back
 * from an action or widget to its wrapper. A menu holds its items in m_items and mirrors their
 * order in the widget's actions, so both must change together. Items own their sub-menus, which
 * makes a tree that findItem searches. Changes to actions are mostly made with signals blocked, so
 * they are not taken for the user's doing.
 */
#include "controls/menu/Menu.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTranslator>
#include <stdexcept>

#include "config/strings/GlobalStrings.h"
#include "controls/menu/QtMenuWatcher.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
const char kItemProperty[] = "sclMenuItem";
const char kIdProperty[] = "menuCommandId";
const char kMenuProperty[] = "sclMenu";

quint64 address(const void* p) {
    return static_cast<quint64>(reinterpret_cast<quintptr>(p));
}

// A menu draws its shortcuts by the toolkit's names of the modifier keys; these give the
// program's own names in the player's language ("Strg+9" in German) as the hot-key fields do.
// Keys without a name of their own fall through to the toolkit's.
class CKeyNameTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    // A QTranslator with no file loaded reports itself as empty; this one answers from code.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || sourceText == nullptr || qstrcmp(context, "QShortcut") != 0)
            return {};
        for (const char* modifier : {"Ctrl", "Shift", "Alt", "Meta"}) {
            if (qstrcmp(sourceText, modifier) == 0) {
                // For "Ctrl" the key is "common-string.hot-key.Ctrl". If the strings lack it, the
                // null result lets Qt go on to its other translators and finally the source text.
                const CStringUtf8 key = CStringUtf8("common-string.hot-key.") + modifier;
                CGlobalStrings& strings = globalStrings();
                return strings.contains(key) ? toQString(strings.text(key)) : QString();
            }
        }
        return {};
    }
};

void installKeyNames() {
    static bool installed = false;
    // Without an application there is nothing to install into; the flag stays unset, so a later
    // call tries again.
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    installed = true;
    QCoreApplication::installTranslator(new CKeyNameTranslator(QCoreApplication::instance()));
}
}  // namespace

// Items.

IMenuItem::~IMenuItem() {
    // An item made by wrap may share its action with the item that marked it. The mark is
    // therefore cleared only if it names this object, and the other item can still be found.
    if (m_ownsAction && m_action) {
        delete m_action.data();
    } else if (m_action && fromAction(m_action.data()) == this) {
        // An action that outlives its item must not lead back to it.
        m_action->setProperty(kItemProperty, QVariant());
    }
}

std::unique_ptr<IMenuItem> IMenuItem::create(int kind, const CStringUtf8& text, int id,
                                             const CStringUtf8& shortcut, bool applicationWide) {
    if (kind != IWindow::Widget) {
        return nullptr;
    }
    return std::make_unique<CWidgetMenuItem>(text, id, shortcut, applicationWide);
}

std::unique_ptr<IMenuItem> IMenuItem::createWithText(int kind, const CStringUtf8& text,
                                                     const CStringUtf8& shortcut,
                                                     bool applicationWide) {
    return create(kind, text, -1, shortcut, applicationWide);
}

std::unique_ptr<IMenuItem> IMenuItem::createWithSubmenu(int kind, std::unique_ptr<CWidgetMenu> menu,
                                                        const CStringUtf8& shortcut,
                                                        bool applicationWide) {
    // The menu is passed by value, so on this early return it is destroyed with the parameter.
    if (kind != IWindow::Widget || !menu) {
        return nullptr;
    }
    // The title is read before the menu is moved into the item. The item has id -1, like the
    // others made without a command.
    auto item = create(kind, menu->title(), -1, shortcut, applicationWide);
    item->setSubMenu(std::move(menu));
    return item;
}

std::unique_ptr<IMenuItem> IMenuItem::wrap(int kind, QAction* action, bool owns) {
    if (kind != IWindow::Widget) {
        return nullptr;
    }
    return std::make_unique<CWidgetMenuItem>(action, owns);
}

// Finds only items whose init marked the action; an action taken over by wrap gets no mark and
// gives null unless another item marked it. The stored address is trusted as it stands, which is
// why the destructor must clear it.
IMenuItem* IMenuItem::fromAction(const QAction* action) {
    if (action == nullptr) {
        return nullptr;
    }
    const QVariant v = action->property(kItemProperty);
    return v.isValid() ? reinterpret_cast<IMenuItem*>(static_cast<quintptr>(v.toULongLong()))
                       : nullptr;
}

void IMenuItem::init(const CStringUtf8& text, int id, const CStringUtf8& shortcut,
                     bool applicationWide) {
    m_action = new QAction();
    m_ownsAction = true;
    // The mark comes before the setters, so the action leads to its item from the start.
    m_action->setProperty(kItemProperty, address(this));
    setText(text);
    setId(id);
    setShortcut(shortcut, applicationWide);
}

int IMenuItem::id() const {
    if (!m_action) {
        return -1;
    }
    const QVariant v = m_action->property(kIdProperty);
    return v.isValid() ? v.toInt() : -1;
}

void IMenuItem::setId(int id) {
    if (m_action) {
        m_action->setProperty(kIdProperty, id);
    }
}

void IMenuItem::setSubMenu(std::unique_ptr<CWidgetMenu> menu) {
    m_subMenu = std::move(menu);
    if (m_action) {
        const QSignalBlocker blocker(m_action.data());
        // Only a QMenu can hang from an action; for any other menu widget the cast gives null and
        // the action gets no sub-menu.
        m_action->setMenu(m_subMenu ? qobject_cast<QMenu*>(m_subMenu->menuWidget()) : nullptr);
    }
}

bool IMenuItem::isSeparator() const {
    return m_action && m_action->isSeparator();
}

CWidgetMenu* IMenuItem::parentMenu() const {
    // Works through the parent that insertItem gives the action, so an item never inserted into a
    // menu has no parent menu.
    return m_action ? CWidgetMenu::fromQMenu(m_action->parent()) : nullptr;
}

CStringUtf8 IMenuItem::text() const {
    return m_action ? fromQString(m_action->text()) : CStringUtf8();
}

void IMenuItem::setText(const CStringUtf8& text) {
    if (!m_action) {
        return;
    }
    const QSignalBlocker blocker(m_action.data());
    // The text "-" stands for a separator. Any other text turns the action back into a normal one.
    if (text == "-") {
        m_action->setSeparator(true);
        return;
    }
    m_action->setSeparator(false);
    m_action->setText(toQString(text));
}

bool IMenuItem::isChecked() const {
    return m_action && m_action->isChecked();
}

void IMenuItem::setChecked(bool on) {
    if (!m_action) {
        return;
    }
    const QSignalBlocker blocker(m_action.data());
    // Qt checks only checkable actions, so this comes first. It also applies when the mark is
    // taken off: the action stays checkable.
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

bool IMenuItem::isEnabled() const {
    return m_action && m_action->isEnabled();
}

void IMenuItem::setEnabled(bool on) {
    if (m_action) {
        const QSignalBlocker blocker(m_action.data());
        m_action->setEnabled(on);
    }
}

std::int64_t IMenuItem::data() const {
    return m_action ? m_action->data().toLongLong() : 0;
}

void IMenuItem::setData(std::int64_t value) {
    if (m_action) {
        const QSignalBlocker blocker(m_action.data());
        m_action->setData(QVariant::fromValue<qlonglong>(value));
    }
}

void IMenuItem::setShortcut(const CStringUtf8& text, bool applicationWide) {
    // Empty text leaves the present shortcut unchanged.
    if (!m_action || text.isEmpty()) {
        return;
    }
    // Must come before the parsing below: NativeText reads modifiers by their translated names, so
    // "Strg+9" is understood only once the translator is installed.
    installKeyNames();
    const QSignalBlocker blocker(m_action.data());
    m_action->setShortcut(QKeySequence(toQString(text), QKeySequence::NativeText));
    if (applicationWide) {
        m_action->setShortcutContext(Qt::ApplicationShortcut);
    }
}

void IMenuItem::setIcon(const CImage& image) {
    if (!m_action) {
        return;
    }
    const QSignalBlocker blocker(m_action.data());
    CImage copy = image;
    m_action->setIcon(image.isNull() ? QIcon() : QIcon(copy.pixmap()));
}

// The item keeps pointing at the action but no longer deletes it; that passes to the caller. A
// menu that still holds the item claims the action again when it is cleared or destroyed.
QAction* IMenuItem::releaseAction() {
    m_ownsAction = false;
    return m_action.data();
}

CWidgetMenuItem::CWidgetMenuItem(const CStringUtf8& text, int id, const CStringUtf8& shortcut,
                                 bool applicationWide) {
    init(text, id, shortcut, applicationWide);
}

CWidgetMenuItem::CWidgetMenuItem(QAction* action, bool owns) {
    // A sub-menu of the action stays with whoever made it.
    m_action = action;
    m_ownsAction = owns;
}

// Menus.

CWidgetMenu::CWidgetMenu(bool menuBar, const CStringUtf8& title) : m_isMenuBar(menuBar) {
    if (menuBar) {
        m_widget = new QMenuBar();
    } else {
        m_widget = new QMenu();
    }
    m_ownsWidget = true;
    init(title);
}

CWidgetMenu::CWidgetMenu(QWidget* existing, bool owns)
    : m_widget(existing),
      m_ownsWidget(owns),
      m_isMenuBar(qobject_cast<QMenuBar*>(existing) != nullptr) {
    if (existing != nullptr) {
        m_watcher = std::make_unique<QtMenuEventWatcher>(this);
    }
}

void CWidgetMenu::init(const CStringUtf8& title) {
    // The cast to IMenu matters: the address is read back as an IMenu pointer, which may differ
    // from the CWidgetMenu address of the same object.
    m_widget->setProperty(kMenuProperty, address(static_cast<IMenu*>(this)));
    if (!title.isEmpty()) {
        setTitle(title);
    }
    if (QMenu* menu = popupMenu()) {
        // QMenu does not show the tool tips of its actions unless told to.
        menu->setToolTipsVisible(true);
    }
    m_watcher = std::make_unique<QtMenuEventWatcher>(this);
}

CWidgetMenu::~CWidgetMenu() {
    // The order matters. The watcher and the sink go first, so nothing is reported during the
    // teardown; then the items delete their actions while the widget still exists; the widget goes
    // last.
    m_watcher.reset();
    m_events = nullptr;
    // A widget that outlives its menu must not lead back to it.
    if (m_widget && IMenu::fromQObject(m_widget.data()) == static_cast<IMenu*>(this)) {
        m_widget->setProperty(kMenuProperty, QVariant());
    }
    while (!m_items.empty()) {
        m_items.back()->setOwnsAction(true);
        m_items.pop_back();
    }
    if (m_ownsWidget && m_widget) {
        delete m_widget.data();
    }
}

std::unique_ptr<CWidgetMenu> CWidgetMenu::create(int kind, const CStringUtf8& title) {
    return kind == IWindow::Widget ? std::make_unique<CWidgetMenu>(false, title) : nullptr;
}

std::unique_ptr<CWidgetMenu> CWidgetMenu::createMenuBar(int kind, bool menuBar) {
    // With menuBar false this makes a popup menu, despite the kind of menu the method is called
    // for.
    return kind == IWindow::Widget ? std::make_unique<CWidgetMenu>(menuBar) : nullptr;
}

CWidgetMenu* CWidgetMenu::fromQMenu(const QObject* object) {
    return dynamic_cast<CWidgetMenu*>(IMenu::fromQObject(object));
}

QMenu* CWidgetMenu::popupMenu() const {
    return qobject_cast<QMenu*>(m_widget.data());
}

void CWidgetMenu::setEvents(IMenuEvents* events) {
    m_events = events;
    if (!m_watcher) {
        return;
    }
    // Without a sink the remembered size is reset. A sink set while the menu is on screen starts
    // from its present frame size.
    if (events == nullptr) {
        m_watcher->setLastSize(0, 0);
    } else if (m_widget && m_widget->isVisible()) {
        m_watcher->setLastSize(m_widget->frameGeometry().width(),
                               m_widget->frameGeometry().height());
    }
}

void CWidgetMenu::setAccountedSize(int w, int h) {
    if (m_watcher) {
        m_watcher->setLastSize(w, h);
    }
}

// Changes the widget only; insertAt keeps m_items in step. A null before appends the action.
void CWidgetMenu::insertItem(IMenuItem* before, IMenuItem* item) {
    if (!m_widget || item == nullptr || item->action() == nullptr) {
        return;
    }
    const QSignalBlocker blocker(m_widget.data());
    QAction* beforeAction = before != nullptr ? before->action() : nullptr;
    m_widget->insertAction(beforeAction, item->action());
    // The parent set here is what IMenuItem::parentMenu follows back to this menu.
    item->action()->setParent(m_widget.data());
}

void CWidgetMenu::insertAt(int index, std::unique_ptr<IMenuItem> item) {
    if (!item) {
        return;
    }
    // Indexes outside the range are clamped: with three items, -2 becomes 0 and 9 becomes 3, which
    // appends.
    const std::size_t at =
        index < 0 ? 0 : std::min(static_cast<std::size_t>(index), m_items.size());
    // Looked up before the vector changes, since afterwards the same place holds the new item.
    IMenuItem* before = at < m_items.size() ? m_items[at].get() : nullptr;
    IMenuItem* raw = item.get();
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    insertItem(before, raw);
}

// The index counts the places left after the item is taken out: in A, B, C, moving A to 2 gives B,
// C, A. An item that is not directly in this menu is left alone.
void CWidgetMenu::moveItem(int index, IMenuItem* item) {
    if (std::unique_ptr<IMenuItem> taken = removeItem(item)) {
        insertAt(index, std::move(taken));
    }
}

void CWidgetMenu::appendSeparator() {
    appendItem(IMenuItem::createWithText(kind(), "-"));
}

void CWidgetMenu::insertSeparator(int index) {
    insertAt(index, IMenuItem::createWithText(kind(), "-"));
}

std::unique_ptr<IMenuItem> CWidgetMenu::removeItem(IMenuItem* item) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() != item) {
            continue;
        }
        std::unique_ptr<IMenuItem> taken = std::move(*it);
        m_items.erase(it);
        if (m_widget && taken->action() != nullptr) {
            const QSignalBlocker blocker(m_widget.data());
            m_widget->removeAction(taken->action());
        }
        // The caller receives the item together with its action, so dropping the result deletes
        // both.
        taken->setOwnsAction(true);
        return taken;
    }
    return nullptr;
}

void CWidgetMenu::removeAndDeleteAt(int index) {
    if (index >= 0 && index < size()) {
        // The returned item is dropped at once, which deletes it and its action.
        removeItem(m_items[static_cast<std::size_t>(index)].get());
    }
}

void CWidgetMenu::clear() {
    while (!m_items.empty()) {
        // Makes each item delete its action, even one given up through releaseAction; Qt then
        // takes a deleted action off the widget by itself.
        m_items.back()->setOwnsAction(true);
        m_items.pop_back();
    }
}

IMenuItem* CWidgetMenu::itemAt(int index) const {
    if (index < 0 || index >= size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

IMenuItem* CWidgetMenu::findItem(int id) const {
    // This level is searched completely before any sub-menu. If id 7 is in the first entry's
    // sub-menu and also on the last entry here, the last entry is returned. Separators and items
    // without a command share -1, so that id finds just the first of them.
    for (const auto& item : m_items) {
        if (item->id() == id) {
            return item.get();
        }
    }
    for (const auto& item : m_items) {
        if (item->subMenu() != nullptr) {
            if (IMenuItem* found = item->subMenu()->findItem(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

void CWidgetMenu::checkItem(int id, bool checked) {
    if (IMenuItem* item = findItem(id)) {
        item->setChecked(checked);
    }
}

void CWidgetMenu::setItemEnabled(int id, bool enabled) {
    if (IMenuItem* item = findItem(id)) {
        item->setEnabled(enabled);
    }
}

void CWidgetMenu::setItemData(int id, std::int64_t data) {
    if (IMenuItem* item = findItem(id)) {
        item->setData(data);
    }
}

// Calls the sink directly and does not trigger the action. The sink of this menu is told even when
// the item lies in a sub-menu, and the result is true for a found item with or without a sink.
bool CWidgetMenu::triggerItem(int id) {
    IMenuItem* item = findItem(id);
    if (item == nullptr) {
        return false;
    }
    if (m_events != nullptr) {
        m_events->onMenuCommand(this, item, id);
    }
    return true;
}

int CWidgetMenu::exec(const CPoint& at) {
    QMenu* menu = popupMenu();
    if (menu == nullptr) {
        return 0;
    }
    // Waits until the menu closes. The result is 0 if the user picks nothing or the action has no
    // mark, and -1 for an item without an id.
    const IMenuItem* item = IMenuItem::fromAction(menu->exec(at.toQPoint()));
    return item != nullptr ? item->id() : 0;
}

void CWidgetMenu::popup(const CPoint& at) {
    if (QMenu* menu = popupMenu()) {
        menu->popup(at.toQPoint());
    }
}

CStringUtf8 CWidgetMenu::title() const {
    QMenu* menu = popupMenu();
    return menu != nullptr ? fromQString(menu->title()) : CStringUtf8();
}

void CWidgetMenu::setTitle(const CStringUtf8& title) {
    if (QMenu* menu = popupMenu()) {
        const QSignalBlocker blocker(menu);
        menu->setTitle(toQString(title));
    }
}

bool CWidgetMenu::toolTipsVisible() const {
    QMenu* menu = popupMenu();
    return menu != nullptr && menu->toolTipsVisible();
}

void CWidgetMenu::setToolTipsVisible(bool on) {
    if (QMenu* menu = popupMenu()) {
        menu->setToolTipsVisible(on);
    }
}

IMenuItem* CWidgetMenu::menuItem() const {
    QMenu* menu = popupMenu();
    // When setSubMenu attaches this menu to an item's action, Qt makes that action the menu's
    // menuAction, and its mark leads to the item. A free menu has an unmarked action of its own
    // and gives null.
    return menu != nullptr ? IMenuItem::fromAction(menu->menuAction()) : nullptr;
}

void CWidgetMenu::setStyle(const CStringUtf8& styleSheet, ColorWord barTextColor,
                           const CPoint& barTextOffset, ColorWord checkMarkColor) {
    if (!m_widget) {
        return;
    }
    // An empty sheet leaves the present one in force, and a colour of 0 below likewise keeps the
    // present style. A bar uses only the text colour and offset, a popup only the check mark
    // colour.
    if (!styleSheet.isEmpty()) {
        m_widget->setStyleSheet(toQString(styleSheet));
    }
    // The widget does not own its style; parented to it, the style lives as long. A new
    // style replaces the one this menu set before, which is then deleted.
    QStyle* style = nullptr;
    if (m_isMenuBar && barTextColor != 0) {
        style = new QtMenuBarProxyStyle(barTextColor, barTextOffset.x, barTextOffset.y);
    } else if (!m_isMenuBar && checkMarkColor != 0) {
        style = new QtMenuProxyStyle(checkMarkColor);
    }
    if (style == nullptr) {
        return;
    }
    style->setParent(m_widget.data());
    // The new style is set before the old one is deleted, so the widget never refers to a deleted
    // style.
    m_widget->setStyle(style);
    if (m_style && m_style.data() != style) {
        delete m_style.data();
    }
    m_style = style;
}

// The caller takes over the widget. This object still removes its mark and deletes its items'
// actions when destroyed, so the widget loses those entries then.
QWidget* CWidgetMenu::releaseQMenu() {
    m_ownsWidget = false;
    return m_widget.data();
}

}  // namespace Zevaz::scl
