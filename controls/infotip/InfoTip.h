#pragma once

#include <memory>
#include <optional>

#include "controls/static/Static.h"

namespace Zevaz::scl {

// A panel of a skin's own colours for a tip, instead of the system's tool tip look: its
// background and a frame round it; the text keeps its font's colour.
struct CInfoTipLook {
    ColorWord background = 0;
    ColorWord frame = 0;
};

// A small panel in the colours of the system's tool tips (or of a look given before it is
// created), placed over a window's content: created hidden, shown when placed.
class IInfoTip {
public:
    virtual ~IInfoTip() = default;

    // Kind 0 makes a widget tip; other kinds give null.
    static std::unique_ptr<IInfoTip> create(int kind);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) = 0;
    // Takes effect at the next createControl.
    void setLook(const CInfoTipLook& look) { m_look = look; }
    const std::optional<CInfoTipLook>& look() const { return m_look; }

    // The inner margins around the text: the system look's, with its shadow at the right and
    // the bottom, or the wider ones of a skin's panel.
    static constexpr CMargins kMargins{5, 3, 9, 7};
    static constexpr CMargins kLookMargins{18, 10, 18, 10};
    CMargins tipMargins() const { return m_look ? kLookMargins : kMargins; }

private:
    std::optional<CInfoTipLook> m_look;
};

// The tip's rules over a static: shown when placed, anchored by the shape of its text, measured
// with its margins. Built over the widget static, the only kind the client makes.
template <class Static>
class CInfoTipImpl : public IInfoTip, public Static {
public:
    CInfoTipImpl() : Static(nullptr) {}

    void setPosition(const CPosition& p) override;
    void setText(const CStringUtf8& text) override;
    CSize textSize(const CStringUtf8& text, int maxWidth, const CFontInfo* font) const override;
};

extern template class CInfoTipImpl<CWidgetStatic>;

class CWidgetInfoTip : public CInfoTipImpl<CWidgetStatic> {
public:
    // Creating the tip as a static creates it as a tip.
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
};

}  // namespace Zevaz::scl
