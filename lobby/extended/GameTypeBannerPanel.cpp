/*
 * Hosts a web banner whose page address carries the lobby mode as its "type" parameter and whose
 * script receives the jackpot. Type and jackpot are remembered even when there is no web view, and
 * calls reach the view only once it is created.
 */
#include "lobby/extended/GameTypeBannerPanel.h"

#include <QGuiApplication>

#include <algorithm>

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CGameTypeBannerPanel::CGameTypeBannerPanel(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump, CStringUtf8 layoutPath,
                                           Skin skin)
    : CWidgetZevazPanel(dataModel, pump, nullptr, true),
      m_layoutPath(std::move(layoutPath)),
      m_skin(std::move(skin)) {}

CGameTypeBannerPanel::~CGameTypeBannerPanel() = default;

void CGameTypeBannerPanel::createControls() {
    CWidgetZevazPanel::createControls();
    // Web content needs a display; offscreen the panel keeps its place empty.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    gui::CResLoader& loader = getResLoader();
    if (!loader.hasNode(nodePath("/banner")))
        return;
    // The banner object survives a rebuild of the controls; only its window is created again.
    if (!m_banner)
        m_banner = std::make_unique<scl::CWidgetBanner>();
    loader.createBanner(this, -1, nodePath("/banner"), 0, m_banner.get());
}

void CGameTypeBannerPanel::setBannerType(const CStringUtf8& type) {
    if (type == m_type)
        return;
    m_type = type;
    // Counts changes of type, including those made while no web view exists.
    ++m_loads;
    if (!m_banner || !m_banner->isCreated())
        return;
    auto& parameters = m_banner->urlParameters();
    // The old "type" is removed before the new one is added; otherwise a change from "sng" to
    // "cash" would leave both in the address.
    parameters.erase(std::remove_if(parameters.begin(), parameters.end(),
                                    [](const auto& p) { return p.first == "type"; }),
                     parameters.end());
    parameters.emplace_back("type", type);
    m_banner->navigate(m_banner->startPage());
}

void CGameTypeBannerPanel::freeze(bool on) {
    if (m_banner && m_banner->isCreated())
        m_banner->freeze(on);
}

void CGameTypeBannerPanel::setJackpot(const CStringUtf8& amount) {
    if (amount == m_jackpot)
        return;
    m_jackpot = amount;
    // Only a decimal number reaches the page's script.
    const std::string text(amount.c_str(), amount.byteSize());
    // Digits and minus signs pass: "1500" becomes SetJackPot(1500), while "1,500" or an empty
    // amount is remembered but not sent.
    const bool number = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
    if (number && m_banner && m_banner->isCreated())
        m_banner->postJavaScript(CStringUtf8("SetJackPot(") + amount + ")");
}

}  // namespace Zevaz::forms
