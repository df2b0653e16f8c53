/*
 * Keeps the list and statistics intervals read from the configuration and runs the two timers
 * through the host. The list timer repeats, while the statistics timer fires once, so it must be
 * scheduled again for each round.
 */
#include "lobby/base/LobbyRefreshTimers.h"

#include <random>

#include "config/MiniConfig.h"
#include "lobby/shared/LobbyServerSettings.h"

namespace Zevaz::forms {

void CLobbyRefreshTimers::applyIntervals() {
    m_tablesIntervalMs = listUpdateIntervalMs(m_config, kTablesListUpdateInterval);
    m_tournamentsIntervalMs = listUpdateIntervalMs(m_config, kTournamentsListUpdateInterval);
    m_statsIntervalMs = listUpdateIntervalMs(m_config, kLobbyStatsUpdateInterval);
    // A statistics round already running keeps its old delay; the new interval counts from the
    // next scheduleStats().
    if (!m_host.timerRunning(kStatsTimerId))
        scheduleStats();
    if (m_host.timerRunning(kListTimerId))
        startListTimer();
}

void CLobbyRefreshTimers::startListTimer() {
    m_host.startTimer(kListTimerId,
                      m_host.tournamentPageShown() ? m_tournamentsIntervalMs : m_tablesIntervalMs,
                      true);
}

void CLobbyRefreshTimers::stopListTimer() {
    m_host.stopTimer(kListTimerId);
}

void CLobbyRefreshTimers::scheduleStats() {
    m_host.startTimer(kStatsTimerId, m_statsIntervalMs, false);
}

void CLobbyRefreshTimers::scheduleStatsSoon() {
    // Seeded once and kept between calls; a draw of 13 gives 5 + 1 = 6 ms.
    static std::minstd_rand random{std::random_device{}()};
    m_host.startTimer(kStatsTimerId, 5 + static_cast<int>(random() % 6), false);
}

void CLobbyRefreshTimers::stopStats() {
    m_host.stopTimer(kStatsTimerId);
}

}  // namespace Zevaz::forms
