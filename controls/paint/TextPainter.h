#pragma once

#include <QRect>
#include <QString>

#include "controls/text/FontInfo.h"

class QPainter;

namespace Zevaz::scl {

// Draws a control's caption into a rectangle: shrunk to fit, elided or wrapped,
// with the font's drop shadow, at 95 % of the painter's opacity. Markup is laid
// out only when the caller says the text is rich (skin and translation texts);
// server and player texts are always drawn as they stand. A text with a line feed, or any text
// when wordWrap is on, breaks into lines where it does not fit one.
void drawControlText(const QString& text, const CFontInfo& font, QRect rect, int hAlign, int vAlign,
                     const CControlText* window, QPainter* painter, bool adjustFont,
                     bool rich = false, bool wordWrap = false);

// The font a caption is drawn with in the rectangle: with adjustFont shrunk (to 6 px at least)
// until the text fits.
CFontInfo fittedFont(const QString& text, const CFontInfo& font, const QRect& rect, int hAlign,
                     int vAlign, bool adjustFont, bool multiLine = false);
// A one-line caption as drawn in the rectangle: whole, or elided where it does not fit.
QString drawnCaption(const QString& text, const CFontInfo& font, const QRect& rect, int hAlign,
                     int vAlign, bool adjustFont);

}  // namespace Zevaz::scl
