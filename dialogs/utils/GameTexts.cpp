#include "dialogs/utils/GameTexts.h"

#include <algorithm>
#include <utility>

#include "config/strings/GlobalStrings.h"
#include "game/handeval/EvaluatedHand.h"
#include "game/rules/GameParameters.h"

using kel::base::CStringUtf8;

namespace Zevaz::utils {
namespace {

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

constexpr const char* kSuitWords[] = {"clubs", "diamonds", "hearts", "spades"};
constexpr const char* kValueWords[] = {"2", "3",  "4", "5", "6", "7", "8",
                                       "9", "10", "J", "Q", "K", "A", "Joker"};

CStringUtf8 globalText(const CStringUtf8& key) {
    return globalStrings().text(key);
}

std::vector<std::int32_t> lettersOf(const char* letters) {
    std::vector<std::int32_t> out;
    for (const char* p = letters; *p != 0; ++p)
        out.push_back(static_cast<unsigned char>(*p));
    return out;
}

bool contains(const std::vector<std::int32_t>& letters, std::int32_t gameType) {
    return std::find(letters.begin(), letters.end(), gameType) != letters.end();
}

std::function<std::int32_t()>& currentTypeSource() {
    static std::function<std::int32_t()> source;
    return source;
}

}  // namespace

CStringUtf8 cardSuitName(std::uint32_t suit) {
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
        if (entry.unrankedInRazz && hand.boardGameType() == 'R')
            return {};
        return globalText(entry.key);
    }
    return globalText("card.comb.unknown");
}

const std::vector<CRunItTwiceMode>& runItTwiceModes() {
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
    return {};
}

const std::vector<std::int32_t>& gameTypeLetterSet() {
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
bool isDrawGameType(std::int32_t gameType) {
    return contains(drawGameLetters(), gameType);
}
bool isStudGameType(std::int32_t gameType) {
    return contains(studGameLetters(), gameType);
}

bool isChineseGameFamily(std::int32_t gameType) {
    if (gameType == 0)
        return false;
    return isChineseGameType(CGameParameters::makeDefault(gameType).gameType);
}

void setCurrentTablesGameTypeSource(std::function<std::int32_t()> source) {
    currentTypeSource() = std::move(source);
}

std::int32_t lobbyTablesGameType() {
    const std::function<std::int32_t()>& source = currentTypeSource();
    return source ? source() : 0;
}

bool isCurrentHoldemGameType() {
    return isHoldemGameType(lobbyTablesGameType());
}
bool isCurrentOmahaGameType() {
    return isOmahaGameType(lobbyTablesGameType());
}
bool isCurrentDrawGameType() {
    return isDrawGameType(lobbyTablesGameType());
}
bool isCurrentStudGameType() {
    return isStudGameType(lobbyTablesGameType());
}
bool isCurrentChineseGameFamily() {
    return isChineseGameFamily(lobbyTablesGameType());
}

}  // namespace Zevaz::utils
