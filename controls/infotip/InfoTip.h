#pragma once

#include <memory>

#include "controls/static/Static.h"

namespace Zevaz::scl {

// A small panel in the colours of the system's tool tips, placed over a window's
// content: created hidden, shown when placed.
class IInfoTip {
public:
    virtual ~IInfoTip() = default;

    // Kind 0 makes a widget tip; other kinds give null.
    static std::unique_ptr<IInfoTip> create(int kind);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CFontInfo& font, int flags, int id) = 0;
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

    // The label's inner margins around the text.
    static constexpr CMargins kMargins{5, 3, 9, 7};
};

extern template class CInfoTipImpl<CWidgetStatic>;

class CWidgetInfoTip : public CInfoTipImpl<CWidgetStatic> {
public:
    // Creating the tip as a static creates it as a tip.
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
};

}  // namespace Zevaz::scl
