#pragma once

#include "controls/hyperlink/HyperLink.h"
#include "controls/qml/QuickStatic.h"

namespace Zevaz::scl {

extern template class CHyperLinkImpl<CQuickStatic>;

// The QML hyperlink: its label shows the link's rich text, so the link rule colours it.
class CQuickHyperLink : public CHyperLinkImpl<CQuickStatic> {
public:
    explicit CQuickHyperLink(IHyperLinkEvents* events) : CHyperLinkImpl(events) {}

    using CHyperLinkImpl::createControl;
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CStringUtf8& url, const CFontInfo& font, const CFontInfo& hoverFont,
                       int flags, int id) override;
    // The link's rule in the current font.
    QString updateStyleAlias() override;
};

}  // namespace Zevaz::scl
