#pragma once

// What the local room offers: its currencies and exchange rates, the configuration it sends
// every client, the demo account and the tables of its lobby. Data only; the room serves it.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/records/ClubRecords.h"
#include "protocol/records/Currency.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace vztest {

// The seconds more a player whose connection went during his turn has to act, as the room's
// configuration tells its clients ("TmpDisconnectTimeout").
constexpr unsigned kDisconnectExtraSeconds = 60;

// The room's mixed game: its name, as its mixed tables carry it and its configuration lists it,
// and the games its tables deal in turn, each at the table's pot type.
constexpr const char* kRoomMixName = "Four-Game Mix";
constexpr std::int32_t kRoomMixGames[] = {'H', 'O', 'D', 'S'};

struct CRoomAccount {
    std::uint32_t playerId = 0;
    const char* login = "";
    // Opening balances: (money type, minor units).
    std::vector<std::pair<std::int32_t, std::int64_t>> balances;
    std::int32_t level = 0;  // the id of the player's level, 0 for none
    // The picture the account carries, at its seats as in its details; 0 for none.
    std::uint32_t avatar = 0;
};

struct CRoomTable {
    Zevaz::CTableInfo info;
    std::uint32_t bots = 0;  // players of the room seated at the start
    bool dealt = true;       // false: listed only (no dealer for the game yet)
    // The hands a cash table with players dealt before the room opened and the pots they won:
    // a room's list gives an average pot for every table that plays, not only the watched ones.
    std::uint32_t earlierHands = 0;
    std::int64_t earlierPots = 0;
    // At a table that deals a fast-fold pool's hands: the pool's id (0 elsewhere).
    std::uint32_t poolId = 0;
};

// The id of the room's one game server, which also serves the lobby lists.
constexpr std::uint32_t kRoomGameServerId = 1;

// The room's currencies, named in German where the client's "locale" asks for it ("de",
// "de_DE"), else in English.
std::vector<Zevaz::CCurrencyInfo> roomCurrencies(const std::string& locale = {});
std::vector<Zevaz::CCurrencyExchangeRateInfo> roomExchangeRates();
// The converters and mini-configuration texts of ConfigureClient. The room's web site, when
// given, is the client's cashier, its banner places' pages and, at kRoomWebApiPath on it, its web
// API; its support desk takes messages at supportDesk (on the site when empty).
std::string roomConvertersXml();
std::string roomMiniConfigXml(const std::string& cashierSite = {},
                              const std::string& supportDesk = {});
constexpr const char* kRoomWebApiPath = "api/";
// The room's web services (the phone number's confirmation among them), on the same site.
constexpr const char* kRoomServicesPath = "services/";
CRoomAccount roomDemoAccount();
// The room's player levels; the demo player stands at the first.
std::vector<Zevaz::CPlayerLevelInfo> roomPlayerLevels();
// The rake of the room's real-money poker cash tables: this share of each pot, at most so many
// big blinds a hand. Play money, tournaments, Chinese poker and rummy pay none.
constexpr double kRoomRakePart = 0.05;
constexpr std::int64_t kRoomRakeCapBigBlinds = 3;
// Gives a cash table's record the room's rake (its fixed-rake fields) where its money uses rake.
void setRoomRake(Zevaz::CTableInfo& info);
std::vector<CRoomTable> roomTables();
// The hold'em table that offers all-in insurance and plays for the bad-beat jackpot and the
// gold hand; its hands are dealt to show them (CDealerTable::insuranceDeals). Its
// promotions' prizes (cents).
constexpr std::uint32_t kRoomInsuranceTableId = 109;
constexpr std::int64_t kRoomBadBeatJackpot = 5000;
constexpr std::int64_t kRoomGoldHandPrize = 2500;
// The odds the room's insurance pays at hold'em by the count of outs (index 0 none, below 0
// none), as its configuration tells the clients ("insurance-odds").
std::vector<float> roomInsuranceOdds();
// The demo player's club, its owner (one of the room's players) and its tables.
constexpr std::uint32_t kRoomClubId = 1;
constexpr std::uint32_t kRoomClubOwnerId = 1999;
Zevaz::CClubInfo roomClub();
std::vector<CRoomTable> roomClubTables();
// The fast-fold pool (hold'em, flag 0x100, two entries a player) and the tables behind it that
// deal its hands, each with a few of the pool's own players; only the pool is listed.
constexpr std::uint32_t kRoomFastFoldPoolId = 401;
std::vector<CRoomTable> roomFastFoldTables();
// The tournaments list: every kind of tournament the room deals at a table of its own. A
// hold'em sit-and-go, a regular scheduled tournament and an omaha sit-and-go; a sit-and-go of
// points rummy; a hold'em and a rummy sit-and-go that sell rebuys, the double rebuy and the
// add-on; a heads-up sit-and-go; and a freeroll at the scheduled one's hour (the spin-and-go
// games come on their own list).
constexpr std::uint32_t kRoomSitAndGoId = 301;
constexpr std::uint32_t kRoomScheduledId = 302;
constexpr std::uint32_t kRoomOmahaSitAndGoId = 303;
constexpr std::uint32_t kRoomRummySitAndGoId = 304;
constexpr std::uint32_t kRoomRebuySitAndGoId = 305;
constexpr std::uint32_t kRoomRummyRebuyId = 306;
constexpr std::uint32_t kRoomHeadsUpId = 307;
constexpr std::uint32_t kRoomFreerollId = 308;
// scheduledStart: the scheduled one's start, "YYYY-MM-DD hh:mm:ss" UTC.
std::vector<Zevaz::CTournamentInfo> roomTournaments(const std::string& scheduledStart);
// The spin-and-go levels the room offers, as its configuration's prize table lists them: the
// buy-in and the fee (cents). A spin-and-go's prize pool is its price (buy-in and fee) times a
// multiplier the room draws once its three seats are taken, each multiplier by its weight; the
// last is the largest.
struct CRoomSpinLevel {
    std::int64_t buyIn = 0;
    std::int64_t entryFee = 0;
};
struct CRoomSpinMultiplier {
    std::uint32_t times = 0;
    std::uint32_t weight = 0;
};
const std::vector<CRoomSpinLevel>& roomSpinLevels();
const std::vector<CRoomSpinMultiplier>& roomSpinMultipliers();
constexpr std::uint32_t kRoomSpinSeats = 3;
// One spin-and-go registering at each level, their ids from this one on in the levels' order;
// the room lists another at a level once one fills.
constexpr std::uint32_t kRoomFirstSpinId = 311;
std::vector<Zevaz::CTournamentInfo> roomSpinTournaments();
// Names of the room's own players.
const std::vector<const char*>& roomBotNames();
// The countries the room names (GetCountries), and the one each player of the room, the demo
// player among them, comes from: an ISO code of that list.
std::vector<Zevaz::CCountryInfo> roomCountries();
const char* roomPlayerCountry(std::uint32_t playerId);

}  // namespace vztest
