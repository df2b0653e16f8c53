#pragma once

#include <cstdint>

#include "app/manager/GameOptionsHolder.h"
#include "app/manager/TableWindow.h"

namespace Zevaz {
class CTableInfoPermanent;
namespace scl {
class ICheckBox;
}
}  // namespace Zevaz

namespace Zevaz::forms {

// The PlayerCommand codes of the player's standing choices at a poker table.
struct CPlayerCommandCodes {
    enum Command : std::int32_t {
        kWaitBigBlindOff = 1,
        kWaitBigBlindOn = 2,
        kMuckOn = 3,
        kMuckOff = 4,
        kMuckFirstOn = 12,
        kMuckFirstOff = 13,
        kPostBlindsOn = 10,
        kPostBlindsOff = 11,
        kRunItTwiceOn = 17,
        kRunItTwiceOff = 18,
        kSitOutNextBigBlindOn = 19,
        kSitOutNextBigBlindOff = 20,
        kStraddleOn = 26,
        kStraddleOff = 28,
        kPostAntesOn = 29,
        kPostAntesOff = 30,
        kAutoConfirmOn = 32,
        kAutoConfirmOff = 33,
        kInsuranceOn = 35,
        kInsuranceOff = 36,
        kSharePrizeOn = 15,
        kSharePrizeOff = 16,
        kConfirmPlayingCommand = 14,
    };
};

// What the standing choices read of the poker window and send through it.
class ITableOptionCommandsHost {
public:
    // The window's boxes of the choices.
    enum class Box {
        Ante,
        Blinds,
        Muck,
        RunItTwice,
        BankUp,
        Straddle,
        WaitBigBlind,
        SitOutNextBigBlind,
        AutoConfirm,
        Insurance
    };
    virtual ~ITableOptionCommandsHost() = default;
    // A PlayerCommand for this table and entry, the window as requester.
    virtual void sendCommand(std::int32_t command) = 0;
    virtual bool isClientSeated() const = 0;
    virtual const CTableInfoPermanent& table() const = 0;
    // The window's box; null when its skin has none.
    virtual scl::ICheckBox* box(Box which) const = 0;
    // The seated player may choose run it twice here.
    virtual bool runItTwiceChoice() const = 0;
    virtual bool straddleChoiceOffered() const = 0;
    virtual bool waitForBigBlindActive() const = 0;
    virtual bool option(gui::EGameOption which) const = 0;
    // The option set on the window (its box and the room follow).
    virtual void setOption(gui::EGameOption which, bool value) = 0;
};

// The standing choices the room keeps for the seat: each option's box shows it, and the room
// hears of a change while it applies. GUI thread only.
class CTableOptionCommands : public CPlayerCommandCodes, public cc::ITableBigBlindSitOut {
public:
    using Box = ITableOptionCommandsHost::Box;

    explicit CTableOptionCommands(ITableOptionCommandsHost& host) : m_host(host) {}

    // The option changed on the window: its box follows, and the room hears of it where it
    // keeps it (the blinds and antes only while their box shows: a hidden box means the table
    // has none). False for an option that is no standing choice.
    bool optionChanged(gui::EGameOption which, bool value);
    // Cash tables only: the box ticked or cleared, and the room told.
    void setSitOutNextBigBlind(bool on) override;
    bool isSitOutNextBigBlindChecked() const override {
        return boxChecked(Box::SitOutNextBigBlind);
    }
    void sendWaitForBigBlind();
    void sendAutoConfirm();
    // Where the table offers all-in insurance, the seated player's choice of it.
    void sendInsurance();
    // At a tournament table, the player's word on sharing the prize.
    void sendSharePrize(bool share);
    // The player sat down: the room hears the auto-confirm, blinds, antes, wait-for-big-blind,
    // insurance and straddle choices, in this order.
    void sendSeatedOptions();

private:
    void setBoxChecked(Box which, bool checked);
    bool boxShown(Box which) const;
    bool boxChecked(Box which) const;

    ITableOptionCommandsHost& m_host;
};

}  // namespace Zevaz::forms
