/*
 * Checks how endpoint groups from the configuration become usable URLs, and how intervals and
 * table seats are read from it. A named option supplies a path and, in its endpoint attribute, a
 * group type; the group supplies the host, and the two are joined by the rules in the first table.
 * Probe results fed in through setEndpointState steer which host is chosen, also after a reload.
 * The interval tests draw from a shared random generator and seed it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "base/system/Random.h"
#include "base/text/Exceptions.h"
#include "config/EndpointUrl.h"
#include "config/MiniConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::LogCapture;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace {

// The body has to bring its own custom-options element, since a load without one is refused. The
// two empty tables are supplied here so that the tests need not repeat them.
void load(CMiniConfig& config, const std::string& body) {
    XmlDoc doc("<mini-config><rate-table/><spin-prize-table/>" + body + "</mini-config>");
    config.load(doc.root());
}

TEST(EndpointUrl, BuildEndpointUrl) {
    struct Case {
        const char* urlTemplate;
        const char* path;
        const char* expected;
    };
    // Joining leaves a single slash between host and path: one on both sides is merged and a
    // missing one is added. An empty path still ends the URL with a slash, while the path / after
    // a host without one adds nothing. With %option-path% in the template the path goes there
    // instead of at the end, and host/%option-path%tail shows a slash being put in before the
    // rest. An empty expected string means the pair yields no URL.
    const Case cases[] = {
        {"https://host", "https://other/x", "https://other/x"},  // absolute path wins
        {"https://host", "HTTP://other/x", "HTTP://other/x"},    // scheme letters in any case
        {"", "/x", ""},
        {"", "https://other/x", "https://other/x"},
        {"https://host", "/x", "https://host/x"},
        {"https://host/", "/x", "https://host/x"},
        {"https://host/", "x", "https://host/x"},
        {"https://host", "x", "https://host/x"},
        {"https://host", "", "https://host/"},
        {"https://host/", "/", "https://host/"},
        {"https://host", "/", "https://host"},
        {"host/api", "/x", "https://host/api/x"},  // no scheme: https
        {"http://host", "/x", "http://host/x"},
        {"https://host/%option-path%/tail?a=1", "/x", "https://host/x/tail?a=1"},
        {"host/%option-path%tail", "x", "https://host/x/tail"},
        {"https://host/%option-path%", "x", "https://host/x"},
        {"h2p://host", "/x", "https://h2p://host/x"},    // a digit: not a scheme
        {"my host://h", "/x", "https://my host://h/x"},  // a blank: not a scheme
        {"ftp://host", "/x", ""},                        // other schemes are refused
        {"https://host", "file:///etc/passwd", ""},
        {"https://host", "javascript://alert", ""},
        {"https://host", "/r?next=ftp://x", "https://host/r?next=ftp://x"},
        {"://host", "/x", "https://://host/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(buildEndpointUrl(CStringUtf8(c.urlTemplate), CStringUtf8(c.path))),
                  c.expected)
            << "'" << c.urlTemplate << "' + '" << c.path << "'";
    }
    EXPECT_FALSE(isAbsoluteUrl(CStringUtf8()));
    EXPECT_TRUE(isAbsoluteUrl(CStringUtf8("https://x")));
    EXPECT_FALSE(isAbsoluteUrl(CStringUtf8("ftp://x")));
}

TEST(EndpointUrl, NearestAllowedValue) {
    const std::vector<std::uint32_t> allowed{2, 6, 9};
    // Nearest rounds up: 7 gives 9 although 6 is closer. Above the largest value the answer is
    // that largest value, so 10 gives 9, and an empty list returns the request unchanged.
    EXPECT_EQ(nearestAllowedValue(7, allowed), 9u);
    EXPECT_EQ(nearestAllowedValue(6, allowed), 6u);
    EXPECT_EQ(nearestAllowedValue(10, allowed), 9u);
    EXPECT_EQ(nearestAllowedValue(0, allowed), 2u);
    EXPECT_EQ(nearestAllowedValue(5, {}), 5u);
}

// The type web exists both for win and without a platform, alpha names the platform any, and
// LooseURL points to a group type that does not exist. The expectations below hold for a build
// whose platform is win.
const char* const kEndpoints = R"(
  <custom-options>
    <option name="DepositURL" value="/cashier/deposit" endpoint="web"/>
    <option name="AbsoluteURL" value="https://pay.example/x?auth=secret"/>
    <option name="ForeignURL" value="file:///etc/passwd" endpoint="web"/>
    <option name="LooseURL" value="/x" endpoint="nothing"/>
    <option name="UpdateURL" value="/files" endpoint="update"/>
  </custom-options>
  <reserved-endpoints>
    <endpoint value="z.example"/><endpoint value="c.example"/>
    <endpoints type="web" platform="win">
      <endpoint value="https://win-1.example" ping="/ping"/>
      <endpoint value="win-2.example"/>
    </endpoints>
    <endpoints type="web"><endpoint value="https://common.example"/></endpoints>
    <endpoints type="alpha" platform="any"><endpoint value="https://alpha-1.example"/></endpoints>
    <endpoints type="alpha"><endpoint value="https://alpha-2.example"/></endpoints>
    <endpoints type="zeta" platform="win"><endpoint value="https://zeta.example"/></endpoints>
    <endpoints type="mac-only" platform="mac"><endpoint value="https://mac.example"/></endpoints>
    <endpoints type="blank"><endpoint value=""/></endpoints>
    <endpoints type="update">
      <endpoint value="https://u1.example" ping="https://u1.example/ping"/>
      <endpoint value="u2.example"/>
    </endpoints>
  </reserved-endpoints>)";

TEST(MiniConfigEndpoints, GroupTable) {
    CMiniConfig config;
    load(config, kEndpoints);
    // The platform any is not taken as a match, so alpha comes from the entry without a platform.
    // mac-only is skipped, and blank vanishes because its only endpoint has an empty value.
    const auto groups = config.endpointGroups();
    std::vector<std::string> types;
    for (const CHttpEndpointGroup& group : groups)
        types.push_back(str(group.type));
    // Platform groups first, then common groups that the platform does not override.
    EXPECT_EQ(types, (std::vector<std::string>{"web", "zeta", "alpha", "update"}));
    // Two endpoints show replacement, not merging: the common web host is not added to those of
    // the win group.
    EXPECT_EQ(groups[0].endpoints.size(), 2u);
    EXPECT_EQ(str(groups[0].endpoints[0].ping), "/ping");
    EXPECT_EQ(str(groups[2].endpoints[0].url), "https://alpha-2.example");
    // Only the direct endpoint children are collected here, sorted, so z before c in the XML comes
    // out as c, z.
    EXPECT_EQ(config.reservedEndpoints(),
              (std::vector<CStringUtf8>{CStringUtf8("c.example"), CStringUtf8("z.example")}));
    EXPECT_TRUE(config.endpointGroup(CStringUtf8("mac-only")).endpoints.empty());
    EXPECT_EQ(config.endpointPairs(CStringUtf8("update")).size(), 2u);
}

TEST(MiniConfigEndpoints, GroupWithoutTypeLeavesTableEmptyRestLoads) {
    CMiniConfig config;
    LogCapture log;
    load(config, R"(<custom-options/>
        <property-uint name="MaxNameLength" value="44"/>
        <reserved-endpoints>
          <endpoint value="r.example"/>
          <endpoints type="web"><endpoint value="https://w.example"/></endpoints>
          <endpoints><endpoint value="https://x.example"/></endpoints>
        </reserved-endpoints>)");
    // One group without a type discards the whole table, including the valid web group before it.
    // The error is logged and stops there, so the property and the reserved list still load.
    EXPECT_TRUE(config.endpointGroups().empty());
    EXPECT_EQ(log.count("CMiniConfig::loadHttpEndpoints CXmlElem: Attribute type not found"), 1);
    EXPECT_EQ(config.get(&CMiniConfigValues::MaxNameLength), 44u);
    EXPECT_EQ(config.reservedEndpoints().size(), 1u);
}

TEST(MiniConfigEndpoints, ReservedListOfThePlatformComesFirst) {
    struct Case {
        const char* body;
        std::vector<std::string> expected;
    };
    // An element for the platform replaces the common list even when it is empty, as the second
    // row shows. Addresses come out sorted, so w2, w1 reads w1, w2.
    const Case cases[] = {
        {R"(<reserved-endpoints-win><endpoint value="w2"/><endpoint value="w1"/></reserved-endpoints-win>
            <reserved-endpoints><endpoint value="c1"/></reserved-endpoints>)",
         {"w1", "w2"}},
        {R"(<reserved-endpoints-win/><reserved-endpoints><endpoint value="c1"/></reserved-endpoints>)",
         {}},
        {R"(<reserved-endpoints><endpoint value="c1"/></reserved-endpoints>)", {"c1"}},
    };
    for (const Case& c : cases) {
        CMiniConfig config;
        load(config, std::string("<custom-options/>") + c.body);
        std::vector<std::string> got;
        for (const CStringUtf8& text : config.reservedEndpoints())
            got.push_back(str(text));
        EXPECT_EQ(got, c.expected) << c.body;
    }
}

TEST(MiniConfigEndpoints, UrlsOfNamedServices) {
    CMiniConfig config;
    load(config, kEndpoints);
    struct Case {
        const char* name;
        bool onlyAvailable;
        const char* expected;
    };
    // DepositURL has the path /cashier/deposit and the type web, so it is joined to the first host
    // of that group. AbsoluteURL needs no group, and ForeignURL is refused because its value
    // carries a file scheme.
    const Case cases[] = {
        {"DepositURL", false, "https://win-1.example/cashier/deposit"},
        {"AbsoluteURL", false, "https://pay.example/x?auth=secret"},
        {"ForeignURL", false, ""},
        {"LooseURL", false, ""},  // no group of that type
        {"Missing", false, ""},
        {"DepositURL", true, ""},  // nothing probed yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(config.endpointUrl(CStringUtf8(c.name), c.onlyAvailable)), c.expected)
            << c.name;
    }

    // win-2 becomes the only host known to be available, so it wins over win-1, which comes first
    // but is still unprobed.
    CHttpEndpoint second;
    second.url = CStringUtf8("win-2.example");
    second.probed = true;
    second.available = true;
    config.setEndpointState(CStringUtf8("web"), second);
    EXPECT_EQ(str(config.endpointUrl(CStringUtf8("DepositURL"), true)),
              "https://win-2.example/cashier/deposit");
    EXPECT_EQ(str(config.bestEndpointFor(CStringUtf8("DepositURL")).url), "win-2.example");
    EXPECT_EQ(str(config.firstEndpointUrl(CStringUtf8("web"), true)), "win-2.example");

    // Each pair holds the joined URL and the ping URL of one endpoint. u1 gives its ping as a full
    // URL, which is kept, while u2 has none and gets its bare host with a slash.
    const auto urls = config.endpointUrls(CStringUtf8("UpdateURL"));
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(str(urls[0].first), "https://u1.example/files");
    EXPECT_EQ(str(urls[0].second), "https://u1.example/ping");
    EXPECT_EQ(str(urls[1].first), "https://u2.example/files");
    EXPECT_EQ(str(urls[1].second), "https://u2.example/");
    const auto absolute = config.endpointUrls(CStringUtf8("AbsoluteURL"));
    ASSERT_EQ(absolute.size(), 1u);
    EXPECT_EQ(str(absolute[0].second), "");
}

TEST(MiniConfigEndpoints, BestEndpoint) {
    CMiniConfig config;
    load(config, kEndpoints);
    const CStringUtf8 web("web");
    // The order of choice shows in three steps: with nothing probed the first endpoint, then an
    // unprobed one before a failed one, and when all have failed a blank endpoint, so callers have
    // to check for an empty url.
    EXPECT_EQ(str(config.bestEndpoint(web).url), "https://win-1.example");  // nothing probed

    CHttpEndpoint first;
    first.url = CStringUtf8("https://win-1.example");
    first.ping = CStringUtf8("/ping");
    first.probed = true;
    config.setEndpointState(web, first);  // probed, unreachable
    EXPECT_EQ(str(config.bestEndpoint(web).url), "win-2.example");

    CHttpEndpoint second;
    second.url = CStringUtf8("win-2.example");
    second.probed = true;
    config.setEndpointState(web, second);
    const CHttpEndpoint none = config.bestEndpoint(web);
    EXPECT_TRUE(none.url.isEmpty());
    EXPECT_FALSE(none.probed);
    EXPECT_TRUE(config.bestEndpoint(CStringUtf8("nothing")).url.isEmpty());
}

TEST(MiniConfigEndpoints, ProbeStatesSurviveReload) {
    CMiniConfig config;
    load(config, kEndpoints);
    CHttpEndpoint probe;
    probe.url = CStringUtf8("https://win-1.example");
    probe.ping = CStringUtf8("/ping");
    probe.probed = true;
    probe.available = true;
    config.setEndpointState(CStringUtf8("web"), probe);

    // The second load replaces the groups, and the probe state is carried over by url and ping
    // together, not by position: win-1 moves from first to second place and keeps its result.
    load(config, R"(<custom-options/><reserved-endpoints>
        <endpoints type="web">
          <endpoint value="https://new.example"/>
          <endpoint value="https://win-1.example" ping="/ping"/>
          <endpoint value="https://win-1.example" ping="/other"/>
        </endpoints></reserved-endpoints>)");
    const CHttpEndpointGroup group = config.endpointGroup(CStringUtf8("web"));
    ASSERT_EQ(group.endpoints.size(), 3u);
    EXPECT_FALSE(group.endpoints[0].probed);
    EXPECT_TRUE(group.endpoints[1].probed);
    EXPECT_TRUE(group.endpoints[1].available);
    EXPECT_FALSE(group.endpoints[2].probed);  // same url, other ping: a new address
}

TEST(MiniConfigIntervals, JitterStaysWithinBounds) {
    struct Case {
        const char* body;  // custom options
        std::int32_t low;
        std::int32_t high;
    };
    // The result is spread upwards from the configured value by up to a quarter: 40 gives 40 to
    // 50. The -3 row still spans 5, so the spread does not follow the quarter down for small
    // values.
    const Case cases[] = {
        {R"(<option name="TablesListUpdateInterval" value="20"/>)", 20, 25},
        {R"(<option name="TablesListUpdateInterval" value="40"/>)", 40, 50},
        {"", 30, 38},  // the default 30: 30 to 37.5 seconds, rounded
        {R"(<option name="TablesListUpdateInterval" value="-3"/>)", -3, 2},
    };
    // A fixed seed makes the draws repeatable, which the exact check on the lowest value relies
    // on. The cases share one sequence, so reordering them changes what they draw.
    kel::base::system::seedRandom(20261213);
    for (const Case& c : cases) {
        CMiniConfig config;
        load(config, std::string("<custom-options>") + c.body + "</custom-options>");
        std::int32_t seenLow = std::numeric_limits<std::int32_t>::max();
        std::int32_t seenHigh = std::numeric_limits<std::int32_t>::min();
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = config.getInt(CStringUtf8("TablesListUpdateInterval"), 30);
            ASSERT_GE(v, c.low) << c.body;
            ASSERT_LE(v, c.high) << c.body;
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        EXPECT_EQ(seenLow, c.low) << c.body;  // the whole range is used
        // The top value is rare: for 30 the range ends at 37.5 and only a draw right at the end
        // rounds to 38, so 37 is accepted.
        EXPECT_GE(seenHigh, c.high - 1) << c.body;
    }
}

TEST(MiniConfigIntervals, OnlyTheFourIntervalsAreSpread) {
    CMiniConfig config;
    load(config, R"(<custom-options>
        <option name="ChestsRequestInterval" value="300"/>
        <option name="LobbyStatsUpdateInterval" value="100" every="100"/>
        <option name="TournamentsListUpdateInterval" value="2000000000"/>
        <option name="Letters" value="abc"/>
      </custom-options>)");
    EXPECT_EQ(config.getInt(CStringUtf8("ChestsRequestInterval"), 1), 300);
    EXPECT_EQ(config.getInt(CStringUtf8("MaxTableDialogsNumber"), 2147483647), 2147483647);
    // The unsigned read is capped at the signed maximum: a default of 4000000000 comes back as
    // 2147483647.
    EXPECT_EQ(config.getUInt(CStringUtf8("MaxTableDialogsNumber"), 4000000000u), 2147483647u);
    EXPECT_THROW(config.getInt(CStringUtf8("Letters"), 1), kel::base::EConversionException);
    EXPECT_EQ(str(config.getString(CStringUtf8("Letters"))), "abc");

    kel::base::system::seedRandom(7);
    for (int i = 0; i < 200; ++i) {
        // Attributes of a spread option are spread as well: 100 gives up to 125.
        const std::int32_t stats = config.getAttributeInt(CStringUtf8("LobbyStatsUpdateInterval"),
                                                          CStringUtf8("every"), 0);
        EXPECT_GE(stats, 100);
        EXPECT_LE(stats, 125);
        // A large interval cannot overflow the 32-bit result.
        const std::int32_t big = config.getInt(CStringUtf8("TournamentsListUpdateInterval"), 30);
        // A quarter more than 2000000000 is 2500000000, above the signed limit of 2147483647. A
        // wrapped sum would be negative and fail this check.
        EXPECT_GE(big, 2000000000);
    }
}

TEST(MiniConfigIntervals, SeededGeneratorRepeats) {
    CMiniConfig config;
    load(config, "<custom-options/>");
    auto draw = [&] {
        std::vector<std::int32_t> values;
        for (int i = 0; i < 50; ++i)
            values.push_back(config.getInt(CStringUtf8("TournamentTablesUpdateInterval"), 1000));
        return values;
    };
    kel::base::system::seedRandom(99);
    const auto first = draw();
    kel::base::system::seedRandom(99);
    EXPECT_EQ(draw(), first);
    EXPECT_DOUBLE_EQ(kel::base::system::randomInRange(5.0, 5.0), 5.0);
    // When the lower bound is above the upper one, the upper one is returned.
    EXPECT_DOUBLE_EQ(kel::base::system::randomInRange(6.0, 5.0), 5.0);
}

class FixedSeatLimits : public IGameSeatLimits {
public:
    // The answers cover three outcomes for the seats 2, 6 and 9: B with 6 drops the 9, Z with 0
    // drops all, and 10 keeps all.
    std::uint32_t maxSeats(std::int32_t gameType) const override {
        return gameType == 'B' ? 6 : gameType == 'Z' ? 0 : 10;
    }
};

TEST(MiniConfigSeats, AllowedSeatsPerGameType) {
    CMiniConfig config;
    load(config, R"(<custom-options/>
        <property-uint-list name="TableAllowedSeats"><item value="9"/><item value="2"/><item value="6"/></property-uint-list>)");
    using Seats = std::vector<std::uint32_t>;
    // Before the game rules are installed only mixed games know their seats.
    EXPECT_EQ(config.allowedSeats('#'), (Seats{2, 6, 9}));
    // Without limits an ordinary game type yields no seats at all, so callers may get an empty
    // list until setGameSeatLimits has been called.
    EXPECT_EQ(config.allowedSeats('H'), Seats{});
    config.setGameSeatLimits(std::make_shared<FixedSeatLimits>());
    // The limits were installed after the load and still take effect below, so the filter runs
    // when the seats are asked for. Game type 0 gives the full list.
    EXPECT_EQ(config.allowedSeats(0), (Seats{2, 6, 9}));
    EXPECT_EQ(config.allowedSeats('#'), (Seats{2, 6, 9}));
    EXPECT_EQ(config.allowedSeats('B'), (Seats{2, 6}));
    EXPECT_EQ(config.allowedSeats('Z'), Seats{});
    EXPECT_EQ(config.allowedSeats('H'), (Seats{2, 6, 9}));
}

}  // namespace
}  // namespace Zevaz
