#pragma once

#include <cstdint>
#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class ILocalizedTexts;
class CTournamentInfoEx;
namespace cdm {
class CTournamentsStore;
}
namespace scl {
class IWindow;
}
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableBinding;
}

namespace Zevaz::forms {

// What the tournament level area needs of its table window beside the table it is bound to.
class ITableTournamentLevelHost {
public:
    virtual ~ITableTournamentLevelHost() = default;
    // False while the window has no model, no game data or no Qt window.
    virtual bool isReady() const = 0;
    // A level label of the window by its id; null where the skin has none.
    virtual scl::IWindow* levelLabel(int id) const = 0;
    // The countdown labels; never null, uncreated where the skin has none.
    virtual scl::IWindow* playTimeLabel() const = 0;
    virtual scl::IWindow* lateRegistrationLabel() const = 0;
    virtual scl::IWindow* rebuyTimerTitle() const = 0;
    virtual scl::IWindow* rebuyTimer() const = 0;
    // The one-second timer that keeps the texts current while the tournament runs.
    virtual void runStakesTimer(bool on) = 0;
    // The rebuy and the prize-sharing areas, after the countdowns.
    virtual void updateRebuyInfo() = 0;
    virtual void updatePrizeSharing() = 0;
};

// A tournament table's level area: the level, the current and next stakes, the times to the
// next level and break, and the one countdown chosen among play, break, late registration and
// rebuy. The labels hide while the tournament does not run. The poker and the rummy windows
// alike own one. GUI thread only.
class CTableTournamentLevel {
public:
    // binding: the table whose tournament it shows; texts: the window's.
    CTableTournamentLevel(ITableTournamentLevelHost& host, const gui::CTableBinding& binding,
                          const ILocalizedTexts& texts)
        : m_host(host), m_binding(binding), m_texts(texts) {}

    void updateStakesTexts();
    // The countdowns in seconds, none below 0.
    void updateCountdownLabel(std::int64_t play, std::int64_t breakTime,
                              std::int64_t lateRegistration, std::int64_t rebuy);
    // The skin has both the play and the late-registration countdowns, and one of them (or the
    // break's) is shown: the rebuy countdown leaves them the place.
    bool timeLabelsExist() const;
    bool timeLabelShown() const;
    scl::IWindow& playTimeLabel() const { return *m_host.playTimeLabel(); }
    scl::IWindow& lateRegistrationLabel() const { return *m_host.lateRegistrationLabel(); }

private:
    ITableTournamentLevelHost& m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
};

// The announcement of a tournament's new level at its table: a few seconds after the level
// changed, the pop-up information and a dealer chat line tell the new blinds. The first level
// the window learns of counts as announced. Poker and rummy alike; GUI thread only.
class CTableLevelAnnouncement {
public:
    static constexpr int kDelayMs = 3000;
    // Says the announcement in the language the window speaks when called.
    using Saying = std::function<kel::base::CStringUtf8()>;
    struct Host {
        // Null without a model.
        std::function<const cdm::CTournamentsStore*()> tournaments;
        // 0 at a cash table.
        std::function<std::uint32_t()> tournamentId;
        std::function<std::int32_t()> gameType;
        std::function<std::uint32_t()> tableFlags;
        const ILocalizedTexts& texts;
        // Arms the single-shot timer that carries the announcement's text.
        std::function<void(int delayMs, const kel::base::CStringUtf8& text)> armTimer;
    };

    explicit CTableLevelAnnouncement(Host host) : m_host(std::move(host)) {}

    // The window's first known level of its tournament counts as announced.
    void refresh();
    // A new level of the window's tournament: announced when it is above the one announced.
    void onLevelChanged();
    // The timer fired: what to say (the timer's text where nothing was announced here).
    Saying saying(const kel::base::CStringUtf8& timerText) const;

private:
    Host m_host;
    std::int32_t m_announcedLevel = -1;
    Saying m_saying;
};

}  // namespace Zevaz::forms
