// The main lobby at other sizes than its design's: made larger (wider, taller, both, and
// maximized) the list of every table keeps clear of its caption and of the status figures under
// it, and every table the room lists still shows in it.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbysizejourneys {

const QString kAllGrid = "/game-tables-all-grid";
const QString kHideFilters = "/tables_filter_combined_panel/btn-collapse";
// The list's caption and the status figures under it: "Tables", "Players" and "Seated", each a
// caption and its figure.
const QStringList kUnderTheList = {"/lbltableslist", "/lblcaptables", "/lbltables", "/lblcaponline",
                                   "/lblonline",     "/lblcapseated", "/lblseated"};

QRect rectIn(QWidget* window, QWidget* control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The list and each text under it are shown, and no two of them overlap; the texts lie inside
// the window.
bool theListKeepsClearOfTheTextsUnderIt() {
    QWidget* window = lobby();
    QWidget* list = shownControl(kAllGrid, kLobby);
    if (!window || !list)
        return false;
    const QRect listRect = rectIn(window, list);
    for (const QString& path : kUnderTheList) {
        QWidget* text = shownControl(path, kLobby);
        if (!text)
            return false;
        const QRect textRect = rectIn(window, text);
        if (textRect.intersects(listRect) || textRect.top() < listRect.bottom() ||
            !window->rect().contains(textRect)) {
            note(QString("%1 at %2,%3 %4x%5 against the list down to %6 in %7x%8")
                     .arg(path)
                     .arg(textRect.x())
                     .arg(textRect.y())
                     .arg(textRect.width())
                     .arg(textRect.height())
                     .arg(listRect.bottom())
                     .arg(window->width())
                     .arg(window->height()));
            return false;
        }
    }
    return true;
}

bool everyListedTableShows() {
    for (const QString& name : {QString("Ursa"), QString("Carina"), QString("Comet")}) {
        QWidget* viewport = nullptr;
        QPoint at;
        if (!findGridRow(kAllGrid, name, &viewport, &at))
            return false;
    }
    return true;
}

const bool registered = [] {
    registerJourney("lobby-sizes", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("the list of every table shows the room's tables", everyListedTableShows)
            .step("at the design's size the list keeps clear of the texts under it",
                  theListKeepsClearOfTheTextsUnderIt)
            .shot("design size");
        // Each size with the filters shown, then hidden (the list then takes their place),
        // and maximized.
        const QSize sizes[] = {{1280, 744}, {1024, 860}, {1400, 860}, {1920, 1080}, {1024, 744}};
        for (const bool hidden : {false, true}) {
            const QString filters = hidden ? " without the filters" : "";
            if (hidden)
                j.step(
                     "Hide filters", [] { return usableControl(kHideFilters, kLobby) != nullptr; },
                     [] { click(usableControl(kHideFilters, kLobby)); })
                    .step("the filters are hidden", [] {
                        return !shownControl("/tables_filter_combined_panel/stakes-list", kLobby);
                    });
            for (const QSize size : sizes) {
                const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
                // As large as asked where the screen takes it, else as large as it takes.
                auto made = std::make_shared<QSize>(size);
                j.step(
                     "the lobby made " + name + filters, [] { return lobby() != nullptr; },
                     [size, made] {
                         QWidget* window = lobby();
                         // The offscreen platform's screen takes any size.
                         const QScreen* screen = window->screen();
                         const bool bounded =
                             screen && QGuiApplication::platformName() != "offscreen";
                         *made =
                             bounded
                                 ? size.boundedTo(screen->availableGeometry().size() - QSize(0, 40))
                                 : size;
                         window->showNormal();
                         window->resize(*made);
                     })
                    .step("at " + name + filters + " the list keeps clear of the texts under it",
                          [made] {
                              QWidget* window = lobby();
                              return window && window->size() == *made &&
                                     theListKeepsClearOfTheTextsUnderIt();
                          })
                    .step("every table still shows at " + name + filters, everyListedTableShows)
                    .shot("lobby " + name + filters);
            }
            j.step(
                 "the lobby maximized" + filters, [] { return lobby() != nullptr; },
                 [] { lobby()->showMaximized(); })
                .step("maximized" + filters + ", the list keeps clear of the texts under it",
                      [] {
                          QWidget* window = lobby();
                          return window && window->isMaximized() &&
                                 theListKeepsClearOfTheTextsUnderIt();
                      })
                .shot("lobby maximized" + filters);
        }
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbysizejourneys
}  // namespace vzjourney
