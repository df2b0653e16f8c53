#pragma once

#include <QAction>
#include <QPointer>
#include <QStyle>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/form/MenuEvents.h"
#include "controls/images/Image.h"
#include "controls/window/Window.h"

class QMenu;
class QMenuBar;

namespace Zevaz::scl {

class CWidgetMenu;
class QtMenuEventWatcher;

// An item of a menu, kept on a Qt action; its command id is the action's
// "menuCommandId" and the action leads back to it through "sclMenuItem".
class IMenuItem {
public:
    virtual ~IMenuItem();

    // Kind 0 only; other kinds give null.
    static std::unique_ptr<IMenuItem> create(int kind, const CStringUtf8& text, int id,
                                             const CStringUtf8& shortcut = "",
                                             bool applicationWide = false);
    static std::unique_ptr<IMenuItem> createWithText(int kind, const CStringUtf8& text,
                                                     const CStringUtf8& shortcut = "",
                                                     bool applicationWide = false);
    // The item takes the sub-menu; its text is the sub-menu's title.
    static std::unique_ptr<IMenuItem> createWithSubmenu(int kind, std::unique_ptr<CWidgetMenu> menu,
                                                        const CStringUtf8& shortcut = "",
                                                        bool applicationWide = false);
    static std::unique_ptr<IMenuItem> wrap(int kind, QAction* action, bool owns);
    static IMenuItem* fromAction(const QAction* action);

    int id() const;
    void setId(int id);
    CWidgetMenu* subMenu() const { return m_subMenu.get(); }
    void setSubMenu(std::unique_ptr<CWidgetMenu> menu);
    int kind() const { return 0; }
    bool isSeparator() const;
    CWidgetMenu* parentMenu() const;
    CStringUtf8 text() const;
    void setText(const CStringUtf8& text);
    bool isChecked() const;
    void setChecked(bool on);
    bool isEnabled() const;
    void setEnabled(bool on);
    std::int64_t data() const;
    void setData(std::int64_t value);
    void setShortcut(const CStringUtf8& text, bool applicationWide);
    void setIcon(const CImage& image);
    QAction* action() const { return m_action.data(); }
    // The caller takes the action over.
    QAction* releaseAction();
    void setOwnsAction(bool on) { m_ownsAction = on; }

protected:
    IMenuItem() = default;
    void init(const CStringUtf8& text, int id, const CStringUtf8& shortcut, bool applicationWide);

    QPointer<QAction> m_action;
    bool m_ownsAction = false;
    std::unique_ptr<CWidgetMenu> m_subMenu;
};

class CWidgetMenuItem : public IMenuItem {
public:
    CWidgetMenuItem(const CStringUtf8& text, int id, const CStringUtf8& shortcut,
                    bool applicationWide);
    CWidgetMenuItem(QAction* action, bool owns);
};

// A popup menu or a menu bar; owns its items and, when it made it, its Qt menu.
class CWidgetMenu : public IMenu {
public:
    explicit CWidgetMenu(bool menuBar, const CStringUtf8& title = "");
    CWidgetMenu(QWidget* existing, bool owns);
    ~CWidgetMenu() override;

    // Kind 0 only; other kinds give null.
    static std::unique_ptr<CWidgetMenu> create(int kind, const CStringUtf8& title);
    static std::unique_ptr<CWidgetMenu> createMenuBar(int kind, bool menuBar);

    QWidget* menuWidget() const override { return m_widget.data(); }
    IMenuEvents* events() const override { return m_events; }
    void setEvents(IMenuEvents* events) override;

    bool isMenuBar() const { return m_isMenuBar; }
    // The bar height its form has already made room for: a later resize reports only the change.
    void setAccountedSize(int w, int h);
    int kind() const { return 0; }
    void insertItem(IMenuItem* before, IMenuItem* item);
    void insertAt(int index, std::unique_ptr<IMenuItem> item);
    void appendItem(std::unique_ptr<IMenuItem> item) { insertAt(size(), std::move(item)); }
    // Moves an item of this menu to another place.
    void moveItem(int index, IMenuItem* item);
    void appendSeparator();
    void insertSeparator(int index);
    // The caller owns the removed item; null when it is not in this menu.
    std::unique_ptr<IMenuItem> removeItem(IMenuItem* item);
    void removeAndDelete(IMenuItem* item) { removeItem(item); }
    void removeAndDeleteAt(int index);
    void clear();
    int size() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    // Throws std::out_of_range past the end.
    IMenuItem* itemAt(int index) const;
    // This menu's items first, then its sub-menus depth first.
    IMenuItem* findItem(int id) const;
    void checkItem(int id, bool checked);
    void setItemEnabled(int id, bool enabled);
    void setItemData(int id, std::int64_t data);
    bool triggerItem(int id);
    // Shows a popup modally at a global point: the chosen id, 0 when none.
    int exec(const CPoint& at);
    void popup(const CPoint& at);
    CStringUtf8 title() const;
    void setTitle(const CStringUtf8& title);
    bool toolTipsVisible() const;
    void setToolTipsVisible(bool on);
    // For a popup, the item whose action opens it; null otherwise.
    IMenuItem* menuItem() const;
    // A style sheet, and a shadowed bar text or a coloured check mark when the colour is set.
    void setStyle(const CStringUtf8& styleSheet, ColorWord barTextColor,
                  const CPoint& barTextOffset, ColorWord checkMarkColor);
    QWidget* releaseQMenu();
    static CWidgetMenu* fromQMenu(const QObject* object);

private:
    QMenu* popupMenu() const;
    void init(const CStringUtf8& title);

    QPointer<QWidget> m_widget;
    QPointer<QStyle> m_style;  // the proxy style set by setStyle, owned by the widget
    bool m_ownsWidget = false;
    bool m_isMenuBar = false;
    std::vector<std::unique_ptr<IMenuItem>> m_items;
    IMenuEvents* m_events = nullptr;
    std::unique_ptr<QtMenuEventWatcher> m_watcher;
};

}  // namespace Zevaz::scl
