/*
 * Builds the popup's controls from its layout node and closes it along one path: a click on the
 * close button and the expired timer both go through onButtonClicked(), which stops the timer,
 * hides the panel and tells the owner. The pointer leaving the panel starts the timer and its
 * return stops it; a pinned panel never starts it.
 */
#include "lobby/menu/InfoPanel.h"

#include "base/text/Exceptions.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kCloseStyle = 11;
constexpr std::uint32_t kPinnedCloseStyle = 4139;

}  // namespace

CInfoPanel::CInfoPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       gui::CZevazDialogsHolder* owner, CStringUtf8 layoutPath,
                       CStringUtf8 captionKey, CStringUtf8 infoKey, std::function<void()> onClosed,
                       bool pinned)
    : CWidgetZevazPanel(dataModel, pump, owner, false),
      m_layoutPath(std::move(layoutPath)),
      m_captionKey(std::move(captionKey)),
      m_infoKey(std::move(infoKey)),
      m_onClosed(std::move(onClosed)),
      m_pinned(pinned),
      m_icon(scl::IStatic::create(kind())),
      m_info(scl::IStatic::create(kind())),
      m_close(scl::IButton::create(kind(), this)) {
    // Routes links clicked in the text to onStaticLinkActivated().
    m_info->setEvents(this);
}

CInfoPanel::~CInfoPanel() {
    killTimer(kAutoCloseTimerId);
}

void CInfoPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    refresh();
}

void CInfoPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    try {
        // Only an XML error is swallowed here; any other exception still leaves createControls().
        loader.createStatic(this, -1, nodePath("/st_icon"), 0, {}, m_icon.get());
    } catch (const kel::base::xml::EXmlException&) {
        // The icon is optional.
    }
    loader.createStatic(this, -1, nodePath("/st_info"), 0, getString(m_infoKey), m_info.get());
    m_info->setWordWrap(true);
    // A layout may do without the button; the focus call below is then skipped too, as the button
    // has no window.
    if (!loader.hasNode(nodePath("/btn_close")))
        return;
    loader.createButton(this, kCloseButtonId, nodePath("/btn_close"),
                        m_pinned ? kPinnedCloseStyle : kCloseStyle,
                        getString("common-string.button.close"), m_close.get());
    if (m_pinned) {
        m_close->setCheckable(true);
        m_close->setChecked(true);
    }
    m_close->window().setFocus();
}

void CInfoPanel::onButtonClicked(scl::IButton* button) {
    if (!button || button->window().controlId() != kCloseButtonId)
        return;
    // Stopped before hiding, so that a late expiry cannot come through here again and call
    // onClosed twice.
    killTimer(kAutoCloseTimerId);
    hidePanel(kCloseResult);
    if (m_onClosed)
        m_onClosed();
}

bool CInfoPanel::onStaticLinkActivated(scl::IStatic* control, const CStringUtf8& link) {
    if (control != m_info.get())
        return false;
    // The link comes from a text control, so there is no banner to pass; this panel is given as
    // the receiver of banner events.
    return scl::IBanner::handleCustomUrl(nullptr, link, this);
}

void CInfoPanel::onMouseEnter(const scl::CPoint& /*p*/) {
    if (!m_pinned)
        killTimer(kAutoCloseTimerId);
}

void CInfoPanel::onMouseLeave() {
    if (!m_pinned)
        setTimer(kAutoCloseTimerId, kAutoCloseMs, false);
}

void CInfoPanel::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kAutoCloseTimerId) {
        killTimer(kAutoCloseTimerId);
        onButtonClicked(m_close.get());
    }
    CWidgetZevazPanel::onTimer(timer);
}

}  // namespace Zevaz::forms
