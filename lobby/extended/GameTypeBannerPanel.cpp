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
    if (!m_banner)
        m_banner = std::make_unique<scl::CWidgetBanner>();
    loader.createBanner(this, -1, nodePath("/banner"), 0, m_banner.get());
}

void CGameTypeBannerPanel::setBannerType(const CStringUtf8& type) {
    if (type == m_type)
        return;
    m_type = type;
    ++m_loads;
    if (!m_banner || !m_banner->isCreated())
        return;
    auto& parameters = m_banner->urlParameters();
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

}  // namespace Zevaz::forms
