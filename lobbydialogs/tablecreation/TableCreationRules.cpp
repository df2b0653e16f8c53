/*
 * Classifies game types by letter and derives from that the pot type, seats, stakes and visible
 * rows of a table being created. The family predicates feed adjustForGameTypeChange, which
 * compares the old and new letter. CTableCreationConfig::from first copies the settings into plain
 * lists; initialTableTemplate then fills a CTableInfo from that copy without going back to the
 * configuration. Nothing here keeps state between calls.
 */
#include "lobbydialogs/tablecreation/TableCreationRules.h"

#include <algorithm>
#include <cstring>

#include "config/MiniConfig.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

bool isOneOf(std::int32_t letter, const char* letters) {
    // Zero has to be refused because strchr also finds the terminating null of the list. The upper
    // bound keeps the narrowing cast exact: 0x146 would otherwise turn into 0x46, which is 'F'.
    return letter > 0 && letter < 0x80 &&
           std::strchr(letters, static_cast<char>(letter)) != nullptr;
}

template <class T>
T middleOf(const std::vector<T>& list, T fallback) {
    // An even count gives the upper of the two middle entries: with four entries, 4 / 2 picks
    // index 2.
    return list.empty() ? fallback : list[list.size() / 2];
}

}  // namespace

bool isChineseGame(std::int32_t g) {
    return isOneOf(g, "FILMNU");
}
bool isOpenFaceChinese(std::int32_t g) {
    // The Chinese letters without 'N'. The three-handed letters are in turn a part of these, so
    // the three predicates nest.
    return isOneOf(g, "FILMU");
}
bool isThreeHandedChinese(std::int32_t g) {
    return isOneOf(g, "ILM");
}
bool isOmahaFamily(std::int32_t g) {
    return isOneOf(g, "234GOPX");
}
bool isStudFamily(std::int32_t g) {
    return isOneOf(g, "RST");
}
bool isGameWithBlinds(std::int32_t g) {
    return isOneOf(g, "HOPDBECXGYJ6KQ1234");
}

CGameTypeChange adjustForGameTypeChange(std::int32_t g, std::int32_t o, std::int32_t potType,
                                        const std::function<bool(std::int32_t)>& scoringAllowed) {
    CGameTypeChange change;
    // Each flag includes the one before it. 'H' to 'F' sets all three, 'F' to 'N' sets the kind
    // and the seat rules, and 'F' to 'I' sets the seat rules alone.
    change.familyChanged = isChineseGame(g) != isChineseGame(o);
    change.kindChanged = change.familyChanged || isOpenFaceChinese(g) != isOpenFaceChinese(o);
    change.seatRulesChanged =
        change.kindChanged || isThreeHandedChinese(g) != isThreeHandedChinese(o);
    change.potType = potType;
    // The first matching branch wins, so the order counts. The Omaha letters are also games with
    // blinds; because Omaha is tested earlier, 'F' to 'O' gives 'P' and not 'U'. When no branch
    // matches, as from 'H' to 'D', the current pot type stays. scoringAllowed is called only for
    // 'N' after a change of kind and must hold a callable then.
    if (g == '#')
        change.potType = 'U';
    else if (g == 'N')
        change.potType = !change.kindChanged   ? potType
                         : scoringAllowed('O') ? 'O'
                         : scoringAllowed('T') ? 'T'
                                               : 'W';
    else if (isOpenFaceChinese(g))
        change.potType = change.kindChanged ? 'O' : potType;
    else if (isOmahaFamily(g) && !isOmahaFamily(o))
        change.potType = 'P';
    else if (!isOmahaFamily(g) && isOmahaFamily(o))
        change.potType = 'U';
    else if (isGameWithBlinds(g) && !isGameWithBlinds(o))
        change.potType = 'U';
    else if (isStudFamily(g) && !isStudFamily(o))
        change.potType = 'F';
    return change;
}

CTableCreationConfig CTableCreationConfig::from(const CMiniConfig& config) {
    CTableCreationConfig made;
    made.seats = config.allowedSeats(0);
    made.speeds = config.get(&CMiniConfigValues::TableAllowedSpeeds);
    made.buyInsInBB = config.get(&CMiniConfigValues::TableAllowedBuyInsInBB);
    made.playTimeSeconds = config.get(&CMiniConfigValues::TableAllowedPlayTimeSeconds);
    made.lowBets = config.get(&CMiniConfigValues::TableAllowedLowBets);
    // The named object keeps the entries alive for the whole loop.
    const CMixedGamesConfig mixed = config.mixedGames();
    for (const CMixedGameEntry& entry : mixed.entries())
        made.mixedGames.push_back(entry.name);
    made.scoringMethods = config.get(&CMiniConfigValues::AllowedChineseScoringMethods);
    const std::int32_t clubKind =
        config.get(&CMiniConfigValues::UseBalancePartitioningBetweenClubs) ? 'X' : 'C';
    made.clubMoneyType = config.createClubMoneyTableConfig().moneyTypeOf(clubKind);
    made.minNameLength = config.get(&CMiniConfigValues::MinNameLength);
    return made;
}

bool CTableCreationConfig::allowsScoringMethod(std::int32_t method) const {
    return std::find(scoringMethods.begin(), scoringMethods.end(), method) != scoringMethods.end();
}

std::uint32_t seatsForGameType(std::int32_t gameType, const std::vector<std::uint32_t>& allowed) {
    // The allowed list is not consulted for the Chinese letters, so their fixed count may be one
    // it does not contain.
    if (isOneOf(gameType, "FNU"))
        return 4;
    if (isThreeHandedChinese(gameType))
        return 3;
    return middleOf<std::uint32_t>(allowed, 0);
}

CTableInfo initialTableTemplate(const CTableCreationConfig& config, std::int32_t defaultMoneyType,
                                std::int32_t gameType, std::uint32_t clubId) {
    CTableInfo t;
    t.name = CStringUtf8();
    t.mixedGameTypeName = CStringUtf8();
    if (clubId != 0)
        t.club = clubId;
    if (!config.mixedGames.empty())
        t.mixedGameTypeName = config.mixedGames.front();
    t.PType = 'U';
    t.GT = gameType != 0 ? gameType : 'H';
    // Without configured speeds the record keeps its own default.
    if (!config.speeds.empty())
        t.speed = middleOf<std::uint32_t>(config.speeds, t.speed);
    t.smallBlind = config.lowBets.empty() ? 1 : config.lowBets.front();
    t.bigBlind = t.smallBlind * 2;
    t.MT = defaultMoneyType;
    if (clubId != 0) {
        // '_' leaves the default money type in place for a club table too.
        if (config.clubMoneyType != '_')
            t.MT = config.clubMoneyType;
        // An empty list keeps the record's value.
        if (!config.playTimeSeconds.empty())
            t.playTimeLimit = config.playTimeSeconds.front();
        t.needClubOwnerConfirm = false;
    }
    if (!config.buyInsInBB.empty()) {
        // Both limits start at the same amount. With a first low bet of 50 the big blind is 100,
        // and allowed buy-ins of 40, 100 and 200 pick 100, which gives 10000. The cast makes the
        // multiplication run in 64 bits.
        const std::int64_t buyIn =
            static_cast<std::int64_t>(middleOf<std::uint32_t>(config.buyInsInBB, 0)) * t.bigBlind;
        t.minBuyinAmount = buyIn;
        t.maxBuyinAmount = buyIn;
    }
    const std::uint32_t seats = seatsForGameType(t.GT, config.seats);
    // 0 means that no seats are configured, and the record then keeps its own count.
    if (seats != 0)
        t.seats = seats;
    return t;
}

bool showsPotTypeRow(std::int32_t g) {
    // Hidden for '#', the Chinese letters and the stud letters; any other value shows the row, 0
    // included.
    return !isOneOf(g, "#FILMNRSTU");
}
bool showsScoringMethodRow(std::int32_t g) {
    return g == 'N';
}
bool showsMixedGameRow(std::int32_t g) {
    return g == '#';
}

std::size_t codePointCount(const CStringUtf8& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character. The scan ends at the first null byte.
    for (const char* p = text.c_str(); *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace Zevaz::forms
