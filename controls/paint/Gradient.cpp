/*
 * Turns a linear gradient into a palette brush or a style-sheet text, joins character pictures
 * into one image, and puts two integers into a pattern. The colour stops live only in the Qt
 * gradient, from which both outputs take them. The end points are held twice: in the Qt gradient
 * for the brush and as members for the style sheet.
 */
#include "controls/paint/Gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "controls/control/Control.h"
#include "controls/text/Format.h"

namespace Zevaz::scl {

using kel::base::CStringUtf8;

bool CGradient::applyToWidget(IControl* control) const {
    return applyGradientToWidget(*this, control);
}

bool applyGradientToWidget(const CGradient& gradient, IControl* control) {
    if (gradient.isEmpty() || control == nullptr) {
        return false;
    }
    if (QWidget* widget = control->controlWindow()->qtWidget()) {
        // Starts from a blank palette, so only the window brush is set explicitly and the other
        // roles come from the widget's defaults. A palette set on the widget earlier is replaced.
        QPalette palette;
        palette.setBrush(QPalette::Window, QBrush(*gradient.gradient()));
        widget->setPalette(palette);
    }
    // True says that the gradient has a stop and a control was given; a control without a Qt
    // widget also ends here, with nothing set.
    return true;
}

CLinearGradient::CLinearGradient(const CPoint& start, const CPoint& finalStop)
    : CGradient(std::make_unique<QLinearGradient>(QPointF(start.x, start.y),
                                                  QPointF(finalStop.x, finalStop.y)),
                0),
      m_start(start),
      m_finalStop(finalStop) {}

void CLinearGradient::addStop(double position, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                              std::uint8_t a) {
    // Positions run from 0 to 1; a second stop at the same position replaces the first.
    m_gradient->setColorAt(position, QColor(r, g, b, a));
    // Until this is cleared, applyGradientToWidget refuses the gradient.
    m_empty = false;
}

CStringUtf8 CLinearGradient::styleSheet() const {
    CStringUtf8 stops;
    bool first = true;
    // Without stops of its own, a Qt gradient lists black at 0 and white at 1, so the text has
    // stops even then.
    for (const QGradientStop& stop : m_gradient->stops()) {
        if (!first) {
            stops.append(", ");
        }
        first = false;
        const QColor& c = stop.second;
        // Red, green and blue are written as 0 to 255, alpha as a fraction: 51 becomes 0.2.
        stops.append("stop: ")
            .append(CStringUtf8::fromDouble(stop.first))
            .append(" rgba( ")
            .appendInt(c.red())
            .append(", ")
            .appendInt(c.green())
            .append(", ")
            .appendInt(c.blue())
            .append(", ")
            .append(CStringUtf8::fromDouble(c.alpha() / 255.0))
            .append(" )");
    }
    CStringUtf8 result("qlineargradient(");
    result.append(formatWithInts("x1:%1, y1:%2", m_start.x, m_start.y))
        .append(", ")
        .append(formatWithInts("x2:%1, y2:%2", m_finalStop.x, m_finalStop.y))
        .append(", ")
        .append(stops)
        .append(")");
    return result;
}

void CImageFont::setGlyph(const CStringUtf8& character, const CImage& image) {
    m_glyphs[std::string(character.begin(), character.end())] = image;
}

CImage CImageFont::renderText(const CStringUtf8& text) const {
    CImage result;
    const std::size_t count = text.length();
    for (std::size_t i = 0; i < count; ++i) {
        const CStringUtf8 ch = text.mid(i, 1);
        auto it = m_glyphs.find(std::string(ch.begin(), ch.end()));
        // A character without a picture is skipped and takes no width.
        if (it == m_glyphs.end()) {
            continue;
        }
        const CImage& glyph = it->second;
        const int w = result.width();
        // Each glyph needs a wider canvas, onto which the strip so far is copied. After an 8 x 12
        // glyph, a 6 x 16 one makes it 14 x 16 and is painted at x = 8; both are aligned at the
        // top.
        CImage next(w + glyph.width(), std::max(result.height(), glyph.height()));
        if (QPixmap* canvas = next.editablePixmap()) {
            QPainter painter(canvas);
            if (!result.isNull()) {
                result.paint(painter, CPoint(0, 0));
            }
            glyph.paint(painter, CPoint(w, 0));
        }
        result = next;
    }
    return result;
}

CStringUtf8 formatWithInts(const CStringUtf8& pattern, int a, int b) {
    return expandPercent(pattern, [a, b](char c, CStringUtf8& out) {
        if (c == '1' || c == '2') {
            out.appendInt(c == '1' ? a : b);
            return true;
        }
        // Leaves any other character to expandPercent.
        return false;
    });
}

}  // namespace Zevaz::scl
