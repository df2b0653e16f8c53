/*
 * Turns the skin's packed colours and font descriptions into Qt objects, and measures or shortens
 * text with them. A face name passes through resolveFamily, which looks for a family the system
 * has, and qfont builds a QFont from the result and caches it. Changing a field that affects the
 * QFont drops that cache, so the next qfont call builds a new one. The text functions of
 * CControlText take their metrics from this same cached font.
 */
#include "controls/text/FontInfo.h"

#include <QColor>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>
#include <limits>

#include "controls/text/QtText.h"

namespace Zevaz::scl {

// The byte order differs from Qt's own QRgb, where blue is lowest, so a word must not be passed to
// Qt as a QRgb. For example, 0xFF0000FF is opaque red here.
QColor colorFromWord(ColorWord c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 24) & 0xFF));
}

ColorWord wordFromColor(const QColor& color) {
    return static_cast<ColorWord>(color.red()) | (static_cast<ColorWord>(color.green()) << 8) |
           (static_cast<ColorWord>(color.blue()) << 16) |
           (static_cast<ColorWord>(color.alpha()) << 24);
}

// For example, 0x80FF0000 gives "rgba( 0, 0, 255, 0.5019607843137 )", since 128 / 255 is the
// alpha.
QString colorToRgbaText(ColorWord c) {
    const double alpha = static_cast<double>((c >> 24) & 0xFF) / 255.0;
    return QStringLiteral("rgba( %1, %2, %3, %4 )")
        .arg(c & 0xFF)
        .arg((c >> 8) & 0xFF)
        .arg((c >> 16) & 0xFF)
        .arg(QString::asprintf("%0.13g", alpha));
}

void installFontSubstitutions() {
    // A static initialiser runs on the first call only, so calling this for each font build costs
    // next to nothing.
    static const bool installed = [] {
        // Metric-compatible faces, so skin layouts made for the Windows fonts fit.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)installed;
}

namespace {

const QStringList& systemFamilies() {
    // Read once and kept: fonts installed while the program runs are not seen by resolveFamily.
    static const QStringList families = QFontDatabase().families();
    return families;
}

// Closes the gap left by a word cut from the middle: "Foo Italic Bar" without "Italic" has two
// spaces, which become one.
QString collapse(QString name) {
    name.replace(QStringLiteral("  "), QStringLiteral(" "));
    return name.trimmed();
}

// Puts a space where a lower-case letter meets an upper-case one: "OpenSans" becomes "Open Sans",
// while the capitals of "UI" stay together.
QString splitWords(const QString& face) {
    QString out;
    for (int i = 0; i < face.size(); ++i) {
        const QChar c = face.at(i);
        if (i > 0) {
            const QChar prev = face.at(i - 1);
            if (c.isLetter() && prev.isLetter() && prev == prev.toLower() && c == c.toUpper()) {
                out += QLatin1Char(' ');
            }
        }
        out += c;
    }
    return out;
}

bool containsAny(const QString& name, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (name.contains(QLatin1String(w))) {
            return true;
        }
    }
    return false;
}

void removeAll(QString& name, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        name.remove(QLatin1String(w));
    }
}

struct WeightWord {
    std::initializer_list<const char*> words;
    int weight;
};

}  // namespace

// Tries the name as given, then split into words, then without its slant word, and returns the
// first form the system knows. After that it cuts one weight word and reports its weight. With
// "OpenSans Light Italic", if only "Open Sans" is installed, the name becomes "Open Sans Light
// Italic", "Open Sans Light" and finally "Open Sans" with weight 25. The slant word is only
// dropped; qfont takes the slant from m_italic.
QString CFontInfo::resolveFamily(const QString& face, bool bold, int* weight) {
    const QStringList& families = systemFamilies();
    *weight = bold ? 75 : 50;
    // An exact match comes first so that a family whose real name contains a weight word, such as
    // "Arial Black", is not taken apart.
    if (families.contains(face)) {
        return face;
    }
    QString name = splitWords(face);
    if (families.contains(name)) {
        return name;
    }
    // Longer spellings stand before shorter ones, as removing "-It" first would leave an "a"
    // behind from "-Ita".
    if (containsAny(name, {"Italic", "-Ita", "-It"})) {
        removeAll(name, {"Italic", "-Ita", "-It"});
    } else if (containsAny(name, {"Oblique", "-Obl", "-Ob"})) {
        removeAll(name, {"Oblique", "-Obl", "-Ob"});
    } else if (containsAny(name, {"Regular", "-Reg"})) {
        removeAll(name, {"Regular", "-Reg"});
    }
    name = collapse(name);
    if (families.contains(name)) {
        return name;
    }
    // Order matters, since the first match wins: "Light" tried before "Extra Light" would leave
    // "Extra" in the name, and "Bold" before "Demi Bold" would leave "Demi". A match also replaces
    // the weight that came from the bold flag.
    static const WeightWord kWeights[] = {
        {{"Thin"}, 25},
        {{"ExtraLight", "Extra Light"}, 25},
        {{"Light"}, 25},
        {{"Medium"}, 50},
        {{"DemiBold", "Demi Bold", "Demi"}, 63},
        {{"ExtraBold", "Extra Bold"}, 75},
        {{"Bold"}, 75},
        {{"Black"}, 87},
    };
    for (const WeightWord& entry : kWeights) {
        if (containsAny(name, entry.words)) {
            *weight = entry.weight;
            removeAll(name, entry.words);
            break;
        }
    }
    name = collapse(name);
    // "Book" goes only if the name is unknown with it, so a family really called that is kept.
    if (!families.contains(name) && name.contains(QLatin1String("Book"))) {
        name.remove(QLatin1String("Book"));
        name = collapse(name);
    }
    // May still be unknown to the system; Qt then applies its substitutions, such as the one for
    // "Arial".
    return name;
}

CFontInfo::CFontInfo(const CStringUtf8& face, double size, bool bold, bool italic, bool underline,
                     int quality, ColorWord color)
    : m_face(face),
      m_size(size),
      m_bold(bold),
      m_italic(italic),
      m_underline(underline),
      m_quality(quality),
      m_color(color),
      m_originalSize(size) {}

CFontInfo::CFontInfo(const CFontInfo& other) {
    *this = other;
}

CFontInfo& CFontInfo::operator=(const CFontInfo& other) {
    if (this == &other) {
        return *this;
    }
    // The cached font is not copied, so each copy builds its own on first use. A field added to
    // the class has to be added to this list as well, because the copy constructor also relies on
    // it.
    dropCache();
    m_face = other.m_face;
    m_size = other.m_size;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_quality = other.m_quality;
    m_color = other.m_color;
    m_shadowBlurRadius = other.m_shadowBlurRadius;
    m_shadowColor = other.m_shadowColor;
    m_shadowOffset = other.m_shadowOffset;
    m_scaling = other.m_scaling;
    m_scalingAlt = other.m_scalingAlt;
    m_originalSize = other.m_originalSize;
    return *this;
}

const QFont& CFontInfo::qfont() const {
    if (!m_cached) {
        installFontSubstitutions();
        int weight = 50;
        const QString family = resolveFamily(toQString(m_face), m_bold, &weight);
        // The point size given here is replaced by the pixel size set next, which is kept at 1 or
        // more because Qt rejects zero.
        auto font = std::make_unique<QFont>(family, static_cast<int>(m_size), weight, m_italic);
        // Sizes are points at 96 pixels per inch whatever the screen says.
        font->setPixelSize(std::max(1, pointsToPixels(m_size)));
        if (m_underline) {
            font->setUnderline(true);
        }
        font->setStyleStrategy(m_quality == NonAntialiased ? QFont::NoAntialias
                                                           : QFont::PreferAntialias);
        m_cached = std::move(font);
    }
    return *m_cached;
}

void CFontInfo::setFace(const CStringUtf8& face) {
    // An equal value keeps the cache, and with it any reference handed out by qfont. The setters
    // below follow the same pattern.
    if (!(m_face == face)) {
        dropCache();
        m_face = face;
    }
}

void CFontInfo::setSize(double size) {
    if (m_size != size) {
        dropCache();
        m_size = size;
    }
}

void CFontInfo::setBold(bool on) {
    if (m_bold != on) {
        dropCache();
        m_bold = on;
    }
}

void CFontInfo::setItalic(bool on) {
    if (m_italic != on) {
        dropCache();
        m_italic = on;
    }
}

void CFontInfo::setUnderline(bool on) {
    if (m_underline != on) {
        dropCache();
        m_underline = on;
    }
}

void CFontInfo::setQuality(int quality) {
    if (m_quality != quality) {
        dropCache();
        m_quality = quality;
    }
}

void CFontInfo::fromQFont(const QFont& font) {
    // The given font itself becomes the cache, so qfont returns it without a family lookup. Fields
    // are then written directly, as the setters would drop it. After a later change the font is
    // rebuilt from these fields alone, so properties they don't cover, such as letter spacing, are
    // lost.
    m_cached = std::make_unique<QFont>(font);
    m_face = fromQString(font.family());
    // pixelSize() is -1 for a font whose size was set in points.
    m_size = font.pixelSize() > 0 ? pixelsToPoints(font.pixelSize()) : font.pointSizeF();
    m_bold = font.bold();
    m_italic = font.italic();
    m_underline = font.underline();
    m_quality = ClearType;
    m_color = 0xFF000000;
    m_shadowBlurRadius = 0;
    m_shadowColor = 0;
    m_shadowOffset = QPoint();
    m_originalSize = m_size;
}

CStringUtf8 CControlText::text() const {
    CStringUtf8 result;
    getText(result);
    return result;
}

CStringUtf8 CControlText::displayText(const CStringUtf8& text) const {
    return isCapitalized() ? fromQString(toQString(text).toUpper()) : text;
}

CSize CControlText::measureText(const CStringUtf8& text, int maxWidth,
                                const CFontInfo* font) const {
    int lines = 0;
    return measureText(text, maxWidth, lines, font);
}

// Measures each line on its own: the width is that of the widest line, capped at maxWidth, and the
// heights add up. Only text containing a line feed is wrapped at maxWidth; other text counts as a
// single unwrapped line. Empty text gives a zero size and no lines.
CSize CControlText::measureText(const CStringUtf8& text, int maxWidth, int& lineCount,
                                const CFontInfo* font) const {
    lineCount = 0;
    QString s = toQString(text);
    if (s.isEmpty()) {
        return {};
    }
    if (maxWidth == 0) {
        maxWidth = std::numeric_limits<int>::max();
    }
    const CFontInfo& fi = font != nullptr ? *font : (isAltFontActive() ? altFont() : this->font());
    const bool multiLine = s.contains(QLatin1Char('\n'));
    if (multiLine && s.endsWith(QLatin1Char('\n'))) {
        // One closing line feed adds no line: "A\n" measures as "A", and "\n" alone as empty text.
        s.chop(1);
        if (s.isEmpty()) {
            return {};
        }
    }
    int flags = Qt::AlignLeft | Qt::TextExpandTabs;
    if (multiLine) {
        flags |= Qt::TextWordWrap;
    }
    const QFontMetrics metrics(fi.qfont());
    // Half the int range leaves Qt room to add positions and sizes without overflow.
    const int unlimited = std::numeric_limits<int>::max() / 2;
    const int lineHeight = std::max(
        1, metrics.boundingRect(QRect(0, 0, unlimited, unlimited), flags, QStringLiteral("W"))
               .height());
    CSize result;
    const int boxWidth = std::min(maxWidth, unlimited);
    for (const QString& line : s.split(QLatin1Char('\n'))) {
        const QRect r = metrics.boundingRect(QRect(0, 0, boxWidth, unlimited), flags, line);
        result.w = std::max(result.w, std::min(r.width(), maxWidth));
        result.h += r.height();
        // A wrapped paragraph 45 high with a line height of 15 adds 3 lines. The line height is at
        // least 1, so the division is defined.
        lineCount += roundToInt(static_cast<double>(r.height()) / lineHeight);
    }
    return result;
}

QString CControlText::elideText(const QString& text, const CFontInfo& font, int width, int flags) {
    if (text.isEmpty()) {
        return text;
    }
    return QFontMetrics(font.qfont()).elidedText(text, Qt::ElideRight, width, flags);
}

}  // namespace Zevaz::scl
