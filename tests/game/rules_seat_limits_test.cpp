#include <gtest/gtest.h>

#include <tinyxml.h>

#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "game/rules/GameSeatLimits.h"

namespace Zevaz {
namespace {

TEST(GameSeatLimits, FilterTheAllowedSeatCountsByTheRules) {
    TiXmlDocument doc;
    CMiniConfig config;
    config.load(kel::base::xml::CXmlParser::parse(
        doc,
        "<mini-config><rate-table/><spin-prize-table/><custom-options/>"
        "<property-uint-list name=\"TableAllowedSeats\"><item value=\"2\"/>"
        "<item value=\"4\"/><item value=\"6\"/><item value=\"9\"/></property-uint-list>"
        "</mini-config>"));
    installGameSeatLimits(config);
    using Seats = std::vector<std::uint32_t>;
    const struct {
        std::int32_t gameType;
        Seats seats;
    } cases[] = {
        {'H', {2, 4, 6, 9}},                    // hold'em seats more than nine
        {'O', {2, 4, 6, 9}}, {'S', {2, 4, 6}},  // stud: eight at most
        {'B', {2, 4, 6}},                       // badugi: six at most
        {'N', {2, 4}},                          // Chinese poker: four at most
        {'I', {2}},                             // open-face: three at most
        {'#', {2, 4, 6, 9}},                    // mixed games are not filtered
        {'Z', {}},                              // an unknown letter seats nobody
        {'a', {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config.allowedSeats(c.gameType), c.seats) << static_cast<char>(c.gameType);
}

}  // namespace
}  // namespace Zevaz
