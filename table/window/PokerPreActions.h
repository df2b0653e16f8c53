#pragma once

#include <cstdint>
#include <memory>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/StringUtf8.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
class ILocalizedTexts;
struct CMiniConfigValues;
class CClientGameState;
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableBinding;
}

namespace Zevaz::scl {
class ICheckBox;
}

namespace Zevaz::forms {

// What the pre-action boxes need of their table window beside the table it is bound to.
class IPokerPreActionsHost {
public:
    virtual ~IPokerPreActionsHost() = default;
    // The window's bound box of the id (null: not in the skin, or not bound).
    virtual scl::ICheckBox* box(int id) const = 0;
    // The newest stored state, or the drawn one when the table has none.
    virtual std::shared_ptr<const CClientGameStateBase> latestState() const = 0;
    // The newest stored state with its poker amounts; false when the table has none.
    virtual bool copyLatestPokerState(CClientGameState& state) const = 0;
    virtual bool isPlayExPending() const = 0;
    virtual bool anyActionButtonVisible() const = 0;
    // The tournament offers to share the prize and the window has the box for it.
    virtual bool isSharePrizeChoiceShown() const = 0;
    virtual bool isWaitForBigBlindActive() const = 0;
    virtual kel::base::CStringUtf8 amountText(std::int64_t amount) const = 0;
    virtual bool playAction(std::int32_t action, bool confirmFold, bool automatic) = 0;
};

// The poker window's pre-action boxes (check or fold, fold, check or call any, check or call,
// bet or raise, raise any, stand pat): when they are offered, what they say with the amounts
// of the newest state, at most one of them ticked, a tick made stale by a new bet taken back,
// and the decision a tick plays when the turn comes. The boxes stay the window's controls;
// this holds the choice. GUI thread only.
class CPokerPreActions : public CPokerActionAreaIds, public ITablePreActions {
public:
    // What the check-or-call box means now.
    enum CheckCallMode : int { kUnset = 0, kCheck = 1, kCallAmount = 2, kAllInCall = 3 };

    // binding: the table the boxes are for; texts and options: the window's.
    CPokerPreActions(std::unique_ptr<IPokerPreActionsHost> host, const gui::CTableBinding& binding,
                     const ILocalizedTexts& texts, const gui::CGameOptionsHolder& options);
    ~CPokerPreActions() override;

    // The boxes may pre-select the player's next decision now: he plays a running hand, others
    // are to act before him, no decision of his is on its way and no action button shows.
    bool isAutoActionTime() const;
    // Shows the boxes or hides them, with their texts and amounts; unticks a call or raise
    // whose bet has moved.
    void update() override;
    void show(bool show) override;
    void clear();
    // A new betting round: no pre-selection carries into it.
    void forgetSelection();
    // A click on one of the boxes while seated: a tick unticks the others. False for a box
    // that is none of them.
    bool onBoxClicked(scl::ICheckBox& clicked);
    // The turn came: plays the decision the ticked boxes and standing options choose; false
    // when none applies.
    bool playPreselected() override;

    int checkCallMode() const { return m_checkCallMode; }

private:
    bool shown(int id) const;
    bool checked(int id) const;
    void showBox(int id, bool show);
    void setChecked(int id, bool checked);
    void setText(int id, const kel::base::CStringUtf8& text);
    bool foldAllowed() const;

    std::unique_ptr<IPokerPreActionsHost> m_hostHolder;
    // A switch of the room's configuration; the fallback without a data model.
    bool configSwitch(bool CMiniConfigValues::*member, bool fallback) const;

    IPokerPreActionsHost& m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    int m_checkCallMode = kUnset;
    // The table's highest bet when a call or raise of an amount was ticked; -1 when none.
    std::int64_t m_rememberedHighestBet = -1;
};

}  // namespace Zevaz::forms
