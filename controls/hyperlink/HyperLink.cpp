/*
 * Keeps a link as one piece of rich text in the underlying static and reads the display text and
 * address back by parsing that markup. setLink is where the markup is built: setText, setUrl and a
 * hover change all fetch the half they do not alter and pass both through it. Reading goes through
 * parseStoredLink, whose cache avoids a new document for the same markup. A click goes to the sink
 * first and to openExternalUrl only if the sink does not take it.
 */
#include "controls/hyperlink/HyperLink.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "controls/hyperlink/ExternalUrl.h"
#include "controls/qml/QuickHyperLink.h"
#include "controls/static/QtCustomLabel.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
// %1 lands inside the braces of the "a" rule, so it takes bare declarations such as those
// linkStyle builds, without a selector.
const char kLinkPattern[] = "<style type=text/css>a { %1 }</style><a href=\"%2\">%3</a>";
}  // namespace

std::unique_ptr<IHyperLink> IHyperLink::create(int kind, IHyperLinkEvents* events) {
    if (kind == IWindow::Widget) {
        return std::make_unique<CWidgetHyperLink>(events);
    }
    if (kind == IWindow::Quick) {
        return std::make_unique<CQuickHyperLink>(events);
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
                // The display text is the whole block holding the anchor, not just the anchor's
                // fragment, so text beside the link in that block is included.
                display = fromQString(block.text());
                return;
            }
        }
    }
    display = text;
    url = CStringUtf8();
}

void IHyperLink::parseStoredLink(const CStringUtf8& stored, CStringUtf8& display,
                                 CStringUtf8& url) const {
    // m_parsed tells a cache never filled from one filled for an empty text; without it an empty
    // text would match at once and skip parseLink.
    if (!m_parsed || !(m_parsedFrom == stored)) {
        parseLink(stored, m_parsedDisplay, m_parsedUrl);
        m_parsedFrom = stored;
        m_parsed = true;
    }
    display = m_parsedDisplay;
    url = m_parsedUrl;
}

QString linkStyle(const CFontInfo& font) {
    QString style = QStringLiteral("color: %1;").arg(colorToRgbaText(font.color()));
    // Rich text underlines anchors by default, so only a font without underline needs a rule.
    if (!font.underline()) {
        style += QStringLiteral("text-decoration: none;");
    }
    return style;
}

template <class Static>
CHyperLinkImpl<Static>::CHyperLinkImpl(IHyperLinkEvents* events) : Static(nullptr) {
    // linkEvents() casts this pointer back down to IHyperLinkEvents without a check, so nothing
    // but such a sink may be stored here.
    this->m_events = events;
}

template <class Static>
void CHyperLinkImpl<Static>::finishLinkCreation(const CPosition& position, const CStringUtf8& text,
                                                const CStringUtf8& url, const CFontInfo& font,
                                                const CFontInfo& hoverFont) {
    this->setFont(font);
    m_hoverFont = hoverFont;
    this->relayout();
    this->applyGeometry();
    if (!text.isEmpty() || !url.isEmpty()) {
        setLink(text, url);
    }
    this->setPosition(position);
}

void CWidgetHyperLink::createControl(IWindow* parent, const CPosition& position,
                                     const CStringUtf8& text, const CStringUtf8& url,
                                     const CFontInfo& font, const CFontInfo& hoverFont, int flags,
                                     int id) {
    createLabel(parent, flags | kLinkFlag, id);
    QtCustomLabel* l = label();
    if (l == nullptr) {
        return;
    }
    l->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    l->setTextFormat(Qt::RichText);
    // With this off, QLabel emits linkActivated instead of opening the address itself, which would
    // bypass click() and the sink.
    l->setOpenExternalLinks(false);
    finishLinkCreation(position, text, url, font, hoverFont);
}

template <class Static>
void CHyperLinkImpl<Static>::storeRichText(const CStringUtf8& rich) {
    // The qualified call is needed: this class's own setText goes to setLink, which comes back
    // here and would recurse without end.
    Static::setText(rich);
}

template <class Static>
void CHyperLinkImpl<Static>::setLink(const CStringUtf8& text, const CStringUtf8& url) {
    // The address is only ever the one the caller gave: a text, even one holding link
    // markup, never becomes one, and it is shown as it stands.
    QString href;
    // An empty or invalid address leaves href empty; the text is still shown, and currentUrl()
    // then gives an empty address.
    if (!url.isEmpty()) {
        const QUrl u(toQString(url), QUrl::TolerantMode);
        if (u.isValid()) {
            href = QString::fromUtf8(u.toEncoded(QUrl::FullyEncoded));
        }
    }
    // Escaping must come before the spaces are replaced, or the ampersand of each "&nbsp;" would
    // be escaped too. "A & B" becomes "A &amp; B", then "A&nbsp;&amp;&nbsp;B", which cannot wrap
    // at its spaces.
    const QString shown = toQString(text.isEmpty() ? url : text).toHtmlEscaped();
    const QString noBreak = shown.split(QLatin1Char(' ')).join(QStringLiteral("&nbsp;"));
    storeRichText(formatLinkMarkup(kLinkPattern, fromQString(this->updateStyleAlias()),
                                   href.toUtf8().constData(), fromQString(noBreak)));
}

template <class Static>
void CHyperLinkImpl<Static>::getText(CStringUtf8& text) const {
    CStringUtf8 stored;
    Static::getText(stored);
    CStringUtf8 url;
    parseStoredLink(stored, text, url);
}

template <class Static>
void CHyperLinkImpl<Static>::setText(const CStringUtf8& text) {
    setLink(text, currentUrl());
}

template <class Static>
CStringUtf8 CHyperLinkImpl<Static>::currentUrl() const {
    CStringUtf8 display;
    CStringUtf8 url;
    parseStoredLink(this->m_displayText, display, url);
    return url;
}

template <class Static>
void CHyperLinkImpl<Static>::setUrl(const CStringUtf8& url) {
    setLink(this->text(), url);
}

template <class Static>
void CHyperLinkImpl<Static>::setHoverFont(const CFontInfo& font) {
    m_hoverFont = font;
    this->relayout();
    this->applyGeometry();
}

template <class Static>
void CHyperLinkImpl<Static>::updateHoverFont(bool hovered) {
    // Set first, because currentLinkFont() chooses by it; the style is part of the stored markup,
    // so setLink must then write the link anew.
    m_hovered = hovered;
    this->applyFont(currentLinkFont().qfont());
    this->relayout();
    setLink(this->text(), currentUrl());
}

template <class Static>
void CHyperLinkImpl<Static>::click() {
    // When the sink answers true, no member is touched afterwards.
    if (linkEvents() != nullptr && linkEvents()->onHyperLinkClicked(this)) {
        return;
    }
    const CStringUtf8 url = currentUrl();
    openExternalUrl(url);
}

template <class Static>
bool CHyperLinkImpl<Static>::preferredSize(CSize& size) {
    const CPosition& p = this->position();
    const int limit = p.hasWidth ? p.w : 0;
    const CStringUtf8 shown = this->text();
    const CSize normal = this->measureText(shown, limit, &this->font());
    const CSize hover = this->measureText(shown, limit, &m_hoverFont);
    // The larger of each dimension is taken so that hovering does not change the size: 80x14
    // normal and 84x13 hovered give 84x14.
    size = CSize(std::max(normal.w, hover.w), std::max(normal.h, hover.h));
    return true;
}

template <class Static>
CControlState CHyperLinkImpl<Static>::saveState(int flags) {
    const CStringUtf8 url = this->isCreated() ? currentUrl() : CStringUtf8();
    CControlState state = Static::saveState(flags | kLinkFlag);
    if (!state.empty()) {
        // The address goes in front of the static's own entries, and recreate() must take it off
        // before the static reads the rest. An empty state stays empty.
        state.emplace_front(url);
    }
    return state;
}

template <class Static>
void CHyperLinkImpl<Static>::recreate(QObject* object, int id, CControlState& state) {
    CStringUtf8 url;
    takeControlState(state, url);
    Static::recreate(object, id, state);
    if (!url.isEmpty()) {
        setLink(this->text(), url);
    }
}

QString CWidgetHyperLink::updateStyle() {
    return QStringLiteral("background-color: transparent;") + linkStyle(currentLinkFont());
}

// The member templates are defined in this source file, so a further static base needs its own
// instantiation here to link.
template class CHyperLinkImpl<CWidgetStatic>;
template class CHyperLinkImpl<CQuickStatic>;

}  // namespace Zevaz::scl
