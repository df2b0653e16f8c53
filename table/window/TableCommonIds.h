/*
 * Gathers the common table window's ids, times and kinds in one struct, so callers need not know
 * which collaborator defines a value. Where a constant is taken from a collaborator, a change
 * there carries over here at compile time; the plain numbers have their definition in this struct.
 * It holds no data members and runs no code.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "table/window/TableCommonControls.h"
#include "table/window/TableMiniGames.h"
#include "table/window/TableMoneyFlows.h"
#include "table/window/TableNotifications.h"
#include "table/window/TableRebuyButtons.h"
#include "table/window/TableTabArea.h"
#include "table/window/TableWindowActivation.h"

namespace Zevaz::forms {

// The common table window's control ids, times and kinds, by the names its callers use; most
// are its collaborators' own.
struct CTableCommonIds {
    static constexpr int kFirstActionButtonId = CTableCommonControls::kFirstActionButtonId;
    static constexpr int kStandUpId = CTableCommonControls::kStandUpId;
    static constexpr int kJoinWaitListId = CTableCommonControls::kJoinWaitListId;
    static constexpr int kLeaveWaitListId = CTableCommonControls::kLeaveWaitListId;
    static constexpr int kSitOutBoxId = CTableCommonControls::kSitOutBoxId;
    static constexpr int kBackId = 11613;
    static constexpr int kBackAnywhereId = 11724;
    static constexpr int kViewLobbyId = CTableCommonControls::kViewLobbyId;
    static constexpr int kPopupInfoId = 11656;
    static constexpr int kFirstRebuyButtonId = 11721;
    // Counting up from kFirstRebuyButtonId, 11721, there is room for three ids before
    // kBackAnywhereId takes 11724. Keep that gap in mind when the number of buttons changes.
    static constexpr int kRebuyButtons = CTableRebuyButtons::kButtons;
    // How long a pop-up information stays.
    static constexpr int kPopupInfoMs = 10000;
    static constexpr int kAddChipsOfferWaitMs = 300;
    static constexpr int kOtherTableDrawn = CTableNotifications::kOtherTableDrawn;
    using RebuyCommand = CTableRebuyButtons::Command;
    // The pointer's shape: 0 normal, 1 over a seat the player may take, 2 over the table where
    // a click adds chips.
    enum HoverCursor { kHoverNone = 0, kHoverFreeSeat = 1, kHoverOverTable = 2 };
    static constexpr int kShowMiniGamesId = CTableMiniGames::kShowId;
    static constexpr int kHideMiniGamesId = CTableMiniGames::kHideId;
    static constexpr std::int64_t kCameForwardGuardMs = CTableWindowActivation::kCameForwardGuardMs;
    static constexpr int kAnySeatRetryMs = CTableMoneyFlows::kAnySeatRetryMs;
    static constexpr int kAnySeatMaxTries = CTableMoneyFlows::kAnySeatMaxTries;
    // The three byte constants are positions in the 22-byte CheckBoxStates record, so each has to
    // stay below 22. The record is saved with the window: moving a position would make records
    // saved before be read wrongly.
    static constexpr std::size_t kDealerChatByte = CTableCommonControls::kDealerChatByte;
    static constexpr std::size_t kSitOutByte = CTableCommonControls::kSitOutByte;
    static constexpr std::size_t kSoundByte = CTableCommonControls::kSoundByte;
    static constexpr std::int64_t kLoginAwaitMs = CTableNotifications::kLoginAwaitMs;
    // The ids from here to kRabbitHuntingId are written out, not taken from a collaborator. A new
    // one must differ from the other control ids of the window, the aliased ones included, because
    // a control is told apart by its number.
    static constexpr int kWalletId = 11755;
    static constexpr int kHomeId = 11614;
    static constexpr int kReplayId = 11652;
    static constexpr int kSitDownHintId = 11628;
    static constexpr int kRequestActionId = 41672;
    static constexpr int kAddMoneyId = 41673;
    static constexpr int kRebuyThresholdId = 41674;
    static constexpr int kRandomSeatId = 11729;
    static constexpr int kAuthorizedBuyInId = 11767;
    static constexpr int kGameResultsId = 11768;
    static constexpr int kClubAutoResumeTitleId = 11668;
    static constexpr int kTableThemesId = 11716;
    static constexpr int kResumeClubId = 11760;
    static constexpr int kRabbitHuntingId = 11764;
    static constexpr std::int32_t kRabbitHuntingCommand = 31;
    // Unscoped with int beneath, so these ids convert to int without a cast and are written like
    // the constants above, as in CTableCommonIds::kChatTabId.
    enum TabAreaId : int {
        kChatTabId = CTableTabArea::kChatTabId,
        kStatTabId = CTableTabArea::kStatTabId,
        kStatWindowId = CTableTabArea::kStatWindowId,
        kResetStatId = CTableTabArea::kResetStatId,
        kInfoTabId = CTableTabArea::kInfoTabId,
        kInfoWindowId = CTableTabArea::kInfoWindowId,
        kNotesTabId = CTableTabArea::kNotesTabId,
        kNotePlayersId = CTableTabArea::kNotePlayersId,
        kNoteWindowId = CTableTabArea::kNoteWindowId,
    };
    static constexpr int kNoteSaveDelayMs = CTableTabArea::kNoteSaveDelayMs;
};

}  // namespace Zevaz::forms
