/*
 * Checks the text a table shows for amounts, stakes and hand numbers, without a running client.
 * The plain table built here has blinds of 50 and 100, and tests change single fields of it to
 * reach one rule at a time. Money texts need a currency source in place, so tests that print money
 * install a scoped one first. Translated texts come from a map that the test fills with format
 * strings, which the helper then completes with its values.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/format/ILocalizedTexts.h"
#include "protocol/records/Currency.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "tests/support/ScopedCurrency.h"
#include "tests/table/table_currencies.h"

using namespace Zevaz;
using kel::base::CStringUtf8;
using Zevaz::gui::CGameDataHelperBase;

namespace {

class CFakeTexts : public ILocalizedTexts {
public:
    std::map<std::string, std::string> texts;
    CStringUtf8 getString(const CStringUtf8& key) const override {
        // An unknown key comes back as its own text, so a test can tell a missing translation from
        // an empty one.
        auto it = texts.find(key.c_str());
        return it == texts.end() ? key : CStringUtf8(it->second.c_str());
    }
    bool hasString(const CStringUtf8& key) const override { return texts.count(key.c_str()); }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& utc) const override { return utc; }
};

CTableInfo table(std::int32_t gameType, std::int32_t moneyType, std::uint32_t tour = 0) {
    CTableInfo t;
    t.tableId = 5;
    t.GT = gameType;
    t.MT = moneyType;
    t.tour = tour;
    t.smallBlind = 50;
    t.bigBlind = 100;
    return t;
}

}  // namespace

TEST(GameDataHelperTexts, BigBlindsShownOnlyWhereTheGameHasBlinds) {
    struct Case {
        std::int32_t gameType, moneyType;
        std::uint32_t tour, flags;
        bool option, expected;
    };
    // The option alone is not enough: the game must have blinds and a tournament table must play
    // in chips. Flag 0x2000 turns the answer to false even for 'O', which passes without it.
    const Case cases[] = {
        {'H', 'D', 0, 0, true, true},  {'H', 'D', 0, 0, false, false},
        {'H', 'T', 9, 0, true, true},  {'H', 'D', 9, 0, true, false},  // not chips
        {'S', 'D', 0, 0, true, false}, {'N', 'D', 0, 0, true, false},  // stud, Chinese
        {'K', 'D', 0, 0, true, false}, {'O', 'D', 0, 0x2000, true, false},
        {'#', 'D', 0, 0, true, false}, {'O', 'D', 0, 0, true, true},
    };
    for (const Case& c : cases) {
        CTableInfo t = table(c.gameType, c.moneyType, c.tour);
        t.tableFlags = c.flags;
        EXPECT_EQ(gui::showsAmountsInBigBlinds(t, c.option), c.expected)
            << char(c.gameType) << char(c.moneyType) << c.tour;
    }
}

TEST(GameDataHelperTexts, AmountsInMoneyOrBigBlinds) {
    vztest::CScopedCurrencySource source(std::make_shared<vztest::CTableCurrencies>());
    CCurrencyInfo chips;
    chips.moneyType = 'T';
    EXPECT_EQ(gui::formatBigBlinds(1250, 100, chips), "12.50");
    // 100 / 300 is 0.333..., shown with two decimals as 0.33.
    EXPECT_EQ(gui::formatBigBlinds(100, 300, chips), "0.33");
    EXPECT_EQ(gui::formatBigBlinds(-50, 100, chips), "-0.50");

    const CTableInfo cash = table('H', 'D');
    // A big blind of 0 falls back to the table's.
    EXPECT_EQ(gui::formatTableAmount(350, cash, 0, true, true), "3.50 BB");
    // A big blind passed by the caller wins over the table's: 350 / 50 = 7.00, not 350 / 100 =
    // 3.50.
    EXPECT_EQ(gui::formatTableAmount(350, cash, 50, true, true), "7.00 BB");
    EXPECT_EQ(gui::formatTableAmount(350, cash, 0, true, false), "$3.50");
    EXPECT_EQ(gui::formatTableAmount(300, cash, 0, true, false), "$3.00");
    CTableInfo noBlind = cash;
    noBlind.bigBlind = 0;
    // With both big blinds 0 the amount is printed undivided, so there is no division by zero.
    EXPECT_EQ(gui::formatTableAmount(350, noBlind, 0, true, true), "350.00 BB");
}

TEST(GameDataHelperTexts, StakesAndHandNumber) {
    vztest::CScopedCurrencySource source(std::make_shared<vztest::CTableCurrencies>());
    CFakeTexts texts;
    texts.texts["common-string.table-stakes-fmt"] = "%1/%2";
    texts.texts["common-string.table-stakes-ante-only-fmt"] = "ante %2";
    texts.texts["dlg.table.tablegraphics.hand-current-val"] = "Hand #%1";
    CGameDataHelperBase holdem(table('H', 'D'), 0, {}, false);
    EXPECT_EQ(holdem.getStakesText(texts), "$0.50/$1");
    EXPECT_EQ(holdem.getCaptionText(texts, "Caption"), "Caption");
    CGameDataHelperBase turkish(table('K', 'D'), 0, {}, false);
    // The ante-only format uses just %2, which receives the big blind of 100 as $1.
    EXPECT_EQ(turkish.getStakesText(texts), "ante $1");

    auto state = std::make_shared<CClientGameStateBase>(6);
    // This id is above 2147483647, so passing it through a signed 32-bit number would show it as
    // negative.
    state->gameId = 4000000000u;
    holdem.setDrawingState(state);
    EXPECT_EQ(holdem.getHandNumberText(texts), "Hand #4000000000");
    // A missing translation shows its key.
    EXPECT_EQ(holdem.getHandNumberText(CFakeTexts()), "dlg.table.tablegraphics.hand-current-val");
}
