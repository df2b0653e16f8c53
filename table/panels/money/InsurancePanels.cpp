#include "table/panels/money/InsurancePanels.h"

#include <QElapsedTimer>

#include <string>

#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "table/panels/money/InsuranceRules.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kButtonStyle = 10;
constexpr std::int32_t kDecisionRequest = 605;
constexpr std::int32_t kResultReply = 1;
constexpr std::int32_t kInsurancePause = 'I';

CInsuranceMiniPanel::NowMs steadyClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
}

CStringUtf8 number(std::int64_t value) {
    return std::to_string(value).c_str();
}

}  // namespace

CInsuranceMiniPanel::CInsuranceMiniPanel(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, IInsuranceHost* host,
                                         const CInsuranceOffer& offer, NowMs now)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_offer(offer),
      m_outs(scl::IStatic::create(kind())),
      m_select(scl::IButton::create(kind(), this)),
      m_host(host),
      m_now(now ? std::move(now) : steadyClock()),
      m_start(m_now()),
      m_pot(scl::IStatic::create(kind())),
      m_odds(scl::IStatic::create(kind())),
      m_tap(scl::IStatic::create(kind())),
      m_timeout(scl::IStatic::create(kind())),
      m_pass(scl::IButton::create(kind(), this)),
      m_secure(scl::IButton::create(kind(), this)),
      m_max(scl::IButton::create(kind(), this)) {}

CInsuranceMiniPanel::~CInsuranceMiniPanel() = default;

CStringUtf8 CInsuranceMiniPanel::getLayoutPath() const {
    const CStringUtf8 path = CStringUtf8("/insurance_") + panelKind() + "_panel";
    if (orientation() == 1 && getResLoader().hasNode(path + "_vertical"))
        return path + "_vertical";
    return path;
}

CStringUtf8 CInsuranceMiniPanel::getCaption() const {
    return getString("dlg.insurance.caption");
}

gui::CResLoader& CInsuranceMiniPanel::getResLoader() const {
    gui::CResLoader* loader = m_host ? tableSkinLoader(m_host->insuranceTableId()) : nullptr;
    return loader ? *loader : CWidgetZevazPanel::getResLoader();
}

CGlobalStrings* CInsuranceMiniPanel::skinStrings() const {
    CGlobalStrings* strings = m_host ? tableSkinStrings(m_host->insuranceTableId()) : nullptr;
    return strings ? strings : CWidgetZevazPanel::skinStrings();
}

CStringUtf8 CInsuranceMiniPanel::money(std::int64_t amount) const {
    return formatFunds(amount, m_host ? m_host->insuranceMoneyType() : '_');
}

double CInsuranceMiniPanel::odds(std::size_t outs) const {
    if (!dataModel() || !m_host)
        return -1.0;
    const CInsuranceOdds rules = dataModel()->clientConfig().insuranceOdds();
    return rules.getOdds(m_host->insuranceGameType(), static_cast<std::uint32_t>(outs));
}

scl::IButton& CInsuranceMiniPanel::button(int id) {
    switch (id) {
        case kPassId:
            return *m_pass;
        case kSecureId:
            return *m_secure;
        case kMaxId:
            return *m_max;
        default:
            return *m_select;
    }
}

void CInsuranceMiniPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const auto text = [&](const char* key, std::initializer_list<CStringUtf8> args) {
        return fillPlaceholders(getString(key), args);
    };
    loader.createStatic(this, -1, nodePath("/st-pot"), 0,
                        text("dlg.insurance.lbl-pot", {money(m_offer.pot)}), m_pot.get());
    loader.createStatic(this, -1, nodePath("/st-outs"), 0,
                        text("dlg.insurance.lbl-outs", {number(m_offer.outs.size())}),
                        m_outs.get());
    if (loader.hasNode(nodePath("/st-odds")))
        loader.createStatic(
            this, -1, nodePath("/st-odds"), 0,
            text("dlg.insurance.lbl-odds", {insuranceOddsText(odds(m_offer.outs.size()))}),
            m_odds.get());
    if (loader.hasNode(nodePath("/st-tap"))) {
        loader.createStatic(this, -1, nodePath("/st-tap"), 0, getString("dlg.insurance.lbl-tap"),
                            m_tap.get());
        m_tap->setEvents(this);
    }
    loader.createStatic(
        this, -1, nodePath("/st-timeout"), 0,
        text("dlg.insurance.lbl-timeout",
             {formatDurationShort(static_cast<std::int64_t>(m_offer.timeout), *this)}),
        m_timeout.get());
    loader.createButton(this, kPassId, nodePath("/btn-pass"), kButtonStyle,
                        getString("dlg.insurance.btn-pass"), m_pass.get(), {}, true);
    loader.createButton(this, kSelectId, nodePath("/btn-select"), kButtonStyle,
                        text("dlg.insurance.btn-select", {money(0)}), m_select.get(), {}, true);
    loader.createButton(this, kSecureId, nodePath("/btn-secure"), kButtonStyle,
                        text("dlg.insurance.btn-secure", {money(m_offer.secure)}), m_secure.get(),
                        {}, true);
    loader.createButton(this, kMaxId, nodePath("/btn-max"), kButtonStyle,
                        text("dlg.insurance.btn-max", {money(m_offer.max)}), m_max.get(), {}, true);
}

void CInsuranceMiniPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (isCreated())
        setTimer(kTimerId, 1000, true);
}

CInsuranceOffer CInsuranceMiniPanel::currentOffer() const {
    CInsuranceOffer offer = m_offer;
    offer.timeout = static_cast<std::uint32_t>(
        insuranceCountdown(insuranceTimeLeft(m_start, m_now(), m_offer.timeout)));
    return offer;
}

void CInsuranceMiniPanel::resetTimeout(std::uint32_t seconds) {
    m_start = m_now();
    m_offer.timeout = seconds;
    showTimeLeft();
}

void CInsuranceMiniPanel::showTimeLeft() {
    const double left = insuranceTimeLeft(m_start, m_now(), m_offer.timeout);
    if (left <= 0.0)
        killTimer(kTimerId);
    if (m_timeout->window().isCreated())
        m_timeout->window().setText(
            fillPlaceholders(getString("dlg.insurance.lbl-timeout"),
                             {formatDurationShort(insuranceCountdown(left), *this)}));
}

void CInsuranceMiniPanel::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kTimerId)
        showTimeLeft();
    CWidgetZevazPanel::onTimer(timer);
}

bool CInsuranceMiniPanel::decide(std::int64_t amount, const std::vector<CardCode>& outs) {
    if (amount < 0 || !dataModel() || !m_host)
        return false;
    std::vector<std::uint32_t> codes;
    codes.reserve(outs.size());
    for (const CardCode card : outs)
        codes.push_back(static_cast<std::uint32_t>(card));
    dataModel()->requestInsuranceDecision(m_host->insuranceTableId(), m_offer.potIdx, amount, codes,
                                          static_cast<const gui::IZevazDialog*>(this));
    return true;
}

void CInsuranceMiniPanel::onButtonClicked(scl::IButton* clicked) {
    const int id = clicked ? clicked->window().controlId() : -1;
    switch (id) {
        case kPassId:
            decide(0, m_offer.outs);
            break;
        case kSecureId:
            decide(m_offer.secure, m_offer.outs);
            break;
        case kMaxId:
            decide(m_offer.max, m_offer.outs);
            break;
        case kSelectId:
            if (m_host)
                m_host->showInsurancePanel(currentOffer(), true);
            closeForm(0);
            break;
        default:
            break;
    }
}

void CInsuranceMiniPanel::onStaticClicked(scl::IStatic* control) {
    if (control == m_tap.get())
        onButtonClicked(m_select.get());
}

void CInsuranceMiniPanel::onNotification(const cdm::CNotification* notification) {
    if (notification && m_host) {
        if (notification->kind() == cdm::ntResponse &&
            notification->requester() == static_cast<const gui::IZevazDialog*>(this) &&
            notification->request() && notification->reply() &&
            notification->request()->typeId() == kDecisionRequest &&
            notification->reply()->typeId() == kResultReply &&
            notification->reply()->get(keys::Result::resultCode) == 0) {
            closeForm(1);
            return;
        }
        std::int32_t pause = 0;
        if (notification->kind() == cdm::ntGameUpdated &&
            notification->objectId() == m_host->insuranceTableId() && isCreated() && !isHidden() &&
            m_host->latestPauseType(pause) && pause != kInsurancePause) {
            closeForm(0);
            return;
        }
    }
    CWidgetZevazPanel::onNotification(notification);
}

}  // namespace Zevaz::forms
