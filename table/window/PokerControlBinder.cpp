/*
 * Builds the poker window's action-area controls from the skin's nodes and can be run again
 * whenever the form is rebuilt. bindActionBoxes and bindDrawHint decide which controls the current
 * table and game get and with what text, while box, label and button do the making and also serve
 * other parts, such as the Chinese rows. Boxes go into slots held by the shared action-area boxes;
 * labels and buttons are the caller's objects, which only receive a new window. Boxes and labels
 * are created hidden, so showing them is a separate step.
 */
#include "table/window/PokerControlBinder.h"

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/rules/GameParameters.h"
#include "protocol/records/TableInfo.h"
#include "skins/loader/ResLoader.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/PokerOptionBoxRules.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;
using Ids = CPokerActionAreaIds;

namespace {

// A box the skin names: its path, id, text key, and whether a press is guarded.
struct CPokerBoxDef {
    const char* path;
    int id;
    const char* textKey;
    bool guarded;
};

}  // namespace

// Only the host is owned; the binding, boxes and option rules are references that must outlive the
// binder.
CPokerControlBinder::CPokerControlBinder(std::unique_ptr<IPokerControlBinderHost> host,
                                         const gui::CTableBinding& binding,
                                         CPokerActionAreaBoxes& boxes,
                                         CPokerOptionBoxRules& optionBoxRules)
    : m_host(std::move(host)),
      m_binding(binding),
      m_boxes(boxes),
      m_optionBoxRules(optionBoxRules) {}

CPokerControlBinder::~CPokerControlBinder() = default;

// Each conditional box is either made or dropped on every run, so a rebuild for the next game of a
// mixed table does not depend on what the last game had.
void CPokerControlBinder::bindActionBoxes() {
    const CTableInfoPermanent& table = m_binding.table();
    // The game being dealt: a mixed table's record names only the mix.
    const std::int32_t letter = m_binding.currentGameType();
    // The node is tested here and not through the guarded argument, so that a skin without it also
    // ends in drop, the same as a game without the box.
    if (!isChineseGameType(letter) && (table.tableFlags & table_flags::kAnteOnly) == 0 &&
        letter != 'K' && m_host->loader().hasNode(m_host->nodePath("/chksitoutnextbb")))
        box("/chksitoutnextbb", Ids::kSitOutNextBigBlindBox, "dlg.table.chksitoutnextbb", false);
    else
        m_boxes.drop(Ids::kSitOutNextBigBlindBox);

    // The boxes in binding order; guarded ones are left out when the skin lacks them.
    const CPokerBoxDef boxes[] = {
        {"/chkante", Ids::kAnteBox, "dlg.table.chkante", false},
        {"/chkblind", Ids::kBlindBox, "dlg.table.chkblind", false},
        {"/chkwaitbb", Ids::kWaitBigBlindBox, "dlg.table.chkwaitbb", false},
    };
    // These come before the help label, whose text is read from the wait box's checked state.
    for (const CPokerBoxDef& def : boxes)
        box(def.path, def.id, def.textKey, def.guarded);
    // Built again for another language, the line still says what the box chose.
    label(m_optionBoxRules.waitBigBlindHelp(), "/label-wait-bb-help", Ids::kWaitBigBlindHelp,
          m_optionBoxRules.waitForBigBlindHelp(m_boxes.checked(Ids::kWaitBigBlindBox)));
    const CPokerBoxDef more[] = {
        {"/chkmuck", Ids::kMuckBox, "dlg.table.chkmuck", false},
        {"/chk-run-it-twice", Ids::kRunItTwiceBox, "dlg.table.chk-run-it-twice", false},
        {"/chk-bank-up", Ids::kBankUpBox, "dlg.table.chk-bank-up", true},
        {"/chk-straddle", Ids::kStraddleBox, "dlg.table.chk-straddle", true},
        {"/chkcheckfold", Ids::kCheckFoldBox, "dlg.table.chkcheckfold", false},
        {"/chkfold", Ids::kFoldBox, "dlg.table.chkfold", false},
    };
    for (const CPokerBoxDef& def : more)
        box(def.path, def.id, def.textKey, def.guarded);
    // A player sees what the rest of the board costs before he asks for it.
    if (scl::IWindow& rabbit = m_host->rabbitHuntingButton().window(); rabbit.isCreated()) {
        // The plain caption stands unless both the flag and a positive price are there: with the
        // flag set and a price of 0 it stays plain. The button belongs to the common window, so it
        // is only renamed here and passed over while it has no window.
        CStringUtf8 text = m_host->text("dlg.table.btn-rabbit-hunting");
        if ((table.tableFlags & table_flags::kRabbitHuntingForAll) != 0 &&
            table.rabbitHuntingPrice > 0)
            text = formatWithArg1(
                m_host->text("dlg.table.btn-rabbit-hunting-with-price"),
                utils::formatFunds(table.rabbitHuntingPrice, table.MT, true, true, false));
        rabbit.setText(text);
    }
    // Only a table that offers insurance has the choice (the table menu relays to this box).
    if ((table.tableFlags & table_flags::kInsurance) != 0)
        box("/chk-insurance", Ids::kInsuranceBox, "dlg.table.chk-insurance", true);
    else
        m_boxes.drop(Ids::kInsuranceBox);
    // A null key makes the box with an empty text.
    box("/chkcheckcallany", Ids::kCheckCallAnyBox, nullptr, false);
    box("/chkcheckcall", Ids::kCheckCallBox, nullptr, false);
    // Decided by the table's record, not by the game being dealt as the next-big-blind box partly
    // is.
    if (table.PType == 'F')
        box("/chkbetraiseany", Ids::kBetRaiseAnyBox, "dlg.table.chkbetraiseany", false);
    else
        m_boxes.drop(Ids::kBetRaiseAnyBox);
    box("/chkbetraise", Ids::kBetRaiseBox, nullptr, false);
    box("/chkstandpat", Ids::kStandPatBox, "dlg.table.chkstandpat", true);
}

// The wording is chosen at the time of the call, so a mixed table that moves to or from pineapple
// needs the hint bound again.
void CPokerControlBinder::bindDrawHint(scl::IStatic& hint) {
    label(hint, "/lbl-draw-hint", Ids::kDrawHint,
          m_host->text(m_binding.currentGameType() == 'J' ? "dlg.table.draw-hint-pineapple"
                                                          : "dlg.table.draw-hint"));
}

void CPokerControlBinder::box(const char* path, int id, const char* textKey, bool guarded) {
    // The slot is rebound before the guard is looked at, so a guarded box without a node has still
    // had its slot renewed and simply gets no new control.
    scl::ICheckBox& slot = m_boxes.rebind(id);
    const CStringUtf8 node = m_host->nodePath(path);
    // An unguarded path goes to the loader unchecked; pass guarded for a node that a skin may
    // leave out.
    if (guarded && !m_host->loader().hasNode(node))
        return;
    m_host->loader().createCheckBox(m_host->form(), id, node, scl::kFlagHidden,
                                    textKey ? m_host->text(textKey) : CStringUtf8(), &slot);
}

void CPokerControlBinder::label(scl::IStatic& control, const char* path, int id,
                                const CStringUtf8& text) {
    // The old window goes before the node is looked up. After a change to a skin that lacks the
    // node, the label is therefore absent and not left over from the previous skin.
    if (control.window().isCreated())
        control.window().destroyWindow();
    if (m_host->loader().hasNode(m_host->nodePath(path)))
        m_host->loader().createStatic(m_host->form(), id, m_host->nodePath(path), scl::kFlagHidden,
                                      text, &control);
}

// Works as label does, except that the caller gives the style, so whether the button starts hidden
// is the caller's choice.
void CPokerControlBinder::button(scl::IButton& control, const char* path, int id,
                                 std::uint32_t style, const char* textKey) {
    // Only the window is destroyed; the button object stays, so references to it hold across
    // rebuilds.
    if (control.window().isCreated())
        control.window().destroyWindow();
    if (m_host->loader().hasNode(m_host->nodePath(path)))
        m_host->loader().createButton(m_host->form(), id, m_host->nodePath(path), style,
                                      textKey ? m_host->text(textKey) : CStringUtf8(), &control);
}

}  // namespace Zevaz::forms
