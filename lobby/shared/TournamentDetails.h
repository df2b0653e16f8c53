#pragma once

#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cdm {
class CClientDataModel;
class CTablesStore;
class CTournamentQueries;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::cc {
class CAppDialogs;
class CNotificationPump;
class CTableOpener;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::gui {
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// What a tournament's details read and act on beside the model and pump a panel's base takes:
// the tournaments and the player's registrations, the open windows and the table opener for his
// seats, the tournaments' own windows, and what taking his seats reads and asks (the tables, the
// tournaments' requests, who he is).
struct CTournamentDetailsParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    const cdm::CTournamentsStore& tournaments;
    const cdm::CTournamentQueries& registrations;
    cc::CAppDialogs& dialogs;
    cc::CTableOpener& opener;
    cc::CTournamentNavigation& navigation;
    const cdm::CTablesStore& tables;
    cdm::CTournamentRequests& requests;
    const cdm::IDataModelBasics& basics;
};

// Option flags of a tournament record the details read.
enum ETournamentDetailFlag : std::uint32_t {
    kLateRegistrationOpen = 1u << 9,
    kRapidTournament = 1u << 20,
    kReEntryTournament = 1u << 21,
};

// Places that pay something (money, a ticket or a special prize), summed over the rows.
std::uint32_t paidPlaces(const PrizeRows& rows);

// A date-time text that holds a time (neither empty nor the zero text).
bool isDateTimeSet(const kel::base::CStringUtf8& text);

// The start row of a registering or announced tournament at a moment: which texts it shows.
struct CStartRow {
    enum class EStart { kNone, kInHour, kToday };
    enum class EDate { kNone, kDate, kSitAndGo, kManual, kNoneValue };

    bool applies = false;
    bool sameDay = false;
    EStart start = EStart::kNone;
    std::int32_t secondsToStart = 0;
    EDate date = EDate::kNone;

    bool captionShown() const { return applies; }
    bool dateShown() const { return applies && !sameDay; }
    bool startShown() const { return applies && sameDay && start != EStart::kNone; }
};
CStartRow startRow(const CTournamentInfo& tournament, const kel::base::CStringUtf8& nowUtc);

// Late registration: a scheduled tournament with a time limit.
bool hasLateRegistration(const CTournamentInfoEx& tournament);

// The action buttons of the tournament details for the shown tournament.
struct CDetailsButtonsInput {
    bool configured = false;
    bool registered = false;
    // The tournament id is set and the store's record is that tournament.
    bool selected = false;
    bool registerPending = false;
    bool unregisterPending = false;
    // The player's last entry may re-enter.
    bool lastEntryMayReEnter = false;
    // Every entry of the player's that the store holds is out of the tournament.
    bool allEntriesOut = false;
    // Every entry of the player's still in play sits at a table.
    bool everyPlayingEntrySeated = false;
};
struct CDetailsButtons {
    bool registerShown = false;
    bool registerEnabled = false;
    bool unregisterShown = false;
    bool unregisterEnabled = false;
    bool takeSeatShown = false;
    bool reEntryShown = false;
    bool reEntryEnabled = false;
    bool actionShown = false;
    // The take-seat button only brings the player's tables forward: it reads "Go to table".
    bool takeSeatGoesToTable = false;
};
CDetailsButtons detailsButtons(const CTournamentInfoEx& tournament,
                               const CDetailsButtonsInput& input);

// The pattern with "%1".."%n" replaced by the arguments; "%" before any other character gives
// that character, a trailing "%" is dropped.
kel::base::CStringUtf8 fillPercentArgs(const kel::base::CStringUtf8& pattern,
                                       const std::vector<kel::base::CStringUtf8>& args);

// Open-face Chinese and mixed games name no pot type.
bool withoutPotType(std::int32_t gameType);

// The selected tournament's line under its name: buy-in and fee (apart when the bundle's own
// wording has a "+"), the knockout bounty and the pot type.
kel::base::CStringUtf8 tournamentInformationLine(const ILocalizedTexts& texts,
                                                 const CTournamentInfoEx& t);

// The question asked before the player's entries in a registering tournament are given back:
// its name and what comes back, a ticket as a ticket, a buy-in with its fee.
kel::base::CStringUtf8 unregisterQuestionText(const cdm::CTournamentsStore& tournaments,
                                              const cdm::CTournamentQueries& registrations,
                                              std::uint32_t playerId,
                                              const CTournamentInfo& tournament,
                                              const ILocalizedTexts& texts);

// Takes the player to the tables of his entries still in a seating or running tournament: an
// open window comes forward, a known table opens, an entry without a table asks the server to
// seat it (TournamentConfirm).
void takeTournamentSeats(const CTournamentDetailsParts& parts, std::uint32_t tournamentId,
                         gui::IZevazDialog* requester);

// A re-entry spends a buy-in as a registration does: the player is asked first, told the price,
// and the next entry is registered only on Yes while the window still stands.
void reEnterTournamentOnceAsked(cc::CTournamentNavigation& navigation,
                                const cdm::CTournamentsStore& tournaments,
                                gui::IZevazDialog& window, std::uint32_t tournamentId);

}  // namespace Zevaz::forms
