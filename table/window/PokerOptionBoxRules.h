#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/StringUtf8.h"
#include "game/format/ILocalizedTexts.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/TableCommonControls.h"
#include "table/window/TableContextMenu.h"
#include "table/window/TablePlayParts.h"

namespace Zevaz {
struct CMiniConfigValues;
class CClientGameStateBase;
class ILocalizedTexts;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::scl {
class ICheckBox;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class CTableBinding;
}

namespace Zevaz::forms {

class CPokerActionAreaBoxes;
class CPokerPreActions;
class CTableOptionCommands;
class CTableRebuyArea;
class ITableChat;

// What the option box rules need of their table window beside the table it is bound to.
class IPokerOptionBoxRulesHost {
public:
    virtual ~IPokerOptionBoxRulesHost() = default;

    // ---- what they read beside the table ----
    // The newest stored state, or the drawn one when the table has none.
    virtual std::shared_ptr<const CClientGameStateBase> latestState() const = 0;
    // The window's option set, as the window sets it (what it tells others with it).
    virtual void setOption(gui::EGameOption option, bool on) = 0;
    // The layout hides several boxes while the player takes part in a hand.
    virtual bool hidesBoxesOnAction() const = 0;

    // ---- the window's controls beside the boxes ----
    virtual scl::ICheckBox& sitOutBox() = 0;
    virtual scl::IWindow& bankUpInfo() = 0;
    // The form's dealer-lines box; null when the form has none.
    virtual scl::ICheckBox* dealerChatBox() = 0;
    // The Chinese arrangement's clear buttons beside their rows and its sort toggle, shown.
    virtual void showArrangementButtons() = 0;

    // ---- what they ask of the window ----
    virtual void sendCommand(std::int32_t command) = 0;
};

// The poker window's option boxes: which show after each step, what a click on one does, and
// the record that carries the boxes' states to another table's window. GUI thread only.
class CPokerOptionBoxRules : public CPokerActionAreaIds,
                             public ITableMenuTableOptions,
                             public ITableCarriedBoxes {
public:
    // The pre-actions show as a group and play the ticked choice; the standing choices'
    // commands tell the room of the wait for the big blind; the table chat is written again
    // when the dealer lines change.
    // binding: the table the boxes are for; texts and options: the window's; the help line
    // under the wait-for-big-blind box is theirs; the rebuy area answers a tournament table's
    // automatic boxes.
    CPokerOptionBoxRules(std::unique_ptr<IPokerOptionBoxRulesHost> host,
                         const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                         const gui::CGameOptionsHolder& options, CPokerActionAreaBoxes& boxes,
                         CPokerPreActions& preActions, CTableOptionCommands& commands,
                         ITableChat& chat, CTableRebuyArea& rebuyArea,
                         std::unique_ptr<scl::IStatic> waitBigBlindHelp);
    ~CPokerOptionBoxRules();
    CPokerOptionBoxRules(const CPokerOptionBoxRules&) = delete;
    CPokerOptionBoxRules& operator=(const CPokerOptionBoxRules&) = delete;

    // Which boxes show for the drawn step.
    void update();
    // A click on an option, pre-action or standing-choice box (the dealer lines, the
    // tournament's automatic boxes and prize sharing among them); false for a box the rules do
    // not answer.
    bool onBoxClicked(scl::ICheckBox& clicked);

    // A cash table of a blinds game that offers the straddle, the player seated.
    bool isStraddleChoiceOffered() const override;
    // The room offers waiting for the big blind and the shown box asks for it.
    bool isWaitForBigBlindActive() const;
    // The wait-for-big-blind box and its help line, set together so that they never disagree.
    void setWaitForBigBlind(bool wait);
    // The help line under the wait-for-big-blind box for its choice.
    kel::base::CStringUtf8 waitForBigBlindHelp(bool wait) const;
    // The wait-for-big-blind box and its help line hidden.
    void hideWaitForBigBlind();
    // The help line ("/label-wait-bb-help"), bound with the boxes.
    scl::IStatic& waitBigBlindHelp() { return *m_waitBigBlindHelp; }

    // The carried record's bytes of the poker boxes (the common window's are its own).
    void saveStates(CheckBoxRecord& record) const override;
    void applyStates(const CheckBoxRecord& record) override;
    std::vector<CarriedBox> carriedBoxes() const override;

private:
    // The blind box, and beside it the wait-for-big-blind box with its help line.
    void updateBlindBoxes(bool blinds, bool toAct);
    // The standing choices the room hears of at once; false for another box.
    bool onStandingChoiceClicked(scl::ICheckBox& clicked);
    // A switch of the room's configuration; the fallback without a data model.
    bool configSwitch(bool CMiniConfigValues::*member, bool fallback) const;

    std::unique_ptr<IPokerOptionBoxRulesHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    CPokerActionAreaBoxes& m_boxes;
    CPokerPreActions& m_preActions;
    CTableOptionCommands& m_commands;
    ITableChat& m_chat;
    CTableRebuyArea& m_rebuyArea;
    std::unique_ptr<scl::IStatic> m_waitBigBlindHelp;
};

}  // namespace Zevaz::forms
