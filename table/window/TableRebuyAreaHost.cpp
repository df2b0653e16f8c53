// The common window's side of its rebuy and prize-sharing area, which the poker and the rummy
// windows share: what the area reads of the window, the binding of its labels (and of its
// automatic boxes where the playing window keeps none of its own), and its boxes' clicks.

#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/PokerActionAreaBoxes.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableTournamentLevel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {
constexpr int kStatusPollMs = 60000;
}  // namespace

// Answers the area from the window at the time of each call and holds nothing but a reference, so
// it must not outlive the window. Being nested in the window's class, it may use the window's
// private members.
class CTableDialogCommon::CTableParts::CRebuyAreaHost : public ITableRebuyAreaHost {
public:
    explicit CRebuyAreaHost(CTableDialogCommon& window) : m_window(window) {}
    bool windowExists() const override { return m_window.windowExists(); }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    bool isPlayerAway() const override { return m_window.awayState().isPlayerAway(); }
    scl::ICheckBox* box(int id) const override { return boxes().box(id); }
    void showBox(int id, bool shown) override { boxes().show(id, shown); }
    void setBoxChecked(int id, bool checked) override { boxes().setChecked(id, checked); }
    // Called with true over and over while the tournament seats or runs, hence the search for a
    // running timer before a new one is set. With false the timer is killed without a search.
    void pollEntryStatus(bool on) override {
        if (!on)
            m_window.killTimer(kRebuyInfoTimer);
        else if (!m_window.findTimer(kRebuyInfoTimer))
            m_window.setTimer(kRebuyInfoTimer, kStatusPollMs, true);
    }
    const gui::IZevazDialog* requester() const override {
        return static_cast<const gui::IZevazDialog*>(&m_window);
    }

private:
    // A playing window with tournament boxes of its own has them used; otherwise the common ones
    // serve. The choice is made on each call, so the area need not know which set it works on.
    CPokerActionAreaBoxes& boxes() const {
        CPokerActionAreaBoxes* own = m_window.m_play.tournamentBoxes;
        return own ? *own : *m_window.m_parts->tournamentBoxes;
    }

    CTableDialogCommon& m_window;
};

// The order matters: the area keeps a reference to the host, so the host is made first. The level
// area must exist already, as it is dereferenced here.
void CTableDialogCommon::CTableParts::makeRebuyArea(CTableDialogCommon& window) {
    CTableParts& parts = *window.m_parts;
    parts.tournamentBoxes = std::make_unique<CPokerActionAreaBoxes>(
        [w = &window] { return scl::ICheckBox::create(w->kind(), w); });
    parts.rebuyAreaHost = std::make_unique<CRebuyAreaHost>(window);
    // The window serves as the area's texts too. The label maker is used only while the
    // constructor runs, but the reference to m_play is kept.
    window.m_rebuyArea = std::make_unique<CTableRebuyArea>(
        *parts.rebuyAreaHost, window.binding(), window, *window.m_levelArea, window.m_play,
        [w = &window] { return scl::IStatic::create(w->kind()); });
}

// The reverse of making: the area goes before the host it refers to. The tournamentBoxes object
// itself stays, only cleared.
void CTableDialogCommon::CTableParts::dropRebuyArea(CTableDialogCommon& w) {
    w.m_parts->tournamentBoxes->clear();
    w.m_rebuyArea.reset();
    w.m_parts->rebuyAreaHost.reset();
}

// Can run again on the same window, for example after a change of skin or table: what an earlier
// run created is replaced.
void CTableDialogCommon::CTableParts::bindRebuyArea(CTableDialogCommon& window) {
    CTableParts& parts = *window.m_parts;
    CTableRebuyArea& area = *window.m_rebuyArea;
    // A null textKey gives an empty label at first; updateRebuyInfo fills in the countdown and the
    // number later.
    struct LabelDef {
        scl::IStatic* control;
        const char* path;
        int id;
        const char* textKey;
    };
    const LabelDef labels[] = {
        {&area.rebuyTimerTitle(), "/lbl-rebuy-timer-title", 11663, "dlg.table.lbl-rebuy-time-left"},
        {&area.rebuyTimer(), "/lbl-rebuy-timer", 11664, nullptr},
        {&area.rebuyNumberTitle(), "/lbl-rebuy-number-title", 11665,
         "dlg.tournament-lobby.lbl-rebuy-number"},
        {&area.rebuyNumber(), "/lbl-rebuy-number", 11666, nullptr},
    };
    gui::CResLoader& loader = window.getResLoader();
    const bool tournament = window.m_table.tour != 0;
    for (const LabelDef& label : labels) {
        // The old window goes before the tournament is tested, so a window that moves to a table
        // without a tournament loses these labels.
        if (label.control->window().isCreated())
            label.control->window().destroyWindow();
        const CStringUtf8 node = window.nodePath(label.path);
        // Created hidden, because only updateRebuyInfo knows whether the player may rebuy. A skin
        // without the node leaves the label without a window.
        if (tournament && loader.hasNode(node))
            loader.createStatic(&window, label.id, node, scl::kFlagHidden,
                                label.textKey ? window.getString(label.textKey) : CStringUtf8(),
                                label.control);
    }
    // The poker window binds these boxes with its action area's.
    if (window.m_play.tournamentBoxes)
        return;
    struct BoxDef {
        int id;
        const char* path;
        const char* textKey;
    };
    static constexpr BoxDef kBoxes[] = {
        {CPokerActionAreaIds::kAutoRebuyBox, "/chk-auto-rebuy", "dlg.table.chk-auto-rebuy"},
        {CPokerActionAreaIds::kAutoRebuy2xBox, "/chk-auto-rebuy2x", "dlg.table.chk-auto-rebuy2x"},
        {CPokerActionAreaIds::kAutoAddOnBox, "/chk-auto-addon", "dlg.table.chk-auto-addon"},
    };
    for (const BoxDef& def : kBoxes) {
        // Each box is rebound even where no control is created afterwards, so off a tournament or
        // without the node no earlier binding stays in use.
        scl::ICheckBox& slot = parts.tournamentBoxes->rebind(def.id);
        const CStringUtf8 node = window.nodePath(def.path);
        if (tournament && loader.hasNode(node))
            loader.createCheckBox(&window, def.id, node, scl::kFlagHidden,
                                  window.getString(def.textKey), &slot);
    }
}

// False means the click was on some other box and is still the caller's to handle; true means it
// has been dealt with here.
bool CTableDialogCommon::CTableParts::onRebuyAreaBox(CTableDialogCommon& w, scl::ICheckBox& box) {
    const int id = box.window().controlId();
    if (id != CPokerActionAreaIds::kAutoRebuyBox && id != CPokerActionAreaIds::kAutoRebuy2xBox &&
        id != CPokerActionAreaIds::kAutoAddOnBox)
        return false;
    w.m_rebuyArea->onAutoBoxClicked(id, box.isChecked());
    return true;
}

}  // namespace Zevaz::forms
