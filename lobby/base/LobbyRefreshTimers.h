#pragma once

namespace Zevaz {
class CMiniConfig;
}

namespace Zevaz::forms {

// The window's timers the refresh timers run, and the page they time.
class ILobbyRefreshTimersHost {
public:
    virtual ~ILobbyRefreshTimersHost() = default;
    virtual void startTimer(int id, int intervalMs, bool repeating) = 0;
    virtual void stopTimer(int id) = 0;
    virtual bool timerRunning(int id) const = 0;
    // The tournaments list is refreshed at its own, longer interval.
    virtual bool tournamentPageShown() const = 0;
};

// When the lobby asks the room again: the shown list's refresh timer and the room's statistics
// timer, at the intervals the client configuration names. GUI thread only.
class CLobbyRefreshTimers {
public:
    enum : int {
        kListTimerId = 2001,
        kStatsTimerId = 2003,
    };

    CLobbyRefreshTimers(ILobbyRefreshTimersHost& host, const CMiniConfig& config)
        : m_host(host), m_config(config) {}
    CLobbyRefreshTimers(const CLobbyRefreshTimers&) = delete;
    CLobbyRefreshTimers& operator=(const CLobbyRefreshTimers&) = delete;

    // The intervals read again; the statistics timer armed when it is not, the list timer
    // restarted at its new interval when it runs.
    void applyIntervals();
    // The list timer (re)started at the shown page's interval.
    void startListTimer();
    void stopListTimer();
    // The statistics asked for again after their interval; soon: almost at once (5 to 10 ms).
    void scheduleStats();
    void scheduleStatsSoon();
    void stopStats();

    int tablesIntervalMs() const { return m_tablesIntervalMs; }
    int tournamentsIntervalMs() const { return m_tournamentsIntervalMs; }
    int statsIntervalMs() const { return m_statsIntervalMs; }

private:
    ILobbyRefreshTimersHost& m_host;
    const CMiniConfig& m_config;
    int m_tablesIntervalMs = 30000;
    int m_tournamentsIntervalMs = 600000;
    int m_statsIntervalMs = 30000;
};

}  // namespace Zevaz::forms
