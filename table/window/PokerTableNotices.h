#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanel.h"
#include "table/window/TableLabels.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class ILocalizedTexts;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CNotification;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::gui {
class CTableBinding;
class CTableGraphicsData;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CTableTournamentMessages;

class CGoldHandTablePanel;

// Splits a gold-hand win announcement "first|second|…|amount": the names joined without
// separators and the amount; false without a positive whole amount or with a single part.
bool goldHandWinText(const kel::base::CStringUtf8& message, kel::base::CStringUtf8& winners,
                     std::int64_t& amount);

// The room's jackpot as the jackpot label shows it.
kel::base::CStringUtf8 jackpotLabelText(const cdm::IDataModelBasics& model);

// What the poker window's own notices need of it beside the table it is bound to.
class IPokerTableNoticesHost {
public:
    virtual ~IPokerTableNoticesHost() = default;
    // A non-blocking information box over the window; closed tells whether the player closed
    // it (false: the program took it away).
    virtual void infoBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                         std::function<void(bool answered)> closed) = 0;
    // The gold-hand banner among the window's panels: the open one, one opened with the
    // scenario, the open one closed.
    virtual CGoldHandTablePanel* goldHandPanel() const = 0;
    virtual void openGoldHandPanel(const kel::base::CStringUtf8& scenario) = 0;
    virtual void closeGoldHandPanel() = 0;
    // The jackpot strip the program makes for the window (null without a maker or a strip),
    // and a panel of the window deleted.
    virtual gui::IZevazPanel* makeJackpotPanel() = 0;
    virtual void deletePanel(gui::CPanelRef<gui::IZevazPanel>& panel) = 0;
    // A static of the skin's node under the window's layout; createStatic only where the node
    // is, bindStatic made or kept as the binding goes.
    virtual bool hasNode(const char* path) const = 0;
    virtual void createStatic(scl::IStatic& control, const char* path) = 0;
    virtual void bindStatic(scl::IStatic& control, const char* path) = 0;
    virtual void stopBankUpTimer() = 0;
    // The bank-up display shows (its timer runs).
    virtual bool bankUpShown() const = 0;
    // The standing options the room keeps for the seat.
    virtual void sendSeatedOptions() = 0;
};

// The poker window's own notices: the jackpot award, the gold-hand banner and win
// announcement, the standing options told to the room once seated, the jackpot strip and label
// of a jackpot cash table, the bank-up display's end and the insurance label. GUI thread only.
class CPokerTableNotices : public ITableRoomNews, public gui::ITableLabelsFollower {
public:
    static constexpr std::int32_t kJackpotAwarded = 52;
    static constexpr std::int32_t kGoldHandScenarioText = 1601;
    static constexpr std::int32_t kGoldHandWonText = 1610;

    // The statics are made of the window's kind.
    // binding: the table the notices are for; texts: the window's; messages: the tournament's
    // result for the player, which may wait for the bank-up display.
    CPokerTableNotices(std::unique_ptr<IPokerTableNoticesHost> host,
                       const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                       CTableTournamentMessages& messages, int kind);
    ~CPokerTableNotices() override;

    // The jackpot award, the player seated, the gold hand's texts; anything else is passed by.
    void onNotification(const cdm::CNotification& notification);
    // "names|…|amount": the names joined and the amount as money; nothing for a text without
    // a positive amount, or while the gold-hand banner is open.
    void showGoldHandWon(const kel::base::CStringUtf8& message);
    // The gold-hand banner with the server's scenario text, in place of an open one. It stays
    // open on a press on the table and over a minimised window; it closes when the table
    // plays on without a pause.
    void showGoldHandPanel(const kel::base::CStringUtf8& scenario);
    CGoldHandTablePanel* goldHandPanel() const { return m_host->goldHandPanel(); }
    // The drawn state's pause type: the table plays on ('N') and the gold hand is over.
    void onTablePause(std::int32_t pauseType);
    // Only a cash table that plays for a jackpot shows one: the strip when the skin lays it
    // out, else the bad-beat amount in "/jackpot-label"; and the bank-up statics.
    void bindControls();
    // The lobby's state changed: "/jackpot-label" at a jackpot cash table shows the room's
    // jackpot as money.
    void onLobbyStateUpdated() override;
    // The tournament's result for the player (table event 5): shown now, or kept for the end
    // of the bank-up display.
    void onTournamentFinished(const kel::base::CStringUtf8& text) override;
    scl::IStatic& jackpotLabel() { return *m_jackpotLabel; }
    gui::IZevazPanel* jackpotPanel() const { return m_jackpotPanel; }
    // The bank-up display ends: its statics hide, and a tournament result held back for it
    // shows.
    void endBankUpDisplay();
    // At a table that offers all-in insurance, the table label says so.
    void onTableLabelsUpdated() override;
    // A state of the table was drawn: once the player is out of the hand (it ended, or he
    // folded), the promotions' boxes held back during it show.
    void onStateDrawn();

private:
    // A promotion's box (a jackpot awarded, a gold hand won): at once between hands, after the
    // hand while the player plays one, and one at a time: the next once he closed the last.
    void tell(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption);
    void showNextBox();
    // The player is dealt into the hand the table plays now: a box would cover his cards and
    // buttons while his clock runs.
    bool playerInHand() const;
    // Boxes waiting their turn, a few at most (the room tells a hand's promotions once).
    static constexpr std::size_t kHeldBoxes = 8;
    std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>> m_heldBoxes;
    bool m_boxOpen = false;
    // The open box's answer may come after the notices are gone (the window closing).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    std::unique_ptr<IPokerTableNoticesHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    CTableTournamentMessages& m_messages;
    std::unique_ptr<scl::IStatic> m_jackpotBackground;
    std::unique_ptr<scl::IStatic> m_jackpotLabel;
    gui::CPanelRef<gui::IZevazPanel> m_jackpotPanel;
    std::unique_ptr<scl::IStatic> m_bankUpBackground;
    std::unique_ptr<scl::IStatic> m_bankUpMultiplier;
    std::unique_ptr<scl::IStatic> m_bankUpJackpot;
};

}  // namespace Zevaz::forms
