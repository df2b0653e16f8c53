/*
 * Runs a scripted journey inside the program itself: with VZ_JOURNEY set, it looks up the maker
 * registered under that name, lets it fill a list of steps, and works through them from a timer on
 * the GUI thread. A step waits until its condition holds, then its act is queued, and the next
 * poll looks at the following step. The free functions are what conditions and acts use to find
 * shown widgets by the end of their skin path, read their texts and send them mouse and keyboard
 * events. Results go line by line to the report file, closed by "end". Makers must be registered
 * before the application object is built, since the journey is looked up at that moment.
 */
#include "tests/journeys/JourneyDriver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "controls/window/Window.h"
#include "dialogs/framework/ZevazDialog.h"

namespace vzjourney {

namespace {

// The map is built at the first call, so a journey registered by a static initialiser in another
// source file finds it ready whatever order those initialisers run in.
std::map<QString, JourneyMaker>& journeys() {
    static std::map<QString, JourneyMaker> made;
    return made;
}

// With the variable unset the path is empty, the file does not open, and note() drops its line
// without a word.
QString reportPath() {
    return qEnvironmentVariable("VZ_JOURNEY_REPORT");
}

// Unoptimised sanitized builds under a loaded machine are slow: a step may take its time.
int defaultStepMs() {
    // Text that is no number, zero and negative values fall back to 90000 ms; "120000" gives steps
    // without their own limit two minutes.
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VZ_JOURNEY_STEP_MS", &ok);
    return ok && ms > 0 ? ms : 90000;
}

// Shown means visible along with its parents and not collapsed to zero width or height. A widget
// covered by another window still counts, so finding one does not prove that a player could see
// it.
bool isShown(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// Letters and digits of other scripts stay, as does the hyphen; the rest turns into underscores
// one for one, so "pot: 1/2" becomes "pot__1_2".
QString fileSafe(QString text) {
    for (QChar& c : text) {
        if (!c.isLetterOrNumber() && c != '-')
            c = '_';
    }
    return text;
}

// A text that is a translation key as a whole: the strings had nothing for it.
bool isRawKey(const QString& text) {
    // The anchors make the key be the whole text: "dlg.title" matches, while "see dlg.title" and a
    // bare "dlg." do not. The expression is static because this check runs over many texts after
    // each passed step.
    static const QRegularExpression key(
        "^(dlg|common-string|common-value|common-format|error-message|info-message|"
        "confirmation-message|warning-message)\\.[A-Za-z0-9_.%-]+$");
    return key.match(text.trimmed()).hasMatch();
}

// The texts of the controls the program showed, read as each is shown and once more on the
// next turn (a text may be set just after the show).
class CShownTexts : public QObject {
public:
    // The first call must come after the application object exists: the constructor makes that
    // object the parent and installs the filter on it.
    static CShownTexts& instance() {
        static auto* texts = new CShownTexts();
        return *texts;
    }
    bool contains(const QString& text) const { return m_texts.contains(text); }
    const QSet<QString>& texts() const { return m_texts; }

protected:
    // Returning false lets the event go on to its widget, so watching changes nothing in the
    // program. The widget is held by a QPointer because it may be destroyed before the zero timer
    // fires; the second note() then gets null and returns.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QPointer<QWidget> widget = static_cast<QWidget*>(watched);
            note(widget);
            QTimer::singleShot(0, this, [this, widget] { note(widget); });
        }
        return false;
    }

private:
    CShownTexts() : QObject(QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Once the set has passed 5000 texts no more are taken in, which bounds the memory of a long
    // journey; a text first shown after that is missed by contains().
    void note(QWidget* widget) {
        if (!widget || m_texts.size() > 5000)
            return;
        const QString text = shownText(widget);
        if (!text.isEmpty())
            m_texts.insert(text);
    }
    QSet<QString> m_texts;
};

// Runs the steps, one poll at a time, in whatever event loop runs (modal ones included).
class CDriver : public QObject {
public:
    // The text collector is created here, before the first poll, so that texts shown from the
    // start are caught. The driver belongs to the application object, which deletes it.
    CDriver(QString name, CJourney journey)
        : QObject(QCoreApplication::instance()),
          m_name(std::move(name)),
          m_journey(std::move(journey)) {
        CShownTexts::instance();
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { onQuit(); });
        m_timer.start(kPollMs);
    }

    // Draws the shown windows into one picture by grabbing them one after another, so windows of
    // other programs do not get into it. Without VZ_JOURNEY_SHOTS, or with no window shown, it
    // returns before the counter moves, and the numbers in the file names have no gaps from
    // skipped shots.
    void shot(const QString& name) {
        const QString folder = qEnvironmentVariable("VZ_JOURNEY_SHOTS");
        if (folder.isEmpty())
            return;
        std::vector<QWidget*> windows = shownWindows();
        if (windows.empty())
            return;
        QRect all;
        for (QWidget* window : windows)
            all = all.united(window->frameGeometry());
        QImage image(all.size(), QImage::Format_ARGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        // The main window first, the tables over it, the dialogs they open over them and the
        // modal window last: as they lie on the screen. The window a modal box asks for came
        // forward with it: it lies over the tables (else a table's panels show around the box
        // as if they were the box's).
        const QWidget* modal = QApplication::activeModalWidget();
        const QWidget* asking =
            modal && modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
        // The order of the tests matters: the asking window is tested before the lobby, so a lobby
        // that opened a modal box gets layer 2 and covers the tables instead of lying under them
        // at 0.
        const auto layer = [asking](QWidget* window) {
            if (window->isModal())
                return 4;
            if (window == asking)
                return 2;
            if (layoutPathOf(window).endsWith("/mainlobby"))
                return 0;
            return qobject_cast<QDialog*>(window) != nullptr ? 3 : 1;
        };
        // The sort must be stable: shownWindows() puts the active modal window last, and among
        // several modal windows on layer 4 it has to stay last to be painted on top.
        std::stable_sort(windows.begin(), windows.end(),
                         [&](QWidget* a, QWidget* b) { return layer(a) < layer(b); });
        // Positions are taken relative to the united rectangle. Windows of 800x600 at (100,50) and
        // 400x400 at (700,400) give a 1000x750 picture, with the second drawn at (600,350). The
        // grab has no window frame, so the frame's margin stays gray.
        for (QWidget* window : windows)
            painter.drawPixmap(window->geometry().topLeft() - all.topLeft(), window->grab());
        painter.end();
        QDir().mkpath(folder);
        // The third shot of the journey "insurance-and-promotions", named "the first box", becomes
        // "insurance-and-promotions-03-the_first_box.png"; the padded number keeps the files in
        // the order they were taken.
        const QString file = QString("%1/%2-%3-%4.png")
                                 .arg(folder, m_name)
                                 .arg(++m_shots, 2, 10, QChar('0'))
                                 .arg(fileSafe(name));
        image.save(file);
        note("shot " + file);
    }

private:
    // m_busy stops a second poll from entering while a condition is still being evaluated, which
    // could happen if that condition runs an event loop of its own. m_done makes the polls after
    // the last step do nothing.
    void poll() {
        if (m_busy || m_done)
            return;
        m_busy = true;
        // Steps that are ready and have no act are passed in the same poll, one after another. The
        // loop is left when a step has to wait or has an act to run.
        while (m_next < m_journey.steps.size()) {
            CJourney::Step& step = m_journey.steps[m_next];
            if (step.isShot) {
                shot(step.name);
                ++m_next;
                continue;
            }
            // The step's clock starts when a poll first looks at it, not when the act before it
            // was queued.
            if (!m_waiting.isValid())
                m_waiting.start();
            bool ready = false;
            // An exception must not travel through Qt's event loop, so one thrown by a condition
            // is turned into a failure of its step.
            try {
                ready = !step.ready || step.ready();
            } catch (const std::exception& e) {
                fail(step.name, QString("raised: ") + e.what());
                return;
            }
            if (!ready) {
                // The interval is touched only when it differs, since setting it restarts a
                // running timer. A slower pace stays in force until a later step has to wait:
                // after a step polled at 500 ms, the next is first looked at up to 500 ms later
                // and then goes back to 50.
                const int pace = step.pollMs > 0 ? step.pollMs : kPollMs;
                if (m_timer.interval() != pace)
                    m_timer.setInterval(pace);
                // The limit is tested after the condition was found false, so a step that turns
                // ready late, during a long block of the event loop for instance, still passes.
                const int limit = step.timeoutMs > 0 ? step.timeoutMs : defaultStepMs();
                if (m_waiting.elapsed() > limit)
                    fail(step.name, QString("not shown within %1 ms").arg(limit));
                m_busy = false;
                return;
            }
            // Clearing the clock gives the next step its full time. m_next moves on before the act
            // is queued, so polls inside a modal loop opened by the act already look at the
            // following step.
            m_waiting.invalidate();
            ++m_next;
            note("ok " + step.name);
            reportRawKeys();
            // The act may open a modal loop, inside which the next polls run: it runs apart,
            // since Qt fires no timer inside its own time-out.
            if (step.act) {
                // The flag is released before the act runs; if it stayed set, the polls inside a
                // modal loop would return at once and nothing could answer the box.
                m_busy = false;
                QTimer::singleShot(0, this, step.act);
                return;
            }
        }
        m_busy = false;
        if (!m_done) {
            m_done = true;
            note("done");
        }
    }

    // Every text a window shows, and every grid cell, is a translation where the strings have
    // one: a key shown as it stands fails the journey, once per key.
    void reportRawKeys() {
        // m_rawKeys is shared with onQuit(), so a key already reported here is not reported again
        // at the end.
        const auto report = [this](const QString& text, const QString& where) {
            if (isRawKey(text) && !m_rawKeys.contains(text)) {
                m_rawKeys.insert(text);
                note("FAIL a translation key shown as text: " + text + " in " + where);
            }
        };
        for (QWidget* window : shownWindows()) {
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (!isShown(child))
                    continue;
                const QString where =
                    layoutPathOf(window) + " " + child->property("skinPath").toString();
                report(shownText(child), where);
                auto* view = qobject_cast<QTableView*>(child);
                if (view == nullptr || view->model() == nullptr)
                    continue;
                const QAbstractItemModel& model = *view->model();
                // This runs after each passed step, so a long grid is read for its first 200 rows
                // only.
                const int rows = std::min(model.rowCount(), 200);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < model.columnCount(); ++c)
                        report(model.index(r, c).data().toString(), where);
                for (int c = 0; c < model.columnCount(); ++c)
                    report(model.headerData(c, Qt::Horizontal).toString(), where);
            }
        }
    }

    // The report gets the reason, then the list of shown controls, then the picture, and "end"
    // last. _Exit runs no destructors and emits no aboutToQuit, so onQuit() adds nothing after
    // that; the lines are already in the file because note() closes it each time.
    void fail(const QString& step, const QString& why) {
        note("FAIL " + step + ": " + why);
        dumpShown("at the failure");
        shot("failure");
        note("end");
        // A failed journey ends at once: the windows it left open must not hang the test.
        std::_Exit(3);
    }

    // Tells three endings apart: steps left over mean the program closed too early, no steps left
    // but m_done unset means the last act closed it, and m_done set means poll() has already
    // written "done".
    void onQuit() {
        m_timer.stop();
        reportRawKeys();
        // Catches keys in windows that opened and closed between two checks of reportRawKeys().
        // The collector keeps texts without their widgets, so no place can be named.
        for (const QString& text : CShownTexts::instance().texts())
            if (isRawKey(text) && !m_rawKeys.contains(text)) {
                m_rawKeys.insert(text);
                note("FAIL a translation key shown as text: " + text);
            }
        if (m_next < m_journey.steps.size())
            note("FAIL the program ended before the step: " + m_journey.steps[m_next].name);
        else if (!m_done)
            note("done");  // the last step's act closed the program before the next poll
        m_done = true;
        // Windows still shown at the end are listed and counted; "windows 0" tells that nothing
        // was left open.
        int open = 0;
        for (QWidget* window : shownWindows()) {
            ++open;
            note("open window: " + layoutPathOf(window) + " " + window->windowTitle());
        }
        note(QString("windows %1").arg(open));
        note("end");
    }

    static constexpr int kPollMs = 50;

    QString m_name;
    CJourney m_journey;
    QTimer m_timer;
    // Valid only while a step is being waited for; an invalid clock tells poll() that the step is
    // new.
    QElapsedTimer m_waiting;
    std::size_t m_next = 0;
    int m_shots = 0;
    QSet<QString> m_rawKeys;
    bool m_busy = false;
    bool m_done = false;
};

// Becomes null by itself when the application deletes the driver, so shotNow() does nothing then,
// nor when no journey was started.
QPointer<CDriver> s_driver;

}  // namespace

// Without VZ_JOURNEY the program runs as usual. A name that is not registered ends the process at
// once with code 3, like a failed step, so a mistyped name cannot pass for a success.
void startJourney() {
    const QString name = qEnvironmentVariable("VZ_JOURNEY");
    if (name.isEmpty())
        return;
    const auto found = journeys().find(name);
    if (found == journeys().end()) {
        note("FAIL no journey named " + name);
        note("end");
        std::_Exit(3);
    }
    CJourney journey;
    // The maker's body runs once, here, before the steps begin. Windows can be looked up only
    // inside the conditions and acts it adds, which run later; what they share must outlive the
    // maker, for example through a shared pointer.
    found->second(journey);
    s_driver = new CDriver(name, std::move(journey));
}

// Adds to the end of the list and returns the journey for chaining; steps run in the order they
// were added. A limit of zero or less means the default of defaultStepMs().
CJourney& CJourney::step(const QString& name, Ready ready, Act act, int timeoutMs) {
    steps.push_back(Step{name, std::move(ready), std::move(act), timeoutMs, false, 0});
    return *this;
}

// A step without an act and with its own polling pace; a pace of zero or less falls back to the
// driver's 50 ms.
CJourney& CJourney::hold(const QString& name, Ready ready, int pollMs, int timeoutMs) {
    steps.push_back(Step{name, std::move(ready), {}, timeoutMs, false, pollMs});
    return *this;
}

CJourney& CJourney::shot(const QString& name) {
    steps.push_back(Step{name, {}, {}, 0, true, 0});
    return *this;
}

// The clock starts at the first call, when the step is reached, not when the journey is built. It
// is held by a shared pointer, so copies of the function count on the same clock; for two pauses
// call after() twice, since a reused one has already run out.
Ready after(int ms) {
    auto started = std::make_shared<QElapsedTimer>();
    return [started, ms] {
        if (!started->isValid())
            started->start();
        return started->elapsed() >= ms;
    };
}

// The first call is due at once, and the time then counts from the last call that was. With 300
// ms, calls at 0, 100 and 350 ms give true, false and true, and the next is due from 650.
bool CPace::due() {
    if (m_last.isValid() && m_last.elapsed() < m_ms)
        return false;
    m_last.start();
    return true;
}

// A second registration under the same name replaces the first.
void registerJourney(const QString& name, JourneyMaker make) {
    journeys()[name] = std::move(make);
}

// Tooltips are left out, so a tip that happens to be up is neither searched for controls nor
// painted into a shot.
std::vector<QWidget*> shownWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isShown(window) && window->windowType() != Qt::ToolTip &&
            window->windowType() != Qt::Desktop)
            shown.push_back(window);
    }
    // The active modal window last.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const auto at = std::find(shown.begin(), shown.end(), modal);
        if (at != shown.end()) {
            shown.erase(at);
            shown.push_back(modal);
        }
    }
    return shown;
}

// Live dialogs answer with their layout path; other windows fall back on their skinPath property,
// which gives an empty text when it is not set. The window must not be null.
QString layoutPathOf(QWidget* topLevel) {
    for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs()) {
        if (dialog->windowObject() == topLevel)
            return QString::fromUtf8(dialog->getLayoutPath().c_str());
    }
    return topLevel->property("skinPath").toString();
}

QWidget* shownWindow(const QString& layoutSuffix) {
    for (QWidget* window : shownWindows()) {
        if (layoutPathOf(window).endsWith(layoutSuffix))
            return window;
    }
    return nullptr;
}

// A dialog whose parent is a shown window is both a window of its own and among that parent's
// children. Its controls can therefore be listed twice, and they also match when windowSuffix
// names the parent.
std::vector<QWidget*> shownControls(const QString& pathSuffix, const QString& windowSuffix) {
    std::vector<QWidget*> found;
    for (QWidget* window : shownWindows()) {
        if (!windowSuffix.isEmpty() && !layoutPathOf(window).endsWith(windowSuffix))
            continue;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (isShown(child) && child->property("skinPath").toString().endsWith(pathSuffix))
                found.push_back(child);
        }
    }
    return found;
}

QWidget* shownControl(const QString& pathSuffix, const QString& windowSuffix) {
    const std::vector<QWidget*> found = shownControls(pathSuffix, windowSuffix);
    return found.empty() ? nullptr : found.front();
}

// Passes over disabled matches, so it can find a later control where shownControl() would return
// the disabled first one. Steps that click wait on this one.
QWidget* usableControl(const QString& pathSuffix, const QString& windowSuffix) {
    for (QWidget* widget : shownControls(pathSuffix, windowSuffix)) {
        if (widget->isEnabled())
            return widget;
    }
    return nullptr;
}

// The order of the casts decides: a line edit gives its typed text first, then the program's own
// controls answer through IWindow, even with an empty text, before the plain Qt classes are tried.
// Null and other kinds of widget give an empty text.
QString shownText(QWidget* widget) {
    if (widget == nullptr)
        return {};
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* window = Zevaz::scl::IWindow::fromQObject(widget))
        return QString::fromUtf8(window->text().c_str());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText();
    return {};
}

QString textsOf(QWidget* topLevel) {
    QStringList texts;
    if (topLevel == nullptr)
        return {};
    for (QWidget* child : topLevel->findChildren<QWidget*>()) {
        if (!isShown(child))
            continue;
        const QString text = shownText(child);
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join('\n');
}

// The text must be equal as a whole, not merely contained. With no window given, the shown windows
// are searched in turn.
QWidget* controlWithText(const QString& text, QWidget* topLevel) {
    std::vector<QWidget*> windows;
    if (topLevel != nullptr)
        windows.push_back(topLevel);
    else
        windows = shownWindows();
    for (QWidget* window : windows) {
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (isShown(child) && shownText(child) == text)
                return child;
        }
    }
    return nullptr;
}

// The collector knows the texts a widget had when shown and one turn later; the second test finds
// a text that was set afterwards and still stands.
bool textWasShown(const QString& text) {
    return CShownTexts::instance().contains(text) || controlWithText(text) != nullptr;
}

namespace {

// The shown table views of the shown grids with that suffix (a grid may be a view itself).
QList<QTableView*> shownGridViews(const QString& gridSuffix) {
    // findChildren() does not return the grid itself, so a grid that is a table view has to be
    // added by hand.
    QList<QTableView*> shown;
    for (QWidget* grid : shownControls(gridSuffix)) {
        QList<QTableView*> views = grid->findChildren<QTableView*>();
        if (auto* itself = qobject_cast<QTableView*>(grid))
            views.prepend(itself);
        for (QTableView* view : views) {
            if (isShown(view) && view->model() != nullptr)
                shown << view;
        }
    }
    return shown;
}

}  // namespace

// Finds the first cell containing the text, case included, so "12" also matches "120". The view is
// scrolled first, so that the point handed out lies in the visible part. Cells of hidden rows or
// columns have an empty rectangle and are passed over. The two outputs are written only when it
// returns true.
bool findGridRow(const QString& gridSuffix, const QString& text, QWidget** viewport, QPoint* at) {
    for (QTableView* view : shownGridViews(gridSuffix)) {
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (!model->data(index).toString().contains(text))
                    continue;
                view->scrollTo(index);
                const QRect rect = view->visualRect(index);
                if (rect.isEmpty())
                    continue;
                *viewport = view->viewport();
                *at = rect.center();
                return true;
            }
        }
    }
    return false;
}

// Asking also scrolls the view to the cell it finds.
bool gridRowListed(const QString& gridSuffix, const QString& text) {
    QWidget* viewport = nullptr;
    QPoint at;
    return findGridRow(gridSuffix, text, &viewport, &at);
}

// Does nothing when no cell matches, so a step should wait on gridRowListed() before it clicks.
void clickGridRow(const QString& gridSuffix, const QString& text) {
    QWidget* viewport = nullptr;
    QPoint at;
    if (findGridRow(gridSuffix, text, &viewport, &at))
        clickAt(viewport, at);
}

// Empty cells are dropped, so the place in a line does not tell the column: "A", "" and "5" become
// "A" and "5" with one tab between. gridColumn() keeps the blanks.
QStringList gridRows(const QString& gridSuffix) {
    QStringList rows;
    for (QTableView* view : shownGridViews(gridSuffix)) {
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->data(model->index(row, column)).toString();
                if (!text.isEmpty())
                    cells << text;
            }
            rows << cells.join('\t');
        }
    }
    return rows;
}

QStringList cutGridCells(const QString& gridSuffix) {
    // The cell's margins on both sides.
    constexpr int kPadding = 8;
    QStringList cut;
    for (QTableView* view : shownGridViews(gridSuffix)) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const int width = view->columnWidth(column);
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString text = model->data(model->index(row, column)).toString();
                // A text of 95 pixels needs 103 with its margins, so it is listed as cut in a
                // column of 100 and not in one of 103. It is measured in the view's font.
                if (view->fontMetrics().horizontalAdvance(text) + kPadding > width)
                    cut << QString("%1 (%2 px)").arg(text).arg(width);
            }
        }
    }
    return cut;
}

QStringList hoveredCutCells(const QString& gridSuffix, const QString& header) {
    constexpr int kPadding = 8;
    QStringList hovered;
    for (QTableView* view : shownGridViews(gridSuffix)) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != header)
                continue;
            const int width = view->columnWidth(column);
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, column);
                const QString text = model->data(index).toString();
                // Measured in the cell's own font, unlike in cutGridCells(); a model that gives
                // none leaves the default QFont, which is the application's.
                const QFont font = model->data(index, Qt::FontRole).value<QFont>();
                if (QFontMetrics(font).horizontalAdvance(text) + kPadding <= width)
                    continue;
                view->scrollTo(index);
                const QRect rect = view->visualRect(index);
                if (rect.isEmpty())
                    continue;
                QToolTip::hideText();
                const QPoint at = rect.center();
                QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
                // The event is sent directly, so the view has handled it when the call returns and
                // the tip can be read without waiting for the hover delay.
                QCoreApplication::sendEvent(view->viewport(), &help);
                // The tip as it reads on the screen: mark-up shown as its text.
                QTextDocument shown;
                const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
                if (Qt::mightBeRichText(tip))
                    shown.setHtml(tip);
                else
                    shown.setPlainText(tip);
                const QString read = shown.toPlainText();
                // A tip that reads the same as the cell gives the text alone; a different reading
                // follows after a colon, so a caller can compare the list with the plain texts.
                hovered << (read == text ? text : QString("%1: %2").arg(text, read));
            }
        }
    }
    QToolTip::hideText();
    return hovered;
}

QStringList gridColumn(const QString& gridSuffix, const QString& header) {
    QStringList texts;
    for (QTableView* view : shownGridViews(gridSuffix)) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() != header)
                continue;
            for (int row = 0; row < model->rowCount(); ++row)
                texts << model->data(model->index(row, column)).toString();
        }
    }
    return texts;
}

void click(QWidget* widget) {
    clickAt(widget, widget->rect().center());
}

// The events go straight to this widget, even if another window or control lies over it.
// clickThroughWindow() lets Qt choose the receiver at that point instead, as a real mouse does.
void clickAt(QWidget* widget, const QPoint& at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void clickThroughWindow(QWidget* widget, const QPoint& at) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr)
        return;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

void doubleClickAt(QWidget* widget, const QPoint& at) {
    // As a mouse sends it: a click, then the double click and its release.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void hoverAt(QWidget* widget, const QPoint& at) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr)
        return;
    // Through the window, not the display's one pointer: journeys sharing a display lay their
    // windows over this one, and a pointer moved under another window never reaches it.
    QTest::mouseMove(window, widget->mapTo(top, at));
}

void rightClickAt(QWidget* widget, const QPoint& at) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr)
        return;
    // Through the window, not the widget: only the window's path makes the context-menu event.
    const QPoint inWindow = widget->mapTo(top, at);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, inWindow);
}

// A composite control is typed into through the line edit inside it; without one, the keys go to
// the widget itself. Select-all and Delete clear the old text first, so an empty text just empties
// the field.
void typeInto(QWidget* widget, const QString& text) {
    QWidget* target = widget;
    if (qobject_cast<QLineEdit*>(widget) == nullptr) {
        if (auto* line = widget->findChild<QLineEdit*>())
            target = line;
    }
    target->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
}

void pressKey(QWidget* widget, int key) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
}

namespace {

// Where the keyboard's next key goes with the window in front: its widget with the focus, else
// the window itself.
QWidget* keyboardTarget(QWidget* window) {
    if (!window)
        return nullptr;
    // focusWidget() names the window's own focus child even while another window is active, so
    // keys reach it when the window is not in front.
    QWidget* focused = window->focusWidget();
    return focused && focused->isVisible() ? focused : window;
}

}  // namespace

void pressKeyAtFocus(QWidget* window, int key) {
    if (QWidget* target = keyboardTarget(window))
        QTest::keyClick(target, static_cast<Qt::Key>(key));
}

void typeAtFocus(QWidget* window, const QString& text) {
    // Each key finds the focus anew: a key may move it (a digit typed at a table goes into
    // its amount box).
    for (const QChar c : text)
        if (QWidget* target = keyboardTarget(window))
            QTest::keyClick(target, c.toLatin1());
}

void closeWindow(QWidget* topLevel) {
    // close() sends a close event, which the window may refuse, and a window set to delete itself
    // on closing may be gone afterwards: do not use the pointer again.
    topLevel->close();
}

// Takes the picture at once, from inside a condition or act, where a shot step would come too late
// for something that passes quickly. It shares the numbering of those steps.
void shotNow(const QString& name) {
    if (s_driver)
        s_driver->shot(name);
}

// The file is opened, appended to and closed for each line, so what was noted survives an abrupt
// exit. A report left by an earlier run is added to, not replaced.
void note(const QString& line) {
    QFile file(reportPath());
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8() + "\n");
}

void dumpShown(const QString& title) {
    note("dump " + title);
    for (QWidget* window : shownWindows()) {
        const QRect g = window->geometry();
        note(QString("  window %1 \"%2\" %3,%4 %5x%6%7")
                 .arg(layoutPathOf(window), window->windowTitle())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(window == QApplication::activeModalWidget() ? " modal" : ""));
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!isShown(child))
                continue;
            const QString path = child->property("skinPath").toString();
            QString text = shownText(child).left(80);
            text.replace('\n', ' ');
            // Children with neither a skin path nor a text are left out as noise, except in the
            // active modal window, where they are listed too.
            if (path.isEmpty() && text.isEmpty() && window != QApplication::activeModalWidget())
                continue;
            // A control's position is relative to its window, while the window's own line gives
            // its place on the screen.
            const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
            note(QString("    %1 [%2] \"%3\" %4,%5 %6x%7%8")
                     .arg(path, child->metaObject()->className(), text)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(child->isEnabled() ? "" : " disabled"));
        }
    }
}

}  // namespace vzjourney

namespace {
void startJourneyOnStart() {
    vzjourney::startJourney();
}
}  // namespace

// Qt calls this while the application object is being constructed. The static initialisers have
// then registered their journeys and the driver has an application object to attach to; its timer
// first fires once an event loop runs.
Q_COREAPP_STARTUP_FUNCTION(startJourneyOnStart)
