#pragma once

// Plays a journey inside the client program the way a player does: it waits for what the
// windows show, then clicks, double-clicks and types on visible controls, found by their skin
// path (the "skinPath" property the skin loader gives each control) or by their text. Each
// step's outcome goes to the report file, a line each: "ok <step>", "FAIL <step>: <why>",
// "shot <file>", and at the program's end "windows <count>" and "end". A line "room restart"
// asks the test to kill the room and start it again on the same ports.

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace vzjourney {

// What a step waits for: the widget or the fact it is ready with, or nothing yet.
using Ready = std::function<bool()>;
using Act = std::function<void()>;

class CJourney {
public:
    // A step: waits (up to timeoutMs) until ready() holds, then acts.
    CJourney& step(const QString& name, Ready ready, Act act = {}, int timeoutMs = 0);
    // A step that waits looking only every pollMs instead of at the driver's pace, so that a
    // journey which holds the program at rest (while it is measured) adds little to its work.
    CJourney& hold(const QString& name, Ready ready, int pollMs, int timeoutMs = 0);
    // Saves what every visible window shows as <shots>/<journey>-<nn>-<name>.png.
    CJourney& shot(const QString& name);

    struct Step {
        QString name;
        Ready ready;
        Act act;
        int timeoutMs = 0;
        bool isShot = false;
        int pollMs = 0;  // 0: the driver's own pace
    };
    std::vector<Step> steps;
};

// The journeys by name; each builds its steps.
using JourneyMaker = std::function<void(CJourney&)>;
void registerJourney(const QString& name, JourneyMaker make);

// Ready once ms have passed since the step began waiting.
Ready after(int ms);

// Paces an act that a waiting step repeats, a click the program may be slow to answer: due()
// is true the first time and then at most once every ms, so that one click is answered before
// the next lands.
class CPace {
public:
    explicit CPace(int ms) : m_ms(ms) {}
    bool due();

private:
    int m_ms;
    QElapsedTimer m_last;
};

// --- What a player sees ---

// Visible widgets whose skin path ends with pathSuffix (inside the top-level window whose
// dialog layout path ends with windowSuffix, when given).
std::vector<QWidget*> shownControls(const QString& pathSuffix, const QString& windowSuffix = {});
QWidget* shownControl(const QString& pathSuffix, const QString& windowSuffix = {});
// A visible, enabled control.
QWidget* usableControl(const QString& pathSuffix, const QString& windowSuffix = {});
// The text a control shows (its own text, or a Qt widget's).
QString shownText(QWidget* widget);
// Visible top-level windows of the program, with their dialog layout paths ("" for others).
std::vector<QWidget*> shownWindows();
QString layoutPathOf(QWidget* topLevel);
QWidget* shownWindow(const QString& layoutSuffix);
// Every visible text in the window (controls' texts, joined by lines).
QString textsOf(QWidget* topLevel);
// A visible control whose shown text is text (exactly), in the window when given.
QWidget* controlWithText(const QString& text, QWidget* topLevel = nullptr);
// Whether a control showed text (exactly) at any time since the journey started: a notice
// may come and go between two looks.
bool textWasShown(const QString& text);
// The visible grid row whose cells hold text: the grid widget and the row's centre.
bool findGridRow(const QString& gridSuffix, const QString& text, QWidget** viewport, QPoint* at);
// That row is shown; a click on it, as the player picks it, where it is.
bool gridRowListed(const QString& gridSuffix, const QString& text);
void clickGridRow(const QString& gridSuffix, const QString& text);
// The rows of the visible grids, each row's cell texts joined by tabs ("" for a blank row).
QStringList gridRows(const QString& gridSuffix);
// The texts of one column of the shown grids, found by its header, row by row.
QStringList gridColumn(const QString& gridSuffix, const QString& header);
// The cells of the shown grids whose text does not fit its column, as "text (N px)".
QStringList cutGridCells(const QString& gridSuffix);
// The cut cells of one column (found by its header) of the shown grids, each hovered as a
// player does: "text" for a cell whose tool tip reads the whole text, "text: tip" for one
// whose tip is another or none.
QStringList hoveredCutCells(const QString& gridSuffix, const QString& header);

// --- What a player does ---
void click(QWidget* widget);
void clickAt(QWidget* widget, const QPoint& at);
// A left click as the window system delivers it: through the widget's top-level window, so
// that a window a modal dialog blocks does not take it, and the click goes on to what lies
// under a control that does not take it.
void clickThroughWindow(QWidget* widget, const QPoint& at);
void doubleClickAt(QWidget* widget, const QPoint& at);
// The pointer moved to the point, no button held.
void hoverAt(QWidget* widget, const QPoint& at);
// A right click as the window system delivers it: the press and release, and the context-menu
// event the platform makes of them.
void rightClickAt(QWidget* widget, const QPoint& at);
// Replaces the text of an edit box by typing.
void typeInto(QWidget* widget, const QString& text);
void pressKey(QWidget* widget, int key);
// Keys as the keyboard delivers them while the window is in front (the active window: an
// inactive table's scene takes keys and passes none on): to its widget with the focus, else to
// the window.
void pressKeyAtFocus(QWidget* window, int key);
void typeAtFocus(QWidget* window, const QString& text);
// Closes a window as its close box does.
void closeWindow(QWidget* topLevel);

// Starts the journey named by VZ_JOURNEY, when set: run as the application starts.
void startJourney();

// --- The report ---
void note(const QString& line);
// Saves a screenshot now, as a shot step does.
void shotNow(const QString& name);
// A list of what is shown, for finding paths while writing a journey.
void dumpShown(const QString& title);

}  // namespace vzjourney
