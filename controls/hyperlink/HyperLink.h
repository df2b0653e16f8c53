#pragma once

#include <memory>

#include "controls/static/Static.h"

namespace Zevaz::scl {

class IHyperLink;

class IHyperLinkEvents : public IStaticEvents {
public:
    // True when the owner handled the click; otherwise the link's address is opened.
    virtual bool onHyperLinkClicked(IHyperLink* /*link*/) { return false; }
};

// A static showing one link: a display text and an address given by the caller.
class IHyperLink {
public:
    virtual ~IHyperLink() = default;

    // Kind 0 makes a widget hyperlink, kind 1 a QML one; other kinds give null. The sink must
    // not be null.
    static std::unique_ptr<IHyperLink> create(int kind, IHyperLinkEvents* events);

    virtual void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                               const CStringUtf8& url, const CFontInfo& font,
                               const CFontInfo& hoverFont, int flags, int id) = 0;
    virtual void setLink(const CStringUtf8& text, const CStringUtf8& url) = 0;
    virtual void click() = 0;
    virtual CStringUtf8 currentUrl() const = 0;
    virtual void setUrl(const CStringUtf8& url) = 0;
    virtual void setHoverFont(const CFontInfo& font) = 0;
    // The label reports the mouse entering (true) and leaving (false).
    virtual void updateHoverFont(bool hovered) = 0;
    virtual IWindow& linkWindow() = 0;

    const CFontInfo& hoverFont() const { return m_hoverFont; }
    bool isHovered() const { return m_hovered; }

    // The display text and address of the first anchor of a rich text; without one the
    // text itself and an empty address.
    static void parseLink(const CStringUtf8& text, CStringUtf8& display, CStringUtf8& url);

protected:
    // Creation flag that marks a static's label as a link.
    static constexpr int kLinkFlag = 0x4;

    // parseLink of the link's stored rich text, kept for the text it came from: the label reads
    // its text at every paint, and each parse builds a whole rich-text document.
    void parseStoredLink(const CStringUtf8& stored, CStringUtf8& display, CStringUtf8& url) const;

    CFontInfo m_hoverFont;
    bool m_hovered = false;

private:
    mutable CStringUtf8 m_parsedFrom;
    mutable CStringUtf8 m_parsedDisplay;
    mutable CStringUtf8 m_parsedUrl;
    mutable bool m_parsed = false;
};

// "rgba(...)" colour rule of a link in its current font, without selector.
QString linkStyle(const CFontInfo& font);

// The link's rules over a static: the link kept as rich text in the static, the hover font,
// clicks to the sink or the address opener. Built over the widget and the QML static.
template <class Static>
class CHyperLinkImpl : public IHyperLink, public Static {
public:
    explicit CHyperLinkImpl(IHyperLinkEvents* events);

    using IHyperLink::createControl;
    // A hyperlink is created through its own createControl only.
    void createControl(IWindow* /*parent*/, const CPosition& /*position*/,
                       const CStringUtf8& /*text*/, const CFontInfo& /*font*/, int /*flags*/,
                       int /*id*/) override {}
    void setLink(const CStringUtf8& text, const CStringUtf8& url) override;
    void click() override;
    CStringUtf8 currentUrl() const override;
    void setUrl(const CStringUtf8& url) override;
    void setHoverFont(const CFontInfo& font) override;
    void updateHoverFont(bool hovered) override;
    IWindow& linkWindow() override { return *this; }

    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    bool preferredSize(CSize& size) override;
    CControlState saveState(int flags) override;
    void recreate(QObject* object, int id, CControlState& state) override;

protected:
    IHyperLinkEvents* linkEvents() const { return static_cast<IHyperLinkEvents*>(this->m_events); }
    const CFontInfo& currentLinkFont() const { return m_hovered ? m_hoverFont : this->font(); }
    // Stores the rich text through the static's own text operation.
    void storeRichText(const CStringUtf8& rich);
    // The creation steps of both kinds once their label exists: fonts, size, link, place.
    void finishLinkCreation(const CPosition& position, const CStringUtf8& text,
                            const CStringUtf8& url, const CFontInfo& font,
                            const CFontInfo& hoverFont);
};

extern template class CHyperLinkImpl<CWidgetStatic>;

// The widget hyperlink over a custom label.
class CWidgetHyperLink : public CHyperLinkImpl<CWidgetStatic> {
public:
    explicit CWidgetHyperLink(IHyperLinkEvents* events) : CHyperLinkImpl(events) {}

    using CHyperLinkImpl::createControl;
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CStringUtf8& url, const CFontInfo& font, const CFontInfo& hoverFont,
                       int flags, int id) override;
    QString updateStyle() override;
};

}  // namespace Zevaz::scl
