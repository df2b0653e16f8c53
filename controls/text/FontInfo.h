/*
 * Declares the colour word, the font description and the text state that windows and controls
 * inherit. A CFontInfo holds plain values and builds its QFont only when qfont is called.
 * CControlText owns a main and an alternate font and measures text with the one that is active,
 * unless the caller passes another. Its accessors are virtual, so a derived class can store the
 * state elsewhere or react to a change, as CStatusBar does in setFont.
 */
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz::scl {

using kel::base::CStringUtf8;

// Colour word: red in the lowest byte, then green, blue, alpha in the highest.
using ColorWord = std::uint32_t;
QColor colorFromWord(ColorWord color);
ColorWord wordFromColor(const QColor& color);
// "rgba( r, g, b, a )" with alpha / 255 written like "%0.13g".
QString colorToRgbaText(ColorWord color);

// Maps the skins' Windows face names onto fonts installed here ("Arial" to
// Liberation Sans). Runs once; every font build calls it.
void installFontSubstitutions();

// Font description from the skin plus the Qt font built from it on first use.
class CFontInfo {
public:
    // Windows font quality numbers of the skin.
    enum Quality {
        // Quality is stored and passed as a plain int, so these numbers have to keep their values.
        // Only NonAntialiased turns smoothing off in qfont.
        Default = 0,
        Draft = 1,
        Proof = 2,
        NonAntialiased = 3,
        Antialiased = 4,
        ClearType = 5
    };

    CFontInfo() = default;
    CFontInfo(const CStringUtf8& face, double size, bool bold = false, bool italic = false,
              bool underline = false, int quality = ClearType, ColorWord color = 0xFF000000);
    CFontInfo(const CFontInfo& other);
    CFontInfo& operator=(const CFontInfo& other);
    ~CFontInfo() = default;

    // The reference holds until a setter changes the face, size, style or quality, or until this
    // object is assigned to; don't keep it across such calls.
    const QFont& qfont() const;

    const CStringUtf8& face() const { return m_face; }
    double size() const { return m_size; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    int quality() const { return m_quality; }
    ColorWord color() const { return m_color; }
    int shadowBlurRadius() const { return m_shadowBlurRadius; }
    ColorWord shadowColor() const { return m_shadowColor; }
    QPoint shadowOffset() const { return m_shadowOffset; }
    const CScalingInfo& scaling() const { return m_scaling; }
    const CScalingInfo& scalingAlt() const { return m_scalingAlt; }
    double originalSize() const { return m_originalSize; }
    // Bookkeeping only: it neither changes the size in use nor drops the cached font.
    void setOriginalSize(double size) { m_originalSize = size; }

    void setFace(const CStringUtf8& face);
    void setSize(double size);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setQuality(int quality);
    // Colour, shadow and scaling are not part of the QFont, so these setters leave the cache in
    // place.
    void setColor(ColorWord color) { m_color = color; }
    void setShadowBlurRadius(int radius) { m_shadowBlurRadius = radius; }
    void setShadowColor(ColorWord color) { m_shadowColor = color; }
    void setShadowOffset(int x, int y) { m_shadowOffset = QPoint(x, y); }
    // Sets both rules, so a different alternate rule has to be set after this call or it is
    // overwritten.
    void setScaling(const CScalingInfo& rule) {
        m_scaling = rule;
        m_scalingAlt = rule;
    }
    void setScalingAlt(const CScalingInfo& rule) { m_scalingAlt = rule; }

    void fromQFont(const QFont& font);

    // Cuts off the fraction: 10 points are 13.33 pixels and give 13. Converting 13 pixels back
    // gives 9.75 points, so a round trip can lose a little.
    static int pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0); }
    static double pixelsToPoints(int pixels) { return pixels * 72.0 / 96.0; }
    // The family and weight that the system's font database knows for a skin face.
    static QString resolveFamily(const QString& face, bool bold, int* weight);

private:
    void dropCache() { m_cached.reset(); }

    // Null means that the font must be built again. It is mutable so that the const qfont can fill
    // it.
    mutable std::unique_ptr<QFont> m_cached;
    CStringUtf8 m_face = "Arial";
    double m_size = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_quality = ClearType;
    ColorWord m_color = 0xFF000000;
    int m_shadowBlurRadius = 0;
    ColorWord m_shadowColor = 0;
    QPoint m_shadowOffset;
    CScalingInfo m_scaling;
    CScalingInfo m_scalingAlt;
    // Starts equal to the size and is not touched by setSize, so the size before scaling stays
    // available.
    double m_originalSize = 10.0;
};

struct CMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CMargins& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CMargins& o) const { return !(*this == o); }
};

// Text state of every window, control and graphics text: fonts, capitalisation,
// margins and the text itself (abstract).
class CControlText {
public:
    CControlText() = default;
    CControlText(const CControlText&) = default;
    CControlText& operator=(const CControlText&) = default;
    virtual ~CControlText() = default;

    // Changes made through this reference bypass setFont, so a class that refreshes its labels
    // there, such as CStatusBar, will not notice them.
    virtual CFontInfo& font() { return m_font; }
    virtual const CFontInfo& font() const { return m_font; }
    virtual void setFont(const CFontInfo& font) { m_font = font; }
    // False here, so measureText uses the main font unless a derived class says otherwise.
    virtual bool isAltFontActive() const { return false; }
    virtual CFontInfo& altFont() { return m_altFont; }
    virtual const CFontInfo& altFont() const { return m_altFont; }
    virtual void setAltFont(const CFontInfo& font) { m_altFont = font; }
    virtual bool isCapitalized() const { return m_capitalized; }
    virtual void setCapitalized(bool on) { m_capitalized = on; }
    virtual bool isAdjustFont() const { return m_adjustFont; }
    virtual void setAdjustFont(bool on) { m_adjustFont = on; }
    virtual CMargins textMargins() const { return m_textMargins; }
    virtual void setTextMargins(const CMargins& margins) { m_textMargins = margins; }
    virtual CMargins textOffset() const { return m_textOffset; }
    virtual void setTextOffset(const CMargins& offset) { m_textOffset = offset; }
    virtual CPoint textMarginsTopLeft() const { return {m_textMargins.left, m_textMargins.top}; }
    virtual CPoint textMarginsBottomRight() const {
        return {m_textMargins.right, m_textMargins.bottom};
    }
    virtual void getText(CStringUtf8& text) const = 0;
    virtual void setText(const CStringUtf8& text) = 0;
    // The overload without a line count forwards to this one, so overriding this one changes the
    // result of both.
    virtual CSize measureText(const CStringUtf8& text, int maxWidth, int& lineCount,
                              const CFontInfo* font) const;
    virtual CSize measureText(const CStringUtf8& text, int maxWidth, const CFontInfo* font) const;
    // Capitals are applied only to the returned copy. measureText does not call this, so text
    // drawn in capitals has to be converted before it is measured.
    virtual CStringUtf8 displayText(const CStringUtf8& text) const;

    CStringUtf8 text() const;
    // Forwards to the virtual overload, so a derived class needs to override only that one.
    void setTextMargins(int left, int top, int right, int bottom) {
        setTextMargins(CMargins{left, top, right, bottom});
    }
    void setTextOffset(int left, int top, int right, int bottom) {
        setTextOffset(CMargins{left, top, right, bottom});
    }
    static QString elideText(const QString& text, const CFontInfo& font, int width, int flags);

protected:
    CFontInfo m_font;
    CFontInfo m_altFont;
    bool m_capitalized = false;
    bool m_adjustFont = false;
    CMargins m_textMargins;
    CMargins m_textOffset;
};

}  // namespace Zevaz::scl
