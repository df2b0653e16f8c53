#pragma once

#include <cstdint>
#include <functional>

#include "app/manager/TableWindow.h"
#include "base/text/StringUtf8.h"
#include "table/window/TableBoxes.h"

class QObject;

namespace Zevaz {
class CClientGameStateBase;
namespace cdm {
class CNotification;
}  // namespace cdm
namespace gui {
struct CTableModelParts;
}  // namespace gui
}  // namespace Zevaz

namespace Zevaz::forms {

// What the tournament's messages need of their table window (poker and rummy alike).
class ITableTournamentHost {
public:
    virtual ~ITableTournamentHost() = default;
    // 0 at a cash table.
    virtual std::uint32_t tournamentId() const = 0;
    virtual std::uint32_t tableFlags() const = 0;
    // The table's latest game state; false while none is stored.
    virtual bool latestState(CClientGameStateBase& state) const = 0;
    // The name the table shows for the seated player of that id; empty when none sits here.
    virtual kel::base::CStringUtf8 seatedName(std::uint64_t playerId) const = 0;
    virtual kel::base::CStringUtf8 text(const kel::base::CStringUtf8& key) const = 0;
    virtual bool isClosing() const = 0;
    // The tournament level area again, before the result's box.
    virtual void refreshLevelArea() = 0;
    // The table-closed box no longer closes the boxes by itself.
    virtual void stopBoxAutoClose() = 0;
    // Runs after the current event, while the window exists.
    virtual void post(std::function<void()> task) = 0;
    virtual void closeWindow(const char* why) = 0;
    // The registration for a re-entry.
    virtual void reenter() = 0;
};

// The end of the player's tournament at his table: the result box (at a spin-and-go the window
// goes with it), the re-entry offer and question, and the pocket-cards prize boxes. Owned by
// the table window; GUI thread only.
class CTableTournamentMessages : public cc::ITableTournamentResults {
public:
    // boxes: what the messages show over the window; model: the parts of the data model the
    // window is bound to (the tournament's record and entries, the lobby's connection).
    CTableTournamentMessages(ITableTournamentHost& host, ITableBoxes& boxes,
                             const gui::CTableModelParts& model)
        : m_host(host), m_boxes(boxes), m_model(model) {}

    // The table's word that the player is out (table event 6): kept, then the re-entry offer.
    void onTournamentOut(const kel::base::CStringUtf8& text);
    // The result, stored until it is shown.
    void storeFinishedMessage(const kel::base::CStringUtf8& text) { m_finishedMessage = text; }
    const kel::base::CStringUtf8& finishedMessage() const { return m_finishedMessage; }
    // The stored result in the skinned "/tourskinmsgbox" box (child dialogs close first);
    // then the re-entry offer.
    void showFinishedMessage();
    void showResult(const kel::base::CStringUtf8& text);
    // The room's result after the late registration, with a prize or without, shown alike.
    void showTournamentPrizeResult(const kel::base::CStringUtf8& text) override {
        showResult(text);
    }
    void showTournamentResult(const kel::base::CStringUtf8& text) override { showResult(text); }
    // While the result box is open.
    bool isWindowFinished() const { return m_windowFinished; }
    // A result shown or still to show, or the player's end told: a closing table adds no box
    // of its own, the window goes through the result.
    bool endPending() const {
        return m_windowFinished || !m_outText.isEmpty() || !m_finishedMessage.isEmpty();
    }

    // Offers the re-entry once per game, when the tournament runs, takes re-entries and the
    // player's last entry may re-enter.
    void offerReentry();
    // Asks whether to re-enter; Yes registers again.
    void confirmReentry();
    std::uint32_t reentryOfferedGame() const { return m_reentryOfferedGame; }
    bool reentryRequested() const { return m_reentryRequested; }
    // The window took the new entry.
    void forgetReentryRequest() { m_reentryRequested = false; }

    // A custom text for this table (kind 73): the pocket-cards prizes.
    void onCustomTableText(const cdm::CNotification& notification);
    // 1501 (cash) and 1502 (tournament): the prize or the winner in the skin's box of the
    // prize, or in a plain box where the skin has none.
    void showPocketCardsPrize(const kel::base::CStringUtf8& text, bool tournament);

private:
    ITableTournamentHost& m_host;
    ITableBoxes& m_boxes;
    const gui::CTableModelParts& m_model;
    kel::base::CStringUtf8 m_outText;
    kel::base::CStringUtf8 m_finishedMessage;
    std::uint32_t m_reentryOfferedGame = 0;
    bool m_reentryRequested = false;
    bool m_windowFinished = false;
};

}  // namespace Zevaz::forms
