// The Chinese table's batches: the question before each batch, its answers, and the games
// of the batch.

#include "tests/support/room/ChineseDealer.h"

namespace vztest {

using Zevaz::kNoSeat;

// Without batches no seat is held back here. In a batch the seat must still hold the player id
// recorded when the batch began, so someone who takes a batch player's chair waits for the next
// question. The test against 0 keeps an unfilled entry from matching a chair whose id is 0.
bool CChineseDealer::dealsIn(std::uint32_t seat) const {
    return m_batchGames == 0 ||
           (m_batchPlayers[seat] != 0 && m_batchPlayers[seat] == m_players[seat].playerId);
}

std::string CChineseDealer::named(std::uint32_t seat) const {
    return std::string(m_players[seat].nick.c_str()) + " (seat " + std::to_string(seat + 1) + ")";
}

// m_batch numbers the running game from 1, and 0 means no batch is on. startBatch() deals game 1;
// this method counts up before dealing the rest. With 3 games to a batch, calls finding 1 and 2
// deal games 2 and 3, and the call finding 3 asks the players again.
std::optional<CTableStep> CChineseDealer::nextGame() {
    if (m_batchGames == 0)
        return startHand();
    if (m_batch == 0 || m_batch >= m_batchGames)
        return ask();
    ++m_batch;
    std::optional<CTableStep> out = startHand();
    if (m_phase == Phase::kIdle) {
        // Too few of the batch's players are left to play on: the batch is over.
        m_batch = 0;
        std::fill(m_batchPlayers.begin(), m_batchPlayers.end(), 0);
    }
    return out;
}

// The old batch is wiped first, so dealsIn() turns every seat away until startBatch() fills
// m_batchPlayers again. Players with no chips or on their way out are not asked.
std::optional<CTableStep> CChineseDealer::ask() {
    m_batch = 0;
    std::fill(m_batchPlayers.begin(), m_batchPlayers.end(), 0);
    std::vector<std::uint32_t> seats;
    for (std::uint32_t i = 0; i < m_players.size(); ++i)
        if (occupied(i) && m_players[i].stack > 0 && !m_players[i].leaving)
            seats.push_back(i);
    if (seats.size() < 2) {
        // Nobody plays the batch yet, so no hand can start: the table shows it waits.
        return beginHand() == Start::kShowWaiting ? std::optional<CTableStep>(step({}))
                                                  : std::nullopt;
    }
    m_phase = Phase::kAsking;
    m_tableState = 0;
    m_round = 0;
    m_active = kNoSeat;
    std::fill(m_asked.begin(), m_asked.end(), CAsked());
    std::vector<std::string> notes;
    for (const std::uint32_t seat : seats) {
        m_asked[seat].playerId = m_players[seat].playerId;
        m_asked[seat].answer = Answer::kAsked;
        notes.push_back("the table " + std::to_string(m_tableId) + " asks " + named(seat) +
                        " to play the next " + std::to_string(m_batchGames) + " games");
    }
    // A second pass, so that the notes list the questions before the first answer. answered()
    // builds a step too, of which just the notes are kept; the step sent is made after the loop
    // and so shows the answers given at once.
    for (const std::uint32_t seat : seats) {
        const CPlayer& p = m_players[seat];
        if (p.bot || m_autoConfirm.count(p.playerId) != 0) {
            CTableStep said = answered(seat, true);
            notes.insert(notes.end(), said.notes.begin(), said.notes.end());
        }
    }
    CTableStep out = step({});
    out.notes = std::move(notes);
    return out;
}

// Brings m_asked in line with the chairs. New questions are sent as a step of their own and the
// start is left to a later call: if a bot sits down last and answers at once, this call returns
// the notes and the next one starts the batch.
std::optional<CTableStep> CChineseDealer::whileAsking() {
    // The asked who left are no longer waited for; who sat down since is asked too.
    std::vector<std::string> notes;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        CAsked& asked = m_asked[i];
        if (asked.playerId != 0 && asked.playerId != m_players[i].playerId)
            asked = CAsked();
        if (asked.playerId == 0 && occupied(i) && m_players[i].stack > 0 && !m_players[i].leaving) {
            asked.playerId = m_players[i].playerId;
            asked.answer = Answer::kAsked;
            notes.push_back("the table " + std::to_string(m_tableId) + " asks " + named(i) +
                            " to play the next " + std::to_string(m_batchGames) + " games");
            if (m_players[i].bot || m_autoConfirm.count(asked.playerId) != 0) {
                CTableStep said = answered(i, true);
                notes.insert(notes.end(), said.notes.begin(), said.notes.end());
            }
        }
    }
    if (!notes.empty()) {
        CTableStep out = step({});
        out.notes = std::move(notes);
        return out;
    }
    const bool waiting = std::any_of(m_asked.begin(), m_asked.end(), [](const CAsked& asked) {
        return asked.playerId != 0 && asked.answer == Answer::kAsked;
    });
    if (waiting)
        return std::nullopt;
    return startBatch();
}

std::optional<CTableStep> CChineseDealer::startBatch() {
    std::vector<std::uint32_t> plays(m_players.size(), 0);
    std::size_t players = 0;
    std::string names;
    for (std::uint32_t i = 0; i < m_players.size(); ++i) {
        if (m_asked[i].playerId == 0 || m_asked[i].answer != Answer::kPlays)
            continue;
        plays[i] = m_asked[i].playerId;
        names += (players++ == 0 ? "" : ", ") + std::string(m_players[i].nick.c_str());
    }
    std::fill(m_asked.begin(), m_asked.end(), CAsked());
    m_phase = Phase::kIdle;
    if (players < 2) {
        // Not enough players for a batch: everyone is asked again.
        std::optional<CTableStep> out = ask();
        if (out)
            out->notes.insert(out->notes.begin(), "the table " + std::to_string(m_tableId) +
                                                      " has too few players for a batch");
        return out;
    }
    // The players and the game number must stand before startHand(), since dealsIn() judges a seat
    // by them.
    m_batchPlayers = std::move(plays);
    m_batch = 1;
    m_handResults.clear();
    std::optional<CTableStep> out = startHand();
    if (out)
        out->notes.push_back("the table " + std::to_string(m_tableId) + " deals a batch of " +
                             std::to_string(m_batchGames) + " games to " + names);
    return out;
}

// Gives a seat just while its player's answer is pending, so a second confirmation finds kNoSeat
// and changes nothing. A newcomer not yet entered in m_asked is turned away too, until
// whileAsking() asks him.
std::uint32_t CChineseDealer::askedSeatOf(std::uint32_t playerId) const {
    if (m_phase != Phase::kAsking || playerId == 0)
        return kNoSeat;
    const std::uint32_t seat = seatOf(playerId);
    if (seat == kNoSeat || m_asked[seat].playerId != playerId ||
        m_asked[seat].answer != Answer::kAsked)
        return kNoSeat;
    return seat;
}

// Checks nothing: the caller passes a seat whose question is open. The phase stays kAsking even
// after the last answer, and whileAsking() then finds nobody pending and starts the batch.
CTableStep CChineseDealer::answered(std::uint32_t seat, bool plays) {
    m_asked[seat].answer = plays ? Answer::kPlays : Answer::kSitsOut;
    CTableStep out = step({});
    out.notes.push_back(named(seat) +
                        (plays ? " plays the next batch at the table "
                               : " did not answer in time and sits out the next batch at the "
                                 "table ") +
                        std::to_string(m_tableId));
    return out;
}

// Switching on is remembered by player id and also answers a question already put to him, hence
// the break to the common end. Switching off leaves an answer already given as it is.
std::optional<CTableStep> CChineseDealer::command(std::uint32_t playerId, std::int32_t command) {
    switch (command) {
        case kAutoConfirmOff:
            m_autoConfirm.erase(playerId);
            return std::nullopt;
        case kAutoConfirmOn:
            if (playerId == 0 || seatOf(playerId) == kNoSeat)
                return std::nullopt;
            m_autoConfirm.insert(playerId);
            break;
        case kConfirmPlaying:
            break;
        default:
            return std::nullopt;
    }
    const std::uint32_t seat = askedSeatOf(playerId);
    if (seat == kNoSeat)
        return std::nullopt;
    return answered(seat, true);
}

}  // namespace vztest
