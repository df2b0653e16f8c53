#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class CClientGameStateBase;
}  // namespace Zevaz

namespace Zevaz::scl {
class IButton;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CPokerControlBinder;

// What the batch controls need of their table window.
class IPokerBatchControlsHost {
public:
    virtual ~IPokerBatchControlsHost() = default;
    // The game being dealt (a mixed table's record names only the mix).
    virtual std::int32_t gameLetter() const = 0;
    // The state on screen; null before the first.
    virtual const CClientGameStateBase* drawnState() const = 0;
    // The draws left in the hand; negative when the window has no poker game data.
    virtual int drawsLeft() const = 0;
    virtual bool isLoggedIn() const = 0;
    virtual bool isClientSeated() const = 0;
    // No draw ahead: the stand-pat box, when shown, is unticked and hidden.
    virtual void dropStandPat() = 0;
    // "dlg.table.draws-remain" in the plural form for the number, printed with it.
    virtual kel::base::CStringUtf8 drawsLeftText(int left) const = 0;
    virtual scl::IButton& standUpButton() = 0;
    virtual scl::IButton& sitOutButton() = 0;
    // The turn sound, then the window brought forward or flashed.
    virtual void announceTurn() = 0;
    // A confirmation of this table and entry is on its way (or there is no data model).
    virtual bool isConfirmPending() const = 0;
    virtual void sendConfirmPlaying() = 0;
};

// The Chinese table's confirm button ("/btn-confirm-playing"), shown while the room waits for
// the player's word between batches, with the stand-up and sit-out buttons it governs there;
// and a draw game's draws-left label ("/lbl-draws-remained"). This binds the controls from
// the skin, owns them and keeps them shown as the drawn state says. GUI thread only.
class CPokerBatchControls : public ITableSeatButtons {
public:
    CPokerBatchControls(std::unique_ptr<IPokerBatchControlsHost> host,
                        std::unique_ptr<scl::IButton> confirmButton,
                        std::unique_ptr<scl::IStatic> drawsLeftLabel);
    ~CPokerBatchControls() override;

    // The confirm button and the draws-left label made again from the skin.
    void bind(CPokerControlBinder& binder);
    scl::IButton& confirmButton() { return *m_confirm; }
    scl::IStatic& drawsLeftLabel() { return *m_drawsLeft; }

    // The player plays the coming Chinese batch (PlayerCommand 14), once while one is on its way.
    void confirmPlaying();
    // At a Chinese table: the confirm button, and Stand up and Sit out with it or between the
    // player's hands. Showing the confirm button calls the player to the table.
    void updateSeatButtons() override;
    // The draws left while the hand is dealt; the stand-pat box gone once no draw is ahead.
    void updateDrawsLeft();

private:
    void showSeatButtons(const CClientGameStateBase& state, bool confirmShown);

    std::unique_ptr<IPokerBatchControlsHost> m_host;
    std::unique_ptr<scl::IButton> m_confirm;
    std::unique_ptr<scl::IStatic> m_drawsLeft;
};

}  // namespace Zevaz::forms
