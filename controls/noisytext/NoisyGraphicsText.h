#pragma once

#include <memory>

#include "controls/form/FormBackground.h"
#include "controls/static/Static.h"

namespace Zevaz::scl {

// A text drawn into a picture shown by a static, optionally sprinkled with dots of
// the text's colour so that machines read it badly (the anti-bot code prompt).
class INoisyGraphicsText {
public:
    virtual ~INoisyGraphicsText() = default;

    // Kind 0 makes a widget noisy text; other kinds give null.
    static std::unique_ptr<INoisyGraphicsText> create(int kind);

    virtual void addNoise(CImage& image) = 0;
    // Renders the text onto the background (or a blank picture) and shows it.
    virtual void redraw() = 0;

    CGraphicsText& graphicsText() { return m_text; }
    const CGraphicsText& graphicsText() const { return m_text; }
    bool isNoiseEnabled() const { return m_noise; }
    void setNoiseEnabled(bool on) { m_noise = on; }
    const CImage& background() const { return m_background; }
    void setBackground(const CImage& image) { m_background = image; }

protected:
    CGraphicsText m_text;
    bool m_noise = false;
    CImage m_background;
};

// The text operations are the graphics text's; the static only shows the picture. Built over
// the widget static, the only kind the client makes.
template <class Static>
class CNoisyGraphicsTextImpl : public INoisyGraphicsText, public Static {
public:
    CNoisyGraphicsTextImpl() : Static(nullptr) {}

    void addNoise(CImage& image) override;
    void redraw() override;

    void getText(CStringUtf8& text) const override { m_text.getText(text); }
    void setText(const CStringUtf8& text) override { m_text.setText(text); }
    void setFont(const CFontInfo& font) override { m_text.setFont(font); }
    CFontInfo& font() override { return m_text.font(); }
    const CFontInfo& font() const override { return m_text.font(); }
    void setPosition(const CPosition& p) override;
    bool drawsCaption() const override { return false; }
};

extern template class CNoisyGraphicsTextImpl<CWidgetStatic>;

class CWidgetNoisyGraphicsText : public CNoisyGraphicsTextImpl<CWidgetStatic> {};

}  // namespace Zevaz::scl
