#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CTableInfoPermanent;
class CTournamentInfoEx;
}  // namespace Zevaz

namespace Zevaz::cdm {

class CClientDataModel;

// What the data model needs of the hand-history writer, which lives in a layer above and is
// installed by it: one writer per finished game, and the clean-up of old files.
class IHandHistoryWriter {
public:
    virtual ~IHandHistoryWriter() = default;
    // Writes the game's finished hand into the folder, reading the game from the games store;
    // calls back onHandWritten and, for a hand it keeps, saveHandText.
    virtual void onGameState(const kel::base::CStringUtf8& folder) = 0;
    // The player has closed the game's table, so no further state of the game comes: a hand
    // whose opening part is out gets its closing part, up to where the table was left.
    virtual void onTableLeft() = 0;
};

class IHandHistoryService {
public:
    virtual ~IHandHistoryService() = default;
    virtual std::unique_ptr<IHandHistoryWriter> makeWriter(CClientDataModel& model,
                                                           const CTableInfoPermanent& table,
                                                           const CTournamentInfoEx& tournament,
                                                           std::uint32_t gameId) = 0;
    // Deletes the "HH*.txt" files of the folder older than the number of days.
    virtual void removeOldFiles(const kel::base::CStringUtf8& folder, std::int32_t days) = 0;
};

// The dialog framework's choice between a text and its variant (nickname or display name),
// installed by the layer above.
class ILayoutVariantChoice {
public:
    virtual ~ILayoutVariantChoice() = default;
    // second when the client-wide option is set and second is not empty, else first.
    virtual kel::base::CStringUtf8 selectLayoutVariant(
        const kel::base::CStringUtf8& first, const kel::base::CStringUtf8& second) const = 0;
};

// A login name as one safe folder name: separators, control characters and runs of dots
// become "_", so the name can never leave or name its parent folder; anything else (an e-mail
// address with its "@" and dots, letters of any script) stays. Empty for an empty name.
kel::base::CStringUtf8 handHistoryFolderName(const kel::base::CStringUtf8& loginName);

// base + "/" (unless base ends with one) + the folder name of the login + "/"; empty when the
// base or the login name is empty.
kel::base::CStringUtf8 playerHandHistoryFolderOf(const kel::base::CStringUtf8& base,
                                                 const kel::base::CStringUtf8& loginName);

// The game types whose hands the writer saves: hold'em and its relatives and the omaha games
// but Drawmaha. The hands of every other game (stud, the draw games, Drawmaha, Turkish and
// Chinese poker, mixed tables, rummy) are never written.
bool isHandHistoryGameType(std::int32_t gameType);

// Whether old hand-history files are deleted at all: a number of days of 0 or less keeps
// every file.
inline bool handHistoryExpires(std::int32_t days) {
    return days > 0;
}

// Header templates of the hand-history writer: "%1".."%7" are filled in the order of the
// arguments; "%%" gives "%", "%" before any other character gives that character, and a
// trailing "%" is dropped.
kel::base::CStringUtf8 formatIntTextText(const kel::base::CStringUtf8& format, std::uint32_t n,
                                         const kel::base::CStringUtf8& a,
                                         const kel::base::CStringUtf8& b);
kel::base::CStringUtf8 formatWideIntTexts(const kel::base::CStringUtf8& format,
                                          const std::u16string& w, std::uint32_t n,
                                          const kel::base::CStringUtf8& a,
                                          const kel::base::CStringUtf8& b,
                                          const kel::base::CStringUtf8& c,
                                          const kel::base::CStringUtf8& d,
                                          const kel::base::CStringUtf8& e);
kel::base::CStringUtf8 formatFourTexts(const kel::base::CStringUtf8& format,
                                       const kel::base::CStringUtf8& a,
                                       const kel::base::CStringUtf8& b,
                                       const kel::base::CStringUtf8& c,
                                       const kel::base::CStringUtf8& d);

}  // namespace Zevaz::cdm
