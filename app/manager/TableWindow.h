#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {

class CTableInfoPermanent;

namespace gui {
class IZevazDialog;
}

namespace cc {

bool isFastFoldTable(const CTableInfoPermanent& table);

// The registry key of a table or replay window: the table id, "_p" for a replay, then "_e";
// with the entry (asked for fast-fold tables) "<id part>_e_<entry>".
kel::base::CStringUtf8 makeTableDialogKey(bool withEntry, std::uint32_t tableId, bool replay,
                                          std::uint32_t playerEntry);
// The registry key of a casino game's window: "casino_<game id>_t".
kel::base::CStringUtf8 casinoGameDialogKey(const kel::base::CStringUtf8& gameId);
bool isCasinoGameDialogKey(const kel::base::CStringUtf8& key);

// The automatic-action check boxes of a table window by control name, handed from a window
// to the one that replaces it.
using AutoActionStates = std::map<kel::base::CStringUtf8, bool>;

// What the opening of any table window (a playing window or the replay window) hands it.
class ITableWindowOpening {
public:
    virtual ~ITableWindowOpening() = default;
    virtual void openTable(const CTableInfoPermanent& table, std::uint32_t playerEntry,
                           bool replay) = 0;
    // Set on the first window of a spin tournament, before the window is shown.
    virtual void setOpenedForSpin(bool on) = 0;
    virtual bool isOpenedForSpin() const = 0;
    virtual void setSeatRotation(std::int32_t rotation) = 0;
};

// What the application manager asks of every table window (the playing windows and the replay
// window): what any query of the registry reads and the services over the open windows ask
// of each, beside its opening. The table windows implement it beside their dialog; the
// manager finds them by a cast of the registered dialogs. What only a playing window or only
// the replay window has is in their own interfaces below. GUI thread only.
class ITableWindow : public ITableWindowOpening {
public:
    virtual gui::IZevazDialog* tableDialog() = 0;
    virtual std::uint32_t tableId() const = 0;
    virtual std::uint32_t tournamentId() const = 0;
    virtual std::uint32_t playerEntryIndex() const = 0;
    // A hand replay window (not a playing window).
    virtual bool isReplay() const = 0;
    // A rummy window (not a poker window).
    virtual bool isRummy() const = 0;

    virtual bool isPlayerSeated() const = 0;
    virtual bool isPlayerSittingOut() const = 0;
    // 0 = no coloured frame; repaints only on a change.
    virtual void setFrameColour(std::uint32_t colour) = 0;
    // Closing the window must not send the leave-table command.
    virtual void setPreventLeave(bool on) = 0;
    // Why the window is about to close, for the line its closing logs (a text that lives for
    // the whole run).
    virtual void noteCloseReason(const char* why) = 0;
};

// What the services over the open table windows (the all-tables commands, the sitting-out
// queries) ask of a playing window's sitting out.
class ITableSeatControls {
public:
    virtual ~ITableSeatControls() = default;
    virtual bool isSitOutChecked() const = 0;
    virtual void sitIn() = 0;
    virtual void sitOut() = 0;
};

// The seat the player takes at a playing window: what the lobby's and the room's seat offers
// ask of it.
class ITableSeating {
public:
    virtual ~ITableSeating() = default;
    // reserved: the seat is held for the player already, go on to the buy-in.
    virtual void takeSeat(std::int32_t seat, bool reserved) = 0;
};

// The automatic-action check boxes a playing window hands to the one that replaces it.
class ITableAutoActions {
public:
    virtual ~ITableAutoActions() = default;
    virtual AutoActionStates getAutoActionStates() const = 0;
    virtual void setAutoActionStates(const AutoActionStates& states) = 0;
};

// The end of the player's tournament, told at the table he finished at.
class ITableTournamentResults {
public:
    virtual ~ITableTournamentResults() = default;
    virtual void showTournamentPrizeResult(const kel::base::CStringUtf8& text) = 0;
    virtual void showTournamentResult(const kel::base::CStringUtf8& text) = 0;
};

// The spin tournament's prize reel over its first table.
class ITableSpinSlotMachine {
public:
    virtual ~ITableSpinSlotMachine() = default;
    virtual void showSpinSlotMachine(std::int64_t totalPrize,
                                     const std::vector<std::int64_t>& prizePools) = 0;
};

// What the manager asks of a playing table window (poker or rummy): each part of it from the
// collaborator that holds it, and the re-entry that reuses the window.
class ITablePlayWindow : public virtual ITableWindow {
public:
    virtual ITableSeatControls& seatControls() = 0;
    virtual ITableSeating& seating() = 0;
    virtual ITableAutoActions& autoActions() = 0;
    virtual ITableTournamentResults& tournamentResults() = 0;
    virtual ITableSpinSlotMachine& spinSlotMachine() = 0;
    // A re-entry reuses this window for the entry the room seated now.
    virtual void switchEntry(std::uint32_t playerEntry) = 0;
};

// A playing window whose game has blinds (poker): the player may sit out at the next big blind.
class ITableBigBlindSitOut {
public:
    virtual ~ITableBigBlindSitOut() = default;
    virtual bool isSitOutNextBigBlindChecked() const = 0;
    virtual void setSitOutNextBigBlind(bool on) = 0;
};

// The playing window that has the sitting out at the next big blind hands it out.
class ITableBigBlindWindow {
public:
    virtual ~ITableBigBlindWindow() = default;
    virtual ITableBigBlindSitOut& bigBlindSitOut() = 0;
};

// What the manager asks of the replay window.
class ITableReplayWindow : public virtual ITableWindow {
public:
    // Shows a stored hand; false when it is not there.
    virtual bool loadHand(std::uint32_t gameId) = 0;
};

ITableWindow* asTableWindow(gui::IZevazDialog* dialog);
// The playing window's or the replay window's own interface; null for the other kind.
ITablePlayWindow* asPlayWindow(gui::IZevazDialog* dialog);
ITablePlayWindow* asPlayWindow(ITableWindow* window);
ITableReplayWindow* asReplayWindow(gui::IZevazDialog* dialog);
ITableBigBlindSitOut* asBigBlindSitOut(ITableWindow* window);

// Which registered windows a table-window query takes.
struct TableWindowFilter {
    bool includeCasinoGames = false;
    std::uint32_t onlyTournamentId = 0;  // 0: any
    bool playingTablesOnly = false;      // no replay windows
    bool cashTablesOnly = false;         // no tournament tables
};

// A window that works on one table for the player (its hand selector, its skins page): the
// table does not come forward over it when the pointer crosses the table.
class ITableBoundWindow {
public:
    virtual ~ITableBoundWindow() = default;
    virtual std::uint32_t boundTableId() const = 0;
};

}  // namespace cc
}  // namespace Zevaz
