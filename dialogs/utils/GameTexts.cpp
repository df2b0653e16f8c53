/*
 * Turns codes for cards, hands and game types into texts in the player's language, and sorts game
 * types into families. Card and combination names come from tables that lead from a code to a key
 * of the global strings. handNameText instead takes the room's English wording apart by prefix and
 * ranks, and returns it unchanged when a piece is not recognised. The family tests mostly search
 * fixed letter lists, while the isCurrent forms first fetch the type through lobbyTablesGameType,
 * which depends on the source installed by setCurrentTablesGameTypeSource.
 */
#include "dialogs/utils/GameTexts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "config/strings/GlobalStrings.h"
#include "game/format/ILocalizedTexts.h"
#include "game/handeval/EvaluatedHand.h"
#include "game/rules/GameParameters.h"

using kel::base::CStringUtf8;

namespace Zevaz::utils {
namespace {

// The code is compared for equality and is unique in the table, so the order of the rows carries
// no meaning.
struct CCombinationKey {
    std::int32_t code;
    const char* key;
    bool unrankedInRazz;  // pair-type: razz does not name them
};

constexpr CCombinationKey kCombinationKeys[] = {
    {9, "card.comb.royal-flush", false},
    {8, "card.comb.straight-flush", false},
    {7, "card.comb.four-of-kind", true},
    {6, "card.comb.full-house", true},
    {5, "card.comb.flush", false},
    {4, "card.comb.straight", false},
    {3, "card.comb.three-of-kind", true},
    {2, "card.comb.two-pairs", true},
    {1, "card.comb.pair", true},
    {0, "card.comb.none", false},
    {-1, "card.comb.eight-high", false},
    {-2, "card.comb.seven-high", false},
    {-3, "card.comb.six-high", false},
    {-4, "card.comb.five-high", false},
    {-79, "card.comb.razz.wheel", false},
    {-86, "card.comb.badugi.one-card", false},
    {-87, "card.comb.badugi.two-card", false},
    {-88, "card.comb.badugi.three-card", false},
    {-89, "card.comb.badugi.badugi", false},
    {-93, "card.comb.27td.nine-perfect", false},
    {-94, "card.comb.27td.rough-eighty-seven", false},
    {-95, "card.comb.27td.noname17", false},
    {-96, "card.comb.27td.noname16", false},
    {-97, "card.comb.27td.noname15", false},
    {-98, "card.comb.27td.noname14", false},
    {-99, "card.comb.27td.noname13", false},
    {-100, "card.comb.27td.average-eight", false},
    {-101, "card.comb.27td.noname11", false},
    {-102, "card.comb.27td.seven-smooth", false},
    {-103, "card.comb.27td.rough-eighty-six", false},
    {-104, "card.comb.27td.noname8", false},
    {-105, "card.comb.27td.noname7", false},
    {-106, "card.comb.27td.noname6", false},
    {-107, "card.comb.27td.eight-perfect", false},
    {-108, "card.comb.27td.noname4", false},
    {-109, "card.comb.27td.noname3", false},
    {-110, "card.comb.27td.noname2", false},
    {-111, "card.comb.27td.seven-perfect", false},
};

// The position is the suit number, so the order must stay: suit 2 gives the key card.suit.hearts.
constexpr const char* kSuitWords[] = {"clubs", "diamonds", "hearts", "spades"};
// Indexed by card value from 0: value 0 is "2", 8 is "10", 12 is "A" and 13 is "Joker". The bounds
// in cardValueName must follow the length of this list.
constexpr const char* kValueWords[] = {"2", "3",  "4", "5", "6", "7", "8",
                                       "9", "10", "J", "Q", "K", "A", "Joker"};

CStringUtf8 globalText(const CStringUtf8& key) {
    return globalStrings().text(key);
}

// The room's rank words, Deuce to Ace; the keys take them in lower case.
constexpr const char* kRankWords[] = {"Deuce", "Three", "Four", "Five",  "Six",  "Seven", "Eight",
                                      "Nine",  "Ten",   "Jack", "Queen", "King", "Ace"};

// How the words after a hand's category name its ranks.
enum class CDetail { None, Rank, Ranks, TwoRanks, FullOf, RankToRank, RankHigh };

struct CHandWording {
    // Includes the closing comma or space, so that what remains after cutting it off starts
    // directly with a rank.
    const char* prefix;  // the room's words, up to the ranks
    const char* key;
    CDetail detail;
};

// Longer prefixes first: "a straight flush, " before "a straight, ".
constexpr CHandWording kHandWordings[] = {
    {"a pair of ", "card.hand.pair", CDetail::Ranks},
    {"two pair, ", "card.hand.two-pair", CDetail::TwoRanks},
    {"three of a kind, ", "card.hand.three-of-kind", CDetail::Ranks},
    {"a straight flush, ", "card.hand.straight-flush", CDetail::RankToRank},
    {"a straight, ", "card.hand.straight", CDetail::RankToRank},
    {"a flush, ", "card.hand.flush", CDetail::RankHigh},
    {"a full house, ", "card.hand.full-house", CDetail::FullOf},
    {"four of a kind, ", "card.hand.four-of-kind", CDetail::Ranks},
    {"a royal flush, ", "card.hand.royal-flush", CDetail::None},
    {"high card ", "card.hand.high-card", CDetail::Rank},
};

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The rank's name in the player's language, one card or several ("Seven", "Sevens"); empty
// when the room's word is no rank.
CStringUtf8 rankText(const std::string& word, bool plural) {
    for (const char* rank : kRankWords) {
        const std::string name(rank);
        // "Six" alone takes "es". The comparison is case-sensitive, and the key is built from the
        // singular in both cases: "Sixes" leads to card.ranks.six, and "Six" to card.rank.six.
        const std::string many = name + (name == "Six" ? "es" : "s");
        if (word == (plural ? many : name))
            return globalText(CStringUtf8(plural ? "card.ranks." : "card.rank.") +
                              lowerCase(name).c_str());
    }
    return {};
}

// Both ranks around the joining words, in the player's language; empty unless both are ranks.
CStringUtf8 rankPairText(const std::string& detail, const char* joint, const char* key,
                         bool plural) {
    // In "Kings full of Tens" the joint " full of " is found at 5 and is 9 long, so the ranks are
    // the first 5 characters and everything from 14 on.
    const std::size_t at = detail.find(joint);
    if (at == std::string::npos)
        return {};
    const CStringUtf8 first = rankText(detail.substr(0, at), plural);
    const CStringUtf8 second = rankText(detail.substr(at + std::strlen(joint)), plural);
    if (first.isEmpty() || second.isEmpty())
        return {};
    // The text needs two values, so the third argument is left empty.
    return getGlobalStringWithArgs3(key, first, second, CStringUtf8());
}

CStringUtf8 detailText(CDetail kind, const std::string& detail) {
    switch (kind) {
        case CDetail::None:
            return {};
        case CDetail::Rank:
            return rankText(detail, false);
        case CDetail::Ranks:
            return rankText(detail, true);
        case CDetail::TwoRanks:
            return rankPairText(detail, " and ", "card.hand.ranks-and", true);
        case CDetail::FullOf:
            return rankPairText(detail, " full of ", "card.hand.ranks-full-of", true);
        case CDetail::RankToRank:
            return rankPairText(detail, " to ", "card.hand.rank-to", false);
        case CDetail::RankHigh: {
            const std::string high = " high";
            // Something must stand before " high"; the size test also comes first so that the
            // unsigned subtraction after it cannot wrap. "Ace high" passes with 8 characters
            // against 5 and leaves "Ace".
            if (detail.size() <= high.size() ||
                detail.compare(detail.size() - high.size(), high.size(), high) != 0)
                return {};
            const CStringUtf8 rank = rankText(detail.substr(0, detail.size() - high.size()), false);
            // An unknown rank stays empty here, which makes handNameText fall back to the room's
            // own wording.
            return rank.isEmpty() ? rank : getGlobalStringWithArg1("card.hand.rank-high", rank);
        }
    }
    return {};
}

// Game types are character codes held as integers: the letter '2' is stored as 50, not as 2. The
// cast keeps the codes from being negative.
std::vector<std::int32_t> lettersOf(const char* letters) {
    std::vector<std::int32_t> out;
    for (const char* p = letters; *p != 0; ++p)
        out.push_back(static_cast<unsigned char>(*p));
    return out;
}

bool contains(const std::vector<std::int32_t>& letters, std::int32_t gameType) {
    return std::find(letters.begin(), letters.end(), gameType) != letters.end();
}

// One source shared by the setter and lobbyTablesGameType; it is empty until set.
std::function<std::int32_t()>& currentTypeSource() {
    static std::function<std::int32_t()> source;
    return source;
}

}  // namespace

CStringUtf8 cardSuitName(std::uint32_t suit) {
    // The suit is unsigned, so the upper bound alone guards the array.
    if (suit > 3)
        return {};
    return globalText(CStringUtf8("card.suit.") + kSuitWords[suit]);
}

CStringUtf8 cardValueName(std::int32_t value) {
    if (value < 0 || value > 13)
        return {};
    return globalText(CStringUtf8("card.value.") + kValueWords[value]);
}

CStringUtf8 combinationName(const CEvaluatedHand& hand) {
    for (const CCombinationKey& entry : kCombinationKeys) {
        if (entry.code != hand.combination)
            continue;
        // Combination 1 gives the text for a pair, but an empty text when the board's game type is
        // 'R'. A code missing from the table gets the unknown text instead, so empty and unknown
        // are different answers.
        if (entry.unrankedInRazz && hand.boardGameType() == 'R')
            return {};
        return globalText(entry.key);
    }
    return globalText("card.comb.unknown");
}

CStringUtf8 handNameText(const CStringUtf8& roomName) {
    const std::string name = roomName.toStdString<char>();
    // Compared as a whole, since this wording has no ranks to translate.
    if (name == "no low hand")
        return globalText("card.hand.no-low");
    // "a full house, Kings full of Tens" matches the prefix "a full house, "; the rest becomes a
    // translated rank pair, which is then set into the text of card.hand.full-house.
    for (const CHandWording& wording : kHandWordings) {
        const std::string prefix(wording.prefix);
        // A name shorter than the prefix simply compares unequal, so no length check is needed.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string words = name.substr(prefix.size());
        // A royal flush names no ranks.
        if (wording.detail == CDetail::None)
            return words.empty() ? globalText(wording.key) : roomName;
        const CStringUtf8 detail = detailText(wording.detail, words);
        // The first matching prefix decides. If its ranks cannot be translated, the whole room
        // text is returned, so the player never sees a half-translated name.
        return detail.isEmpty() ? roomName : getGlobalStringWithArg1(wording.key, detail);
    }
    return roomName;
}

const std::vector<CRunItTwiceMode>& runItTwiceModes() {
    // The order is the index that runItTwiceModeIndex returns, and the off mode must stay first
    // because index 0 is also the answer for an unknown mode.
    static const std::vector<CRunItTwiceMode> modes = {
        {"common-string.run-it-twice-mode.off", '_'},
        {"common-string.run-it-twice-mode.player-decision", 'P'},
        {"common-string.run-it-twice-mode.always-on", 'A'},
    };
    return modes;
}

int runItTwiceModeIndex(char mode) {
    const std::vector<CRunItTwiceMode>& modes = runItTwiceModes();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].mode == mode)
            return static_cast<int>(i);
    }
    return 0;
}

CRunItTwiceMode runItTwiceModeEntry(char mode) {
    for (const CRunItTwiceMode& entry : runItTwiceModes()) {
        if (entry.mode == mode)
            return entry;
    }
    // Unlike the index lookup, an unknown mode yields a value-initialised entry here, not the off
    // mode.
    return {};
}

const std::vector<std::int32_t>& gameTypeLetterSet() {
    // Holds the classic letters followed by NFILMJ#6. Each letter except '#' is also in exactly
    // one of the five family lists below, so a new game type needs an entry here and in its
    // family.
    static const std::vector<std::int32_t> letters = lettersOf("HOPXG23Y4STR1DBECNFILMJ#6");
    return letters;
}
const std::vector<std::int32_t>& classicZevazGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("HOPXG23Y4STR1DBEC");
    return letters;
}
const std::vector<std::int32_t>& holdemGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("HJ6");
    return letters;
}
const std::vector<std::int32_t>& omahaGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("OPXG23Y4");
    return letters;
}
const std::vector<std::int32_t>& drawGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("1DBEC");
    return letters;
}
const std::vector<std::int32_t>& studGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("STR");
    return letters;
}
const std::vector<std::int32_t>& chineseGameLetters() {
    static const std::vector<std::int32_t> letters = lettersOf("NFIML");
    return letters;
}

bool isListedGameType(std::int32_t gameType) {
    return contains(gameTypeLetterSet(), gameType);
}
bool isClassicZevazGameType(std::int32_t gameType) {
    return contains(classicZevazGameLetters(), gameType);
}
bool isHoldemGameType(std::int32_t gameType) {
    return contains(holdemGameLetters(), gameType);
}
bool isOmahaGameType(std::int32_t gameType) {
    return contains(omahaGameLetters(), gameType);
}
bool isDrawFamilyGameType(std::int32_t gameType) {
    return contains(drawGameLetters(), gameType);
}

bool isChineseGameFamily(std::int32_t gameType) {
    // 0 stands for no game type, as lobbyTablesGameType returns without a source, and is answered
    // before any parameters are made for it.
    if (gameType == 0)
        return false;
    // Decided by the game type in the default parameters, not by chineseGameLetters, so a change
    // to that list does not alter this answer.
    return isChineseGameType(CGameParameters::makeDefault(gameType).gameType);
}

void setCurrentTablesGameTypeSource(std::function<std::int32_t()> source) {
    // Replaces the former source; passing an empty function brings back the answer 0.
    currentTypeSource() = std::move(source);
}

std::int32_t lobbyTablesGameType() {
    const std::function<std::int32_t()>& source = currentTypeSource();
    // The source is called anew each time and nothing is cached, so whatever it captures must live
    // as long as it is installed.
    return source ? source() : 0;
}

bool isCurrentHoldemGameType() {
    // Without a source the type is 0, which is in no letter list because lettersOf stops at the
    // terminating zero, so the answer is false.
    return isHoldemGameType(lobbyTablesGameType());
}
bool isCurrentOmahaGameType() {
    return isOmahaGameType(lobbyTablesGameType());
}
bool isCurrentDrawGameType() {
    return isDrawFamilyGameType(lobbyTablesGameType());
}
bool isCurrentStudGameType() {
    // Uses the test from the enclosing namespace, so editing studGameLetters has no effect here.
    return Zevaz::isStudGameType(lobbyTablesGameType());
}
bool isCurrentChineseGameFamily() {
    return isChineseGameFamily(lobbyTablesGameType());
}

}  // namespace Zevaz::utils
