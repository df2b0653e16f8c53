#include "config/converters/EnumConverters.h"

#include <array>
#include <memory>
#include <utility>

#include "base/text/Exceptions.h"
#include "base/xml/Xml.h"
#include "config/strings/GlobalStrings.h"

using kel::base::CStringUtf8;

namespace {

struct CBuiltInItem {
    std::int32_t value;
    const char* key;
    const char* text;
};

const CBuiltInItem kMoneyTransactionTypes[] = {
    {'_', "mtt.unknown", "Unknown"},
    {'T', "mtt.to-table", "To Table"},
    {'F', "mtt.from-table", "From Table"},
    {'H', "mtt.unclaimed-money", "Unclaimed money"},
    {'I', "mtt.internal-deposit", "Internal Deposit"},
    {'J', "mtt.internal-deposit-rev", "Return Internal Deposit"},
    {'D', "mtt.deposit", "Deposit"},
    {605, "mtt.deposit", "Deposit"},
    {'W', "mtt.withdrawal", "Withdrawal"},
    {'B', "mtt.tournament-bye-in", "Tournament Buy In"},
    {584, "mtt.tournament-rebye-fee", "Tournament Rebuy Fee"},
    {586, "mtt.tournament-addon-fee", "Tournament Addon Fee"},
    {'C', "mtt.tournament-bye-in-rev", "Return tournament Buy In"},
    {'E', "mtt.tournament-entry-fee", "Tournament Entry Fee"},
    {606, "mtt.tournament-entry-fee", "Tournament Entry Fee"},
    {'G', "mtt.tournament-entry-fee-rev", "Return tournament Entry Fee"},
    {'R', "mtt.tournament-rebuy", "Tournament Rebuy"},
    {'1', "mtt.tournament-rebuy-rev", "Refund Tournament Rebuy"},
    {'P', "mtt.tournament-prize", "Tournament Prize"},
    {'A', "mtt.affiliate-payment", "Affiliate Payment"},
    {'M', "mtt.to-player", "To Player"},
    {604, "mtt.to-player", "To Player"},
    {'O', "mtt.from-player", "From Player"},
    {'K', "mtt.rake", "Rake"},
    {'U', "mtt.convert-out", "Convert Out"},
    {'N', "mtt.convert-in", "Convert In"},
    {'V', "mtt.convert-rake", "Convert Rake"},
    {'Z', "mtt.jackpot", "Jackpot"},
    {'X', "mtt.crash-recovery-refund", "Crash Recovery Refund"},
    {611, "mtt.crash-recovery-refund", "Crash Recovery Refund"},
    {'Q', "mtt.jackpot-room-fee", "Jackpot Room Fee"},
    {'2', "mtt.custom", "Custom In"},
    {607, "mtt.custom", "Custom In"},
    {'3', "mtt.custom-rev", "Custom Out"},
    {608, "mtt.custom-rev", "Custom Out"},
    {520, "mtt.ticket-to-money", "Ticket to Money"},
    {521, "mtt.ticket-to-money-rev", "Return Ticket to Money"},
    {530, "mtt.affiliate-benefit", "Affiliate Benefit"},
    {531, "mtt.affiliate-benefit-rev", "Return Affiliate Benefit"},
    {540, "mtt.player-rakeback", "Player Rakeback"},
    {541, "mtt.player-rakeback-rev", "Return Player Rakeback"},
    {550, "mtt.system-adjustment", "System Adjustment"},
    {551, "mtt.system-adjustment-rev", "Return System Adjustment"},
    {602, "mtt.declined-from-player", "Declined From Player"},
    {603, "mtt.declined-withdrawal", "Declined Withdrawal"},
    {590, "mtt.tournament-bounty-knockout-deposit", "Bounty Knockout Deposit"},
    {591, "mtt.tournament-bounty-knockout-deposit-return", "Return Bounty Knockout Deposit"},
    {593, "mtt.bnty-prize-from-casino", "Bounty Prize From Casino"},
    {592, "mtt.bnty-knockout-prize-to-winner", "Knockout Prize To Winner"},
    {594, "mtt.bnty-bounty-prize-to-winner", "Bounty Prize To Winner"},
    {595, "mtt.bnty-bounty-pro-prize-to-winner", "Bounty PRO Prize To Winner"},
};

const CBuiltInItem kMoneyTypes[] = {
    {'_', "mt.unknown", "Unknown"},   {'T', "mt.tour", "Tournament"},
    {'R', "mt.money-01", "Money 1"},  {'f', "mt.money-02", "Money 2"},
    {'g', "mt.money-03", "Money 3"},  {'h', "mt.money-04", "Money 4"},
    {'i', "mt.money-05", "Money 5"},  {'j', "mt.money-06", "Money 6"},
    {'k', "mt.money-07", "Money 7"},  {'l', "mt.money-08", "Money 8"},
    {'m', "mt.money-09", "Money 9"},  {'n', "mt.money-10", "Money 10"},
    {'o', "mt.money-11", "Money 11"}, {'q', "mt.money-12", "Money 12"},
    {'s', "mt.money-13", "Money 13"}, {'u', "mt.money-14", "Money 14"},
    {'v', "mt.money-15", "Money 15"}, {'w', "mt.money-16", "Money 16"},
    {'P', "mt.money-17", "Money 17"}, {'A', "mt.money-18", "Money 18"},
    {'B', "mt.money-19", "Money 19"}, {'C', "mt.money-20", "Money 20"},
    {'D', "mt.money-21", "Money 21"}, {'E', "mt.money-22", "Money 22"},
};

const CBuiltInItem kPlayerActions[] = {
    {0, "pa.none", "None"},
    {2, "pa.check", "Check"},
    {8, "pa.bet", "Bet"},
    {1, "pa.fold", "Fold"},
    {3, "pa.call", "Call"},
    {9, "pa.raise", "Raise"},
    {10, "pa.show-cards", "Show Cards"},
    {11, "pa.muck", "Muck"},
    {4, "pa.ante", "Ante"},
    {16, "pa.hide-winning", "Hide Winning"},
    {5, "pa.bring-in", "Bring-In"},
    {6, "pa.small-blind", "Small Blind"},
    {7, "pa.big-blind", "Big Blind"},
    {12, "pa.wait", "Wait"},
    {14, "pa.wait-bb", "Wait for BB"},
    {13, "pa.sit-out", "Sit Out"},
    {15, "pa.time", "Time Bank"},
    {17, "pa.fold-show", "Fold&Show"},
    {18, "pa.draw-cards", "Discard Cards"},
    {19, "pa.stand-pat", "Stand Pat"},
    {36, "pa.accept", "Accept (Face Up)"},
    {37, "pa.decline", "Decline Card"},
    {20, "pa.extra-blind", "Extra Blind"},
    {21, "pa.chinese-play", "Play"},
    {22, "pa.chinese-natural", "Natural"},
    {23, "pa.chinese-surrender", "Surrender"},
    {24, "pa.double-bet", "Bet"},
    {25, "pa.straddle", "Straddle"},
    {26, "pa.decline-straddle", "Decline Straddle"},
    {27, "pa.fast-fold", "Fast Fold"},
    {28, "pa.all-in", "All In"},
    {29, "pa.pass", "Pass"},
    {34, "pa.rummy.draw-from-closed", "Draw from closed"},
    {33, "pa.rummy.draw-from-opened", "Draw from opened"},
    {31, "pa.rummy.discard", "Discard"},
    {30, "pa.rummy.declare", "Declare"},
    {32, "pa.rummy.drop", "Drop"},
    {35, "pa.rummy.finish", "Finish"},
};

const CBuiltInItem kGameTypes[] = {
    {'H', "gt.holdem", "Hold'em"},
    {'O', "gt.omaha", "Omaha"},
    {'P', "gt.omaha-hl", "Omaha H/L"},
    {'X', "gt.omaha-5", "Omaha 5 Cards"},
    {'G', "gt.omaha-5-hl", "Omaha 5 Cards H/L"},
    {'2', "gt.omaha-6", "Omaha 6 Cards"},
    {'3', "gt.omaha-6-hl", "Omaha 6 Cards H/L"},
    {'Y', "gt.courchevel", "Courchevel"},
    {'4', "gt.drawmaha", "Drawmaha"},
    {'S', "gt.stud", "Stud"},
    {'T', "gt.stud-hl", "Stud H/L"},
    {'R', "gt.razz", "Razz"},
    {'D', "gt.27td", "2-7 Triple Draw"},
    {'1', "gt.27sd", "2-7 Single Draw"},
    {'B', "gt.badugi", "Badugi"},
    {'E', "gt.badeucy", "Badeucy"},
    {'C', "gt.badacey", "Badacey"},
    {'N', "gt.chinese", "Chinese"},
    {'F', "gt.chinese-of", "Openface Chinese"},
    {'U', "gt.chinese-of-turbo", "Openface Chinese Turbo"},
    {'I', "gt.chinese-of-pineapple", "Openface Chinese Pineapple"},
    {'L', "gt.chinese-of-27-pineapple", "Openface Chinese 2-7 Pineapple"},
    {'M', "gt.chinese-of-progr-pineapple", "Openface Chinese Pineapple Progressive"},
    {'J', "gt.pineapple-holdem", "Pineapple Holdem"},
    {'6', "gt.sixplus-holdem", "SixPlus Holdem"},
    {'#', "gt.mixed", "Mixed"},
    {'K', "gt.turkish", "Turkish Zevaz"},
    {'Q', "gt.7A-draw", "5 Card Draw 7-Ace Zevaz"},
    {'A', "gt.rummy.points", "Rummy Points"},
    {'V', "gt.rummy.deals", "Rummy Deals"},
    {'W', "gt.rummy.pool", "Rummy Pool"},
};

const CBuiltInItem kGameSpeeds[] = {
    {2, "gs.very-fast", "Very Fast"},  {3, "gs.fast", "Fast"},
    {5, "gs.normal", "Normal"},        {8, "gs.slow", "Slow"},
    {12, "gs.very-slow", "Very Slow"},
};

const CBuiltInItem kTicketSchemes[] = {
    {0, "ticket.fixed-number", "Fixed number of tickets"},
    {1, "ticket.percent", "Percent of players in tournament"},
    {2, "ticket.ticket-price", "Ticket price"},
};

const CBuiltInItem kTournamentStates[] = {
    {'A', "ts.announced", "Announced"}, {'G', "ts.registering", "Registering"},
    {'S', "ts.seating", "Seating"},     {'R', "ts.running", "Running"},
    {'C', "ts.cancelled", "Canceled"},  {'D', "ts.done", "Completed"},
};

const CBuiltInItem kTournamentTypes[] = {
    {'S', "tt.scheduled", "Scheduled"},
    {'G', "tt.sit-and-go", "Sit&Go"},
    {'M', "tt.manual", "Manual"},
};

const CBuiltInItem kPrizeDistributions[] = {
    {'T', "td.table", "Table"},
    {'S', "td.simple", "Simple"},
    {'W', "td.winner-takes-all", "Winner Takes All"},
    {'F', "td.fifty-fifty", "Fifty-Fifty"},
    {'D', "td.double-or-nothing", "Double or Nothing"},
};

const CBuiltInItem kPotTypes[] = {
    {0, "pt.none", "-"},
    {'F', "pt.fixed", "F"},
    {'P', "pt.pot-limit", "PL"},
    {'U', "pt.unlimited", "NL"},
    {'O', "pt.scoring-1-6", "1-6"},
    {'T', "pt.scoring-2-4", "2-4"},
    {'W', "pt.scoring-2-6", "2-6"},
};

const CBuiltInItem kConfigFileTypes[] = {
    {0, "cf.none", "None"},
    {1, "cf.config", "Main Configuration"},
    {2, "cf.custom-options", "Custom Options"},
    {3, "cf.strings", "Translations"},
    {4, "cf.rules", "Rules"},
    {5, "cf.security", "Access rights"},
    {6, "cf.hosts", "Hosts"},
    {7, "cf.endpoints", "ReservedEndpoints"},
    {8, "cf.last", "Service Member - must not be converted!!!"},
};

const CBuiltInItem kAnimationTypes[] = {
    {0, "at.none", "None"},
    {1, "at.card-to-player", "Card to player"},
    {2, "at.card-to-table", "Card to table"},
    {3, "at.bets-to-pot", "Bets to pot"},
    {23, "at.ante-to-pot", "Ante to pot"},
    {4, "at.change-bet", "Change bet"},
    {24, "at.change-ante", "Change ante"},
    {25, "at.player-show-cards", "Player show cards"},
    {5, "at.change-dealer", "Change dealer"},
    {6, "at.change-active", "Change active"},
    {7, "at.pot-to-player", "Pot to player"},
    {8, "at.pot-to-rake", "Pot to rake"},
    {9, "at.player-action", "Player action"},
    {10, "at.player-win", "Player won"},
    {11, "at.single-bet-to-pot", "Single bet to pot"},
    {12, "at.pot-to-cash", "Pot to cash"},
    {13, "at.end-state", "End state"},
    {14, "at.end-data", "End data"},
    {15, "at.table-message", "Table message"},
    {16, "at.card-to-widow", "Player's card to widow"},
    {17, "at.dealer-selected", "Dealer selected"},
    {18, "at.pause", "Pause"},
    {19, "at.bet-to-winner", "Bet to winner"},
    {20, "at.highlight-seat", "Highlight seat"},
    {21, "at.mark-seat", "Mark seat"},
    {22, "at.bet-to-rake", "Bet to rake"},
    {31, "at.pot-to-winning-bet", "Pot to winning bet"},
    {32, "at.winning-bet-to-cash", "Winning bet to cash"},
    {33, "at.extra-time-bank", "Extra time bank applied"},
    {26, "at.rummy.card-to-wild-joker", "Card to wild joker"},
    {27, "at.rummy.card-to-open-deck", "Card to open deck"},
    {28, "at.rummy.card-from-open-deck", "Card from open deck"},
    {29, "at.rummy.card-to-finish-slot", "Card to finish slot"},
    {30, "at.rummy.discard-finish-slot", "Discard finish slot"},
};

const CBuiltInItem kChineseHandTypes[] = {
    {-1, "cht.none", "None"},
    {0, "cht.front", "Front"},
    {1, "cht.middle", "Middle"},
    {2, "cht.back", "Back"},
};

const CBuiltInItem kChineseNaturalTypes[] = {
    {0, "cnt.none", "None"},
    {1, "cnt.six-pairs", "Six Pairs"},
    {3, "cnt.three-flushes", "Three Flushes"},
    {2, "cnt.three-straights", "Three Straights"},
    {4, "cnt.13-unique", "13 Unique"},
    {7, "cnt.invalid", "Invalid"},
};

const CBuiltInItem kSharedPrizeTypes[] = {
    {'E', "spt.equal", "AllEqual"},
    {'I', "spt.icm", "ICM"},
    {'_', "spt.none", "None"},
};

const CBuiltInItem kClubMoneyTypes[] = {
    {'_', "cmt.unknown", "Unknown"},
    {'D', "cmt.diamonds", "Diamonds"},
    {'C', "cmt.chips", "Chips"},
    {'X', "cmt.club-chips", "Club chips"},
    {'A', "cmt.agent-chips", "Agent chips"},
};

const CBuiltInItem kPlayerFeatureTypes[] = {
    {'X', "pft.unknown", "Unknown"},
    {'R', "pft.rabbit-hunting", "Rabbit hunting"},
};

const CBuiltInItem kClubFeatureTypes[] = {
    {'X', "cft.unknown", "Unknown"},
    {'L', "cft.level", "Club level"},
};

struct CConverterEntry {
    const char* name;
    const CBuiltInItem* items;
    std::size_t count;
};

template <std::size_t N>
constexpr CConverterEntry converterEntry(const char* name, const CBuiltInItem (&items)[N]) {
    return {name, items, N};
}

// Indexed by EEnumConverter. The names are what the converters XML addresses.
const CConverterEntry kConverters[] = {
    converterEntry("MoneyTransactionType", kMoneyTransactionTypes),
    converterEntry("MoneyType", kMoneyTypes),
    converterEntry("PlayerAction", kPlayerActions),
    converterEntry("GameType", kGameTypes),
    converterEntry("GameSpeed", kGameSpeeds),
    converterEntry("TicketScheme", kTicketSchemes),
    converterEntry("TournamentState", kTournamentStates),
    converterEntry("TournamentType", kTournamentTypes),
    converterEntry("TournamentPrizeDistribution", kPrizeDistributions),
    converterEntry("PotType", kPotTypes),
    converterEntry("ConfigFileType", kConfigFileTypes),
    converterEntry("AnimationType", kAnimationTypes),
    {"PlayerRate", nullptr, 0},
    converterEntry("ChineseHandTypeConverter", kChineseHandTypes),
    converterEntry("ChineseNaturalType", kChineseNaturalTypes),
    converterEntry("SharedPrizeType", kSharedPrizeTypes),
    converterEntry("ClubMoneyType", kClubMoneyTypes),
    converterEntry("PlayerFeatureype", kPlayerFeatureTypes),
    converterEntry("ClubFeatureype", kClubFeatureTypes),
};
constexpr std::size_t kConverterCount = static_cast<std::size_t>(EEnumConverter::Count);
static_assert(sizeof(kConverters) / sizeof(kConverters[0]) == kConverterCount);

using CConverterSet = std::array<std::unique_ptr<CValueTextConverter>, kConverterCount>;

CConverterSet& converters() {
    static CConverterSet set = [] {
        CConverterSet made;
        for (std::size_t i = 0; i < kConverterCount; ++i)
            made[i] = std::make_unique<CValueTextConverter>(CStringUtf8(kConverters[i].name));
        return made;
    }();
    return set;
}

using CItemTables = std::array<std::vector<CValueTextItem>, kConverterCount>;

const CItemTables& itemTables() {
    static const CItemTables tables = [] {
        CItemTables made;
        for (std::size_t i = 0; i < kConverterCount; ++i) {
            for (std::size_t k = 0; k < kConverters[i].count; ++k) {
                const CBuiltInItem& item = kConverters[i].items[k];
                made[i].emplace_back(item.value, CStringUtf8(item.key), CStringUtf8(item.text),
                                     CStringUtf8("%1"));
            }
        }
        return made;
    }();
    return tables;
}

// The order in which a server pass configures the converters.
constexpr EEnumConverter kConfiguredByServer[] = {
    EEnumConverter::MoneyTransactionType,
    EEnumConverter::PlayerAction,
    EEnumConverter::GameType,
    EEnumConverter::GameSpeed,
    EEnumConverter::TicketScheme,
    EEnumConverter::TournamentState,
    EEnumConverter::TournamentType,
    EEnumConverter::TournamentPrizeDistribution,
    EEnumConverter::PotType,
    EEnumConverter::ConfigFileType,
    EEnumConverter::PlayerRate,
    EEnumConverter::ChineseHandType,
    EEnumConverter::ChineseNaturalType,
    EEnumConverter::SharedPrizeType,
};

}  // namespace

CValueTextConverter& enumConverter(EEnumConverter which) {
    return *converters().at(static_cast<std::size_t>(which));
}

CValueTextConverter* findEnumConverter(const CStringUtf8& name) {
    for (auto& converter : converters()) {
        if (converter->name() == name)
            return converter.get();
    }
    return nullptr;
}

const std::vector<CValueTextItem>& builtInItems(EEnumConverter which) {
    return itemTables().at(static_cast<std::size_t>(which));
}

void initEnumConverters() {
    for (std::size_t i = 0; i < kConverterCount; ++i) {
        if (static_cast<EEnumConverter>(i) == EEnumConverter::PlayerRate)
            continue;
        converters()[i]->setEntries(itemTables()[i]);
    }
}

void configureEnumConverters(const kel::base::xml::CXmlElem& root) {
    constexpr std::size_t count = sizeof(kConfiguredByServer) / sizeof(kConfiguredByServer[0]);
    std::array<CValueTextTable, count> prepared;
    for (std::size_t i = 0; i < count; ++i) {
        CValueTextConverter& converter = enumConverter(kConfiguredByServer[i]);
        if (kConfiguredByServer[i] == EEnumConverter::PlayerRate) {
            try {
                prepared[i] = converter.prepareConfigureEntries(root);
            } catch (const kel::base::xml::EElementNotFound&) {
                prepared[i] = CValueTextTable();  // no such element: the converter is empty
            }
        } else {
            prepared[i] = converter.prepareConfigure(root);
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        enumConverter(kConfiguredByServer[i]).install(std::move(prepared[i]));
}

void setMoneyTypeItems(std::vector<CValueTextItem> currencyItems) {
    currencyItems.emplace_back('T', CStringUtf8("mt.tour"),
                               globalStrings().text(CStringUtf8("enum.mt.tour")),
                               CStringUtf8("%1"));
    moneyTypeConverter().setEntries(currencyItems);
}

void configureEnumConvertersFromText(const CStringUtf8& convertersXml) {
    TiXmlDocument document;
    configureEnumConverters(kel::base::xml::CXmlParser::parse(document, convertersXml));
}
