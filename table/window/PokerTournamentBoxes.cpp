/*
 * Builds the controls that only a tournament table has and sets the sharing box from the player's
 * seat. Binding goes in a fixed order: the binder handles the four boxes first, then the box list
 * is asked whether the sharing box exists, and that answer decides whether the labels are made or
 * destroyed. The boxes and the labels live in other objects, to which this class holds only
 * references, so those objects must outlive it.
 */
#include "table/window/PokerTournamentBoxes.h"

#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "game/format/ILocalizedTexts.h"
#include "game/seats/Seat.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/PokerControlBinder.h"
#include "table/window/TableBinding.h"
#include "table/window/TableRebuyArea.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using Ids = CPokerActionAreaIds;

CPokerTournamentBoxes::CPokerTournamentBoxes(const gui::CTableBinding& binding,
                                             const ILocalizedTexts& texts,
                                             CPokerActionAreaBoxes& boxes,
                                             CTableRebuyArea& rebuyArea)
    : m_binding(binding), m_texts(texts), m_boxes(boxes), m_rebuyArea(rebuyArea) {}

void CPokerTournamentBoxes::bind(CPokerControlBinder& binder) {
    // A tour of 0 means no tournament: nothing is made, and nothing made earlier is removed.
    if (m_binding.table().tour == 0)
        return;
    struct LabelDef {
        scl::IStatic* control;
        const char* path;
        int id;
        const char* textKey;
    };
    binder.box("/chk-auto-rebuy", Ids::kAutoRebuyBox, "dlg.table.chk-auto-rebuy", true);
    binder.box("/chk-auto-rebuy2x", Ids::kAutoRebuy2xBox, "dlg.table.chk-auto-rebuy2x", true);
    binder.box("/chk-auto-addon", Ids::kAutoAddOnBox, "dlg.table.chk-auto-addon", true);
    binder.box("/chk-share-prize", Ids::kSharePrizeBox, "dlg.table.chk-share-prize", true);
    const bool share = m_boxes.box(Ids::kSharePrizeBox) != nullptr;
    // A null textKey makes a label that starts empty; the other two take their wording from the
    // localized texts.
    const LabelDef shareLabels[] = {
        {&m_rebuyArea.sharePrizeComment(), "/lbl-share-prize-comment", 11712,
         "dlg.table.stat-share-prize-comment"},
        {&m_rebuyArea.sharePrize(), "/lbl-share-prize", 11713, nullptr},
        {&m_rebuyArea.readyToShareComment(), "/lbl-ready-to-share-prize-comment", 11714,
         "dlg.table.stat-ready-to-share-prize-comment"},
        {&m_rebuyArea.readyToShare(), "/lbl-ready-to-share-prize", 11715, nullptr},
    };
    for (const auto& label : shareLabels) {
        // When the skin is bound again without the sharing box, labels left from an earlier
        // binding go, so none stands without its box.
        if (share)
            binder.label(*label.control, label.path, label.id,
                         label.textKey ? m_texts.getString(label.textKey) : CStringUtf8());
        else if (label.control->window().isCreated())
            label.control->window().destroyWindow();
    }
    // The box shows whether the player's seat already agreed to share.
    CClientGameStateBase latest;
    // The seat is read only from a copied state with a valid client index; without one the box
    // keeps the check it has.
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    if (scl::ICheckBox* shareBox = m_boxes.box(Ids::kSharePrizeBox);
        shareBox && helper && helper->copyLatestState(latest) &&
        latest.clientIdx < latest.seats.size())
        shareBox->setChecked((latest.seats[latest.clientIdx].flags & seat_flags::kSharesPrize) != 0,
                             false);
}

}  // namespace Zevaz::forms
