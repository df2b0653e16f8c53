#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IButton;
}

namespace Zevaz::forms {

struct CTablePlayParts;

class ITableSeatContext;

// What the away state asks of its table window beyond the table it is bound to.
class ITableAwayHost {
public:
    virtual ~ITableAwayHost() = default;
    // The room refused a sit-down of this window: its held seat is not asked for again.
    virtual bool sitDownRefused() const = 0;
    // The player is away, or has ticked to sit out, at more than one table window.
    virtual bool awayAtSeveralTables() const = 0;
    // Back at every table: each table window the player sits at unticks its sit-out box and
    // returns where he is away.
    virtual void returnEverywhere() = 0;
    // Back with no return on its way: the sit-out-at-the-next-big-blind choice goes (a window
    // without that box does nothing).
    virtual void clearSitOutNextBigBlind() = 0;
    // Going away: the window's child dialogs close and its action area clears.
    virtual void enterAway() = 0;
    virtual void playAwaySound() = 0;
    virtual kel::base::CStringUtf8 text(const char* key) const = 0;
    virtual kel::base::CStringUtf8 caption() = 0;
    // A question box over the window; answered with the box's code while the window lives.
    virtual void ask(const kel::base::CStringUtf8& question, const kel::base::CStringUtf8& caption,
                     std::function<void(int)> answered) = 0;
    virtual void stampActivity() = 0;
};

// The away display of a table window ("/btnback", "/btnbackanywhere"), the player's return
// from away, the seat the room holds for him, the stand-up and the state of the table's game
// server connection they all follow. Poker and rummy alike; GUI thread only.
class CTableAwayState {
public:
    // play: the playing kind's parts (what follows the player going away).
    CTableAwayState(ITableSeatContext& context, ITableAwayHost& host, const CTablePlayParts& play,
                    scl::IButton& back, scl::IButton& backAnywhere, scl::IButton& standUp);
    CTableAwayState(const CTableAwayState&) = delete;
    CTableAwayState& operator=(const CTableAwayState&) = delete;

    // The table's game server is there and connected.
    bool isGameServerConnected() const;
    // The table's game server's connect number while connected, else 0.
    std::uint64_t gameServerConnectNumber() const;
    // Seated here, connected, marked away and no return from away on its way.
    bool isPlayerAway() const;
    // Shows "/btnback" while the player is away here, and "/btnbackanywhere" while he is away,
    // or ticked to sit out, at several tables; true when the window is not connected or the
    // player not seated.
    bool updateAwayState();
    // Sits the player down again on a seat the room holds for this entry.
    void reclaimHeldSeat();
    // Asks the room to bring the player back here, or at every table; nothing while a return
    // of this table and entry is on its way. When none is on its way afterwards (he was not
    // away here, or the request could not go), sitting out at the next big blind is unticked.
    void returnFromAway(bool everywhere);
    // Stand up is offered: logged in, seated, not a tournament table and no leave-without-
    // unsubscribing of this table waiting for its answer.
    bool canStandUp() const;
    // Stand up enabled as it is offered, and the kind's buttons beside it renewed.
    void updateStandUpButton();
    // The stand-up, after the question of the key; a null key stands up without asking.
    void askStandUp(const char* questionKey);
    scl::IButton& backButton() const { return m_back; }
    scl::IButton& backAnywhereButton() const { return m_backAnywhere; }

private:
    ITableSeatContext& m_context;
    ITableAwayHost& m_host;
    const CTablePlayParts& m_play;
    scl::IButton& m_back;
    scl::IButton& m_backAnywhere;
    scl::IButton& m_standUp;
};

}  // namespace Zevaz::forms
