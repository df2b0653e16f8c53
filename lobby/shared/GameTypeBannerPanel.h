#pragma once

#include <functional>
#include <memory>

#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// The web banner over a lobby's lists that belongs to the lobby page the player is on ("cash",
// "mtt", "sng", ...). Its page hears the page name ("SetPanelType") and the jackpot
// ("SetJackPot") through the skin's scripts: a value goes at once when it changes, again every
// half second while the page does not answer (for a while), and again after every rebuild.
class CGameTypeBannerPanel : public CWidgetBanneredPanel {
public:
    static constexpr int kPanelTypeTimerId = 77777;
    static constexpr int kJackPotTimerId = 77778;
    // How often a value is offered before the panel gives up until the next change or rebuild.
    static constexpr int kMaxTries = 60;
    // When the timers fire (ms): a new value, after a rebuild, a retry.
    struct DeliveryIntervals {
        int changed = 10;
        int rebuilt = 1000;
        int retry = 500;
    };

    // Skin: the skin reader of the window the panel lives in (none: the current client skin).
    using Skin = std::function<gui::CResLoader&()>;
    CGameTypeBannerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const CStringUtf8& layoutPath, Skin skin = nullptr);
    ~CGameTypeBannerPanel() override;

    gui::CResLoader& getResLoader() const override {
        return m_skin ? m_skin() : CWidgetBanneredPanel::getResLoader();
    }
    void createControls() override;
    void onTimer(scl::CTimer* timer) override;

    // The lobby page's name and the jackpot text for the page; an equal value sends nothing.
    void setPanelType(const CStringUtf8& type);
    const CStringUtf8& panelType() const { return m_panelTypeDelivery.value; }
    void setJackPot(const CStringUtf8& amount);
    const CStringUtf8& jackPot() const { return m_jackPotDelivery.value; }
    // Calls a page function of the skin with one argument; answered hears later whether the
    // page answered (nothing waits for the page).
    void callPageFunction(const CStringUtf8& name, const CStringUtf8& argument,
                          std::function<void(bool)> answered);
    // Times of the delivery timers; tests shorten or stretch them.
    void setDeliveryIntervals(const DeliveryIntervals& intervals) { m_intervals = intervals; }

    // The extended lobby's banner type: reloads the page with that type.
    void setBannerType(const CStringUtf8& type);
    const CStringUtf8& bannerType() const { return m_type; }
    int loadCount() const { return m_loads; }
    void freeze(bool on) { freezeBanner(on); }

private:
    // One value and its delivery to the page.
    struct Delivery {
        int timerId;
        const char* function;
        CStringUtf8 value;
        int tries = 0;
    };
    void change(Delivery& delivery, const CStringUtf8& value);
    void deliver(Delivery& delivery);
    void onAnswer(Delivery& delivery, const CStringUtf8& value, bool answered);
    bool isRunning(int timerId) const;

    Skin m_skin;
    DeliveryIntervals m_intervals;
    Delivery m_panelTypeDelivery{kPanelTypeTimerId, "SetPanelType", {}};
    Delivery m_jackPotDelivery{kJackPotTimerId, "SetJackPot", {}};
    CStringUtf8 m_type;
    int m_loads = 0;
    // Cleared on destruction: a page's answer that comes later finds the panel gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Zevaz::forms
