#pragma once

#include <QGradient>
#include <map>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/images/Image.h"

namespace Zevaz::scl {

class IControl;

// A colour gradient of the skin, usable as a style-sheet background.
class CGradient {
public:
    virtual ~CGradient() = default;
    virtual kel::base::CStringUtf8 styleSheet() const = 0;

    int type() const { return m_type; }
    bool isEmpty() const { return m_empty; }
    const QGradient* gradient() const { return m_gradient.get(); }
    bool applyToWidget(IControl* control) const;

protected:
    explicit CGradient(std::unique_ptr<QGradient> gradient, int type)
        : m_gradient(std::move(gradient)), m_type(type) {}

    std::unique_ptr<QGradient> m_gradient;
    int m_type;
    bool m_empty = true;
};

bool applyGradientToWidget(const CGradient& gradient, IControl* control);

class CLinearGradient : public CGradient {
public:
    CLinearGradient(const CPoint& start, const CPoint& finalStop);
    void addStop(double position, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    kel::base::CStringUtf8 styleSheet() const override;

private:
    CPoint m_start;
    CPoint m_finalStop;
};

// One picture per character; draws a text as an image.
class CImageFont {
public:
    void setGlyph(const kel::base::CStringUtf8& character, const CImage& image);
    void clear() { m_glyphs.clear(); }
    CImage renderText(const kel::base::CStringUtf8& text) const;
    bool isEmpty() const { return m_glyphs.empty(); }

private:
    std::map<std::string, CImage> m_glyphs;
};

// "%1" inserts a, "%2" inserts b, "%x" inserts x, a final "%" is dropped.
kel::base::CStringUtf8 formatWithInts(const kel::base::CStringUtf8& pattern, int a, int b);

}  // namespace Zevaz::scl
