// The player cells the player lists share: the shown name with entries and label offset, and
// the knockout and label pictures.

#include <gtest/gtest.h>

#include "protocol/records/TournamentInfo.h"
#include "skins/services/CountryList.h"
#include "tournaments/common/PlayerCells.h"
#include "tournaments_test_support.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::forms::CPlayerCellRow;

// The player id is always 8. The picture test relies on it, both for the name of the label picture
// and for the case where the logged-in player looks at their own row.
CPlayerCellRow row(const char* nick, const char* displayName, std::uint32_t entry,
                   std::uint32_t entries) {
    CPlayerCellRow r;
    r.playerId = 8;
    r.nick = nick;
    r.displayName = displayName;
    r.entryIndex = entry;
    r.entryCount = entries;
    return r;
}

// The entry index counts from 0 and is shown from 1, so index 1 of 3 gives "#2/3". With a count of
// 1 or 0 no number is added.
TEST(PlayerCells, NameEntriesAndLabelOffset) {
    vztest::CMapTexts texts;
    texts.set("dlg.tournament-lobby.players.nick-with-entry", "%1 #%2/%3");
    const struct {
        CPlayerCellRow row;
        bool displayNames, label;
        const char* text;
    } cases[] = {
        {row("nick", "Shown", 0, 1), false, false, "nick"},
        {row("nick", "Shown", 0, 1), true, false, "Shown"},
        {row("nick", "", 0, 1), true, false, "nick"},  // no display name: the nick
        {row("nick", "", 1, 3), false, false, "nick #2/3"},
        {row("nick", "", 0, 0), false, true, "nick"},  // no offset text in the skin
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::forms::playerCellText(c.row, texts, c.displayNames, c.label), c.text);
    // Set after the loop on purpose: the last case above asks for a label while this text is
    // missing and gets the bare nick.
    texts.set("dlg.tournament-lobby.player-label-icon-offset", "    ");
    EXPECT_EQ(Zevaz::forms::playerCellText(row("nick", "", 0, 1), texts, false, true), "    nick");
}

TEST(PlayerCells, KnockoutAndLabelPictures) {
    vztest::CScopedTestCurrencies currencies;
    vztest::CMapTexts texts;
    texts.set("dlg.tournament-lobby.bounty-player-info", "KO %1");
    Zevaz::CTournamentInfoEx t;
    t.bnty_useBounty = true;
    t.bnty_bountyValue = 500;
    t.bnty_useBountyPro = true;
    t.bnty_bountyProValue = 900;
    t.bnty_MoneyType = 'R';
    // The row has both kinds of bounty, with different values. The tooltip "KO $5" comes from the
    // 500; the 900 would have read as $9.
    CPlayerCellRow both = row("p", "", 0, 1);
    both.bounty = true;
    both.pro = true;
    auto images = Zevaz::forms::playerCellImages(both, t, 1, true, texts);
    ASSERT_EQ(images.size(), 2u);  // one knockout icon, with the player bounty
    EXPECT_EQ(images[0].name, "knockout");
    EXPECT_EQ(images[0].toolTip, "KO $5");
    EXPECT_EQ(images[1].name, "player-8");
    // The third argument is the logged-in player's id. It equals the row's id 8 here, so the
    // knockout icon is dropped, and the label is switched off.
    EXPECT_TRUE(Zevaz::forms::playerCellImages(both, t, 8, false, texts).empty());  // oneself
    // A row with just the player bounty gets no icon when that bounty is worth 0, even though the
    // tournament still has a pro bounty of 900.
    t.bnty_bountyValue = 0;
    CPlayerCellRow bountyOnly = row("p", "", 0, 1);
    bountyOnly.bounty = true;
    EXPECT_TRUE(Zevaz::forms::playerCellImages(bountyOnly, t, 1, false, texts).empty());
    Zevaz::cc::CCountryList countries;
    auto germany = std::make_shared<Zevaz::CCountryInfo>();
    germany->isoCode = "DE";
    germany->name = "Germany";
    countries.fill({germany});
    EXPECT_EQ(Zevaz::forms::countryFlagName("de", &countries), "DE");
    EXPECT_EQ(Zevaz::forms::countryFlagName("xx", &countries), "??");
    EXPECT_EQ(Zevaz::forms::countryFlagName("de", nullptr), "??");
}

}  // namespace
