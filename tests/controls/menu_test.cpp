// Menus, items and the delivery of chosen commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <map>
#include <stdexcept>

#include "controls/form/WidgetForm.h"
#include "controls/menu/Menu.h"
#include "form_fixture.h"
#include "tests/support/ScopedConfig.h"

using namespace Zevaz::scl;

namespace {

class MenuSink : public IMenuEvents {
public:
    void onMenuCommand(IMenu* menu, IMenuItem* /*item*/, int id) override {
        ++commands;
        lastMenu = menu;
        lastId = id;
    }
    int commands = 0;
    IMenu* lastMenu = nullptr;
    int lastId = 0;
};

TEST(MenuTest, ItemsTextsChecksAndData) {
    EXPECT_EQ(CWidgetMenu::create(1, "x"), nullptr);
    EXPECT_EQ(IMenuItem::create(1, "x", 1), nullptr);
    auto item = IMenuItem::create(0, "-", 5);
    EXPECT_TRUE(item->isSeparator());
    item->setText("File");
    EXPECT_FALSE(item->isSeparator());
    EXPECT_EQ(item->text(), "File");
    EXPECT_EQ(item->id(), 5);
    EXPECT_FALSE(item->isChecked());
    item->setChecked(true);
    EXPECT_TRUE(item->action()->isCheckable());
    EXPECT_TRUE(item->isChecked());
    item->setData(-1234567890123LL);
    EXPECT_EQ(item->data(), -1234567890123LL);
    EXPECT_EQ(IMenuItem::fromAction(item->action()), item.get());
    delete item->action();  // deleted behind the item's back
    EXPECT_EQ(item->id(), -1);
    EXPECT_TRUE(item->text().isEmpty());
    item->setText("ignored");
}

TEST(MenuTest, FindMoveRemoveAndBounds) {
    auto menu = CWidgetMenu::create(0, "Table");
    auto sub = CWidgetMenu::create(0, "Layout");
    sub->appendItem(IMenuItem::create(0, "Wide", 7));
    sub->appendItem(IMenuItem::create(0, "Sub copy", 2));
    CWidgetMenu* subMenu = sub.get();
    menu->appendItem(IMenuItem::create(0, "Leave", 1));
    menu->appendItem(IMenuItem::create(0, "Rebuy", 2));
    menu->appendSeparator();
    menu->appendItem(IMenuItem::createWithSubmenu(0, std::move(sub)));
    EXPECT_EQ(menu->size(), 4);
    EXPECT_EQ(menu->itemAt(3)->text(), "Layout");
    EXPECT_EQ(subMenu->menuItem(), menu->itemAt(3));
    EXPECT_EQ(menu->findItem(7)->text(), "Wide");
    EXPECT_EQ(menu->findItem(2)->text(), "Rebuy");  // the menu's own before sub-menus
    EXPECT_EQ(menu->findItem(99), nullptr);
    EXPECT_THROW(menu->itemAt(4), std::out_of_range);

    IMenuItem* rebuy = menu->itemAt(1);
    menu->moveItem(0, rebuy);
    EXPECT_EQ(menu->itemAt(0), rebuy);
    auto* qmenu = static_cast<QMenu*>(menu->menuWidget());
    EXPECT_EQ(qmenu->actions().first(), rebuy->action());
    std::unique_ptr<IMenuItem> removed = menu->removeItem(rebuy);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(menu->size(), 3);
    EXPECT_FALSE(qmenu->actions().contains(removed->action()));
    EXPECT_EQ(menu->removeItem(rebuy), nullptr);
    menu->clear();
    EXPECT_TRUE(menu->isEmpty());
}

TEST(MenuTest, CommandReachesTheNearestMenuWithASink) {
    MenuSink topSink;
    MenuSink subSink;
    auto menu = CWidgetMenu::create(0, "Lobby");
    auto sub = CWidgetMenu::create(0, "View");
    sub->appendItem(IMenuItem::create(0, "Tables", 42));
    CWidgetMenu* subMenu = sub.get();
    menu->appendItem(IMenuItem::createWithSubmenu(0, std::move(sub)));
    menu->setEvents(&topSink);
    QAction* tables = subMenu->findItem(42)->action();

    tables->trigger();
    EXPECT_EQ(topSink.commands, 1);
    EXPECT_EQ(topSink.lastMenu, menu.get());
    EXPECT_EQ(topSink.lastId, 42);

    subMenu->setEvents(&subSink);
    tables->trigger();
    EXPECT_EQ(subSink.commands, 1);
    EXPECT_EQ(subSink.lastMenu, subMenu);
    EXPECT_EQ(topSink.commands, 1);

    EXPECT_TRUE(menu->triggerItem(42));
    EXPECT_EQ(topSink.commands, 2);
    EXPECT_FALSE(menu->triggerItem(5));
}

// An item that let go of its action is deleted while the action stays in a Qt menu: the
// action no longer leads to the item, and choosing it reports nothing.
TEST(MenuTest, AnActionOutlivingItsItemForgetsIt) {
    MenuSink sink;
    auto menu = CWidgetMenu::create(0, "Seat");
    menu->setEvents(&sink);
    std::unique_ptr<IMenuItem> item = IMenuItem::create(0, "Sit out", 9);
    const QPointer<QAction> action = item->releaseAction();
    ASSERT_EQ(IMenuItem::fromAction(action), item.get());
    menu->menuWidget()->addAction(action);
    item.reset();
    ASSERT_FALSE(action.isNull());
    EXPECT_EQ(IMenuItem::fromAction(action), nullptr);
    action->trigger();
    EXPECT_EQ(sink.commands, 0);
    EXPECT_EQ(action->property("menuCommandId").toInt(), 9);  // the command id stays

    // A wrapper around another item's action leaves that item's link alone.
    std::unique_ptr<IMenuItem> owner = IMenuItem::create(0, "Leave", 10);
    IMenuItem::wrap(0, owner->action(), false).reset();
    EXPECT_EQ(IMenuItem::fromAction(owner->action()), owner.get());
    delete action.data();
}

// The text a menu draws for one of its entries, shortcut included.
class DrawnMenu : public QMenu {
public:
    QString drawn(QAction* action) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        return option.text;
    }
};

// A menu names the modifier keys of its shortcuts by the program's own names in the player's
// language ("Strg+9" in German, where the toolkit's "Ctrl+9" stood), and the keys still act.
TEST(MenuTest, ShortcutsNameTheirKeysInThePlayersLanguage) {
    const vztest::CScopedGlobalStrings keep;
    vztest::CScopedGlobalStrings::set(std::map<kel::base::CStringUtf8, kel::base::CStringUtf8>{
        {"common-string.hot-key.Ctrl", "Ctrl"},
        {"common-string.hot-key.Ctrl.de", "Strg"},
        {"common-string.hot-key.Shift", "Shift"},
        {"common-string.hot-key.Shift.de", "Umschalt"}});
    DrawnMenu menu;
    auto nine = IMenuItem::create(0, "Table 9", 9, "Ctrl+9", true);
    auto tile = IMenuItem::create(0, "Tile", 10, "Ctrl+Shift+T");
    auto plain = IMenuItem::create(0, "Help", 11, "F1");
    for (IMenuItem* item : {nine.get(), tile.get(), plain.get()})
        menu.addAction(item->action());
    const struct {
        const char* language;
        const char* nine;
        const char* tile;
    } cases[] = {{"", "Table 9\tCtrl+9", "Tile\tCtrl+Shift+T"},
                 {"de", "Table 9\tStrg+9", "Tile\tStrg+Umschalt+T"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        globalStrings().setQualifier(c.language);
        EXPECT_EQ(menu.drawn(nine->action()), QString::fromUtf8(c.nine));
        EXPECT_EQ(menu.drawn(tile->action()), QString::fromUtf8(c.tile));
        EXPECT_EQ(menu.drawn(plain->action()), QStringLiteral("Help\tF1"));
        EXPECT_EQ(nine->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
        EXPECT_EQ(tile->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
        EXPECT_EQ(nine->text(), "Table 9");
    }
    // A shortcut given while German is shown is read as well.
    auto late = IMenuItem::create(0, "Lobby", 12, "Ctrl+L");
    EXPECT_EQ(late->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    globalStrings().setQualifier("");
}

TEST(MenuTest, DismissedPopupAnswersZero) {
    auto menu = CWidgetMenu::create(0, "Seat");
    menu->appendItem(IMenuItem::create(0, "Sit here", 3));
    QTimer::singleShot(50, menu->menuWidget(), [&menu] { menu->menuWidget()->close(); });
    EXPECT_EQ(menu->exec(CPoint(10, 10)), 0);
}

}  // namespace

// A menu bar attached over controls already placed moves them down by its height once, also
// when the bar had been laid out before and reports its size again when the window shows.
TEST(MenuBarTest, AttachingOverPlacedControlsMovesThemDownOnce) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    form.formWindow()->setClientSize(300, 200);
    test::TestButton button(form.formWindow(), 7, CPosition(10, 20, 40, 20));
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(IWindow::Widget, true);
    bar->appendItem(IMenuItem::create(IWindow::Widget, "File", 1));
    bar->menuWidget()->resize(300, 24);
    bar->menuWidget()->show();
    form.setMenuBar(bar.get());
    const int accounted = button.originalPosition().y - 20;
    EXPECT_GT(accounted, 0);
    form.formWindow()->show(true);
    QApplication::processEvents();
    const int height = bar->menuWidget()->frameGeometry().height();
    EXPECT_EQ(button.originalPosition().y, 20 + height);
    form.formWindow()->show(false);
}

// The background picture goes below a menu bar attached after it, with the controls it draws
// their places for, follows the bar's changes of height and goes back up when the bar goes.
TEST(MenuBarTest, TheBackgroundMovesWithTheControlsBelowTheBar) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    form.setBackgroundImage(CImage(300, 200, 0xFF336699));
    form.attachBackground();
    test::TestButton button(form.formWindow(), 7, CPosition(10, 20, 40, 20));
    ASSERT_NE(form.backgroundWidget(), nullptr);
    ASSERT_EQ(form.backgroundWidget()->y(), 0);
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(IWindow::Widget, true);
    bar->appendItem(IMenuItem::create(IWindow::Widget, "File", 1));
    form.setMenuBar(bar.get());
    form.formWindow()->show(true);
    QApplication::processEvents();
    const int height = bar->menuWidget()->frameGeometry().height();
    ASSERT_GT(height, 0);
    const auto backgroundTop = [&form] { return form.backgroundWidget()->y(); };
    EXPECT_EQ(backgroundTop(), height);
    EXPECT_EQ(button.originalPosition().y - backgroundTop(), 20) << "over its place";
    bar->menuWidget()->setFixedHeight(height + 6);
    QApplication::processEvents();
    ASSERT_EQ(bar->menuWidget()->frameGeometry().height(), height + 6);
    EXPECT_EQ(backgroundTop(), height + 6);
    EXPECT_EQ(button.originalPosition().y - backgroundTop(), 20);
    form.removeMenuBar();
    EXPECT_EQ(backgroundTop(), 0);
    EXPECT_EQ(button.originalPosition().y, 20);
    form.formWindow()->show(false);
}

// A bar restyled on every rebuild keeps one proxy style, not one per call.
TEST(MenuStyleTest, RestylingReplacesTheProxyStyle) {
    const auto proxies = [](const QWidget* widget) {
        return widget->findChildren<QProxyStyle*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(IWindow::Widget, true);
    std::unique_ptr<CWidgetMenu> popup = CWidgetMenu::create(IWindow::Widget, "File");
    for (int i = 0; i < 3; ++i) {
        bar->setStyle("QMenuBar { color: red; }", 0xFF00FF00u + static_cast<unsigned>(i),
                      CPoint(1, 2), 0);
        popup->setStyle("", 0, CPoint(), 0xFF0000FFu + static_cast<unsigned>(i));
    }
    EXPECT_EQ(proxies(bar->menuWidget()), 1);
    EXPECT_EQ(proxies(popup->menuWidget()), 1);
    bar->menuWidget()->show();
    QApplication::processEvents();
    bar->menuWidget()->hide();
}

// A widget that outlives its menu no longer leads back to it.
TEST(MenuTest, ReleasedWidgetForgetsItsDeletedMenu) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(IWindow::Widget, true);
    bar->appendItem(IMenuItem::create(IWindow::Widget, "File", 1));
    form.setMenuBar(bar.get());
    const QPointer<QWidget> widget = bar->releaseQMenu();
    ASSERT_EQ(IMenu::fromQObject(widget), bar.get());
    bar.reset();
    EXPECT_EQ(IMenu::fromQObject(widget), nullptr);
    EXPECT_EQ(CWidgetMenu::fromQMenu(widget), nullptr);
    form.removeMenuBar();  // must not call into the deleted menu
    delete widget.data();
}

// A rebuild under a shown menu bar: controls placed again at their skin places, controls made
// anew and controls the build leaves alone all end up below the bar once, also when the bar
// changes its height during the build; a build that fails leaves everything where it was; a
// later change of the bar's height moves them all by it.
TEST(MenuBarTest, ARebuildPutsItsControlsBelowTheBarOnce) {
    CWidgetForm form;
    form.createTopLevel(nullptr);
    form.formWindow()->setClientSize(300, 200);
    test::TestButton placedAgain(form.formWindow(), 7, CPosition(10, 20, 40, 20));
    test::TestButton kept(form.formWindow(), 8, CPosition(60, 30, 40, 20));
    std::unique_ptr<CWidgetMenu> bar = CWidgetMenu::createMenuBar(IWindow::Widget, true);
    bar->appendItem(IMenuItem::create(IWindow::Widget, "File", 1));
    form.setMenuBar(bar.get());
    form.formWindow()->show(true);
    QApplication::processEvents();
    const int height = bar->menuWidget()->frameGeometry().height();
    ASSERT_GT(height, 0);
    ASSERT_EQ(form.controlsShift(), height);
    const auto topOf = [](test::TestButton& button) {
        EXPECT_EQ(button.position().y, button.originalPosition().y);
        EXPECT_EQ(button.getFrameRect().y, button.originalPosition().y);
        return button.originalPosition().y;
    };

    std::unique_ptr<test::TestButton> made;
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass empties the bar and fills it again half way through, as a window
        // that rebuilds its menu does.
        form.rebuildUnderShift([&] {
            placedAgain.setPosition(CPosition(10, 20, 40, 20));
            if (pass == 1)
                form.onMenuBarResized(bar.get(), CSize(300, height), CSize(300, 0));
            made = std::make_unique<test::TestButton>(form.formWindow(), 9,
                                                      CPosition(110, 40, 40, 20));
            if (pass == 1)
                form.onMenuBarResized(bar.get(), CSize(300, 0), CSize(300, height));
        });
        EXPECT_EQ(topOf(placedAgain), 20 + height) << pass;
        EXPECT_EQ(topOf(*made), 40 + height) << pass;
        EXPECT_EQ(topOf(kept), 30 + height) << pass;
        EXPECT_EQ(form.controlsShift(), height) << pass;
    }

    EXPECT_THROW(form.rebuildUnderShift([] { throw std::runtime_error("bad skin"); }),
                 std::runtime_error);
    EXPECT_EQ(topOf(kept), 30 + height);
    EXPECT_EQ(form.controlsShift(), height);

    form.onMenuBarResized(bar.get(), CSize(300, height), CSize(300, height + 10));
    EXPECT_EQ(topOf(placedAgain), 30 + height);
    EXPECT_EQ(topOf(*made), 50 + height);
    EXPECT_EQ(topOf(kept), 40 + height);
    made.reset();
    form.formWindow()->show(false);
}
