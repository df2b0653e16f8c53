#include "controls/hyperlink/HyperLink.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "controls/hyperlink/ExternalUrl.h"
#include "controls/static/QtCustomLabel.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
// Flag that marks a static's label as a link.
constexpr int kFlagLink = 0x4;
const char kLinkPattern[] = "<style type=text/css>a { %1 }</style><a href=\"%2\">%3</a>";
}  // namespace

std::unique_ptr<IHyperLink> IHyperLink::create(int kind, IHyperLinkEvents* events) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetHyperLink>(events);
    }
    return nullptr;
}

void IHyperLink::parseLink(const CStringUtf8& text, CStringUtf8& display, CStringUtf8& url) {
    QTextDocument document;
    document.setHtml(toQString(text));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor()) {
                url = fromQString(fragment.charFormat().anchorHref());
                display = fromQString(block.text());
                return;
            }
        }
    }
    display = text;
    url = CStringUtf8();
}

QString linkStyle(const CFontInfo& font) {
    QString style = QStringLiteral("color: %1;").arg(colorToRgbaText(font.color()));
    if (!font.underline()) {
        style += QStringLiteral("text-decoration: none;");
    }
    return style;
}

CWidgetHyperLink::CWidgetHyperLink(IHyperLinkEvents* events) : CWidgetStatic(nullptr) {
    m_events = events;
}

void CWidgetHyperLink::createControl(IWindow* parent, const CPosition& position,
                                     const CStringUtf8& text, const CStringUtf8& url,
                                     const CFontInfo& font, const CFontInfo& hoverFont, int flags,
                                     int id) {
    createLabel(parent, flags | kFlagLink, id);
    QtCustomLabel* l = label();
    if (l == nullptr) {
        return;
    }
    l->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(false);
    setFont(font);
    m_hoverFont = hoverFont;
    relayout();
    applyGeometry();
    if (!text.isEmpty() || !url.isEmpty()) {
        setLink(text, url);
    }
    setPosition(position);
}

void CWidgetHyperLink::storeRichText(const CStringUtf8& rich) {
    CWidgetStatic::setText(rich);
}

void CWidgetHyperLink::setLink(const CStringUtf8& text, const CStringUtf8& url) {
    // The address is only ever the one the caller gave: a text, even one holding link
    // markup, never becomes one, and it is shown as it stands.
    QString href;
    if (!url.isEmpty()) {
        const QUrl u(toQString(url), QUrl::TolerantMode);
        if (u.isValid()) {
            href = QString::fromUtf8(u.toEncoded(QUrl::FullyEncoded));
        }
    }
    const QString shown = toQString(text.isEmpty() ? url : text).toHtmlEscaped();
    const QString noBreak = shown.split(QLatin1Char(' ')).join(QStringLiteral("&nbsp;"));
    storeRichText(formatLinkMarkup(kLinkPattern, fromQString(linkStyle(currentLinkFont())),
                                   href.toUtf8().constData(), fromQString(noBreak)));
}

void CWidgetHyperLink::getText(CStringUtf8& text) const {
    CStringUtf8 stored;
    CWidgetStatic::getText(stored);
    CStringUtf8 url;
    parseLink(stored, text, url);
}

void CWidgetHyperLink::setText(const CStringUtf8& text) {
    setLink(text, currentUrl());
}

CStringUtf8 CWidgetHyperLink::currentUrl() const {
    CStringUtf8 display;
    CStringUtf8 url;
    parseLink(m_displayText, display, url);
    return url;
}

void CWidgetHyperLink::setUrl(const CStringUtf8& url) {
    setLink(text(), url);
}

void CWidgetHyperLink::setHoverFont(const CFontInfo& font) {
    m_hoverFont = font;
    relayout();
    applyGeometry();
}

void CWidgetHyperLink::updateHoverFont(bool hovered) {
    m_hovered = hovered;
    applyFont(currentLinkFont().qfont());
    relayout();
    setLink(text(), currentUrl());
}

void CWidgetHyperLink::click() {
    if (linkEvents() != nullptr && linkEvents()->onHyperLinkClicked(this)) {
        return;
    }
    const CStringUtf8 url = currentUrl();
    openExternalUrl(url);
}

bool CWidgetHyperLink::preferredSize(CSize& size) {
    const CPosition& p = position();
    const int limit = p.hasWidth ? p.w : 0;
    const CStringUtf8 shown = text();
    const CSize normal = measureText(shown, limit, &font());
    const CSize hover = measureText(shown, limit, &m_hoverFont);
    size = CSize(std::max(normal.w, hover.w), std::max(normal.h, hover.h));
    return true;
}

CControlState CWidgetHyperLink::saveState(int flags) {
    const CStringUtf8 url = isCreated() ? currentUrl() : CStringUtf8();
    CControlState state = CWidgetStatic::saveState(flags | kFlagLink);
    if (!state.empty()) {
        state.emplace_front(url);
    }
    return state;
}

void CWidgetHyperLink::recreate(QObject* object, int id, CControlState& state) {
    CStringUtf8 url;
    if (!state.empty()) {
        url = std::any_cast<CStringUtf8>(state.front());
        state.pop_front();
    }
    CWidgetStatic::recreate(object, id, state);
    if (!url.isEmpty()) {
        setLink(text(), url);
    }
}

QString CWidgetHyperLink::updateStyle() {
    return QStringLiteral("background-color: transparent;") + linkStyle(currentLinkFont());
}

}  // namespace Zevaz::scl
