#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "table/window/PokerActionAreaIds.h"

namespace Zevaz {
class ILocalizedTexts;
class CClientGameStateBase;
class CTournamentInfoEx;
namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm
namespace gui {
class CTableBinding;
class IZevazDialog;
}  // namespace gui
namespace scl {
class ICheckBox;
class IStatic;
}  // namespace scl
}  // namespace Zevaz

namespace Zevaz::forms {

struct CTablePlayParts;
class CTableTournamentLevel;

// What the rebuy and prize-sharing area needs of its table window beside the table it is bound
// to.
class ITableRebuyAreaHost {
public:
    virtual ~ITableRebuyAreaHost() = default;
    virtual bool windowExists() const = 0;
    virtual bool isClientSeated() const = 0;
    virtual bool isPlayerAway() const = 0;
    // The window's check boxes by id; null where the skin has none.
    virtual scl::ICheckBox* box(int id) const = 0;
    virtual void showBox(int id, bool shown) = 0;
    virtual void setBoxChecked(int id, bool checked) = 0;
    // The minute's request of the entry's status: armed once (on), or killed.
    virtual void pollEntryStatus(bool on) = 0;
    virtual const gui::IZevazDialog* requester() const = 0;
};

// A tournament table's rebuy and prize-sharing area: the rebuys left and the rebuy countdown,
// the automatic rebuy, double rebuy and add-on boxes with their tournament commands, and the
// prize-sharing box and labels. Owns the area's labels (the window's form binds them). GUI
// thread only.
class CTableRebuyArea : private CPokerActionAreaIds {
public:
    // binding: the table whose tournament it is; texts: the window's; level: the level area,
    // whose countdowns the rebuy countdown leaves the place; kind: the playing kind's parts
    // (its pre-action boxes follow the prize-sharing area).
    CTableRebuyArea(ITableRebuyAreaHost& host, const gui::CTableBinding& binding,
                    const ILocalizedTexts& texts, const CTableTournamentLevel& level,
                    const CTablePlayParts& kind,
                    const std::function<std::unique_ptr<scl::IStatic>()>& makeLabel);
    ~CTableRebuyArea();

    scl::IStatic& rebuyTimerTitle() { return *m_rebuyTimerTitle; }
    scl::IStatic& rebuyTimer() { return *m_rebuyTimer; }
    scl::IStatic& rebuyNumberTitle() { return *m_rebuyNumberTitle; }
    scl::IStatic& rebuyNumber() { return *m_rebuyNumber; }
    scl::IStatic& sharePrizeComment() { return *m_sharePrizeComment; }
    scl::IStatic& sharePrize() { return *m_sharePrize; }
    scl::IStatic& readyToShareComment() { return *m_readyToShareComment; }
    scl::IStatic& readyToShare() { return *m_readyToShare; }

    // The rebuys left and the rebuy period's countdown while the player may rebuy; a shown
    // time label of the level area keeps the place.
    void updateRebuyInfo();
    // The players may agree to share the prize now, and the player may take part.
    bool isSharedPrizeOffered() const;
    // The prize-sharing box and labels while sharing is offered: who agreed so far and the
    // player's share.
    void updatePrizeSharing();
    // A click on an automatic box: the tournament command goes and the three wait, disabled,
    // for its result; a failure puts the clicked box back.
    void onAutoBoxClicked(int id, bool checked);
    void onTournamentCommandResult(const cdm::CNotification& notification, bool done);

private:
    void enableAutoBoxes(bool enabled);

    // The window has its game data (the drawn state, the tournament) and its Qt window.
    bool hasGameData() const;
    // The player is in the running hand and to act now.
    bool isClientToAct() const;

    ITableRebuyAreaHost& m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const CTableTournamentLevel& m_level;
    const CTablePlayParts& m_kind;
    std::unique_ptr<scl::IStatic> m_rebuyTimerTitle;
    std::unique_ptr<scl::IStatic> m_rebuyTimer;
    std::unique_ptr<scl::IStatic> m_rebuyNumberTitle;
    std::unique_ptr<scl::IStatic> m_rebuyNumber;
    std::unique_ptr<scl::IStatic> m_sharePrizeComment;
    std::unique_ptr<scl::IStatic> m_sharePrize;
    std::unique_ptr<scl::IStatic> m_readyToShareComment;
    std::unique_ptr<scl::IStatic> m_readyToShare;
};

}  // namespace Zevaz::forms
