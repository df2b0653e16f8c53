// The main lobby at other sizes than its design's: made larger (wider, taller, both, and
// maximized) or dragged to the smallest it goes, the list of every table keeps clear of its
// caption and of the status figures under it, every table the room lists still shows in it, the
// filters' check boxes show whole and every list's column titles read whole; the tournaments and
// sit-and-go lists keep clear of theirs as well.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QSize>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "controls/form/FormBackground.h"
#include "controls/touchlist/QtTouchedListView.h"
#include "controls/touchlist/TouchedListView.h"
#include "services/common/QtText.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace lobbysizejourneys {

const QString kAllGrid = "/game-tables-all-grid";
const QString kHideFilters = "/tables_filter_combined_panel/btn-collapse";
// The status figures under the lists: "Tables", "Players" and "Seated", each a caption and its
// figure.
const QStringList kStatusFigures = {"/lblcaptables", "/lbltables",    "/lblcaponline",
                                    "/lblonline",    "/lblcapseated", "/lblseated"};

QRect rectIn(QWidget* window, QWidget* control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The list and each text under it (its caption, "Tables: 39", and the status figures) are
// shown, and no two of them overlap; the texts lie inside the window.
bool theListKeepsClearOfTheTextsUnderIt(const QString& grid = kAllGrid,
                                        const QString& caption = "/lbltableslist") {
    QWidget* window = lobby();
    QWidget* list = shownControl(grid, kLobby);
    if (!window || !list)
        return false;
    const QRect listRect = rectIn(window, list);
    for (const QString& path : QStringList{caption} + kStatusFigures) {
        QWidget* text = shownControl(path, kLobby);
        if (!text) {
            note(path + " is not shown");
            return false;
        }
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

// The table details' buttons lie under its list of players, whatever the lobby's size and
// whether the filters show (they followed the tables list up over the players).
bool theDetailsButtonsKeepClearOfItsPlayers() {
    QWidget* window = lobby();
    QWidget* players = shownControl("/game-table-info-grid", kLobby);
    if (!window || !players)
        return false;
    const QRect playersRect = rectIn(window, players);
    for (const QString& path : {QString("/btn_goto"), QString("/btn_waitlist")}) {
        QWidget* button = shownControl(path, kLobby);
        if (!button)
            return false;
        const QRect buttonRect = rectIn(window, button);
        if (buttonRect.top() <= playersRect.bottom()) {
            note(QString("%1 at %2,%3 against the players down to %4 in %5x%6")
                     .arg(path)
                     .arg(buttonRect.x())
                     .arg(buttonRect.y())
                     .arg(playersRect.bottom())
                     .arg(window->width())
                     .arg(window->height()));
            return false;
        }
    }
    return true;
}

// Where each of the table details' controls lies on the window's picture, in fractions of the
// picture's width and height.
using CPlacesOnThePicture = std::map<QString, QRectF>;

CPlacesOnThePicture detailsOnThePicture() {
    CPlacesOnThePicture places;
    QWidget* window = lobby();
    if (!window)
        return places;
    // The window's own picture: the largest (its panels have pictures of their own).
    QWidget* picture = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (dynamic_cast<Zevaz::scl::QtFormBackgroundWidget*>(child) && child->isVisible() &&
            (!picture || child->width() * child->height() > picture->width() * picture->height()))
            picture = child;
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return places;
    const QRect frame = rectIn(window, picture);
    for (const QString& path : {QString("/game-table-info-grid"), QString("/btn_goto"),
                                QString("/btn_waitlist"), QString("/lblcaptables")}) {
        QWidget* control = shownControl(path, kLobby);
        if (!control)
            return {};
        const QRect at = rectIn(window, control);
        places[path] = QRectF(
            double(at.x() - frame.x()) / frame.width(), double(at.y() - frame.y()) / frame.height(),
            double(at.width()) / frame.width(), double(at.height()) / frame.height());
    }
    return places;
}

// The details' players, buttons and the status figures lie where the picture draws their frame
// and strip: at the place they hold on it when first looked at (a layout spread over a window
// wider than the design put them beside it, and every later size kept that shape).
bool theDetailsLieOnTheirFrame(const std::shared_ptr<CPlacesOnThePicture>& reference) {
    const CPlacesOnThePicture now = detailsOnThePicture();
    if (now.empty())
        return false;
    if (reference->empty()) {
        *reference = now;
        return true;
    }
    QStringList apart;
    for (const auto& [path, was] : *reference) {
        const QRectF& is = now.at(path);
        // A pixel or two of rounding at any scale.
        const double off =
            std::max({std::abs(is.x() - was.x()), std::abs(is.y() - was.y()),
                      std::abs(is.right() - was.right()), std::abs(is.bottom() - was.bottom())});
        if (off > 0.012)
            apart << QString("%1 at %2,%3 of the picture, was %4,%5")
                         .arg(path)
                         .arg(is.x(), 0, 'f', 3)
                         .arg(is.y(), 0, 'f', 3)
                         .arg(was.x(), 0, 'f', 3)
                         .arg(was.y(), 0, 'f', 3);
    }
    if (!apart.isEmpty())
        note(apart.join("; "));
    return apart.isEmpty();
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

QTableView* allList() {
    for (QWidget* widget : shownControls(kAllGrid, kLobby))
        if (auto* view = qobject_cast<QTableView*>(widget))
            return view;
    return nullptr;
}

// The last table of the room's list is reached by End and by the list's scroll bar, and then
// shows whole inside the window.
bool theLastTableIsReachable() {
    QWidget* window = lobby();
    QTableView* view = allList();
    if (!window || !view || view->model()->rowCount() == 0)
        return false;
    const int last = view->model()->rowCount() - 1;
    const QRect inWindow = window->rect();
    const auto lastRowShows = [&](const QString& how) {
        const QRect row = view->visualRect(view->model()->index(last, 0));
        const QRect shown = QRect(view->viewport()->mapTo(window, row.topLeft()), row.size());
        // Across, the row may run under the list's horizontal scroll: only its height counts.
        const bool inViewport = row.top() >= 0 && row.bottom() < view->viewport()->height();
        if (row.isEmpty() || !inViewport || shown.top() < 0 ||
            shown.bottom() >= inWindow.height()) {
            note(QString("by %1 (row %8, scrolled to %9 of %10) the last table's row lies at "
                         "%2,%3 %4x%5 in a viewport of %6x%7")
                     .arg(how)
                     .arg(shown.x())
                     .arg(shown.y())
                     .arg(shown.width())
                     .arg(shown.height())
                     .arg(view->viewport()->width())
                     .arg(view->viewport()->height())
                     .arg(view->currentIndex().row())
                     .arg(view->verticalScrollBar()->value())
                     .arg(view->verticalScrollBar()->maximum()));
            return false;
        }
        return true;
    };
    // Rows past the viewport need the scroll bar, and the viewport must lie in the window.
    const int rowsHeight = view->verticalHeader()->length();
    const QRect viewport(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
    if (!inWindow.contains(viewport)) {
        note(QString("the list's viewport %1,%2 %3x%4 runs out of the window %5x%6")
                 .arg(viewport.x())
                 .arg(viewport.y())
                 .arg(viewport.width())
                 .arg(viewport.height())
                 .arg(window->width())
                 .arg(window->height()));
        return false;
    }
    if (rowsHeight > view->viewport()->height() && !view->verticalScrollBar()->isVisible()) {
        note(QString("%1 px of rows in %2 px without a scroll bar")
                 .arg(rowsHeight)
                 .arg(view->viewport()->height()));
        return false;
    }
    // As a player does: a row chosen first (without a current row End goes to the first).
    view->scrollToTop();
    clickAt(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
    QTest::keyClick(view, Qt::Key_End);
    const bool byEnd = lastRowShows("End");
    QTest::keyClick(view, Qt::Key_Home);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const bool byBar = lastRowShows("the scroll bar");
    view->verticalScrollBar()->setValue(0);
    return byEnd && byBar;
}

// The colours of the base skin's lobby picture at the window's edges: its ground, the top and
// status strips, their lines and the details box.
const QList<QRgb> kSkinGround = {qRgb(0x1E, 0x23, 0x29), qRgb(0x2A, 0x30, 0x38),
                                 qRgb(0x1A, 0x1E, 0x24), qRgb(0x3A, 0x42, 0x4C),
                                 qRgb(0x24, 0x2A, 0x31)};

// Every edge of the window below its menu bar is painted in the skin's ground.
bool everyEdgeIsPainted() {
    QWidget* window = lobby();
    if (!window)
        return false;
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    const int top = bar && bar->isVisible() ? bar->geometry().bottom() + 2 : 1;
    const int w = window->width();
    const int h = window->height();
    QStringList bare;
    // The status bar's size grip is drawn in the style's colours.
    std::vector<QRect> grips;
    for (QSizeGrip* grip : window->findChildren<QSizeGrip*>())
        if (grip->isVisible())
            grips.push_back(rectIn(window, grip));
    const auto probe = [&](int x, int y, const char* edge) {
        for (const QRect& grip : grips)
            if (grip.contains(x, y))
                return;
        const QRgb colour = shot.pixel(int(x * ratio), int(y * ratio));
        // The picture is smoothed where it is scaled: near one of its colours counts.
        const bool ground = std::any_of(kSkinGround.begin(), kSkinGround.end(), [colour](QRgb c) {
            return std::abs(qRed(c) - qRed(colour)) + std::abs(qGreen(c) - qGreen(colour)) +
                       std::abs(qBlue(c) - qBlue(colour)) <=
                   24;
        });
        if (!ground && bare.size() < 6)
            bare << QString("%1 edge at %2,%3 is #%4")
                        .arg(edge)
                        .arg(x)
                        .arg(y)
                        .arg(colour & 0xFFFFFFu, 6, 16, QChar('0'));
    };
    for (int y = top; y < h - 1; y += 8) {
        probe(1, y, "left");
        probe(w - 2, y, "right");
    }
    for (int x = 1; x < w - 1; x += 8)
        probe(x, h - 2, "bottom");
    // The picture's strips lie under the controls they belong to and go on to the edges: the
    // status figures stand on the status strip (not on the ground beside the list), and that
    // strip reaches the right edge (the picture was left at its own size and place, its
    // strips ending mid-window and the figures below them).
    QWidget* list = shownControl(kAllGrid, kLobby);
    QWidget* figures = shownControl("/lblcaptables", kLobby);
    if (list && figures) {
        const auto at = [&](int x, int y) {
            return shot.pixel(int(std::clamp(x, 0, w - 1) * ratio), int(y * ratio));
        };
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b)) <=
                   6;
        };
        const QRect listAt = rectIn(window, list);
        const QRect figuresAt = rectIn(window, figures);
        const QRgb ground = at(listAt.left() - 3, listAt.center().y());
        const QRgb strip = at(figuresAt.left() - 3, figuresAt.center().y());
        const QRgb edge = at(w - 2, figuresAt.center().y());
        if (near(strip, ground) || !near(strip, edge))
            bare << QString("the status strip at %1 is #%2, #%3 at the right edge, the ground #%4")
                        .arg(figuresAt.center().y())
                        .arg(strip & 0xFFFFFFu, 6, 16, QChar('0'))
                        .arg(edge & 0xFFFFFFu, 6, 16, QChar('0'))
                        .arg(ground & 0xFFFFFFu, 6, 16, QChar('0'));
    }
    if (!bare.isEmpty())
        note(bare.join("; "));
    return bare.isEmpty();
}

// No game-type tab lies under the news box.
bool noTabUnderTheNewsBox() {
    QWidget* window = lobby();
    if (!window)
        return false;
    std::vector<QWidget*> tabs;
    std::vector<QWidget*> news;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible())
            continue;
        const QString path = child->property("skinPath").toString();
        if (path.contains("/gtype_tabs/"))
            tabs.push_back(child);
        else if (path.contains("/gametype_banner"))
            news.push_back(child);
    }
    if (tabs.empty())
        return false;
    for (QWidget* box : news)
        for (QWidget* tab : tabs)
            if (rectIn(window, box).intersects(rectIn(window, tab))) {
                note(QString("the news box covers the tab %1").arg(shownText(tab)));
                return false;
            }
    return true;
}

// The Play buttons shown in the list are all of one size, and so are the Watch buttons.
bool thePlayAndWatchButtonsAreOneSize() {
    QWidget* window = lobby();
    QWidget* list = shownControl(kAllGrid, kLobby);
    auto* view = qobject_cast<QTableView*>(list);
    if (!window || !view)
        return false;
    const QRect viewport = rectIn(window, view->viewport());
    bool any = false;
    for (const QString& path : {QString("/btn-play"), QString("/btn-watch")}) {
        QSize size;
        for (QWidget* button : shownControls(path, kLobby)) {
            const QRect rect = rectIn(window, button);
            if (rect.bottom() < viewport.top() || rect.top() > viewport.bottom())
                continue;  // a row scrolled away
            any = true;
            if (!size.isValid())
                size = button->size();
            if (button->size() != size) {
                note(QString("%1 of %2x%3 at %4,%5 against %6x%7")
                         .arg(path)
                         .arg(button->width())
                         .arg(button->height())
                         .arg(rect.x())
                         .arg(rect.y())
                         .arg(size.width())
                         .arg(size.height()));
                return false;
            }
        }
    }
    return any;
}

// The Play buttons of the lobby's rows painted at the size they had before the lobby took
// another size, once it has it: a player would see buttons made for the size before.
class CPaintedPlayButtons : public QObject {
public:
    // Watches from now on, the lobby and its buttons as they are now.
    void start() {
        QWidget* window = lobby();
        const std::vector<QWidget*> shown = shownControls("/btn-play", kLobby);
        before = window ? window->size() : QSize();
        buttonBefore = shown.empty() ? QSize() : shown.front()->size();
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* window = lobby();
        if (widget && window && window->size() != before && widget->size() == buttonBefore &&
            widget->property("skinPath").toString().endsWith("/btn-play"))
            ++oldPainted;
        return false;
    }
    QSize before;
    QSize buttonBefore;
    int oldPainted = 0;
};

// The lobby at its new size shows its rows' Play buttons at one size, another than before,
// and painted none at the size before.
bool noPlayButtonOfTheSizeBeforeWasPainted(const std::shared_ptr<CPaintedPlayButtons>& painted) {
    const std::vector<QWidget*> shown = shownControls("/btn-play", kLobby);
    if (shown.empty() || !thePlayAndWatchButtonsAreOneSize() || !painted->buttonBefore.isValid() ||
        shown.front()->size() == painted->buttonBefore)
        return false;
    if (painted->oldPainted > 0) {
        note(QString("%1 Play buttons of %2x%3 painted at the new size")
                 .arg(painted->oldPainted)
                 .arg(painted->buttonBefore.width())
                 .arg(painted->buttonBefore.height()));
        return false;
    }
    qApp->removeEventFilter(painted.get());
    return true;
}

// Every row the list shows whole has its Play or Join button on it, no row's button is taller
// than its row, and every row's Watch button lies whole in the list's visible part (not under
// its scroll bar).
bool everyShownRowHasItsButtons() {
    QWidget* window = lobby();
    QTableView* view = allList();
    if (!window || !view)
        return false;
    const QRect viewport = rectIn(window, view->viewport());
    std::vector<QWidget*> offered = shownControls("/btn-play", kLobby);
    for (QWidget* join : shownControls("/btn-join-wait-list", kLobby))
        offered.push_back(join);
    const std::vector<QWidget*> watches = shownControls("/btn-watch", kLobby);
    QStringList bare;
    QStringList tall;
    QStringList cut;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        if (cell.top() < 0 || cell.bottom() >= view->viewport()->height())
            continue;  // scrolled away, or only partly shown
        const int top = viewport.top() + cell.top();
        const int bottom = viewport.top() + cell.bottom();
        const QString name = view->model()->index(row, 0).data().toString();
        bool shown = false;
        for (QWidget* button : offered) {
            const QRect rect = rectIn(window, button);
            if (rect.center().y() < top || rect.center().y() > bottom)
                continue;
            shown = true;
            if (rect.height() > cell.height())
                tall << QString("%1 (%2 px in a row of %3)")
                            .arg(name)
                            .arg(rect.height())
                            .arg(cell.height());
        }
        if (!shown)
            bare << name;
        for (QWidget* watch : watches) {
            const QRect rect = rectIn(window, watch);
            if (rect.center().y() >= top && rect.center().y() <= bottom && !viewport.contains(rect))
                cut << QString("%1 (%2 px past the list)")
                           .arg(name)
                           .arg(std::max(rect.right() - viewport.right(),
                                         viewport.left() - rect.left()));
        }
    }
    if (!bare.isEmpty())
        note("rows without their buttons: " + bare.join(", "));
    if (!tall.isEmpty())
        note("buttons taller than their rows: " + tall.join(", "));
    if (!cut.isEmpty())
        note("Watch buttons cut by the list's edge: " + cut.join(", "));
    return bare.isEmpty() && tall.isEmpty() && cut.isEmpty();
}

// Every check box of the filters' Options list is drawn whole inside the part of the list and
// of its panel that shows, and inside its own row: one box a row, both rows there.
bool everyOptionsBoxIsWhole() {
    QWidget* window = lobby();
    auto* view = qobject_cast<Zevaz::scl::QtTouchedListView*>(
        shownControl("/tables_filter_combined_panel/hide-options-list", kLobby));
    QWidget* panel = view ? view->parentWidget() : nullptr;
    if (!window || !view || !panel || !view->scene() || !view->control())
        return false;
    // The part that shows: the list's viewport within the list, within its panel, within
    // every window it lies in.
    QRect visible = rectIn(window, view->viewport());
    for (QWidget* w = view; w && w != window; w = w->parentWidget())
        visible &= rectIn(window, w);
    visible &= window->rect();
    QStringList cut;
    int boxes = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* cell = qobject_cast<Zevaz::scl::QtTouchedListViewCell*>(item->toGraphicsObject());
        if (!cell || !cell->isVisible() ||
            QString(cell->metaObject()->className()) != "Zevaz::scl::QtTouchedListViewCell")
            continue;
        const Zevaz::scl::CTouchedListViewCellData data = cell->cellData();
        if (data.rightImage.isNull())
            continue;
        ++boxes;
        // Where the cell draws its box: at its element's place, at its picture's size.
        const Zevaz::scl::CPosition at =
            view->control()->findStyle(cell->styleName()).rightImage.position;
        const auto inWindow = [&](const QRectF& inCell) {
            const QRectF inScene = cell->mapRectToScene(inCell);
            return QRect(view->viewport()->mapTo(window, view->mapFromScene(inScene.topLeft())),
                         inScene.size().toSize());
        };
        const QRect box =
            inWindow(QRectF(at.x, at.y, data.rightImage.width(), data.rightImage.height()));
        // Inside its own row too: the next row is drawn over what runs past it.
        if (!visible.contains(box) || !inWindow(cell->boundingRect()).contains(box))
            cut << QString(
                       "%1: box at %2,%3 %4x%5 in a row of %6 px, the list shows %7,%8 "
                       "%9x%10")
                       .arg(Zevaz::cc::toQString(data.leftText))
                       .arg(box.x())
                       .arg(box.y())
                       .arg(box.width())
                       .arg(box.height())
                       .arg(cell->boundingRect().height())
                       .arg(visible.x())
                       .arg(visible.y())
                       .arg(visible.width())
                       .arg(visible.height());
    }
    if (!cut.isEmpty())
        note("Options boxes cut: " + cut.join("; "));
    return boxes == 2 && cut.isEmpty();
}

// Every check box and radio button the lobby shows draws its box square and whole, at its left
// edge, its caption close past it: maximized, the "Use filter" box was cut to a wide strip by
// its control's height, and then its caption stood apart from it.
// The box is the first run of painted columns of the control drawn without its background;
// its caption begins past a gap.
bool everyCheckBoxPictureIsSquare() {
    QWidget* window = lobby();
    if (!window)
        return false;
    QStringList bent;
    int boxes = 0;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isCheckable() || !button->isVisibleTo(window) ||
            !(qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)))
            continue;
        QImage drawn(button->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        button->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto painted = [&drawn](int x, int y) { return qAlpha(drawn.pixel(x, y)) > 0; };
        const auto columnPainted = [&](int x) {
            for (int y = 0; y < drawn.height(); ++y)
                if (painted(x, y))
                    return true;
            return false;
        };
        int left = 0;
        while (left < drawn.width() && !columnPainted(left))
            ++left;
        if (left == drawn.width())
            continue;  // nothing drawn yet
        int right = left;
        while (right + 1 < drawn.width() && columnPainted(right + 1))
            ++right;
        int top = drawn.height();
        int bottom = -1;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = left; x <= right; ++x)
                if (painted(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ++boxes;
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        if (std::abs(w - h) > 1)
            bent << QString("\"%1\" %2x%3 in a control of %4x%5")
                        .arg(button->text())
                        .arg(w)
                        .arg(h)
                        .arg(button->width())
                        .arg(button->height());
        // The caption follows the box by a gap of the box's own scale (2 of 16 at the layout's
        // size): maximized, "Use filter" stood apart from its box by the width's larger factor.
        if (button->text().isEmpty())
            continue;
        int caption = right + 1;
        while (caption < drawn.width() && !columnPainted(caption))
            ++caption;
        const int gap = caption - right - 1;
        if (caption < drawn.width() && gap > w / 4 + 1)
            bent << QString("\"%1\" caption %2 px past its %3 px box")
                        .arg(button->text())
                        .arg(gap)
                        .arg(w);
    }
    if (!bent.isEmpty())
        note("check boxes out of shape: " + bent.join("; "));
    return boxes > 0 && bent.isEmpty();
}

// Every title in the header of each list the lobby shows (the tables and the table's players)
// reads whole in its column, and the titles are drawn at the size of the rows under them (the
// skin gives both one size): at the smallest size "Players" read "layers", and a lobby dragged
// from large to small kept its large titles.
bool everyListsHeadersReadWhole() {
    QWidget* window = lobby();
    if (!window)
        return false;
    QStringList cut;
    int lists = 0;
    for (QTableView* view : window->findChildren<QTableView*>()) {
        QHeaderView* header = view->horizontalHeader();
        if (!view->isVisible() || !header || !header->isVisible() || !view->model())
            continue;
        ++lists;
        const QString list = view->property("skinPath").toString();
        const int titlePixels = QFontInfo(header->font()).pixelSize();
        const int rowPixels = QFontInfo(view->font()).pixelSize();
        if (std::abs(titlePixels - rowPixels) > 1)
            cut << QString("%1: titles of %2 px over rows of %3 px")
                       .arg(list)
                       .arg(titlePixels)
                       .arg(rowPixels);
        const QFontMetrics metrics(header->font());
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString title =
                view->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (title.trimmed().isEmpty())
                continue;
            // Where the style draws the title within its section.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = QRect(0, 0, header->sectionSize(section), header->height());
            option.section = section;
            option.text = title;
            option.fontMetrics = metrics;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
                option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                           ? QStyleOptionHeader::SortUp
                                           : QStyleOptionHeader::SortDown;
            // The title runs from its label's aligned side and is cut at its section's edges.
            const QRect label =
                header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QVariant aligned =
                view->model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
            const Qt::Alignment alignment =
                aligned.isValid() ? Qt::Alignment(aligned.toInt()) : header->defaultAlignment();
            const int width = metrics.horizontalAdvance(title);
            const int left = alignment & Qt::AlignRight     ? label.right() + 1 - width
                             : alignment & Qt::AlignHCenter ? label.center().x() - width / 2
                                                            : label.left();
            if (left < 0 || left + width > option.rect.width())
                cut << QString("%1: \"%2\" of %3 px in a column of %4")
                           .arg(list, title)
                           .arg(width)
                           .arg(option.rect.width());
        }
    }
    if (!cut.isEmpty())
        note(QString("in %1x%2: ").arg(window->width()).arg(window->height()) + cut.join("; "));
    return lists > 0 && cut.isEmpty();
}

// What a player sees of the lobby at any size.
void checkTheLobbyAt(CJourney& j, const QString& at,
                     const std::shared_ptr<CPlacesOnThePicture>& details) {
    j.step(
         "at " + at + " the table details lie on their frame in the picture",
         [details] { return theDetailsLieOnTheirFrame(details); }, {}, 10000)
        .step("at " + at + " the last table is reached by End and the scroll bar",
              theLastTableIsReachable, {}, 10000)
        .step("at " + at + " every edge of the lobby is painted", everyEdgeIsPainted, {}, 10000)
        .step("at " + at + " no tab lies under the news box", noTabUnderTheNewsBox, {}, 10000)
        .step("at " + at + " the table details' buttons lie under its players",
              theDetailsButtonsKeepClearOfItsPlayers, {}, 10000)
        .step("at " + at + " the Play and Watch buttons are one size",
              thePlayAndWatchButtonsAreOneSize, {}, 10000)
        .step("at " + at +
                  " every row shown whole has its buttons, none taller than its row, Watch in "
                  "sight",
              everyShownRowHasItsButtons, {}, 10000)
        .step("at " + at + " every list's column titles read whole, at its rows' size",
              everyListsHeadersReadWhole, {}, 10000);
}

// The lobby made as large as asked where the screen takes it, else as large as it takes. The
// lobby keeps its layout's shape: given another, it takes its shape again within it. What it
// shows is looked at once its size holds.
void makeLobby(CJourney& j, QSize size, const QString& name) {
    struct CResize {
        QSize asked;
        QSize seen;
        QElapsedTimer held;
    };
    auto made = std::make_shared<CResize>();
    j.step(
         "the lobby made " + name, [] { return lobby() != nullptr; },
         [size, made] {
             QWidget* window = lobby();
             // The offscreen platform's screen takes any size.
             const QScreen* screen = window->screen();
             const bool bounded = screen && QGuiApplication::platformName() != "offscreen";
             made->asked =
                 bounded ? size.boundedTo(screen->availableGeometry().size() - QSize(0, 40)) : size;
             window->showNormal();
             window->resize(made->asked);
         })
        .step(
            "the lobby's size holds at " + name,
            [made] {
                QWidget* window = lobby();
                if (!window || window->isMaximized())
                    return false;
                if (window->size() != made->seen) {
                    made->seen = window->size();
                    made->held.start();
                    return false;
                }
                return made->held.elapsed() >= 1000;
            },
            [made] {
                note(QString("asked %1x%2, the lobby holds %3x%4")
                         .arg(made->asked.width())
                         .arg(made->asked.height())
                         .arg(made->seen.width())
                         .arg(made->seen.height()));
            });
}

// The list's selected row names the tournament.
bool theSelectedRowIs(const QString& grid, const QString& name) {
    auto* view = qobject_cast<QTableView*>(shownControl(grid, kLobby));
    if (!view || !view->model() || !view->selectionModel())
        return false;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return false;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        if (view->model()->index(rows.front().row(), column).data().toString() == name)
            return true;
    return false;
}

// Maximized once the window system has given it the screen's width (until then it keeps its
// last size).
bool theLobbyIsMaximized() {
    QWidget* window = lobby();
    return window && window->isMaximized() && window->screen() &&
           window->frameGeometry().width() >= window->screen()->availableGeometry().width();
}

// What the lobby shows at the size it opens with: the window's and a list's widths.
struct CDesignWidths {
    QSize size;
    int window = 0;
    std::map<QString, int> lists;
    QElapsedTimer held;
};

// The list of a page takes the window's width as the lobby grew or shrank (within a tenth), from
// a margin at the left; the details beside it reach the window's right within the same margin,
// and both lie inside the window: a lobby that grew as one picture left bare ground beside it.
bool theListFollowsTheWindowsWidth(const QString& grid, const QString& details,
                                   const std::shared_ptr<CDesignWidths>& design) {
    QWidget* window = lobby();
    QWidget* list = shownControl(grid, kLobby);
    QWidget* beside = shownControl(details, kLobby);
    const auto designed = design->lists.find(grid);
    if (!window || !list || !beside || design->window <= 0 || designed == design->lists.end())
        return false;
    const QRect listAt = rectIn(window, list);
    const QRect besideAt = rectIn(window, beside);
    const int margin = window->width() * 3 / 100;
    const double expected = double(designed->second) * window->width() / design->window;
    QStringList wrong;
    if (!window->rect().contains(listAt) || !window->rect().contains(besideAt))
        wrong << "outside the window";
    if (listAt.left() > margin)
        wrong << QString("the list starts at %1").arg(listAt.left());
    if (besideAt.right() < window->width() - 1 - margin)
        wrong << QString("%1 ends at %2").arg(details).arg(besideAt.right());
    if (std::abs(listAt.width() - expected) > expected / 10)
        wrong << QString("the list is %1 wide where %2 was expected")
                     .arg(listAt.width())
                     .arg(int(expected));
    if (besideAt.left() <= listAt.right())
        wrong << QString("%1 starts at %2, in the list").arg(details).arg(besideAt.left());
    if (!wrong.isEmpty())
        note(QString("in %1x%2, %3: ").arg(window->width()).arg(window->height()).arg(grid) +
             wrong.join("; "));
    return wrong.isEmpty();
}

// Every button the lobby shows lies whole inside what holds it: one that its panel cuts (a
// panel's buttons spread wider than the panel) reads cut.
bool everyButtonLiesWholeInItsPlace() {
    QWidget* window = lobby();
    if (!window)
        return false;
    QStringList cut;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QWidget* holder = button->parentWidget();
        if (!button->isVisible() || !holder || button->text().isEmpty())
            continue;
        if (!holder->rect().adjusted(-1, -1, 1, 1).contains(button->geometry()))
            cut << QString("\"%1\" at %2,%3 %4x%5 in %6x%7")
                       .arg(button->text())
                       .arg(button->x())
                       .arg(button->y())
                       .arg(button->width())
                       .arg(button->height())
                       .arg(holder->width())
                       .arg(holder->height());
    }
    if (!cut.isEmpty())
        note(QString("in %1x%2: ").arg(window->width()).arg(window->height()) + cut.join("; "));
    return cut.isEmpty();
}

const bool registered = [] {
    registerJourney("lobby-sizes", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step("the list of every table shows the room's tables", everyListedTableShows)
            .step("at the design's size the list keeps clear of the texts under it",
                  [] { return theListKeepsClearOfTheTextsUnderIt(); })
            .shot("design size");
        // The details' places on the picture as the design lays them out, then (the picture
        // changed with the filters hidden) as the first look without the filters found them.
        auto details = std::make_shared<CPlacesOnThePicture>();
        checkTheLobbyAt(j, "the design's size", details);
        // Each size with the filters shown, then hidden (the list then takes their place),
        // and maximized; 400x300 is smaller than the lobby goes: it holds its minimum, and comes
        // back from it.
        const QSize sizes[] = {{1280, 744}, {1024, 860}, {1400, 860}, {1920, 1080},
                               {1024, 744}, {400, 300},  {1024, 744}};
        for (const bool hidden : {false, true}) {
            const QString filters = hidden ? " without the filters" : "";
            if (hidden)
                j.step(
                     "Hide filters", [] { return usableControl(kHideFilters, kLobby) != nullptr; },
                     [] { click(usableControl(kHideFilters, kLobby)); })
                    .step("the filters are hidden",
                          [] {
                              return !shownControl("/tables_filter_combined_panel/stakes-list",
                                                   kLobby);
                          })
                    .shot("maximized, filters hidden");
            if (hidden) {
                j.step("the details' places are looked at anew", [details] {
                    details->clear();
                    return true;
                });
                checkTheLobbyAt(j, "maximized, the filters just hidden", details);
            }
            for (const QSize size : sizes) {
                const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
                makeLobby(j, size, name + filters);
                j.step("at " + name + filters + " the list keeps clear of the texts under it",
                       [] { return theListKeepsClearOfTheTextsUnderIt(); })
                    .step("every table still shows at " + name + filters, everyListedTableShows)
                    .shot("lobby " + name + filters);
                if (!hidden)
                    j.step("at " + name + " every box of the filters' Options is whole",
                           everyOptionsBoxIsWhole, {}, 10000)
                        .step("at " + name +
                                  " every check box's box is square and whole, its text beside it",
                              everyCheckBoxPictureIsSquare, {}, 10000);
                checkTheLobbyAt(j, name + filters, details);
            }
            j.step(
                 "the lobby maximized" + filters, [] { return lobby() != nullptr; },
                 [] { lobby()->showMaximized(); })
                .step("maximized" + filters + ", the list keeps clear of the texts under it",
                      [] { return theLobbyIsMaximized() && theListKeepsClearOfTheTextsUnderIt(); })
                .shot("lobby maximized" + filters);
            checkTheLobbyAt(j, "maximized" + filters, details);
        }
        closeProgram(j);
    });
    // The tournaments and sit-and-go pages at the smallest size, the design's and maximized, the
    // tournaments' filters hidden: each page's list keeps clear of its caption and of the status
    // strip, and reads its column titles whole.
    registerJourney("lobby-page-sizes", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        struct CPage {
            QString tab;
            QString grid;
            QString caption;
            QString hideFilters;
            // A tournament of the room's the player chooses at the smallest size.
            QString row;
        };
        const CPage pages[] = {
            {"Tournaments", "/tournaments-grid", "/lbltournamentslist",
             "/tournaments_filter_combined_panel/btn-collapse", "Evening Cup"},
            {"Sit and Go", "/sitandgo-grid", "/lbltournamentslist", "", "Quick Six"},
        };
        for (const CPage& page : pages) {
            j.step(
                 "the " + page.tab + " page", [page] { return gameTypeTab(page.tab) != nullptr; },
                 [page] { click(gameTypeTab(page.tab)); })
                .step("the " + page.tab + " list lists the room's tournaments", [page] {
                    QWidget* list = shownControl(page.grid, kLobby);
                    auto* view = qobject_cast<QTableView*>(list);
                    return view && view->model() && view->model()->rowCount() > 0;
                });
            if (!page.hideFilters.isEmpty())
                j.step(
                     "Hide filters",
                     [page] { return usableControl(page.hideFilters, kLobby) != nullptr; },
                     [page] { click(usableControl(page.hideFilters, kLobby)); })
                    .step("the " + page.tab + " filters are hidden", [] {
                        return !shownControl("/tournaments_filter_combined_panel/hide-options-list",
                                             kLobby);
                    });
            for (const QSize size : {QSize(400, 300), QSize(1024, 744)}) {
                const QString name =
                    QString("%1 at %2x%3").arg(page.tab).arg(size.width()).arg(size.height());
                makeLobby(j, size, name);
                j.step(
                     name + ", the list keeps clear of the texts under it",
                     [page] { return theListKeepsClearOfTheTextsUnderIt(page.grid, page.caption); })
                    .step(name + ", every list's column titles read whole",
                          everyListsHeadersReadWhole, {}, 10000);
                if (size.width() < 1024)
                    j.step(
                         name + ", " + page.row + " chosen in the list",
                         [page] { return gridRowListed(page.grid, page.row); },
                         [page] { clickGridRow(page.grid, page.row); })
                        .step(name + ", the list's selected row is " + page.row,
                              [page] { return theSelectedRowIs(page.grid, page.row); });
                j.shot(name);
            }
            j.step(
                 page.tab + " maximized", [] { return lobby() != nullptr; },
                 [] { lobby()->showMaximized(); })
                .step(page.tab + " maximized, the list keeps clear of the texts under it",
                      [page] {
                          return theLobbyIsMaximized() &&
                                 theListKeepsClearOfTheTextsUnderIt(page.grid, page.caption);
                      })
                .step(page.tab + " maximized, every list's column titles read whole",
                      everyListsHeadersReadWhole, {}, 10000)
                .shot(page.tab + " maximized");
        }
        closeProgram(j);
    });
    // Maximized, each page's list takes the screen's width with the details beside it, its
    // column titles whole; restored, the list is as wide as it opened.
    registerJourney("lobby-maximized", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        auto design = std::make_shared<CDesignWidths>();
        auto painted = std::make_shared<CPaintedPlayButtons>();
        struct CPage {
            QString tab;
            QString grid;
            QString details;
            // A row the player chooses, its details shown beside the list.
            QString row;
        };
        const CPage pages[] = {
            {"Cash games", kAllGrid, "/game-table-info-grid", "Comet"},
            {"Tournaments", "/tournaments-grid", "/chatwindow", "Evening Cup"},
            {"Sit and Go", "/sitandgo-grid", "/chatwindow", "Quick Six"},
        };
        for (const CPage& page : pages) {
            j.step(
                 "the " + page.tab + " page", [page] { return gameTypeTab(page.tab) != nullptr; },
                 [page] { click(gameTypeTab(page.tab)); })
                .step("the " + page.tab + " list lists the room's games at the lobby's size",
                      [page, design] {
                          auto* view = qobject_cast<QTableView*>(shownControl(page.grid, kLobby));
                          QWidget* window = lobby();
                          if (!window || !view || !view->model() ||
                              view->model()->rowCount() == 0 || window->isMaximized())
                              return false;
                          design->size = window->size();
                          design->window = window->width();
                          design->lists[page.grid] = view->width();
                          return true;
                      })
                .step(
                    page.tab + " maximized", [] { return lobby() != nullptr; },
                    [page, painted] {
                        // The rows' buttons are watched as they are painted while the lobby
                        // settles at its new size.
                        if (page.grid == kAllGrid)
                            painted->start();
                        lobby()->showMaximized();
                    })
                .step(page.tab + " maximized, the list takes the window's width",
                      [page, design] {
                          return theLobbyIsMaximized() &&
                                 theListFollowsTheWindowsWidth(page.grid, page.details, design);
                      })
                .step(page.tab + " maximized, every list's column titles read whole",
                      everyListsHeadersReadWhole, {}, 10000)
                .step(page.tab + " maximized, no row showed its Play button at another size",
                      [page, painted] {
                          return page.grid != kAllGrid ||
                                 noPlayButtonOfTheSizeBeforeWasPainted(painted);
                      })
                .step(page.tab + " maximized, every edge of the lobby is painted",
                      everyEdgeIsPainted, {}, 10000)
                .step(
                    page.tab + " maximized, " + page.row + " chosen in the list",
                    [page] { return gridRowListed(page.grid, page.row); },
                    [page] { clickGridRow(page.grid, page.row); })
                .step(page.tab + " maximized, every button lies whole in its place",
                      everyButtonLiesWholeInItsPlace, {}, 10000)
                .step(
                    page.tab +
                        " maximized, every check box's box is square and whole, its text beside it",
                    everyCheckBoxPictureIsSquare, {}, 10000)
                .shot(page.tab + " maximized")
                .step(
                    page.tab + " restored", [] { return lobby() != nullptr; },
                    [] { lobby()->showNormal(); })
                .step(page.tab + " restored, the list takes the window's width",
                      [page, design] {
                          QWidget* window = lobby();
                          return window && !window->isMaximized() &&
                                 theListFollowsTheWindowsWidth(page.grid, page.details, design);
                      })
                .step(
                    page.tab + " made as large as it opened",
                    [] { return lobby() != nullptr && !lobby()->isMaximized(); },
                    [design] { lobby()->resize(design->size); })
                .step(page.tab + " at the size it opened, the list is as wide as it opened",
                      [page, design] {
                          QWidget* window = lobby();
                          QWidget* list = shownControl(page.grid, kLobby);
                          if (!window || !list || window->size() != design->size ||
                              std::abs(list->width() - design->lists[page.grid]) > 2) {
                              design->held.invalidate();
                              return false;
                          }
                          // Looked at once the lobby has been laid out for that size.
                          if (!design->held.isValid())
                              design->held.start();
                          return design->held.elapsed() >= 1000;
                      })
                .step("back at the size it opened, every list's column titles read whole",
                      everyListsHeadersReadWhole, {}, 10000)
                .shot(page.tab + " restored");
        }
        closeProgram(j);
    });
    return true;
}();

}  // namespace lobbysizejourneys
}  // namespace vzjourney
