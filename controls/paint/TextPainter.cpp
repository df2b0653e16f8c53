/*
 * Fits, shortens and draws control texts with alignment and an optional blurred shadow.
 * drawControlText is the entry: rich text goes to drawRich, which lays it out as a document, while
 * plain text may get a smaller font and is then either elided on one line or wrapped. Both ways
 * draw the shadow through shadowImage before the text itself. For the alignments, 0 means left or
 * top, 1 means centre, and other values mean right or bottom.
 */
#include "controls/paint/TextPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <optional>

#include "controls/text/QtText.h"

// Qt's own blur, exported by the widgets module.
QT_BEGIN_NAMESPACE
extern Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality,
                                       bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

namespace Zevaz::scl {

namespace {

int hFlag(int a) {
    return a == 0 ? Qt::AlignLeft : (a == 1 ? Qt::AlignHCenter : Qt::AlignRight);
}
int vFlag(int a) {
    return a == 0 ? Qt::AlignTop : (a == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

// An offset without blur, or a blur without offset, is enough; the shadow colour plays no part.
bool hasShadow(const CFontInfo& font) {
    return font.shadowBlurRadius() != 0 || font.shadowOffset().x() != 0 ||
           font.shadowOffset().y() != 0;
}

// Draws step onto a transparent image, blurs its alpha and tints it with the
// shadow colour; the caller draws the result under the text.
QImage shadowImage(const CFontInfo& font, const QSize& size, QPainter* main, bool translate,
                   const std::function<void(QPainter&)>& step) {
    const QPoint off = font.shadowOffset();
    // Grown by the offset so that the shifted text still fits: 100 x 20 with an offset of 2, 3
    // gives 102 x 23.
    QImage image(size.width() + off.x(), size.height() + off.y(),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is read for the blur.
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setOpacity(main->opacity());
        p.setPen(main->pen());
        p.setBrush(main->brush());
        p.setFont(main->font());
        if (translate) {
            p.translate(off);
        }
        step(p);
    }
    QImage blurred(image.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    {
        QPainter p(&blurred);
        qt_blurImage(&p, image, static_cast<unsigned>(font.shadowBlurRadius()), false, true);
    }
    {
        QPainter p(&blurred);
        // SourceIn keeps the alpha already there and replaces the colour, so the fill leaves the
        // blurred text shape in the shadow colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.rect(), colorFromWord(font.shadowColor()));
    }
    return blurred;
}

void drawRich(QString text, const CFontInfo& font, QRect rect, int hAlign, int vAlign,
              bool multiLine, QPainter* painter) {
    QTextDocument doc;
    if (multiLine) {
        // The width makes the document wrap; without it the lines run on.
        doc.setTextWidth(rect.width());
        if (text.endsWith(QLatin1Char('\n'))) {
            text.chop(1);
        }
        // HTML treats a newline as a space, so line ends must become tags.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    if (hAlign == 1) {
        text =
            QStringLiteral("<div style=\"text-align: center;\">") + text + QStringLiteral("</div>");
    } else if (hAlign == 2) {
        text =
            QStringLiteral("<div style=\"text-align: right;\">") + text + QStringLiteral("</div>");
    }
    doc.setHtml(text);
    doc.setDocumentMargin(1.0);
    doc.setDefaultFont(font.qfont());
    QAbstractTextDocumentLayout::PaintContext context;
    // Applies to text whose markup sets no colour of its own.
    context.palette.setColor(QPalette::Text, colorFromWord(font.color()));
    painter->save();
    QRectF bounds;
    for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
        bounds = bounds.united(doc.documentLayout()->blockBoundingRect(b));
    }
    const int w = static_cast<int>(bounds.width());
    const int h = static_cast<int>(bounds.height());
    // Moving the top edge also changes the height. With a height of 40 and a text of 20, centring
    // moves the top by 10 and leaves 30, which the clip below then uses.
    if (vAlign == 1) {
        rect.setTop(rect.top() + (rect.height() - h) / 2);
    } else if (vAlign != 0) {
        rect.setTop(rect.top() + rect.height() - h);
    }
    if (hAlign == 1) {
        rect.setLeft(rect.left() + (rect.width() - w) / 2);
    } else if (hAlign != 0) {
        rect.setLeft(rect.left() + rect.width() - w);
    }
    // The document draws from its own origin, so the painter is moved to the text's corner. The
    // clip replaces the caller's until restore brings it back.
    painter->translate(rect.topLeft());
    painter->setClipRect(QRect(0, 0, rect.width(), rect.height()), Qt::ReplaceClip);
    if (hasShadow(font)) {
        // The document cannot be given an offset, so shadowImage shifts its painter instead.
        const QImage shadow = shadowImage(font, rect.size(), painter, true, [&](QPainter& p) {
            doc.documentLayout()->draw(&p, context);
        });
        painter->drawImage(0, 0, shadow);
    }
    painter->setOpacity(painter->opacity() * 0.95);
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

}  // namespace

CFontInfo fittedFont(const QString& text, const CFontInfo& font, const QRect& rect, int hAlign,
                     int vAlign, bool adjustFont, bool multiLine) {
    if (!adjustFont) {
        return font;
    }
    int flags = Qt::TextSingleLine | Qt::TextDontClip | hFlag(hAlign) | vFlag(vAlign);
    if (multiLine) {
        flags |= Qt::TextWordWrap;
    }
    QFont qf = font.qfont();
    int pixels = qf.pixelSize();
    // Goes down one pixel at a time until the text's bounds lie inside the rectangle.
    while (pixels >= 6) {
        qf.setPixelSize(pixels);
        const QRect bounds = QFontMetrics(qf).boundingRect(rect, flags, text);
        if (rect.contains(bounds)) {
            break;
        }
        --pixels;
    }
    // The loop leaves 5 when no size fits, and a font that began below 6 never entered it; both
    // come out as 6.
    pixels = std::max(pixels, 6);
    CFontInfo fitted(font);
    // Converts pixels to points at 96 dots per inch: 16 pixels are 12 points.
    fitted.setSize(pixels * 72.0 / 96.0);
    return fitted;
}

QString drawnCaption(const QString& text, const CFontInfo& font, const QRect& rect, int hAlign,
                     int vAlign, bool adjustFont) {
    // Takes the same fit and elision steps as the single-line path of drawControlText; a change
    // there is needed here too, or the result differs from what is drawn.
    const CFontInfo fi = fittedFont(text, font, rect, hAlign, vAlign, adjustFont);
    return CControlText::elideText(text, fi, rect.width(), Qt::TextShowMnemonic);
}

void drawControlText(const QString& input, const CFontInfo& font, QRect rect, int hAlign,
                     int vAlign, const CControlText* window, QPainter* painter, bool adjustFont,
                     bool rich, bool wordWrap) {
    QString text = input;
    const bool multiLine = wordWrap || text.contains(QLatin1Char('\n'));
    // Tells real line breaks from a single trailing one: "A\nB" keeps its break and wraps at once,
    // while "A\n" becomes "A" and is first tried as one line.
    bool stillMultiLine = false;
    if (multiLine) {
        text.chop(text.endsWith(QLatin1Char('\n')) ? 1 : 0);
        if (text.isEmpty()) {
            return;
        }
        stillMultiLine = text.contains(QLatin1Char('\n'));
    }
    if (text.isEmpty() || painter == nullptr) {
        return;
    }
    if (rich) {
        drawRich(text, font, rect, hAlign, vAlign, multiLine, painter);
        return;
    }
    // A copy only when the size changes: the caller's font keeps the QFont it built already.
    std::optional<CFontInfo> fitted;
    if (adjustFont) {
        fitted.emplace(fittedFont(text, font, rect, hAlign, vAlign, true, multiLine));
    }
    const CFontInfo& fi = fitted ? *fitted : font;
    QString shown = text;
    bool elided = false;
    if (!(multiLine && stillMultiLine)) {
        // For a multi-line text this is only a test of whether one line is enough.
        shown = CControlText::elideText(text, fi, rect.width(), Qt::TextShowMnemonic);
        elided = shown != text;
    }
    int flags = 0;
    if (multiLine && (stillMultiLine || elided)) {
        flags = hFlag(hAlign) | Qt::TextShowMnemonic | Qt::TextWordWrap;
        // Drops the elided form: the whole input is wrapped instead.
        shown = input;
        if (vAlign != 0 && window != nullptr) {
            // The wrapped branch passes no vertical flag, so the top is moved by the measured
            // height: 40 in a height of 60 moves it by 10 when centred, by 20 at the bottom.
            // Without a window to measure with, the text stays at the top.
            const CSize size = window->measureText(fromQString(input), rect.width(), &fi);
            if (vAlign == 1) {
                rect.setTop(rect.top() + (rect.height() - size.h) / 2);
            } else {
                rect.setTop(rect.top() + rect.height() - size.h);
            }
        }
    } else {
        flags = hFlag(hAlign) | vFlag(vAlign) | Qt::TextShowMnemonic;
    }
    painter->setPen(colorFromWord(fi.color()));
    painter->setFont(fi.qfont());
    if (hasShadow(fi)) {
        const QPoint off = fi.shadowOffset();
        // The offset is already in the step's rectangle, so shadowImage must not shift the painter
        // as well. The flags and text are those of the final draw, so both break alike.
        const QImage shadow = shadowImage(fi, rect.size(), painter, false, [&](QPainter& p) {
            p.drawText(QRect(off.x(), off.y(), rect.width(), rect.height()), flags, shown);
        });
        painter->drawImage(rect.topLeft(), shadow);
    }
    painter->setOpacity(painter->opacity() * 0.95);
    painter->drawText(rect, flags, shown);
}

}  // namespace Zevaz::scl
