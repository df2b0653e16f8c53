#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
struct CEvaluatedHand;
}

namespace Zevaz::utils {

// Display names of the things of the game. The texts come from the global translations only
// (skin tables do not override them) and are read on every call. Callable from any thread.

// "card.suit." + clubs/diamonds/hearts/spades for 0..3; empty above.
kel::base::CStringUtf8 cardSuitName(std::uint32_t suit);
// "card.value." + 2..10, J, Q, K, A, Joker for 0..13; empty outside.
kel::base::CStringUtf8 cardValueName(std::int32_t value);
// The combination's name; empty for the pair-type combinations of a razz board, which razz
// does not rank.
kel::base::CStringUtf8 combinationName(const CEvaluatedHand& hand);
// A hand's name as the room words it ("two pair, Aces and Sevens", "no low hand") in the
// player's language; a name in any other words is shown as it came.
kel::base::CStringUtf8 handNameText(const kel::base::CStringUtf8& roomName);

// Run-it-twice modes: '_' off, 'P' player decision, 'A' always on.
struct CRunItTwiceMode {
    kel::base::CStringUtf8 key;
    char mode = 0;
};
// The three entries in list order (off, player decision, always on).
const std::vector<CRunItTwiceMode>& runItTwiceModes();
// The list index of the mode; 0 (off) for an unknown character.
int runItTwiceModeIndex(char mode);
// The entry of 'A', 'P' or '_'; an empty entry otherwise.
CRunItTwiceMode runItTwiceModeEntry(char mode);

// Game type letters in display order, by family.
const std::vector<std::int32_t>& gameTypeLetterSet();
const std::vector<std::int32_t>& classicZevazGameLetters();
const std::vector<std::int32_t>& holdemGameLetters();
const std::vector<std::int32_t>& omahaGameLetters();
const std::vector<std::int32_t>& drawGameLetters();
const std::vector<std::int32_t>& studGameLetters();
const std::vector<std::int32_t>& chineseGameLetters();

bool isListedGameType(std::int32_t gameType);
bool isClassicZevazGameType(std::int32_t gameType);
bool isHoldemGameType(std::int32_t gameType);
bool isOmahaGameType(std::int32_t gameType);
// The lobby's draw family ("1DBEC"): the draw games its game-type list groups under draw. Not
// the rules' draw games (isDrawGameType), which also count Turkish poker, five-card draw and
// drawmaha, listed elsewhere or not at all. The stud family is the rules' isStudGameType.
bool isDrawFamilyGameType(std::int32_t gameType);
// True when the rules built for the letter settle on a Chinese or open-face Chinese game; 0
// is none without building rules.
bool isChineseGameFamily(std::int32_t gameType);

// The tables list's current game type comes from the lobby above; it installs its source
// here (without one the current type is 0). GUI thread.
void setCurrentTablesGameTypeSource(std::function<std::int32_t()> source);
std::int32_t lobbyTablesGameType();
bool isCurrentHoldemGameType();
bool isCurrentOmahaGameType();
bool isCurrentDrawGameType();
bool isCurrentStudGameType();
bool isCurrentChineseGameFamily();

}  // namespace Zevaz::utils
