// The local room's web site: the page the client's web cashier shows, with the demo account's
// balances as the room holds them, the banner places' pages, and the settings that name it to
// the client.

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdint>
#include <string>

#include "services/web/WebServicesReplies.h"
#include "tests/support/TestData.h"
#include "tests/support/room/CashierSite.h"
#include "tests/support/room/RoomScript.h"
#include "tests/support/room/UpdateServer.h"

namespace vztest {
namespace {

// Three states on one site: a request before any balance function is set, two while one is set,
// and one after it is taken away. The status follows what setBalance last received, so the order
// of the steps is the test.
TEST(RoomCashierSite, ShowsTheRoomsBalancesOnlyWhileItHasARoom) {
    CRoomCashierSite site;
    // rfind with position 0 matches only at the start, so this is a prefix check. It is an
    // assertion because every request below goes to this address. The spaces around the status
    // codes below keep a longer number from matching.
    ASSERT_EQ(site.address().rfind("http://127.0.0.1:", 0), 0u) << site.address();
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").first.find(" 503 "), std::string::npos)
        << "no room yet";

    // Amounts are whole cents: 250000 shows as $2,500.00, and the 10000000 of play money as
    // 100,000.00 without a currency sign.
    std::int64_t real = 250000;
    // The function holds `real` by reference, so the later assignment reaches the site without
    // another setBalance. `real` has to live as long as the site may call the function;
    // setBalance({}) below ends that before the test does.
    site.setBalance([&real](std::int32_t moneyType) -> std::int64_t {
        return moneyType == 'R' ? real : moneyType == 'P' ? 10000000 : 0;
    });
    auto page = plainHttpGet(site.address(), "/cashier");
    EXPECT_NE(page.first.find(" 200 "), std::string::npos) << page.first;
    // The id ties the amount to its field, and the closing "<" ends it, so extra digits after the
    // cents would fail.
    EXPECT_NE(page.second.find("id=\"real-money\">$2,500.00<"), std::string::npos);
    EXPECT_NE(page.second.find("id=\"play-money\">100,000.00<"), std::string::npos);
    // Every page the client's cashier may ask for has its part.
    for (const char* part :
         {"status", "deposit", "cashout", "transfer", "exchange", "history", "redeem-codes"})
        EXPECT_NE(page.second.find(std::string("<section id=\"") + part + "\""), std::string::npos)
            << part;
    // The figures as they are when asked.
    real = 249000;
    // No setBalance comes between the change and this request, so a page kept from the first
    // request would still show 2,500.00 and fail here.
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").second.find(">$2,490.00<"),
              std::string::npos);

    // An empty function stands for no room: the site has to answer 503 again, not call it or show
    // the last figures.
    site.setBalance({});
    EXPECT_NE(plainHttpGet(site.address(), "/cashier").first.find(" 503 "), std::string::npos)
        << "the room gone";
    // Asked while there is no room, so an unknown path has to give 404 even when the cashier's
    // page gives 503.
    EXPECT_NE(plainHttpGet(site.address(), "/other").first.find(" 404 "), std::string::npos);
}

// Calls page() directly with the cents, so the formatting is tested without a server or a request.
// The play money stays 0 and only the amount with the dollar sign varies.
TEST(RoomCashierSite, AmountsAreGroupedWithTwoDecimals) {
    // 5 cents needs the padding zero, 123456789 needs two separators, and a negative amount has
    // its sign after the dollar sign. INT64_MIN has no positive counterpart in 64 signed bits, so
    // a formatter that simply negates the amount would overflow on it.
    const struct {
        std::int64_t cents;
        const char* shown;
    } cases[] = {{0, ">$0.00<"},     {5, ">$0.05<"},
                 {100, ">$1.00<"},   {123456789, ">$1,234,567.89<"},
                 {-150, ">$-1.50<"}, {INT64_MIN, ">$-92,233,720,368,547,758.08<"}};
    for (const auto& c : cases)
        EXPECT_NE(CRoomCashierSite::page(c.cents, 0).find(c.shown), std::string::npos) << c.cents;
}

// Without an argument the configuration must leave the site's options out altogether, not name
// them with an empty value. With an address, each option is that address with its path added.
TEST(RoomCashierSite, TheClientsConfigurationNamesTheSiteOnlyWhenThereIsOne) {
    EXPECT_EQ(roomMiniConfigXml().find("CashierURL"), std::string::npos);
    EXPECT_EQ(roomMiniConfigXml().find("BannerPlaceURL"), std::string::npos);
    EXPECT_EQ(roomMiniConfigXml().find("webApiUrl"), std::string::npos);
    // One search for the whole run of text, so it also fixes the order: these three options come
    // first in custom-options with nothing between them. The address brings its own closing slash,
    // hence "api/" follows it directly.
    EXPECT_NE(roomMiniConfigXml("http://127.0.0.1:7/")
                  .find("<custom-options><option name='CashierURL' "
                        "value='http://127.0.0.1:7/'/><option name='BannerPlaceURL' "
                        "value='http://127.0.0.1:7/'/><option name='webApiUrl' "
                        "value='http://127.0.0.1:7/api/'/>"),
              std::string::npos);
    // The pages the lobby opens and the support desk, each on the site.
    for (const char* option :
         {"<option name='AccountURL' value='http://127.0.0.1:7/account'/>",
          "<option name='OffersURL' value='http://127.0.0.1:7/offers'/>",
          "<option name='PromotionsURL' value='http://127.0.0.1:7/promotions/current'/>",
          "<option name='RakeURL' value='http://127.0.0.1:7/rake'/>",
          "<option name='PlayerProfileURL' value='http://127.0.0.1:7/players/profile'/>",
          "<option name='SupportURL' value='http://127.0.0.1:7/help'/>",
          "<option name='SupportMessageURL' value='http://127.0.0.1:7/support/message'/>",
          "<option name='ServicesURL' value='http://127.0.0.1:7/services/'/>",
          "<option name='ValidationDocumentsStateURL' "
          "value='http://127.0.0.1:7/verification/documents'/>",
          "<option name='ValidationDocumentsUploadURL' "
          "value='http://127.0.0.1:7/verification/upload'/>",
          "<option name='VerificationRulesAndPoliciesURL' "
          "value='http://127.0.0.1:7/verification/rules'/>"})
        EXPECT_NE(roomMiniConfigXml("http://127.0.0.1:7/").find(option), std::string::npos)
            << option;
    // AccountURL stands in for the list above: without a site it is left out too.
    EXPECT_EQ(roomMiniConfigXml().find("AccountURL"), std::string::npos);
}

// The player search's Profile: the page of a player the room has, by his id; none for an id no
// player has or one that is not a number.
TEST(RoomCashierSite, ServesAPlayersProfileByHisId) {
    CRoomCashierSite site;
    const auto get = [&site](const std::string& target) {
        return plainHttpGet(site.address(), target);
    };
    // Before setNicks a profile is simply not found: 404, where the cashier's page answers 503 in
    // the same state.
    EXPECT_NE(get("/players/profile?playerId=7").first.find(" 404 "), std::string::npos)
        << "no room yet";
    // An empty nick is how the function says that no player has the id. The "<" in the other nick
    // is there to see it escaped in the page.
    site.setNicks([](std::uint32_t playerId) {
        return playerId == 7 ? std::string("Kes<tra") : std::string();
    });
    const auto page = get("/players/profile?playerId=7");
    EXPECT_NE(page.first.find(" 200 "), std::string::npos) << page.first;
    EXPECT_NE(page.second.find("<h1>Player profile</h1>"), std::string::npos) << page.second;
    EXPECT_NE(page.second.find("id=\"nick\">Kes&lt;tra<"), std::string::npos) << page.second;
    EXPECT_NE(get("/players/profile?playerId=7&locale=de").second.find("<h1>Spielerprofil</h1>"),
              std::string::npos);
    // In turn: an id without a player, digits followed by a letter, an empty value, no parameter
    // at all, and a number too large for 32 bits. 4294967303 is 2^32 + 7, so cutting it to 32 bits
    // would wrongly give the page of player 7.
    for (const char* target :
         {"/players/profile?playerId=8", "/players/profile?playerId=7x",
          "/players/profile?playerId=", "/players/profile", "/players/profile?playerId=4294967303"})
        EXPECT_NE(get(target).first.find(" 404 "), std::string::npos) << target;
}

// The verification window's services: the documents' state for a logged-in client, an upload
// that puts its document under review, the rules page, and the phone number's web services.
TEST(RoomCashierSite, ServesTheIdentityVerification) {
    CRoomCashierSite site;
    // The site's address ends in a slash, while httplib's client takes only scheme, host and port,
    // so the last character is cut off.
    httplib::Client client(site.address().substr(0, site.address().size() - 1));
    // Asks the server anew at each call. A failed request gives a text that equals no expected
    // state, so the comparison fails readably and an empty result is never dereferenced.
    const auto state = [&] {
        const auto answer = client.Get("/verification/documents?auth=token&channel=clients");
        return answer ? answer->body : std::string("no answer");
    };
    EXPECT_EQ(state(), "1111");

    // The rows run in order against one site and the state builds up. docnum counts from 0 and
    // picks the digit: "2" turns 1111 into 1121, and the last row's "0" turns that into 2121. The
    // two refused rows, one with an empty picture and one with a number past the last document,
    // must leave the state as it was.
    const struct {
        const char* number;
        const char* picture;
        const char* reply;
        const char* after;
    } uploads[] = {{"2", "jpeg bytes", "ok:0:success", "1121"},
                   {"0", "", "No picture of a document came with the upload.", "1121"},
                   {"4", "jpeg bytes", "No picture of a document came with the upload.", "1121"},
                   {"0", "jpeg bytes", "ok:0:success", "2121"}};
    for (const auto& upload : uploads) {
        SCOPED_TRACE(upload.number);
        // Each item is name, content, file name and content type; only the picture is sent as a
        // file.
        const httplib::MultipartFormDataItems form = {
            {"auth", "token", "", ""},
            {"channel", "clients", "", ""},
            {"locale", "en", "", ""},
            {"docnum", upload.number, "", ""},
            {"docimg", upload.picture, "thefilename.jpg", "image/jpeg"}};
        const auto answer = client.Post("/verification/upload", form);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, upload.reply);
        EXPECT_EQ(state(), upload.after);
    }

    // %2B is an encoded plus sign; a bare "+" in a form body would be read as a space. The wrong
    // code is sent before the right one, so a refusal must not stop the later confirmation.
    const struct {
        const char* method;
        const char* path;
        const char* body;
        const char* shows;
    } answers[] = {
        {"GET", "/verification/rules?locale=en", "", "<h1>Rules and policies</h1>"},
        {"GET", "/verification/rules?locale=de", "", "<h1>Regeln und Richtlinien</h1>"},
        {"GET", "/services/clientapi/player/account-data", "", R"("phoneNumberVerified":"false")"},
        {"POST", "/services/clientapi/player/set-data", "name=phoneNumber&value=%2B4477",
         R"({"code":0})"},
        {"GET", "/services/clientapi/player/resend-phone-number-confirmation-code", "",
         R"("success":true)"},
        {"POST", "/services/clientapi/player/confirm-phone-number", "code=654321",
         R"("not_match")"},
        {"POST", "/services/clientapi/player/confirm-phone-number", "code=123456",
         R"("success":true)"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(std::string(a.path) + " " + a.body);
        // The method is made a std::string so that its text is compared, not two pointers.
        const auto answer = std::string(a.method) == "GET"
                                ? client.Get(a.path)
                                : client.Post(a.path, a.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        // The refused code comes with status 200 as well; the refusal is told in the body alone.
        EXPECT_EQ(answer->status, 200);
        EXPECT_NE(answer->body.find(a.shows), std::string::npos) << answer->body;
    }
}

// The pages the lobby's entries and the table's rake row open in the browser, each with its
// headline and what it tells; the account's figures as the room holds them, and none without a
// room.
TEST(RoomCashierSite, ServesTheAccountOffersPromotionsRakeAndHelpPages) {
    CRoomCashierSite site;
    EXPECT_NE(plainHttpGet(site.address(), "/account").first.find(" 503 "), std::string::npos);
    // In cents again: 123456 is the $1,234.56 expected on the account page.
    site.setBalance(
        [](std::int32_t moneyType) -> std::int64_t { return moneyType == 'R' ? 123456 : 500; });
    // The rake figures follow from the cap of 3 big blinds: 3 x $0.10 is $0.30 and 3 x $2.00 is
    // $6.00. At 5% the lower table reaches its cap with a pot of $6.00.
    const struct {
        const char* path;
        const char* headline;
        const char* shows;
    } pages[] = {{"/account", "<h1>Account information</h1>", "id=\"real-money\">$1,234.56<"},
                 {"/offers", "<h1>Offers</h1>", "Welcome offer"},
                 {"/promotions/current", "<h1>Promotions</h1>", "Bad beat jackpot"},
                 {"/rake", "<h1>Rake</h1>",
                  "takes 5% of every pot at its real-money cash tables, at most 3 big blinds a "
                  "hand: at most $0.30 at $0.05/$0.10, $6.00 at $1.00/$2.00."},
                 {"/help", "<h1>Help centre</h1>", "Getting started"},
                 {"/tfa-settings", "<h1>Two-factor authentication</h1>", "is off"}};
    for (const auto& page : pages) {
        const auto answer = plainHttpGet(site.address(), page.path);
        EXPECT_NE(answer.first.find(" 200 "), std::string::npos) << page.path;
        EXPECT_NE(answer.second.find(page.headline), std::string::npos) << page.path;
        EXPECT_NE(answer.second.find(page.shows), std::string::npos) << page.path;
    }
}

// The pages the client opens come in the language its "locale" asks for, where the room has
// them in it: German for "de" (also "de_DE"), English for anything else.
TEST(RoomCashierSite, ServesItsPagesInTheLanguageTheClientAsksFor) {
    CRoomCashierSite site;
    // The cashier and account pages answer 503 without a balance, so one is set before the loop.
    // Every money type gets 2500 cents, the $25.00 in the German account row.
    site.setBalance([](std::int32_t) -> std::int64_t { return 2500; });
    // `notShown` is a text of the other language, so a page that mixes the two fails even if
    // `shows` is there. The rake headline is the same in both languages, which is why that row
    // goes on into the German text. An unknown game is still a page with status 200.
    const struct {
        const char* path;
        const char* shows;
        const char* notShown;
    } pages[] = {
        {"/rake?locale=de", "<h1>Rake</h1>\n<h2>Cash-Tische</h2><p>Der Raum nimmt", "takes"},
        {"/help?channel=clients&locale=de_DE", "<h1>Hilfecenter</h1>", "Getting started"},
        {"/cashier?locale=de", "<h1>Ihr Guthaben</h1>", "Your balance"},
        {"/cashier?locale=de", ">Auszahlung</a>", ">Cash-out</a>"},
        {"/account?locale=de", "<td>Echtgeld</td><td id=\"real-money\">$25.00<", "Real money"},
        {"/offers?locale=de", "<h1>Angebote</h1>", "Welcome offer"},
        {"/promotions/current?locale=de", "<h1>Aktionen</h1>", "Bad beat"},
        {"/tfa-settings?locale=de",
         "<h1>Zwei-Faktor-Authentifizierung</h1>\n<p id=\"state\">Die Zwei-Faktor-"
         "Authentifizierung ist für dieses Konto aus.</p>",
         "Turn on"},
        {"/casino?locale=de", "<h1>Casinospiele</h1>", "'Table games'"},
        {"/casino-game?casinoGameId=blackjack&casinoIsDemoGame=true&locale=de",
         "<p id=\"mode\">Demospiel: die Credits sind kein Geld</p><p id=\"credits\">Credits: "
         "1.000</p>",
         "Play a round"},
        {"/casino-game?casinoGameId=roulette&casinoIsDemoGame=false&locale=de_DE",
         "Spiel um Echtgeld", "Real money"},
        {"/casino-game?casinoGameId=nope&locale=de", "Der Raum hat kein Spiel nope.", "no game"},
        {"/tfa-settings?locale=en", "Two-factor authentication is off for this account.", "Konto"},
        {"/casino?locale=en", "<h1>Casino games</h1>", "Tischspiel"},
        {"/help?locale=en", "<h1>Help centre</h1>", "Hilfecenter"},
        {"/cashier?locale=fr", "<h1>Your balance</h1>", "Guthaben"},
    };
    for (const auto& page : pages) {
        const auto answer = plainHttpGet(site.address(), page.path);
        EXPECT_NE(answer.first.find(" 200 "), std::string::npos) << page.path;
        EXPECT_NE(answer.second.find(page.shows), std::string::npos) << page.path;
        EXPECT_EQ(answer.second.find(page.notShown), std::string::npos) << page.path;
        // Searching for "locale=de" finds "locale=de_DE" as well, so both forms expect a German
        // page.
        const bool german = std::string(page.path).find("locale=de") != std::string::npos;
        // Compares two truth values, so it works both ways: a German page must carry the language
        // mark and an English one, the "fr" row's included, must not.
        EXPECT_EQ(answer.second.find("<html lang=\"de\">") != std::string::npos, german)
            << page.path;
    }
}

// A casino game's window shows the game the client names in its mode; an unknown game is said
// to be unknown, its name cleaned of markup.
TEST(RoomCashierSite, ServesTheCasinoGameTheClientNames) {
    // No balance is set here: the game pages have to answer 200 without one.
    CRoomCashierSite site;
    // The last query decodes to "<b>poker" and is shown as "bpoker": the angle brackets are
    // dropped, whereas the profile page escapes them.
    const struct {
        const char* query;
        const char* shows;
    } cases[] = {
        {"?casinoGameId=blackjack&casinoMoneyType=82&casinoIsDemoGame=true", "<h1>Blackjack</h1>"},
        {"?casinoGameId=roulette&casinoIsDemoGame=false", "Real money play"},
        {"?casinoGameId=lucky-sevens&casinoIsDemoGame=true", "Demo play"},
        {"?casinoGameId=%3Cb%3Epoker", "no game bpoker."},
    };
    for (const auto& c : cases) {
        const auto answer = plainHttpGet(site.address(), std::string("/casino-game") + c.query);
        EXPECT_NE(answer.first.find(" 200 "), std::string::npos) << c.query;
        EXPECT_NE(answer.second.find(c.shows), std::string::npos) << c.query << answer.second;
        // Checked for every row, so a game's page that used this tag in its own markup would fail
        // here too.
        EXPECT_EQ(answer.second.find("<b>"), std::string::npos) << c.query;
    }
}

// The support desk takes a message as the client's dialog posts it and answers as the client
// reads a success; a message of blanks is refused with the reason. With the room's certificate
// it is on a server of its own over https (the client posts its session there only).
TEST(RoomCashierSite, TheSupportDeskTakesAMessageAndRefusesABlankOne) {
    CRoomCashierSite plain;
    // Without a certificate the desk is a path on the site's own address, whose closing slash is
    // why "support/message" has none in front.
    EXPECT_EQ(plain.supportDeskAddress(), plain.address() + "support/message");
    CRoomCashierSite secure(dataPath("tls_server.pem"));
    const std::string desk = secure.supportDeskAddress();
    ASSERT_EQ(desk.rfind("https://127.0.0.1:", 0), 0u) << desk;
    // Taking the path off the end leaves scheme, host and port, the form httplib's client needs;
    // its https scheme makes the client speak TLS.
    const std::string base = desk.substr(0, desk.size() - std::string("/support/message").size());
    httplib::Client plainClient(plain.address().substr(0, plain.address().size() - 1));
    httplib::Client secureClient(base);
    // The client checks the server's certificate, so it needs the test authority's file before its
    // first request.
    secureClient.set_ca_cert_path(dataPath("tls_ca.pem").c_str());
    // The blank message is spaces around a line break, not an empty string, so a mere test for
    // emptiness would let it through.
    const struct {
        const char* message;
        const char* answer;
    } cases[] = {{"My table froze.", "ok:0:success"}, {" \n ", "The message holds no words."}};
    // Both clients send both messages, so the desk has to answer alike over http and https.
    for (httplib::Client* client : {&plainClient, &secureClient})
        for (const auto& c : cases) {
            const httplib::MultipartFormDataItems form = {{"message", c.message, "", ""},
                                                          {"auth", "", "", ""},
                                                          {"channel", "clients", "", ""}};
            const httplib::Result answer = client->Post("/support/message", form);
            // Stops before the result is dereferenced and prints httplib's error, which tells a
            // failed connection or certificate check from a wrong answer.
            ASSERT_TRUE(answer) << httplib::to_string(answer.error());
            // The refusal has status 200 too, so only the body tells it from a success.
            EXPECT_EQ(answer->status, 200);
            EXPECT_EQ(answer->body, c.answer) << c.message;
        }
}

}  // namespace
}  // namespace vztest
