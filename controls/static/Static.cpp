/*
 * Holds the parts of the static that do not depend on the control base, plus the widget version
 * built on QtCustomLabel. The full text lives in m_displayText, while the label receives a copy
 * that may be cut to its width, so applyText can be run again after a resize. Creation makes the
 * label first and then sets text, image cell, font and position. The label points back to its
 * static and has to forget it before the two part.
 */
#include "controls/static/Static.h"

#include <QSignalBlocker>

#include "controls/qml/QuickStatic.h"
#include "controls/static/QtCustomLabel.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

// Provides the one instantiation that the extern declaration in the header promises to the other
// sources.
template class CStaticImpl<CWidgetControl>;

std::unique_ptr<IStatic> IStatic::create(int kind, const CImageFont* characterImages) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetStatic>(characterImages);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickStatic>(characterImages);
    }
    return nullptr;
}

void IStatic::createControlWithImage(IWindow* parent, const CPosition& position,
                                     const CStringUtf8& text, const CFontInfo& font,
                                     const CImage& image, int flags, int id) {
    if (!image.isNull()) {
        m_images.split(image, 1, 1);
    }
    createControl(parent, position, text, font, flags, id);
}

void IStatic::setImageCell(int column, int row) {
    m_column = column;
    m_row = row;
    IWindow& w = window();
    if (m_images.isEmpty()) {
        w.setText(w.text());
    } else {
        control().applyGeometry();
        w.refresh();
    }
}

// Fitting and cropping exclude each other: switching one on clears the other, while switching it
// off leaves the other as it was.
void IStatic::setKeepAspectRatio(bool on) {
    m_keepAspectRatio = on;
    if (on) {
        m_cropToFit = false;
    }
    if (window().isCreated()) {
        window().refresh();
    }
}

void IStatic::setCropToFit(bool on) {
    m_cropToFit = on;
    if (on) {
        m_keepAspectRatio = false;
    }
    if (window().isCreated()) {
        window().refresh();
    }
}

CPosition IStatic::imageRect() const {
    CPosition r = window().getClientRect();
    if (m_images.isEmpty()) {
        return r;
    }
    const CImage& cell = m_images.cellAt(m_column, m_row);
    const int cw = cell.width();
    const int ch = cell.height();
    // Returns the client rectangle for an exact match and for empty sizes, which also keeps the
    // divisions below from dividing by zero.
    if (cw <= 0 || ch <= 0 || (cw == r.w && ch == r.h) || r.w <= 0 || r.h <= 0) {
        return r;
    }
    if (m_keepAspectRatio) {
        // A cell of 200 by 100 in a client area of 100 by 100 gets the full width, a height of 50
        // and y moved down by 25.
        const double ratio = static_cast<double>(cw) / ch;
        const int d = roundToInt(r.h * ratio);
        if (r.w < d) {
            const int h = roundToInt(r.w / ratio);
            r.y += (r.h - h) / 2;
            r.h = h;
        } else {
            r.x += (r.w - d) / 2;
            r.w = d;
        }
    } else if (m_cropToFit) {
        // The size that comes out is counted in cell pixels, and the origin moves back by half of
        // what is cut. The same cell of 200 by 100 in 100 by 100 gives a width of 100 and x at
        // -50.
        const int c = roundToInt(r.h / (static_cast<double>(r.w) / cw));
        if (c < ch) {
            r.y -= (ch - c) / 2;
            r.h = c;
        } else {
            const int w = roundToInt(r.w / (static_cast<double>(r.h) / ch));
            r.x -= (cw - w) / 2;
            r.w = w;
        }
    }
    return r;
}

CPosition IStatic::imageRectInParent() const {
    CPosition r = imageRect();
    const CPosition& p = control().position();
    r.x += p.left();
    r.y += p.top();
    return r;
}

void IStatic::notifyClicked() {
    if (m_events != nullptr) {
        m_events->onStaticClicked(this);
    }
}

void IStatic::setCharacterImages(const CImageFont* images) {
    if (images == m_characterImages) {
        return;
    }
    m_characterImages = images;
    if (window().isCreated()) {
        window().setText(m_displayText);
    }
}

CStringUtf8 escapeAmpersands(const CStringUtf8& text) {
    const QString in = toQString(text);
    QString out;
    out.reserve(in.size() + 4);
    for (int i = 0; i < in.size(); ++i) {
        out += in[i];
        if (in[i] == QLatin1Char('&')) {
            // Neighbours are looked up in the input, so an added "&" does not count as one. "a&b"
            // becomes "a&&b", while "a&&b" stays as it is.
            const bool before = i > 0 && in[i - 1] == QLatin1Char('&');
            const bool after = i + 1 < in.size() && in[i + 1] == QLatin1Char('&');
            if (!before && !after) {
                out += QLatin1Char('&');
            }
        }
    }
    return fromQString(out);
}

CStringUtf8 removeFirstAmpersand(const CStringUtf8& text) {
    QString s = toQString(text);
    const int at = s.indexOf(QLatin1Char('&'));
    if (at < 0) {
        return text;
    }
    // Takes out one character at most: "&&a" becomes "&a".
    s.remove(at, 1);
    return fromQString(s);
}

CWidgetStatic::~CWidgetStatic() {
    // Runs while the base still exists, since label() needs qtObject(). A label that outlives the
    // static then finds a null pointer.
    forgetLabel();
}

QtCustomLabel* CWidgetStatic::label() const {
    return qobject_cast<QtCustomLabel*>(qtObject());
}

void CWidgetStatic::forgetLabel() {
    if (QtCustomLabel* l = label()) {
        l->forgetControl();
    }
}

void CWidgetStatic::detach() {
    forgetLabel();
    CStaticImpl<CWidgetControl>::detach();
}

void CWidgetStatic::destroyWindow() {
    forgetLabel();
    CStaticImpl<CWidgetControl>::destroyWindow();
}

void CWidgetStatic::createLabel(IWindow* parent, int flags, int id) {
    // Saved before recreate replaces the old label, because the wrap setting is read from that
    // label.
    CControlState state = saveState(flags);
    recreate(new QtCustomLabel(this, parentWidgetOf(parent)), id, state);
}

void CWidgetStatic::createControl(IWindow* parent, const CPosition& position,
                                  const CStringUtf8& text, const CFontInfo& font, int flags,
                                  int id) {
    createLabel(parent, flags, id);
    if (isCreated()) {
        finishCreation(position, text, font);
    }
}

bool CWidgetStatic::wordWrap() const {
    QtCustomLabel* l = label();
    return l != nullptr && l->wordWrap();
}

void CWidgetStatic::setWordWrap(bool on) {
    if (QtCustomLabel* l = label()) {
        l->setWordWrap(on);
    }
}

void CWidgetStatic::applyText(const CStringUtf8& /*text*/) {
    QtCustomLabel* l = label();
    if (l == nullptr) {
        return;
    }
    QString shown;
    // With character images the text is part of the picture, so the label's own text stays empty.
    if (m_characterImages == nullptr) {
        shown = toQString(m_displayText);
        // Wrapped text breaks into lines instead, and cutting rich text could split its markup.
        if (!l->wordWrap() && l->textFormat() != Qt::RichText && !isAdjustFont()) {
            shown = elideText(shown, font(), l->width(), Qt::TextShowMnemonic);
        }
    }
    {
        const QSignalBlocker blocker(l);
        l->setText(shown);
    }
    refresh();
}

QString CWidgetStatic::updateStyle() {
    // The closing brace ends a rule that the base's style text must leave open.
    return CWidgetControl::updateStyle() + QStringLiteral("background-color: transparent; }");
}

}  // namespace Zevaz::scl
