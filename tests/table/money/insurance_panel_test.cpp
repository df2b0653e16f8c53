// The compact insurance panel built offscreen from the base table skin: its texts, the
// count-down on an injected clock, select handing the offer on, and closing when the table
// leaves the insurance pause.

#include <gtest/gtest.h>

#include <vector>

#include "game/format/TextFormatter.h"
#include "money_dialog_fixture.h"
#include "table/panels/money/InsurancePanels.h"

namespace {

using namespace Zevaz;
using forms::CInsuranceMiniPanel;
using kel::base::CStringUtf8;
using vztest::textOf;

class RecordingHost : public forms::IInsuranceHost {
public:
    std::uint32_t insuranceTableId() const override { return 77; }
    std::int32_t insuranceMoneyType() const override { return 'D'; }
    std::int32_t insuranceGameType() const override { return 'H'; }
    bool latestPauseType(std::int32_t& pauseType) const override {
        pauseType = pause;
        return true;
    }
    void showInsurancePanel(const CInsuranceOffer& offer, bool full) override {
        shown.push_back(offer);
        shownFull = full;
    }
    std::int32_t pause = 'I';
    std::vector<CInsuranceOffer> shown;
    bool shownFull = false;
};

CInsuranceOffer offerOf(std::uint32_t timeout) {
    CInsuranceOffer offer;
    offer.favSeatIdx = 2;
    offer.potIdx = 1;
    offer.pot = 10000;
    offer.timeout = timeout;
    offer.secure = 1500;
    offer.max = 3000;
    offer.outs = {12, 25, 38};
    return offer;
}

class InsurancePanelTest : public vztest::MoneyDialogTest {
protected:
    std::unique_ptr<CInsuranceMiniPanel> open(const CInsuranceOffer& offer) {
        auto panel = std::make_unique<CInsuranceMiniPanel>(model.get(), pump.get(), &host, offer,
                                                           [this] { return nowMs; });
        panel->setDeleteWhenFinished(false);
        panel->createDialog(nullptr);
        panel->showPanel();
        vztest::settle();
        return panel;
    }
    RecordingHost host;
    std::int64_t nowMs = 5000;
};

TEST_F(InsurancePanelTest, TheCountDownStopsAtZeroAndSelectHandsOnTheTimeLeft) {
    auto panel = open(offerOf(30));
    ASSERT_TRUE(panel->isCreated());
    EXPECT_EQ(textOf(panel->button(CInsuranceMiniPanel::kSecureId).window()), "Secure 15");
    EXPECT_EQ(textOf(panel->button(CInsuranceMiniPanel::kMaxId).window()), "Max 30");
    EXPECT_EQ(textOf(panel->oddsStatic().window()), "Odds: -1");  // no odds configured
    EXPECT_EQ(textOf(panel->timeoutStatic().window()), formatDurationShort(30, *panel).c_str());
    const struct {
        std::int64_t atMs;
        std::int64_t shown;
    } ticks[] = {{6500, 28}, {35000, 0}, {99000, 0}};
    for (const auto& t : ticks) {
        nowMs = t.atMs;
        if (scl::CTimer* timer = panel->findTimer(CInsuranceMiniPanel::kTimerId))
            panel->deliverTimer(timer);
        EXPECT_EQ(textOf(panel->timeoutStatic().window()),
                  formatDurationShort(t.shown, *panel).c_str())
            << t.atMs;
        EXPECT_GE(static_cast<std::int32_t>(panel->currentOffer().timeout), 0);
    }
    EXPECT_EQ(panel->findTimer(CInsuranceMiniPanel::kTimerId), nullptr);
    EXPECT_EQ(panel->currentOffer().timeout, 0u);  // never a wrapped value
    panel->resetTimeout(20);
    EXPECT_EQ(panel->currentOffer().timeout, 20u);

    panel->onButtonClicked(&panel->button(CInsuranceMiniPanel::kSelectId));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shownFull);
    EXPECT_EQ(host.shown[0].timeout, 20u);
    EXPECT_EQ(host.shown[0].outs, offerOf(30).outs);
}

TEST_F(InsurancePanelTest, ClosesWhenTheTableLeavesTheInsurancePause) {
    const struct {
        std::uint32_t table;
        std::int32_t pause;
        bool open;
    } cases[] = {{77, 'I', true}, {78, 'N', true}, {77, 'N', false}};
    for (const auto& c : cases) {
        auto panel = open(offerOf(30));
        host.pause = c.pause;
        cdm::CNotification update(cdm::ntGameUpdated, c.table);
        panel->onNotification(&update);
        vztest::settle();
        EXPECT_EQ(panel->isCreated() && !panel->isHidden(), c.open) << c.table << char(c.pause);
    }
}

}  // namespace
