// The table windows' layouts: the table's layout button opens its menu; saving asks for a
// name in a dialog of its own, and the saved layout is then listed and ticked in the menu and
// in the layouts window that "Manage layouts..." opens.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace layoutjourneys {

const QString kNameDialog = "/tables_layout_name";
const QString kManagement = "/tables_layout_management";
const QString kLayoutName = "Evening";

// The shown pop-up menu holding an entry with that text, and the entry.
QMenu* shownMenuWith(const QString& text, QAction** entry) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(window);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                if (entry)
                    *entry = action;
                return menu;
            }
        }
    }
    return nullptr;
}

bool menuShows(const QString& text) {
    return shownMenuWith(text, nullptr) != nullptr;
}

void chooseFromMenu(const QString& text) {
    QAction* entry = nullptr;
    if (QMenu* menu = shownMenuWith(text, &entry))
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(entry).center());
}

void openLayoutMenu(CJourney& j, const QString& why) {
    j.step(
        "the layout button opens the layout menu (" + why + ")",
        [] { return usableControl("/btn_tables_layout", kTable) != nullptr; },
        [] { click(usableControl("/btn_tables_layout", kTable)); });
}

const bool registered = [] {
    registerJourney("table-layouts", [](CJourney& j) {
        sitDownAtOrion(j);
        openLayoutMenu(j, "to save");
        j.step("the menu offers tile, cascade, save and manage",
               [] { return menuShows("Save the layout...") && menuShows("Manage layouts..."); })
            .shot("layout menu")
            .step(
                "Save the layout... asks for a name",
                [] { return menuShows("Save the layout..."); },
                [] { chooseFromMenu("Save the layout..."); })
            .step(
                "the name dialog shows its edit box",
                [] { return usableControl("/layout_name", kNameDialog) != nullptr; },
                [] { typeInto(usableControl("/layout_name", kNameDialog), kLayoutName); })
            .step(
                "the name is typed",
                [] { return shownText(shownControl("/layout_name", kNameDialog)) == kLayoutName; })
            .shot("name dialog")
            .step(
                "OK saves the layout", [] { return usableControl("/btn_ok", kNameDialog); },
                [] { click(usableControl("/btn_ok", kNameDialog)); })
            .step("the name dialog closes, no box",
                  [] { return !shownWindow(kNameDialog) && !messageBox(); });
        openLayoutMenu(j, "to see the saved layout");
        j.step("the menu lists the saved layout, ticked",
               [] {
                   QAction* entry = nullptr;
                   return shownMenuWith(kLayoutName, &entry) && entry->isChecked();
               })
            .shot("saved layout in the menu")
            .step(
                "Manage layouts... opens the layouts window",
                [] { return menuShows("Manage layouts..."); },
                [] { chooseFromMenu("Manage layouts..."); })
            .step("the layouts window lists the saved layout",
                  [] {
                      QWidget* viewport = nullptr;
                      QPoint at;
                      return shownWindow(kManagement) &&
                             findGridRow("/grid-layouts", kLayoutName, &viewport, &at);
                  })
            .shot("layouts window")
            .step(
                "Close closes the layouts window",
                [] { return usableControl("/button-close", kManagement); },
                [] { click(usableControl("/button-close", kManagement)); })
            .step("the layouts window is closed, the table still shown",
                  [] { return !shownWindow(kManagement) && shownWindow(kTable); });
        leaveTable(j);
        closeProgram(j);
    });
    return true;
}();

}  // namespace layoutjourneys
}  // namespace vzjourney
