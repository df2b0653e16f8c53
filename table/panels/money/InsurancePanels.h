#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "game/state/HandResults.h"

namespace Zevaz::forms {

// What an insurance panel needs of its table window.
class IInsuranceHost {
public:
    virtual ~IInsuranceHost() = default;
    virtual std::uint32_t insuranceTableId() const = 0;
    virtual std::int32_t insuranceMoneyType() const = 0;
    virtual std::int32_t insuranceGameType() const = 0;
    // The pause type of the table's latest stored game state; false when there is none.
    virtual bool latestPauseType(std::int32_t& pauseType) const = 0;
    // Shows the full (or compact) panel for the offer in place of the current one.
    virtual void showInsurancePanel(const CInsuranceOffer& offer, bool full) = 0;
};

// The compact insurance panel: the pot, the outs, the odds and the count-down of an offer,
// with pass, select (the full panel), secure and max. It closes when the server accepts the
// answer or the table leaves the insurance pause.
class CInsuranceMiniPanel : public gui::CWidgetZevazPanel,
                            public scl::IButtonEvents,
                            public scl::IStaticEvents {
public:
    enum ControlId { kPassId = 1001, kSelectId = 1002, kSecureId = 1003, kMaxId = 1004 };
    static constexpr int kTimerId = 111;
    // Milliseconds of a steady clock; tests hand in their own.
    using NowMs = std::function<std::int64_t()>;

    CInsuranceMiniPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        IInsuranceHost* host, const CInsuranceOffer& offer, NowMs now = nullptr);
    ~CInsuranceMiniPanel() override;

    virtual kel::base::CStringUtf8 panelKind() const { return "mini"; }
    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    void loadLayout() override;
    void createControls() override;
    void onTimer(scl::CTimer* timer) override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* button) override;
    void onStaticClicked(scl::IStatic* control) override;

    // The offer with the time left as its time-out (never below 0).
    CInsuranceOffer currentOffer() const;
    // A new offer for the table: the count-down starts again.
    void resetTimeout(std::uint32_t seconds);
    // The odds for a count of outs at this table; -1 when the configuration has none.
    double odds(std::size_t outs) const;
    const CInsuranceOffer& offer() const { return m_offer; }

    scl::IStatic& timeoutStatic() { return *m_timeout; }
    scl::IStatic& oddsStatic() { return *m_odds; }
    scl::IButton& button(int id);

protected:
    // Sends the answer; false (nothing sent) for a negative amount.
    bool decide(std::int64_t amount, const std::vector<CardCode>& outs);
    kel::base::CStringUtf8 money(std::int64_t amount) const;
    IInsuranceHost* host() const { return m_host; }

    CInsuranceOffer m_offer;
    std::unique_ptr<scl::IStatic> m_outs;
    std::unique_ptr<scl::IButton> m_select;

private:
    void showTimeLeft();

    IInsuranceHost* m_host;
    NowMs m_now;
    std::int64_t m_start;
    std::unique_ptr<scl::IStatic> m_pot;
    std::unique_ptr<scl::IStatic> m_odds;
    std::unique_ptr<scl::IStatic> m_tap;
    std::unique_ptr<scl::IStatic> m_timeout;
    std::unique_ptr<scl::IButton> m_pass;
    std::unique_ptr<scl::IButton> m_secure;
    std::unique_ptr<scl::IButton> m_max;
};

}  // namespace Zevaz::forms
