#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMessage;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
class CNotification;
}  // namespace Zevaz::cdm

namespace Zevaz::scl {
class CTimersHolder;
}

namespace Zevaz::gui {

class CResLoader;
class CTableBinding;
class CTableLabels;
class CTableSeatAvatars;
class CTableSeatsBridge;
class CTableSounds;

// What the table window base makes of the data model's notifications: the hand numbers and
// the seats' texts of its own game, the table's record and list changes, the seats' pictures,
// the final table's background, the players deciding on a rebuy (with the timer that counts
// their marks down) and the player's sound settings. One kind is handled per notification;
// the window hands it to the framework afterwards. GUI thread only.
class CTableNotices {
public:
    static constexpr int kAwaitingRebuyTimer = 76940;
    static constexpr int kAwaitingRebuyTickMs = 500;

    // What the notices ask of their table window.
    struct Links {
        // The window's steps the playing windows extend: the wait between hands, the labels.
        std::function<void()> gameWaitStarted;
        // The table's newer record becomes the window's.
        std::function<void(const CTableInfoPermanent&)> takeRecord;
        // The final table's background: the skin read under the window's scaling.
        std::function<CResLoader&()> loader;
        std::function<void(bool on)> scaling;
        std::function<kel::base::CStringUtf8()> backgroundImagePath;
    };

    // The table bound, its seats (drawn again for a new record), hand labels and pictures, its
    // sounds and the window's timers.
    CTableNotices(const CTableBinding& table, CTableSeatsBridge& seats, CTableLabels& labels,
                  CTableSeatAvatars& avatars, CTableSounds& sounds, scl::CTimersHolder& timers,
                  Links links);
    CTableNotices(const CTableNotices&) = delete;
    CTableNotices& operator=(const CTableNotices&) = delete;

    void handle(const cdm::CNotification& notification);
    // A game notice of this table for this window's walk (the data model addresses them to
    // the helper's cursor; one without an addressee is the table's).
    bool isOwnGameNotice(const cdm::CNotification& notification) const;
    // A table event (server message 26) of another table or entry.
    bool isOtherTablesEvent(const cdm::CNotification& notification) const;
    bool isOtherTablesEvent(const CMessage& tableEvent) const;
    // The table's record read again: the helper, the labels and the seats follow it.
    void onTableUpdated();
    // Room's word of the players who must decide on a rebuy at this table.
    void onPlayersAwaitingRebuy();
    // The form was built for the table as it stands (final or not).
    void formBuilt();
    // One of the notices' timers fired; false for another id.
    bool onTimer(int id);

private:
    void reloadTableBackground();

    const CTableBinding& m_table;
    CTableSeatsBridge& m_seats;
    CTableLabels& m_labels;
    CTableSeatAvatars& m_avatars;
    CTableSounds& m_sounds;
    scl::CTimersHolder& m_timers;
    Links m_links;
    bool m_finalTableShown = false;
};

}  // namespace Zevaz::gui
