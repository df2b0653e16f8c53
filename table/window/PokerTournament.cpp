// A tournament table: the blinds a level record lacks, and the window's side of its rebuy and
// prize-sharing area.

#include <QPointer>

#include <algorithm>

#include "controls/form/Form.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/format/TournamentTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PokerPlayDialog.h"

#include <QPointer>
#include "table/window/PokerPlayDialogParts.h"
#include "table/window/TableAwayState.h"
#include "table/window/TournamentCountdown.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr std::int32_t kSharePrizeOn = 15;
constexpr std::int32_t kSharePrizeOff = 16;
}  // namespace

}  // namespace Zevaz::forms

// ---- the level's stand-in blinds, the rebuy and prize-sharing labels --------------------------

namespace Zevaz::forms {

namespace {

bool isBlindsLetter(std::int32_t letter) {
    static constexpr char kLetters[] = "12346BCDEGHJOPQXY";
    for (const char c : kLetters)
        if (c != '\0' && c == letter)
            return true;
    return false;
}

}  // namespace

void applyLevelStandIns(CTournamentLevelInfo& level, std::int32_t letter, std::uint32_t tableFlags,
                        std::int64_t tableSmallBlind, std::int64_t tableBigBlind) {
    if (!isBlindsLetter(letter) || (tableFlags & table_flags::kAnteOnly) != 0)
        return;
    if (level.smallBlind > 0 && level.bigBlind > 0 && level.nextSmallBlind > 0 &&
        level.nextBigBlind > 0)
        return;
    if (level.smallBlind <= 0)
        level.smallBlind = tableSmallBlind > 0 ? tableSmallBlind : 1;
    if (level.bigBlind <= 0)
        level.bigBlind = tableBigBlind > 0 ? tableBigBlind : 1;
    level.nextSmallBlind = std::max(level.nextSmallBlind, level.smallBlind);
    level.nextBigBlind = std::max(level.nextBigBlind, level.bigBlind);
}

void CPokerPlayDialog::bindRebuyAndShareControls() {
    struct LabelDef {
        scl::IStatic* control;
        const char* path;
        int id;
        const char* textKey;
    };
    CPokerControlBinder& binder = *m_pokerParts->binder;
    binder.box("/chk-auto-rebuy", kAutoRebuyBox, "dlg.table.chk-auto-rebuy", true);
    binder.box("/chk-auto-rebuy2x", kAutoRebuy2xBox, "dlg.table.chk-auto-rebuy2x", true);
    binder.box("/chk-auto-addon", kAutoAddOnBox, "dlg.table.chk-auto-addon", true);
    binder.box("/chk-share-prize", kSharePrizeBox, "dlg.table.chk-share-prize", true);
    const bool share = m_pokerParts->actionBoxes->box(kSharePrizeBox) != nullptr;
    const LabelDef shareLabels[] = {
        {&rebuyArea().sharePrizeComment(), "/lbl-share-prize-comment", 11712,
         "dlg.table.stat-share-prize-comment"},
        {&rebuyArea().sharePrize(), "/lbl-share-prize", 11713, nullptr},
        {&rebuyArea().readyToShareComment(), "/lbl-ready-to-share-prize-comment", 11714,
         "dlg.table.stat-ready-to-share-prize-comment"},
        {&rebuyArea().readyToShare(), "/lbl-ready-to-share-prize", 11715, nullptr},
    };
    for (const auto& label : shareLabels) {
        if (share)
            binder.label(*label.control, label.path, label.id,
                         label.textKey ? getString(label.textKey) : CStringUtf8());
        else if (label.control->window().isCreated())
            label.control->window().destroyWindow();
    }
    // The box shows whether the player's seat already agreed to share.
    CClientGameStateBase latest;
    if (scl::ICheckBox* shareBox = m_pokerParts->actionBoxes->box(kSharePrizeBox);
        shareBox && m_helper && m_helper->copyLatestState(latest) &&
        latest.clientIdx < latest.seats.size())
        shareBox->setChecked((latest.seats[latest.clientIdx].flags & seat_flags::kSharesPrize) != 0,
                             false);
}

void CPokerPlayDialog::onSharePrizeToggled(bool checked) {
    sendCommand(checked ? kSharePrizeOn : kSharePrizeOff);
}

}  // namespace Zevaz::forms
