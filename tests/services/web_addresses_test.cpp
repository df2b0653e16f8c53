// Query parameters of web addresses and the standard client parameters.

#include <gtest/gtest.h>

#include "services/web/WebAddresses.h"
#include "web_test_support.h"

using kel::base::CStringUtf8;
using vztest::str;
using Zevaz::cc::buildUrl;
using Zevaz::cc::CWebUrlContext;

namespace {

// Setting a parameter replaces its value where it stands, so "x?a=1&b=2" with a=3 keeps b behind
// it. A name not yet present is appended, after "?" when the address has no query and after "&"
// otherwise.
TEST(WebAddresses, BuildUrl) {
    struct Case {
        const char* address;
        const char* name;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"x?a=1&b=2", "a", "3", "x?a=3&b=2"},
        {"x?a=1&b=2", "b", "5", "x?a=1&b=5"},
        {"x?a=1&b=2", "c", "7", "x?a=1&b=2&c=7"},
        {"x", "a", "1", "x?a=1"},
        {"x?a=1", "a", "1", "x?a=1"},
        {"", "v", "1", "?v=1"},
        // A longer name that merely begins with the name is another parameter.
        {"x?ab=1", "a", "2", "x?ab=1&a=2"},
        {"x?ba=1", "a", "1", "x?ba=1&a=1"},
        {"x?a=&b=2", "a", "9", "x?a=9&b=2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(buildUrl(c.address, c.name, c.value)), c.expected) << c.address;
    // Both spellings of the escaped slash are converted; the cut-off "%2" at the end stays as it
    // is.
    EXPECT_EQ(str(Zevaz::cc::unescapeSlashes("a%2Fb%2fc%2")), "a/b/c%2");
}

TEST(WebAddresses, StandardParameters) {
    CWebUrlContext context;
    // The "@" makes the encoding visible: the token must appear as "tok%40en" in the address.
    context.auth = "tok@en";
    context.locale = "";
    context.clientChannel = "desktop";
    context.tzMinutes = -210;
    const std::string plain = str(Zevaz::cc::getWebUrlParameters(context, "", {}));
    EXPECT_EQ(plain,
              "http://localhost?auth=&channel=clients&tz=-210&locale=en&client=desktop"
              "&design=desktop&tooltipCurrency=BTC")
        << "no session token over plain http";
    context.tzMinutes = 120;
    // The client parameters follow the query the address already has, and the extra ones come
    // last. An extra parameter with an empty name or an empty value is left out, so of the three
    // only mail arrives.
    const std::string secure = str(Zevaz::cc::getWebUrlParameters(
        context, "https://w.example/p?x=1", {{"empty", ""}, {"", "v"}, {"mail", "a@b"}}));
    EXPECT_EQ(secure,
              "https://w.example/p?x=1&auth=tok%40en&channel=clients&tz=120&locale=en"
              "&client=desktop&design=desktop&tooltipCurrency=BTC&mail=a%40b");
    // Endpoints go only to pages that ask for them.
    context.servicesUrl = "https://svc.example/";
    context.webApiUrl = "https://api.example/";
    // A local page gets services-url and no webApiUrl; an address with widgetType gets the
    // reverse.
    const std::string local = str(Zevaz::cc::getWebUrlParameters(context, "file:///page.html", {}));
    EXPECT_NE(local.find("services-url="), std::string::npos);
    EXPECT_EQ(local.find("webApiUrl="), std::string::npos);
    const std::string widget =
        str(Zevaz::cc::getWebUrlParameters(context, "https://w.example/?widgetType=1", {}));
    EXPECT_NE(widget.find("webApiUrl="), std::string::npos);
    EXPECT_EQ(widget.find("services-url="), std::string::npos);
}

TEST(WebAddresses, BannerAddresses) {
    auto model = vztest::makeModel();
    vztest::configure(*model, vztest::option("BannerPlaceURL", "https://banners.example/") +
                                  vztest::option("PromoURL", "https://promo.example/"));
    const Zevaz::cc::CWebAddresses addresses(model.get(), "desktop", [] { return "USD"; });
    // Cuts the query off, since these cases are about the choice of base address. A result without
    // a question mark is returned whole, so the empty one stays empty.
    auto banner = [&](const char* page, const char* base, const char* setting) {
        const std::string url = str(addresses.bannerUrl(page, base, setting, {{"slot", "2"}}));
        return url.substr(0, url.find('?'));
    };
    // An absolute page ignores both the base and the setting. For a relative page, a given base or
    // the named setting supplies the address, and with neither it is BannerPlaceURL. The joining
    // slash is added when it is missing and not doubled.
    EXPECT_EQ(banner("https://abs.example/x", "https://base.example", "PromoURL"),
              "https://abs.example/x");
    EXPECT_EQ(banner("top", "", ""), "https://banners.example/top");
    EXPECT_EQ(banner("top", "", "PromoURL"), "https://promo.example/top");
    EXPECT_EQ(banner("top", "https://base.example", ""), "https://base.example/top");
    EXPECT_EQ(banner("", "", ""), "");
    const std::string full = str(addresses.bannerUrl("top", "", "", {{"slot", "2"}}));
    // The currency comes from the callback given to the constructor, in place of the BTC seen in
    // the standard parameters above.
    EXPECT_NE(full.find("tooltipCurrency=USD"), std::string::npos);
    EXPECT_NE(full.find("&slot=2"), std::string::npos);
}

}  // namespace
