// The local room's web site: the page the client's web cashier shows, with the demo account's
// balances as the room holds them, the banner places' pages, and the settings that name it to
// the client.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <string>

#include "services/web/WebServicesReplies.h"
#include "tests/support/room/CashierSite.h"
#include "tests/support/room/RoomScript.h"
#include "tests/support/room/UpdateServer.h"

namespace vztest {
namespace {

TEST(RoomCashierSite, ShowsTheRoomsBalancesOnlyWhileItHasARoom) {
    CRoomCashierSite site;
    ASSERT_EQ(site.address().rfind("http://127.0.0.1:", 0), 0u) << site.address();
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").first.find(" 503 "), std::string::npos)
        << "no room yet";

    std::int64_t real = 250000;
    site.setBalance([&real](std::int32_t moneyType) -> std::int64_t {
        return moneyType == 'R' ? real : moneyType == 'P' ? 10000000 : 0;
    });
    auto page = plainHttpGet(site.address(), "/cashier");
    EXPECT_NE(page.first.find(" 200 "), std::string::npos) << page.first;
    EXPECT_NE(page.second.find("id=\"real-money\">$2,500.00<"), std::string::npos);
    EXPECT_NE(page.second.find("id=\"play-money\">100,000.00<"), std::string::npos);
    // Every page the client's cashier may ask for has its part.
    for (const char* part :
         {"status", "deposit", "cashout", "transfer", "exchange", "history", "redeem-codes"})
        EXPECT_NE(page.second.find(std::string("<section id=\"") + part + "\""), std::string::npos)
            << part;
    // The figures as they are when asked.
    real = 249000;
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").second.find(">$2,490.00<"),
              std::string::npos);

    site.setBalance({});
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").first.find(" 503 "), std::string::npos)
        << "the room gone";
    EXPECT_NE(plainHttpGet(site.address(), "/other").first.find(" 404 "), std::string::npos);
}

TEST(RoomCashierSite, AmountsAreGroupedWithTwoDecimals) {
    const struct {
        std::int64_t cents;
        const char* shown;
    } cases[] = {{0, ">$0.00<"},     {5, ">$0.05<"},
                 {100, ">$1.00<"},   {123456789, ">$1,234,567.89<"},
                 {-150, ">$-1.50<"}, {INT64_MIN, ">$-92,233,720,368,547,758.08<"}};
    for (const auto& c : cases)
        EXPECT_NE(CRoomCashierSite::page(c.cents, 0).find(c.shown), std::string::npos) << c.cents;
}

TEST(RoomCashierSite, TheClientsConfigurationNamesTheSiteOnlyWhenThereIsOne) {
    EXPECT_EQ(roomMiniConfigXml().find("CashierURL"), std::string::npos);
    EXPECT_EQ(roomMiniConfigXml().find("BannerPlaceURL"), std::string::npos);
    EXPECT_EQ(roomMiniConfigXml().find("webApiUrl"), std::string::npos);
    EXPECT_NE(roomMiniConfigXml("http://127.0.0.1:7/")
                  .find("<custom-options><option name='CashierURL' "
                        "value='http://127.0.0.1:7/'/><option name='BannerPlaceURL' "
                        "value='http://127.0.0.1:7/'/><option name='webApiUrl' "
                        "value='http://127.0.0.1:7/api/'/></custom-options>"),
              std::string::npos);
}

// The web API the client asks at its start and on the lobby's timer (the tooltips' rates) and
// at a login (the version's release notes): answered as the client reads a success, for a
// request that names the client; refused with the reason otherwise.
TEST(RoomCashierSite, AnswersTheWebApiTheClientAsks) {
    CRoomCashierSite site;
    httplib::Client client(site.address().substr(0, site.address().size() - 1));
    const std::string api = std::string("/") + kRoomWebApiPath;
    const struct {
        std::int32_t type;
        const char* method;
        const char* path;
        const char* data;  // what the client's reading of the answer holds
    } cases[] = {{29, "GET", "money/tooltip/rates", "rates"},
                 {28, "POST", "users/me/release-notes", "notes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = api + c.path;
        for (const bool named : {true, false}) {
            const std::string target = path + (named ? "?clientId=vostrapoker&auth=x" : "");
            const httplib::Result answer =
                std::string(c.method) == "GET"
                    ? client.Get(target.c_str())
                    : client.Post(target.c_str(), "client=desktop&version=1.0",
                                  "application/x-www-form-urlencoded");
            ASSERT_TRUE(answer) << httplib::to_string(answer.error());
            EXPECT_EQ(answer->status, named ? 200 : 400);
            Zevaz::cc::CWebDataTree result;
            const bool success = Zevaz::cc::readWebServicesAnswer(c.type, answer->status == 200,
                                                                  answer->body.c_str(), result);
            EXPECT_EQ(success, named) << answer->body;
            if (named)
                EXPECT_TRUE(result.at("data").hasChild(c.data)) << answer->body;
        }
    }
    Zevaz::cc::CWebDataTree rates;
    ASSERT_TRUE(Zevaz::cc::readWebServicesAnswer(
        29, true, client.Get((api + "money/tooltip/rates?clientId=c").c_str())->body.c_str(),
        rates));
    EXPECT_EQ(std::string(rates.at("data").at("rates").childText("EUR").c_str()), "0.92")
        << "as the room converts";
    EXPECT_EQ(std::string(rates.at("data").at("rates").childText("USD").c_str()), "1");
}

// The banner places the client opens on the site: the casino's games list, which names its
// categories to the client and offers its games; every other place answers the lobby's calls.
TEST(RoomCashierSite, ServesTheCasinosListAndTheOtherBannerPlaces) {
    CRoomCashierSite site;
    const auto casino = plainHttpGet(site.address(), "/casino");
    EXPECT_NE(casino.first.find(" 200 "), std::string::npos) << casino.first;
    for (const char* part :
         {"zevaz://on-casino-categories-changed?data=", "zevaz://on-casino-game-selected?id=",
          "casinoCategories", "key: 'slots'", "Blackjack"})
        EXPECT_NE(casino.second.find(part), std::string::npos) << part;
    for (const char* place : {"/gametype", "/promotions", "/rewards", "/registration"}) {
        const auto page = plainHttpGet(site.address(), place);
        EXPECT_NE(page.first.find(" 200 "), std::string::npos) << place;
        EXPECT_NE(page.second.find("function SetPanelType"), std::string::npos) << place;
        EXPECT_NE(page.second.find("function SetJackPot"), std::string::npos) << place;
    }
}

}  // namespace
}  // namespace vztest
