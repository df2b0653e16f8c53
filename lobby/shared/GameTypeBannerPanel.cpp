/*
 * Hands a panel type and a jackpot text to script functions of the banner's page, and asks again
 * on a timer until the page answers or the tries run out. Each value has its own Delivery record,
 * which passes through change, deliver and onAnswer. The banner type takes another way: it is a
 * URL parameter, and changing it navigates the banner again.
 */
#include "lobby/shared/GameTypeBannerPanel.h"

#include <algorithm>

#include "base/logging/Logger.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.GameTypeBanner");

}  // namespace

CGameTypeBannerPanel::CGameTypeBannerPanel(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           const CStringUtf8& layoutPath, Skin skin)
    : CWidgetBanneredPanel(dataModel, pump, layoutPath, false, nullptr, {}, nullptr, {}),
      m_skin(std::move(skin)) {}

// Script callbacks hold their own share of this flag, so an answer that arrives after destruction
// reads false and leaves the panel alone.
CGameTypeBannerPanel::~CGameTypeBannerPanel() {
    *m_alive = false;
}

void CGameTypeBannerPanel::createControls() {
    CWidgetBanneredPanel::createControls();
    // The new page hears both values once it has had time to load.
    for (Delivery* delivery : {&m_panelTypeDelivery, &m_jackPotDelivery}) {
        // Failures of the previous page do not count against the new one.
        delivery->tries = 0;
        if (!delivery->value.isEmpty())
            setTimer(delivery->timerId, m_intervals.rebuilt, true);
    }
}

void CGameTypeBannerPanel::onTimer(scl::CTimer* timer) {
    if (timer->id() == kPanelTypeTimerId)
        deliver(m_panelTypeDelivery);
    else if (timer->id() == kJackPotTimerId)
        deliver(m_jackPotDelivery);
    else
        CWidgetBanneredPanel::onTimer(timer);
}

void CGameTypeBannerPanel::setPanelType(const CStringUtf8& type) {
    change(m_panelTypeDelivery, type);
}

void CGameTypeBannerPanel::setJackPot(const CStringUtf8& amount) {
    change(m_jackPotDelivery, amount);
}

// Any non-empty result counts as an answer; its text is not looked at.
void CGameTypeBannerPanel::callPageFunction(const CStringUtf8& name, const CStringUtf8& argument,
                                            std::function<void(bool)> answered) {
    runScript(name, {argument}, [answered = std::move(answered)](const CStringUtf8& result) {
        answered(!result.isEmpty());
    });
}

void CGameTypeBannerPanel::change(Delivery& delivery, const CStringUtf8& value) {
    // Setting the same value again does not restart the tries, even after they have run out.
    if (value == delivery.value)
        return;
    delivery.value = value;
    delivery.tries = 0;
    // A waiting retry takes the new value; without a window the next build delivers it.
    if (!isCreated() || isRunning(delivery.timerId))
        return;
    setTimer(delivery.timerId, m_intervals.changed, true);
    deliver(delivery);
}

void CGameTypeBannerPanel::deliver(Delivery& delivery) {
    // Stopped before the call, since onAnswer takes a running timer to mean that another try is
    // already due.
    killTimer(delivery.timerId);
    const std::shared_ptr<bool> alive = m_alive;
    Delivery* target = &delivery;
    // The value is copied as sent, so onAnswer can tell whether it has changed in the meantime.
    // The target points into this panel and is used only after the alive check.
    const CStringUtf8 value = delivery.value;
    callPageFunction(delivery.function, value, [this, alive, target, value](bool answered) {
        if (*alive)
            onAnswer(*target, value, answered);
    });
}

void CGameTypeBannerPanel::onAnswer(Delivery& delivery, const CStringUtf8& value, bool answered) {
    // An answer about a value that has changed since is old news: the new value has its own.
    if (value != delivery.value)
        return;
    if (answered) {
        delivery.tries = 0;
        return;
    }
    // A page that never answers is not asked for ever.
    if (++delivery.tries >= kMaxTries) {
        KEL_LOG_WARN(s_log, "The banner page of ", getLayoutPath().c_str(), " did not answer ",
                     delivery.function, " in ", kMaxTries,
                     " tries; asking again after the next change");
        return;
    }
    if (!isRunning(delivery.timerId))
        setTimer(delivery.timerId, m_intervals.retry, true);
}

bool CGameTypeBannerPanel::isRunning(int timerId) const {
    const scl::CTimer* timer = findTimer(timerId);
    return timer && timer->isRunning();
}

void CGameTypeBannerPanel::setBannerType(const CStringUtf8& type) {
    if (type == m_type)
        return;
    m_type = type;
    ++m_loads;
    // The type is already stored, but without a banner window there is nothing to navigate.
    if (!bannerWindowExists())
        return;
    auto& parameters = m_banner->urlParameters();
    // The old entry is removed before the new one is added, so "type" appears once: lang, type=a
    // becomes lang, type=b.
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                                    [](const auto& p) { return p.first == "type"; }),
                     parameters.end());
    parameters.emplace_back("type", type);
    m_banner->navigate(m_banner->startPage());
}

}  // namespace Zevaz::forms
