// The table windows' layouts: the table's layout button opens its menu; saving asks for a
// name in a dialog of its own, and the saved layout is then listed and ticked in the menu and
// in the layouts window that "Manage layouts..." opens.

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <functional>
#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace layoutjourneys {

const QString kNameDialog = "/tables_layout_name";
const QString kManagement = "/tables_layout_management";
const QString kLayoutName = "Evening";

bool menuShows(const QString& text) {
    return shownMenuWith(text) != nullptr;
}

// The layout button clicked apart, when the table shows it: a step may poll inside the loop of
// the name dialog that just closed, and the layout it saves is listed once that loop has
// returned.
void clickLayoutButton() {
    if (QWidget* button = usableControl("/btn_tables_layout", kTable))
        clickApart(button);
}

// The layout button opens the layout menu, clicked again while no menu shows (a window coming
// forward closes it, as it would under the player's pointer); ready once the menu shows what is
// looked for.
void openLayoutMenu(CJourney& j, const QString& what, std::function<bool()> shows) {
    auto clicks = std::make_shared<CPace>(2000);
    j.step("the layout button opens the layout menu, which lists " + what, [clicks, shows] {
        if (menuShows("Manage layouts..."))
            return shows();
        if (clicks->due())
            clickLayoutButton();
        return false;
    });
}

const bool registered = [] {
    registerJourney("table-layouts", [](CJourney& j) {
        sitDownAtOrion(j);
        openLayoutMenu(j, "tile, cascade, save and manage", [] {
            return menuShows("Save the layout...") && menuShows("Manage layouts...");
        });
        j.shot("layout menu");
        // A menu closed before the click is opened again by the layout button.
        chooseFromMenu(j, "Save the layout... asks for a name", "Save the layout...", {},
                       clickLayoutButton);
        j.step(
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
        openLayoutMenu(j, "the saved layout, ticked", [] {
            QMenu* menu = shownMenuWith(kLayoutName);
            QAction* entry = menu ? entryOf(menu, kLayoutName) : nullptr;
            return entry && entry->isChecked();
        });
        j.shot("saved layout in the menu");
        chooseFromMenu(j, "Manage layouts... opens the layouts window", "Manage layouts...", {},
                       clickLayoutButton);
        j.step("the layouts window lists the saved layout",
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
