#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>

#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class CMessage;
}
namespace Zevaz::cc {
class CTournamentNavigation;
}
namespace Zevaz::cdm {
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The full record of the tournament selected in a dialog's tournaments grid. It is asked for
// once the selection has rested for a moment (a quick run of selections sends one request, for
// the last), never while a request for it is pending, and taken only when the room's answer is
// for the tournament still selected. Stopped with the window that shows the grid.
class CSelectedTournamentDetails {
public:
    static constexpr int kDelayMs = 500;
    static constexpr std::int32_t kInfoRequest = 48;
    static constexpr std::int32_t kInfoMessage = 57;
    // The tournament of the grid's selected row, 0 when none.
    using SelectedTournament = std::function<std::uint32_t()>;
    // The requester the replies are addressed to (the whole dialog, known once it is built).
    using Requester = std::function<const void*()>;
    // A window that shows the tournament's paid places asks for its prize rows too: the
    // details panel counts them from the room's answer, whoever asked.
    enum class EAsk { kRecord, kRecordAndPrizes };

    // The basics tell a pending request, the store holds the answer; either may be null
    // (nothing is asked or taken then).
    CSelectedTournamentDetails(const cdm::IDataModelBasics* basics,
                               const cdm::CTournamentsStore* tournaments,
                               cc::CTournamentNavigation& navigation, Requester requester,
                               SelectedTournament selected, EAsk asked = EAsk::kRecord);
    ~CSelectedTournamentDetails();
    CSelectedTournamentDetails(const CSelectedTournamentDetails&) = delete;
    CSelectedTournamentDetails& operator=(const CSelectedTournamentDetails&) = delete;

    // The selection moved to a tournament (0: none). False when it stays where it was; else
    // the details are forgotten and the wait starts again (stopped for none).
    bool select(std::uint32_t tournamentId);
    // Asks for the tournament's record (and its prize rows) unless a request for it is pending.
    void ask(std::uint32_t tournamentId);
    // A tournament information message: true when it brought the selected tournament's
    // record, which the details now hold.
    bool take(const CMessage& message);
    static bool isInfoMessage(const CMessage* message);
    void stop() { m_timer.stop(); }

    CTournamentInfoEx& details() { return m_details; }
    const CTournamentInfoEx& details() const { return m_details; }
    bool hasDetailsOf(std::uint32_t tournamentId) const {
        return tournamentId != 0 && m_details.id == tournamentId;
    }
    std::uint32_t awaited() const { return m_awaited; }
    bool isWaiting() const { return m_timer.isActive(); }
    // Seam: the moment the selection must rest.
    void setDelay(int ms) { m_timer.setInterval(ms); }

private:
    const cdm::IDataModelBasics* m_basics;
    const cdm::CTournamentsStore* m_tournaments;
    cc::CTournamentNavigation& m_navigation;
    Requester m_requester;
    SelectedTournament m_selected;
    EAsk m_asked;
    CTournamentInfoEx m_details;
    std::uint32_t m_awaited = 0;
    QTimer m_timer;
};

}  // namespace Zevaz::forms
