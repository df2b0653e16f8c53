// The footprint journey's count of repaints and timer events (VZ_FOOTPRINT_PAINTS).

#include "tests/journeys/FootprintPaints.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QTransform>

#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "table/graphics/SceneItems.h"
#include "table/scene/TableGraphicsSceneBase.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace {

using Zevaz::gui::CTableGraphicsSceneBase;

// What a change in a table scene is for.
enum Cause { kClock, kAnimation, kPictures, kTexts, kWidgets, kCauses };
// Indexed by Cause, so the names must keep the enum's order; kCauses stays last there because it
// sizes this array and the counters.
const char* const kCauseNames[kCauses] = {"clock", "animation", "pictures", "texts", "widgets"};

// What an item showed at a repaint of its view.
struct Look {
    QPointF pos;
    QTransform transform;
    double z = 0;
    double opacity = 1;
    bool visible = false;
    QRectF bounds;
    // Stays 0 for an item that is no pixmap item.
    qint64 picture = 0;
    QString text;
    bool clock = false;
    bool flying = false;
    // Kept apart from the text itself, so that an item with an empty text still counts as a text.
    bool isText = false;
};

Look lookOf(QGraphicsItem* item) {
    Look look;
    // Scene coordinates, so an item also counts as moved when only its parent moves.
    look.pos = item->scenePos();
    look.transform = item->sceneTransform();
    look.z = item->zValue();
    look.opacity = item->opacity();
    look.visible = item->isVisible();
    look.bounds = item->boundingRect();
    // The cache key stands for the pixels without comparing them: copies of one pixmap share it,
    // while a newly made pixmap has another key even if it looks the same.
    if (auto* pixmap = dynamic_cast<QGraphicsPixmapItem*>(item))
        look.picture = pixmap->pixmap().cacheKey();
    if (auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item)) {
        kel::base::CStringUtf8 value;
        text->text().getText(value);
        look.text = QString::fromUtf8(value.c_str());
        look.isText = true;
    }
    look.clock = CTableGraphicsSceneBase::isClockItem(item);
    // The batch's cards and chips lie above every permanent item.
    look.flying = look.z > CTableGraphicsSceneBase::kZTransient;
    return look;
}

// Also used for an item that has gone, with the look it had last.
Cause causeOfAppearing(const Look& look) {
    if (look.clock)
        return kClock;
    if (look.flying)
        return kAnimation;
    return look.isText ? kTexts : kPictures;
}

// The first match wins, so a text that moves and changes its words at once counts as animation. A
// picture that only fades, say from opacity 1 to 0.5, falls through to pictures.
Cause causeOfChange(const Look& before, const Look& now) {
    if (now.clock || before.clock)
        return kClock;
    if (before.pos != now.pos || before.transform != now.transform)
        return kAnimation;
    if (before.text != now.text)
        return kTexts;
    return now.isText ? kTexts : kPictures;
}

// Leaves out clock, flying and isText: these sort a change but do not make one.
bool sameLook(const Look& a, const Look& b) {
    return a.pos == b.pos && a.transform == b.transform && a.z == b.z && a.opacity == b.opacity &&
           a.visible == b.visible && a.bounds == b.bounds && a.picture == b.picture &&
           a.text == b.text;
}

struct ViewCount {
    QPointer<QGraphicsView> view;
    QString window;
    std::unordered_map<QGraphicsItem*, Look> looks;
    long paints = 0;
    long causes[kCauses] = {};
    double paintedShare = 0;  // of the view, summed over the paints
};

class CPaintCounter : public QObject {
public:
    void restart() {
        m_clock.start();
        // The looks are kept. Were they cleared, the next paint of each view would find every item
        // new and count causes for items that had not changed.
        for (auto& [view, count] : m_views) {
            count.paints = 0;
            std::fill(std::begin(count.causes), std::end(count.causes), 0);
            count.paintedShare = 0;
        }
        m_timers.clear();
        m_compositions.clear();
    }

    void noteCounts(const QString& label) const {
        // At least one millisecond, so that the rates below never divide by zero.
        const double seconds = std::max<qint64>(1, m_clock.elapsed()) / 1000.0;
        int index = 0;
        for (const auto& [view, count] : m_views) {
            // A destroyed view is skipped and takes no number. The others are numbered in the
            // order of their addresses.
            if (!count.view)
                continue;
            QString causes;
            // One paint can have several causes, so these rates may add up to more than the
            // paints. 30 clock paints in 60 seconds give "clock 0.5".
            for (int c = 0; c < kCauses; ++c)
                causes +=
                    QString(" %1 %2").arg(kCauseNames[c]).arg(count.causes[c] / seconds, 0, 'f', 1);
            note(QString("%1 view %2 (%3): %4 paints/s,%5; %6 % of the view a paint")
                     .arg(label)
                     .arg(++index)
                     .arg(count.window)
                     .arg(count.paints / seconds, 0, 'f', 1)
                     .arg(causes)
                     .arg(count.paints ? 100 * count.paintedShare / count.paints : 0, 0, 'f', 1));
        }
        QString timers;
        for (const auto& [what, n] : m_timers)
            timers += QString(" %1 %2;").arg(what).arg(n / seconds, 0, 'f', 1);
        note(label + " timer events/s:" + timers);
        QString compositions;
        for (const auto& [what, n] : m_compositions)
            compositions += QString(" %1 %2;").arg(what).arg(n / seconds, 0, 'f', 1);
        note(label + " compositions/s:" + compositions);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                // A graphics view is painted through its viewport, whose parent is the view; other
                // children of the view fail the viewport test.
                if (auto* view = qobject_cast<QGraphicsView*>(watched->parent()))
                    if (view->viewport() == watched && view->scene())
                        countPaint(view, static_cast<QPaintEvent*>(event)->region());
                break;
            case QEvent::Timer: {
                QString what = watched->metaObject()->className();
                // A repeating timer by its period; the single shots (their waits vary) together.
                if (auto* timer = qobject_cast<QTimer*>(watched))
                    what += timer->isSingleShot() ? QString(" single shot")
                                                  : QString(" %1 ms").arg(timer->interval());
                ++m_timers[what];
                break;
            }
            case QEvent::UpdateRequest:
                if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                    ++m_compositions[layoutPathOf(widget).section('/', -1)];
                break;
            default:
                break;
        }
        // Only counts: every event goes on to its receiver.
        return false;
    }

private:
    void countPaint(QGraphicsView* view, const QRegion& region) {
        const QString window = layoutPathOf(view->window());
        if (!window.endsWith(kTable))
            return;
        auto found = m_views.find(view);
        // A view seen for the first time has no looks yet, so every item in its scene counts as
        // appearing at this paint.
        if (found == m_views.end())
            found = m_views.emplace(view, ViewCount{view, {}, {}, 0, {}, 0}).first;
        ViewCount& count = found->second;
        count.window = view->window()->windowTitle().section(' ', 0, 0);
        ++count.paints;
        const QRect all = view->viewport()->rect();
        // The bounding rectangle, not the exact region: two small spots in opposite corners count
        // as the whole view. A 400 x 300 rectangle in an 800 x 600 view adds 0.25.
        const QRect painted = region.boundingRect() & all;
        if (!all.isEmpty())
            count.paintedShare +=
                double(painted.width()) * painted.height() / (double(all.width()) * all.height());
        // A set, so that ten moving cards count as one animation paint, not ten.
        std::set<Cause> causes;
        std::unordered_map<QGraphicsItem*, Look> now;
        for (QGraphicsItem* item : view->scene()->items()) {
            Look look = lookOf(item);
            const auto before = count.looks.find(item);
            if (before == count.looks.end())
                causes.insert(causeOfAppearing(look));
            else if (!sameLook(before->second, look))
                causes.insert(causeOfChange(before->second, look));
            now.emplace(item, std::move(look));
        }
        // These items may be deleted by now: their pointers are only looked up, never followed,
        // and the cause comes from the saved look.
        for (const auto& [item, look] : count.looks)
            if (!now.count(item))
                causes.insert(causeOfAppearing(look));
        count.looks = std::move(now);
        // Nothing in the scene differs from the last paint, so the repaint came from outside it.
        if (causes.empty())
            causes.insert(kWidgets);
        for (Cause cause : causes)
            ++count.causes[cause];
    }

    QElapsedTimer m_clock;
    // The key may outlive its view and is not followed; the QPointer in the value tells whether
    // the view still exists.
    std::map<QGraphicsView*, ViewCount> m_views;
    std::map<QString, long> m_timers;
    std::map<QString, long> m_compositions;
};

// Null while counting is off, which turns the restart and the summary into no-ops.
CPaintCounter* s_counter = nullptr;

}  // namespace

void startPaintCount() {
    if (s_counter || !qEnvironmentVariableIsSet("VZ_FOOTPRINT_PAINTS"))
        return;
    s_counter = new CPaintCounter;
    s_counter->setParent(qApp);
    // Installed on the application, the filter sees the events of all objects in the main thread,
    // including windows opened later.
    qApp->installEventFilter(s_counter);
    // Starts the clock that the rates are divided by, so it must run before any summary.
    s_counter->restart();
}

void restartPaintCount() {
    if (s_counter)
        s_counter->restart();
}

void notePaintCount(const QString& label) {
    if (s_counter)
        s_counter->noteCounts(label);
}

}  // namespace vzjourney
