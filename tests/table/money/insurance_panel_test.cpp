// The compact insurance panel built offscreen from the base table skin: its texts, the
// count-down on an injected clock, select handing the offer on, and closing when the table
// leaves the insurance pause.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <vector>

#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/state/ClientGameState.h"
#include "insurance_offer.h"
#include "money_dialog_fixture.h"
#include "services/purchasing/ClubPurchasingService.h"
#include "services/web/WebServicesRequestor.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/panels/money/InsurancePanels.h"
#include "tests/services/web_test_support.h"

namespace {

using namespace Zevaz;
using forms::CInsuranceMiniPanel;
using kel::base::CStringUtf8;
using vztest::textOf;

// Stands in for the table window: it answers the panel's questions with fixed values and records
// the offers handed to it. The panel is given a plain pointer to its host, so a host must outlive
// the panels opened on it.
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
    return vztest::insuranceOfferOf(timeout);
}

// A host whose table buys through a purchasing service.
class PurchasingHost : public RecordingHost {
public:
    // The service is held by reference and not owned, so a test has to declare it before the host.
    explicit PurchasingHost(cc::CClubPurchasingService& service) : m_service(service) {}
    cc::CClubPurchasingService* insurancePurchasing() const override { return &m_service; }

private:
    cc::CClubPurchasingService& m_service;
};

// Opens compact panels on a clock that the tests move by hand: the panel's clock function reads
// nowMs at each call, so no test has to wait for real seconds.
class InsurancePanelTest : public vztest::MoneyDialogTest {
protected:
    std::unique_ptr<CInsuranceMiniPanel> open(const CInsuranceOffer& offer) {
        return open(offer, host);
    }
    std::unique_ptr<CInsuranceMiniPanel> open(const CInsuranceOffer& offer,
                                              forms::IInsuranceHost& on) {
        auto panel = std::make_unique<CInsuranceMiniPanel>(
            model.get(), pump.get(), &model->tableRequests(), &on, offer, [this] { return nowMs; });
        // The returned unique_ptr owns the panel, so the panel must not delete itself when it
        // finishes; a second delete would follow.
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
    // Amounts are kept in hundredths: 1500 is shown as 15, without empty decimals.
    EXPECT_EQ(textOf(panel->button(CInsuranceMiniPanel::kSecureId).window()), "Secure 15");
    EXPECT_EQ(textOf(panel->button(CInsuranceMiniPanel::kMaxId).window()), "Max 30");
    EXPECT_EQ(textOf(panel->oddsStatic().window()), "Odds: -1");  // no odds configured
    EXPECT_EQ(textOf(panel->timeoutStatic().window()), formatDurationShort(30, *panel).c_str());
    // Opened at 5000 with 30 seconds to go: at 6500, 1.5 seconds are gone and the 28.5 left are
    // shown as 28; at 35000 exactly nothing is left; at 99000 the result would be -64 without the
    // stop at zero.
    const struct {
        std::int64_t atMs;
        std::int64_t shown;
    } ticks[] = {{6500, 28}, {35000, 0}, {99000, 0}};
    for (const auto& t : ticks) {
        nowMs = t.atMs;
        // The timer may be gone once zero is reached; then no tick is delivered and the text must
        // still read zero.
        if (scl::CTimer* timer = panel->findTimer(CInsuranceMiniPanel::kTimerId))
            panel->deliverTimer(timer);
        EXPECT_EQ(textOf(panel->timeoutStatic().window()),
                  formatDurationShort(t.shown, *panel).c_str())
            << t.atMs;
        // The field is unsigned, so a time below zero would turn up as a huge number; read as
        // signed it shows as negative and fails here.
        EXPECT_GE(static_cast<std::int32_t>(panel->currentOffer().timeout), 0);
    }
    EXPECT_EQ(panel->findTimer(CInsuranceMiniPanel::kTimerId), nullptr);
    EXPECT_EQ(panel->currentOffer().timeout, 0u);  // never a wrapped value
    // The clock has run out, yet new time is taken up. No tick follows, so the full 20 seconds
    // must reach the host below.
    panel->resetTimeout(20);
    EXPECT_EQ(panel->currentOffer().timeout, 20u);

    panel->onButtonClicked(&panel->button(CInsuranceMiniPanel::kSelectId));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shownFull);
    EXPECT_EQ(host.shown[0].timeout, 20u);
    EXPECT_EQ(host.shown[0].outs, offerOf(30).outs);
}

// Nothing else lists the products: the panel asks the purchasing service for them, and the
// button for more time comes with the list. A failed list leaves the panel without it; a later
// panel finds the products listed and asks no more.
TEST_F(InsurancePanelTest, TheButtonForMoreTimeComesWithTheListedProducts) {
    vztest::CTestWebServer web;
    // The address has to be in the options before refreshBaseUrl is called on the requestor, which
    // is built with the same option name.
    vztest::configure(*model, vztest::option("webApiUrl", web.baseUrl() + "/api"));
    const std::unique_ptr<cc::CNetworkClient> client = vztest::makeTestClient();
    cc::CWebServicesRequestor requestor{model.get(), nullptr, client.get(), "webApiUrl", nullptr};
    requestor.refreshBaseUrl();
    cc::CClubPurchasingService service{&requestor, [] {}};
    PurchasingHost buying(service);
    const auto prolong = [](CInsuranceMiniPanel& panel) -> scl::IWindow& {
        return panel.button(CInsuranceMiniPanel::kProlongId).window();
    };

    // No products route: the list fails.
    auto refused = open(offerOf(30), buying);
    // Both waits are needed: the first sees the request reach the server, the second sees the
    // service finish with the answer. Checked any earlier, the button would be missing simply
    // because no answer had come.
    ASSERT_TRUE(vztest::waitFor([&] { return web.requestCount() == 1; }));
    ASSERT_TRUE(vztest::waitFor([&] { return service.pendingRequestCount() == 0; }));
    vztest::settle();
    EXPECT_FALSE(prolong(*refused).isCreated());
    EXPECT_EQ(web.requests().at(0).queryItem("filter"),
              R"({"isFastPurchase":{"operator":"=","value":1}})");

    // Added after the first request, which therefore found no route. A refused list does not count
    // as an answer: the next panel asks again and gets this one.
    web.route("GET", "/api/in-app-purchase/internal/products",
              vztest::CScriptedReply::json(
                  R"({"data":[{"id":9,"attributes":{"name":"More time","type":"I",)"
                  R"("price":"150","time":"30","is-fast-purchase":"true"}}]})"));
    auto listed = open(offerOf(30), buying);
    ASSERT_TRUE(vztest::waitFor([&] { return prolong(*listed).isCreated(); }));
    vztest::settle();
    EXPECT_TRUE(prolong(*listed).isVisible());
    const std::string text = textOf(prolong(*listed));
    // rfind with position 0 tests for a prefix. The price of 150 is in hundredths, and searching
    // for 1.5 accepts it with or without a final zero.
    EXPECT_EQ(text.rfind("More time: ", 0), 0u) << text;
    EXPECT_NE(text.find("1.5"), std::string::npos) << text;

    auto again = open(offerOf(30), buying);
    // No wait for the server here: the products are already known, so the button must exist once
    // the panel is open. The count stays at two, one refused and one answered request.
    EXPECT_TRUE(prolong(*again).isCreated());
    EXPECT_EQ(web.requestCount(), 2u);
}

// More time is bought for the panel's table: the button waits while the purchase is on its way
// and the answer gives it back; a refusal is told in a box over the panel.
TEST_F(InsurancePanelTest, MoreTimeIsBoughtForTheTableAndTheAnswerGivesTheButtonBack) {
    vztest::CTestWebServer web;
    vztest::configure(*model, vztest::option("webApiUrl", web.baseUrl() + "/api"));
    const std::unique_ptr<cc::CNetworkClient> client = vztest::makeTestClient();
    cc::CWebServicesRequestor requestor{model.get(), nullptr, client.get(), "webApiUrl", nullptr};
    requestor.refreshBaseUrl();
    cc::CClubPurchasingService service{&requestor, [] {}};
    PurchasingHost buying(service);
    web.route("GET", "/api/in-app-purchase/internal/products",
              vztest::CScriptedReply::json(
                  R"({"data":[{"id":9,"attributes":{"name":"More time","type":"I",)"
                  R"("price":"150","time":"30","is-fast-purchase":"true"}}]})"));
    web.route("POST", "/api/in-app-purchase/internal/product/purchase",
              vztest::CScriptedReply::json(R"({"errors":[{"detail":"no money"}]})"));
    auto panel = open(offerOf(30), buying);
    scl::IButton& prolong = panel->button(CInsuranceMiniPanel::kProlongId);
    ASSERT_TRUE(vztest::waitFor([&] { return prolong.window().isCreated(); }));
    vztest::settle();
    ASSERT_TRUE(prolong.window().isEnabled());

    panel->onButtonClicked(&prolong);
    // Looked at straight after the click, before events run, so the handler itself must disable
    // the button; a second press could otherwise buy twice.
    EXPECT_FALSE(prolong.window().isEnabled()) << "pressed once until answered";
    ASSERT_TRUE(vztest::waitFor([&] { return web.requestCount() == 2; }));
    const auto fields = web.requests().at(1).formFields;
    EXPECT_NE(std::find(fields.begin(), fields.end(),
                        std::make_pair(std::string("extraData"), std::string("{\"tableId\": 77}"))),
              fields.end());
    ASSERT_TRUE(vztest::waitFor([&] { return prolong.window().isEnabled(); }));
    EXPECT_TRUE(vztest::waitFor([&] { return panel->hasChildDialogs(); })) << "the refusal's box";
    // The box is a child of the panel and is closed before the panel goes. The last wait lets the
    // service finish its request while the server and the client still exist.
    panel->closeChildDialogs();
    ASSERT_TRUE(vztest::waitFor([&] { return service.pendingRequestCount() == 0; }));
}

TEST_F(InsurancePanelTest, ClosesWhenTheTableLeavesTheInsurancePause) {
    // Each row gives the table the update is about, the pause it is in and whether the panel
    // stays. The insurance pause keeps it open, an update for table 78 does not concern it
    // whatever the pause, and its own table in another pause closes it.
    const struct {
        std::uint32_t table;
        std::int32_t pause;
        bool open;
    } cases[] = {{77, 'I', true}, {78, 'N', true}, {77, 'N', false}};
    for (const auto& c : cases) {
        auto panel = open(offerOf(30));
        // Changed before the notification goes out, since that is built from a kind and a table id
        // alone; the pause has to come from the host.
        host.pause = c.pause;
        cdm::CNotification update(cdm::ntGameUpdated, c.table);
        panel->onNotification(&update);
        vztest::settle();
        EXPECT_EQ(panel->isCreated() && !panel->isHidden(), c.open) << c.table << char(c.pause);
    }
}

// The skin places the panel's texts and buttons from the panel's own corner: each lies inside
// it, none below or beside it where the player cannot reach it.
TEST_F(InsurancePanelTest, ItsTextsAndButtonsLieInsideThePanel) {
    auto panel = open(offerOf(30));
    ASSERT_TRUE(panel->isCreated());
    QWidget* pass = panel->button(CInsuranceMiniPanel::kPassId).window().qtWidget();
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->parentWidget(), nullptr);
    // Widget geometry is relative to the parent, so the parent's area starts at 0, 0 whatever its
    // place on the screen.
    const QRect inside(QPoint(0, 0), pass->parentWidget()->size());
    ASSERT_FALSE(inside.isEmpty());
    const struct {
        const char* name;
        scl::IWindow& window;
    } controls[] = {
        {"pass", panel->button(CInsuranceMiniPanel::kPassId).window()},
        {"select", panel->button(CInsuranceMiniPanel::kSelectId).window()},
        {"secure", panel->button(CInsuranceMiniPanel::kSecureId).window()},
        {"max", panel->button(CInsuranceMiniPanel::kMaxId).window()},
        {"odds", panel->oddsStatic().window()},
        {"time left", panel->timeoutStatic().window()},
    };
    for (const auto& control : controls) {
        QWidget* widget = control.window.qtWidget();
        ASSERT_NE(widget, nullptr) << control.name;
        // A geometry can be compared with the area only when it is relative to the same parent.
        EXPECT_EQ(widget->parentWidget(), pass->parentWidget()) << control.name;
        EXPECT_TRUE(inside.contains(widget->geometry()))
            << control.name << " at " << widget->geometry().x() << "," << widget->geometry().y()
            << " " << widget->width() << "x" << widget->height() << " in " << inside.width() << "x"
            << inside.height();
    }
}

// The full panel's table: a hold'em hand on the turn, two players and card pictures that
// name their card.
class FullPanelHost : public RecordingHost {
public:
    explicit FullPanelHost(cdm::CClientDataModel* model)
        : helper(table(), 0, gui::tableModelPartsOf(model), false) {
        auto state = std::make_shared<CClientGameState>(6);
        state->desk.cards = {0, 5, 10, 15};
        state->seats[1].id = 11;
        state->seats[1].nk = "Bob";
        state->seats[1].cards.cards() = {48, 49};
        state->seats[3].id = 13;
        state->seats[3].nk = "Fav";
        state->seats[3].cards.cards() = {50, 51};
        helper.drawingState = state;
        // One picture with 14 columns of ranks by 4 rows of suits, each cell 40 by 56. The last
        // column has no rank and is painted blue, without text. The split below must use the same
        // 14 and 4, or the cuts would run through the cells.
        QImage sheet(14 * 40, 4 * 56, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int rank = 0; rank < 14; ++rank) {
            for (int suit = 0; suit < 4; ++suit) {
                const QRect cell(rank * 40 + 1, suit * 56 + 1, 38, 54);
                painter.fillRect(cell, rank == 13 ? QColor("#3A6EA5") : QColor("#F4F1E8"));
                painter.setPen(suit == 1 || suit == 2 ? Qt::red : Qt::black);
                if (rank < 13)
                    painter.drawText(cell, Qt::AlignCenter,
                                     QString("23456789TJQKA"[rank]) + QString("cdhs"[suit]));
            }
        }
        painter.end();
        scl::CImage picture;
        picture.setPixmap(QPixmap::fromImage(sheet));
        cards.split(picture, 14, 4);
    }
    static CTableInfo table() {
        CTableInfo t;
        t.tableId = 77;
        t.GT = 'H';
        t.MT = 'D';
        t.seats = 6;
        return t;
    }
    // The interface wants a changeable pointer from a const method. The helper is not declared
    // const, so the cast only undoes the constness that the method adds.
    gui::CGameDataHelperBase* insuranceGameData() const override {
        return const_cast<gui::CGameDataHelper*>(&helper);
    }
    const scl::CImageMatrix* insuranceCardImages() const override { return &cards; }

    gui::CGameDataHelper helper;
    scl::CImageMatrix cards;
};

class InsuranceFullPanelTest : public vztest::MoneyDialogTest {
protected:
    // Odds by number of outs, loaded before a panel is opened. The values expected below follow
    // from them: 4 with four outs, 5 after one is unchecked.
    InsuranceFullPanelTest() {
        model->clientConfig().loadText(
            "<m><custom-options/><rate-table/><spin-prize-table/><insurance-odds>"
            "<odds game-type=\"gt.holdem\"><item outs=\"1\" odds=\"31\"/><item outs=\"2\" "
            "odds=\"16\"/><item outs=\"3\" odds=\"5\"/><item outs=\"4\" odds=\"4\"/></odds>"
            "</insurance-odds></m>");
    }
    // Changes the common offer to four outs and the favourite in seat 3. A seats entry gives the
    // seat, its chance to win and its outs; 255 lies outside the table's six seats.
    static CInsuranceOffer offer() {
        CInsuranceOffer o = offerOf(30);
        o.favSeatIdx = 3;
        o.outs = {12, 25, 38, 50};
        o.seats = {{1, 0.25f, 4}, {255, 0.0f, 0}, {3, 0.6667f, 0}};
        return o;
    }
    std::unique_ptr<forms::CInsuranceFullPanel> open(const CInsuranceOffer& o) {
        auto panel = std::make_unique<forms::CInsuranceFullPanel>(
            model.get(), pump.get(), &model->tableRequests(), &host, o, [] { return 0; });
        panel->setDeleteWhenFinished(false);
        panel->createDialog(nullptr);
        panel->showPanel();
        vztest::settle();
        return panel;
    }
    // out is the place in the offer's outs, not a card code: 1 stands for card 25. The box is
    // changed first and the handler called after, so that the panel finds the new choice.
    void uncheck(forms::CInsuranceFullPanel& panel, std::size_t out) {
        scl::ICheckBox& box = *panel.outsCards().checkBoxes().at(out);
        box.setChecked(false, false);
        panel.onCheckBoxClicked(&box);
    }
    vztest::CScopedBaseTableSkin skin{kTable};
    FullPanelHost host{model.get()};
};

TEST_F(InsuranceFullPanelTest, TheTurnTheSeatsAndTheLadderOfAllOuts) {
    auto panel = open(offer());
    ASSERT_TRUE(panel->isCreated());
    // Four board cards and the back in the river's place.
    EXPECT_EQ(panel->deskCards().cards(),
              (std::vector<std::uint32_t>{0, 5, 10, 15, forms::CInsuranceCardsView::kHiddenCard}));
    EXPECT_EQ(panel->outsCards().checkedCount(), 4u);
    // Highest chance first; the empty entry leaves its row empty.
    ASSERT_EQ(panel->rowCount(), 3u);
    // The offer lists Bob first; ordered by chance, 0.6667 comes before 0.25, and the empty entry
    // with 0 goes last.
    EXPECT_EQ(textOf(panel->rowName(0).window()), "Fav");
    EXPECT_EQ(textOf(panel->rowOuts(0).window()), "Favourite: 0 outs, wins 67%");
    EXPECT_EQ(textOf(panel->rowName(1).window()), "Bob");
    EXPECT_EQ(textOf(panel->rowOuts(1).window()), "4 outs, wins 25%");
    EXPECT_EQ(panel->rowCards(1).cards(), (std::vector<std::uint32_t>{48, 49}));
    EXPECT_EQ(textOf(panel->rowName(2).window()), "");

    // Pot 100.00 at odds 4 caps at 25.00 in steps of 1.00.
    ASSERT_EQ(panel->amounts().size(), 26u);
    EXPECT_EQ(panel->slider().maximum(), 25);
    EXPECT_EQ(textOf(panel->oddsValue().window()), "4");
    EXPECT_EQ(textOf(panel->button(forms::CInsuranceMiniPanel::kSelectId).window()),
              formatFunds(0, 'D').c_str());
    // The slider holds a position in the ladder, not an amount: position 3 is 300, and 300 at odds
    // 4 pays 1200.
    panel->slider().setValue(3);
    panel->onTrackBarChanged(&panel->slider(), 3);
    EXPECT_EQ(panel->selectedAmount(), 300);
    EXPECT_EQ(textOf(panel->payoutValue().window()), formatFunds(1200, 'D').c_str());
    EXPECT_EQ(textOf(panel->button(forms::CInsuranceMiniPanel::kSelectId).window()),
              formatFunds(300, 'D').c_str());
    QWidget* widget = panel->qtWidget();
    widget->grab().toImage().save(QCoreApplication::applicationDirPath() +
                                  "/../screenshots/insurance_full_panel.png");

    // A changed choice of outs starts the slider again at 0.
    uncheck(*panel, 1);
    // Three outs have odds 5, so the cap falls from 2500 to 10000 / 5 = 2000. The old position
    // belonged to the old ladder and is not carried over.
    EXPECT_EQ(panel->slider().value(), 0);
    EXPECT_EQ(textOf(panel->oddsValue().window()), "5");
    EXPECT_EQ(panel->amounts().back(), 2000);
    EXPECT_EQ(panel->checkedOuts(), (std::vector<CardCode>{12, 38, 50}));

    // No outs: no ladder, nothing insured.
    for (std::size_t i : {0u, 2u, 3u})
        uncheck(*panel, i);
    // Out 1 is already unchecked, so the other three leave none. An empty ladder has no last
    // position: the slider must end at 0, not at size minus one, which wraps for an empty vector.
    EXPECT_TRUE(panel->amounts().empty());
    EXPECT_EQ(panel->slider().maximum(), 0);
    EXPECT_EQ(panel->slider().pageStep(), 0);
    EXPECT_EQ(textOf(panel->oddsValue().window()), "0");
    EXPECT_EQ(textOf(panel->payoutValue().window()), formatFunds(0, 'D').c_str());
}

// The width left after one card is shared out between the columns: two columns start 200 apart,
// (300 - 100) / 1, and three start 100 apart, (300 - 100) / 2. A single column has no gap to
// divide by.
TEST(InsuranceCardsView, CardsSpreadOverThePictureWidth) {
    const struct {
        int columns;
        int rows;
        std::size_t index;
        scl::CPoint origin;
    } cases[] = {
        {1, 2, 1, {0, 70}},    // one column: every card at the left edge
        {2, 1, 1, {200, 0}},   // 300 wide for cards 100 wide
        {3, 2, 4, {100, 70}},  // second row, middle column
    };
    for (const auto& c : cases) {
        forms::CInsuranceCardsView view;
        // setGeometry takes the rows before the columns, the other way round than the table above.
        // Index 4 in three columns is row 1, column 1, hence 100, 70.
        view.setGeometry(100, 70, c.rows, c.columns, scl::CSize(300, 140));
        EXPECT_EQ(view.cellOrigin(c.index), c.origin) << c.columns << "x" << c.rows;
    }
    // With a card width of 0 there is nothing to spread by, and the second card stays at the
    // origin.
    forms::CInsuranceCardsView unset;
    unset.setGeometry(0, 70, 1, 2, scl::CSize(300, 140));
    EXPECT_EQ(unset.cellOrigin(1), scl::CPoint(0, 0));
}

}  // namespace
