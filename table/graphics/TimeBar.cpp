/*
 * Draws a seat's time bar into an image and a text, in a plain form that shortens from the right
 * and a rounded form with a growing sector cut out. render() takes the remaining and total time,
 * builds a canvas from bounds() with the background on it, paints the visible part of the bar and
 * fills in the time text. drawnKey() describes the same result as a string, and steadyForMs()
 * compares such strings to find out how long a drawing stays valid.
 */
#include "table/graphics/TimeBar.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Zevaz::gui {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where a ray from the centre at angle a (degrees, clockwise on screen) leaves a box of
// the given half sizes.
QPoint rayPoint(QPoint centre, int halfW, int halfH, double a) {
    a = std::fmod(a, 360.0);
    if (a < 0) {
        a += 360.0;
    }
    double t;
    // The tangent has no usable value straight down or up. A large finite number takes its place,
    // which makes dx round to 0 for boxes of ordinary size.
    if (a == 90.0) {
        t = 32767;
    } else if (a == 270.0) {
        t = -32768;
    } else {
        t = std::tan(a * kPi / 180.0);
    }
    // A slope of 0 takes the half width directly and avoids a division by zero.
    double dx = std::min<double>(halfW, t == 0 ? halfW : std::fabs(halfH / t));
    double dy = std::min<double>(halfH, std::fabs(halfW * t));
    // Both distances are positive up to here. The left half turns dx round and the upper half dy,
    // since y grows downwards on screen.
    if (a > 90 && a < 270) {
        dx = -dx;
    }
    if (a > 180) {
        dy = -dy;
    }
    return centre + QPoint(scl::roundToInt(dx), scl::roundToInt(dy));
}

}  // namespace

// The sizes come from the pictures; the rectangles contribute their top-left corners.
CPosition CTimeBar::bounds() const {
    CPosition box;
    if (!background.isNull()) {
        const scl::CPoint p = backgroundRect.topLeft();
        box = CPosition(p.x, p.y, background.width(), background.height());
    }
    if (barVisible()) {
        const scl::CPoint p = barRect.topLeft();
        const int x = std::min(box.x, p.x);
        const int y = std::min(box.y, p.y);
        box.w = std::max(box.w, p.x + cells.cellWidth() - x);
        box.h = std::max(box.h, p.y + cells.cellHeight() - y);
        box.x = x;
        box.y = y;
    }
    return box;
}

CImageWithPoint CTimeBar::canvas(const CPosition& box) const {
    CImageWithPoint out(box.x, box.y, box.w, box.h);
    if (!background.isNull() && box.w > 0 && box.h > 0) {
        if (QPixmap* target = out.editablePixmap()) {
            QPainter painter(target);
            const scl::CPoint p = backgroundRect.topLeft();
            // Rectangles are in table coordinates and the canvas begins at the box's corner, so
            // that corner is subtracted: 45 in a box starting at 40 is painted at 5.
            background.paint(painter, scl::CPoint(p.x - box.x, p.y - box.y));
        }
    }
    return out;
}

QString CTimeBar::timeText(const TextLookup& texts) const {
    // Milliseconds are cut to whole seconds: 65900 gives 65 and the text "1:05", while 59900 gives
    // 59 and goes through the seconds format.
    const int s = remainingMs / 1000;
    if (s >= 60) {
        return QString::asprintf("%d:%.2d", s / 60, s % 60);
    }
    QString format = texts ? texts("dlg.table.tablegraphics.player.turn-seconds") : QString();
    // Without a lookup, or with an empty translation, the bare number is shown.
    if (format.isEmpty()) {
        format = QStringLiteral("%1");
    }
    return format.replace(QLatin1String("%1"), QString::number(s));
}

void CTimeBar::fillText(const TextLookup& texts, CGraphicsText& text, bool measureMissing) const {
    if (!showTimeText) {
        text = CGraphicsText();
        return;
    }
    const QString shown = timeText(texts);
    const QFont font = timeTextFont.qfont();
    // The last text built is reused while every input matches. Anything new that influences the
    // text must join this comparison and CFilledText, or a stale text would be returned.
    if (m_filled && m_filled->shown == shown && m_filled->font == font &&
        m_filled->color == timeTextFont.color() && m_filled->rect == timeTextRect &&
        m_filled->measureMissing == measureMissing) {
        text = m_filled->text;
        return;
    }
    CGraphicsText out(kel::base::CStringUtf8(shown.toUtf8().constData()));
    out.setFont(timeTextFont);
    // Measured sizes go into a copy. timeTextRect stays as configured, which keeps the comparison
    // above valid on the next call.
    CPosition rect = timeTextRect;
    if (measureMissing && (!rect.hasWidth || !rect.hasHeight)) {
        const scl::CSize size = out.measureText(out.text(), 0, &timeTextFont);
        if (!rect.hasWidth) {
            rect.w = size.w;
        }
        if (!rect.hasHeight) {
            rect.h = size.h;
        }
    }
    out.setPosition(rect);
    m_filled = CFilledText{shown, font, timeTextFont.color(), timeTextRect, measureMissing, out};
    text = out;
}

int CTimeBar::shownWidth() const {
    const int width = cells.cellAt(0, 0).width();
    // With 15000 of 60000 ms left, a 200 pixel cell shows 50 pixels. When both times are 0 the
    // test fails, so the full width is returned without dividing.
    if (remainingMs < totalMs)
        return scl::roundToInt(static_cast<double>(width) * remainingMs / totalMs);
    return width;
}

QString CTimeBar::frameKey(const TextLookup& texts) const {
    const CPosition box = bounds();
    return QString("%1,%2,%3,%4|%5")
        .arg(box.x)
        .arg(box.y)
        .arg(box.w)
        .arg(box.h)
        .arg(showTimeText ? timeText(texts) : QString());
}

QString CTimeBar::drawnKey(const TextLookup& texts) const {
    // A hidden bar is recorded as -1 so that it differs from a visible bar of width 0.
    const int width = barVisible() ? shownWidth() : -1;
    return frameKey(texts) + QString("|w%1").arg(width);
}

// Returns the time until the drawing first differs, or the limit if it does not change by then,
// and at least 1. It tries out later moments by changing remainingMs, which is put back before
// returning.
int CTimeBar::steadyForMs(const TextLookup& texts, int limitMs) {
    const int now = remainingMs;
    const QString drawn = drawnKey(texts);
    const auto sameAt = [&](int laterMs) {
        remainingMs = now - laterMs;
        return drawnKey(texts) == drawn;
    };
    // The drawing never returns to one it left, so its first change is found by halving.
    int same = 0;
    int changed = std::max(1, limitMs);
    if (!sameAt(changed)) {
        // The drawing at "same" equals the current one and the drawing at "changed" does not,
        // until they are neighbours. With 9400 ms left and just the seconds text changing, the
        // result is 401, when 8999 ms are left.
        while (changed - same > 1) {
            const int middle = same + (changed - same) / 2;
            (sameAt(middle) ? same : changed) = middle;
        }
    }
    remainingMs = now;
    return changed;
}

void CTimeBar::render(const TextLookup& texts, CImageWithPoint& image, CGraphicsText& text) {
    // The widths are filled in before bounds() asks these rectangles for their corners. hasWidth
    // stays false, so a different picture sets the width again next time.
    if (!backgroundRect.hasWidth && !background.isNull()) {
        backgroundRect.w = background.width();
    }
    if (!barRect.hasWidth && !cells.isEmpty()) {
        barRect.w = cells.cellWidth();
    }
    const CPosition box = bounds();
    image = canvas(box);
    if (barVisible() && box.w > 0 && box.h > 0) {
        const CImage& cell = cells.cellAt(0, 0);
        const int width = shownWidth();
        if (QPixmap* target = image.editablePixmap()) {
            QPainter painter(target);
            const scl::CPoint p = barRect.topLeft();
            const QPoint at(p.x - box.x, p.y - box.y);
            // The cell is painted at full size and the clip cuts off its right part, so the
            // picture is not squeezed as time runs out.
            painter.setClipRect(QRect(at, QSize(width, cell.height())));
            cell.paint(painter, scl::CPoint(at.x(), at.y()));
        }
    }
    fillText(texts, text, true);
}

CRoundedTimeBar::CRoundedTimeBar(double rangeDegrees, double start, double progress)
    : range(rangeDegrees <= 0 || rangeDegrees > 360 ? 360 : rangeDegrees),
      angleStart(start),
      angleProgress(progress) {}

void CRoundedTimeBar::render(const TextLookup& texts, CImageWithPoint& image, CGraphicsText& text) {
    // Both outputs are emptied first, so the early return leaves no earlier picture or text
    // behind.
    image = CImageWithPoint();
    text = CGraphicsText();
    if (cells.isEmpty() || totalMs <= 0 || remainingMs < 0) {
        return;
    }
    // The division is on integers: 20000 ms with divisor 6 gives 3333, and the warning starts at
    // that value. A divisor of 0 switches it off.
    const bool warning = warningDivisor > 0 && totalMs / warningDivisor >= remainingMs;
    const CImage& cell = cells.cellAt(0, warning ? 1 : 0);
    const CPosition box = bounds();
    image = canvas(box);

    // e is the angle already used up: with 15000 of 20000 ms left and a range of 360 it is 90. A
    // step size rounds it down, so with steps of 6 an angle of 94 also gives 90.
    double e = static_cast<double>(totalMs - remainingMs) / totalMs * range;
    if (angleProgress > 0) {
        e = std::trunc(e / angleProgress) * angleProgress;
    }
    // Once e reaches the range the bar itself is not painted, and what remains is the background
    // and the text.
    if (e >= 0 && e < range && box.w > 0 && box.h > 0) {
        if (QPixmap* target = image.editablePixmap()) {
            QPainter painter(target);
            const scl::CPoint p = barRect.topLeft();
            const QPoint at(p.x - box.x, p.y - box.y);
            if (e > 0) {
                const int halfW = cell.width() / 2;
                const int halfH = cell.height() / 2;
                const QPoint centre = at + QPoint(halfW, halfH);
                QPolygon sector;
                sector << centre << rayPoint(centre, halfW, halfH, angleStart);
                // The angle from the centre to the lower right corner; the others follow by
                // symmetry. A square cell gives 45, 135, 225 and 315.
                const double alpha = std::atan2(cell.height(), cell.width()) * 180.0 / kPi;
                const double corners[] = {alpha, 180 - alpha, 180 + alpha, 360 - alpha};
                double start = std::fmod(angleStart, 360.0);
                if (start < 0) {
                    start += 360.0;
                }
                // Corners passed clockwise from the start to start + e (at most one turn).
                std::vector<double> passed;
                // The sweep may cross 360, so corners are also tried on later turns: from 270 with
                // e at 180 it passes 315 and 405. Without these points the polygon would cut
                // straight across the cell's corners.
                for (int turn = 0; turn < 3; ++turn) {
                    for (double c : corners) {
                        const double a = c + 360.0 * turn;
                        if (a > start && a < start + e) {
                            passed.push_back(a);
                        }
                    }
                }
                std::sort(passed.begin(), passed.end());
                for (double a : passed) {
                    sector << rayPoint(centre, halfW, halfH, a);
                }
                sector << rayPoint(centre, halfW, halfH, start + e) << centre;
                // The used sector is taken out of the canvas area, and the cell is then painted
                // through what is left.
                const QRegion clip = QRegion(QRect(0, 0, box.w, box.h)).subtracted(QRegion(sector));
                painter.setClipRegion(clip);
            }
            cell.paint(painter, scl::CPoint(at.x(), at.y()));
        }
    }
    // Unlike the plain bar, missing text sizes are not measured here; the rectangle is used as
    // configured.
    fillText(texts, text, false);
}

QString CRoundedTimeBar::drawnKey(const TextLookup& texts) const {
    // These tests, the warning and e must follow render() exactly. If they drift apart,
    // steadyForMs() reports a drawing as unchanged when it is not.
    if (cells.isEmpty() || totalMs <= 0 || remainingMs < 0)
        return QStringLiteral("none");
    const bool warning = warningDivisor > 0 && totalMs / warningDivisor >= remainingMs;
    double e = static_cast<double>(totalMs - remainingMs) / totalMs * range;
    if (angleProgress > 0)
        e = std::trunc(e / angleProgress) * angleProgress;
    // The cut sector is a polygon of whole points: the corners passed (a run of them from the
    // start, so their count names them) and the ray's end.
    QString cut = QStringLiteral("whole");
    if (!(e >= 0 && e < range)) {
        cut = QStringLiteral("gone");
    } else if (e > 0) {
        const CImage& cell = cells.cellAt(0, warning ? 1 : 0);
        const int halfW = cell.width() / 2;
        const int halfH = cell.height() / 2;
        // The centre is relative to the cell, as the frame key already carries the box and its
        // place.
        const QPoint centre(halfW, halfH);
        const double alpha = std::atan2(cell.height(), cell.width()) * 180.0 / kPi;
        const double corners[] = {alpha, 180 - alpha, 180 + alpha, 360 - alpha};
        double start = std::fmod(angleStart, 360.0);
        if (start < 0)
            start += 360.0;
        int passed = 0;
        for (int turn = 0; turn < 3; ++turn)
            for (double c : corners)
                passed += c + 360.0 * turn > start && c + 360.0 * turn < start + e ? 1 : 0;
        const QPoint end = rayPoint(centre, halfW, halfH, start + e);
        cut = QString("%1:%2,%3").arg(passed).arg(end.x()).arg(end.y());
    }
    return frameKey(texts) + QString("|%1|%2").arg(warning ? 1 : 0).arg(cut);
}

}  // namespace Zevaz::gui
