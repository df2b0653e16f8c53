#pragma once

#include <memory>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {
class CGamesStore;
}

namespace Zevaz::cdm {

class CNotificationQueue;
class ILayoutVariantChoice;
struct CHistoryCursor;
struct CHistoryStep;

// How the windows are shown a game: the steps of a game's history, the display byte the
// table scene and the steps share, and which of a seat's two names shows.
class CGameDisplay {
public:
    CGameDisplay(CGamesStore& games, CNotificationQueue& notifications)
        : m_games(games), m_notifications(notifications) {}
    CGameDisplay(const CGameDisplay&) = delete;
    CGameDisplay& operator=(const CGameDisplay&) = delete;

    // A window's steps through a game; the notifications go to the cursor's address.
    bool nextHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);
    bool previousHistoryStep(CHistoryCursor& cursor, CHistoryStep& step, bool alternate);
    // False from construction.
    const bool* displayOption() const { return &m_displayOption; }

    // Installed by the layer above before the worker receives game states; unset, nicknames
    // are shown.
    void setLayoutVariantChoice(std::shared_ptr<const ILayoutVariantChoice> choice);
    kel::base::CStringUtf8 selectLayoutVariant(const kel::base::CStringUtf8& first,
                                               const kel::base::CStringUtf8& second) const;

private:
    CGamesStore& m_games;
    CNotificationQueue& m_notifications;
    bool m_displayOption = false;
    mutable kel::base::system::CCriticalSection m_lock;
    std::shared_ptr<const ILayoutVariantChoice> m_layoutChoice;  // under the lock
};

}  // namespace Zevaz::cdm
