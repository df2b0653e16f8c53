/*
 * Drives the table page from one constant table: kRows[i] describes the check box in m_boxes[i],
 * and creating, loading and applying are loops over that shared index. A box whose layout node is
 * optional may never get a window, and the later loops skip it, so its option keeps its value. The
 * hot-key switches and frames are handled beside the table, through the copy inherited from
 * CHotKeyFramesPage. Nothing is written until applySettings runs.
 */
#include "settings/pages/TableSettingsPanel.h"

#include "app/manager/GameOptions.h"
#include "services/settings/AppSettings.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// What a row's check box stands for.
enum class EValue { Option, ChineseFullDeck };

// Describes one check box: where it sits in the layout, its id and caption, and how its value is
// loaded and stored. A new plain option needs a row here and a matching kBoxCount, with no change
// to the loops.
struct CTableSettingsRow {
    const char* path;
    // The key for box(id), so it must be unique within the table; the lookup returns the first
    // match.
    int id;
    const char* textKey;
    EValue value;
    gui::EGameOption option;  // for EValue::Option
    // True for a box that some layouts may leave out; createControls then checks for the node
    // first.
    bool onlyWithNode;
    bool writesKey;  // the page stores the option's key itself before the setter
};

// In the order the page applies them.
const CTableSettingsRow kRows[CTableSettingsPanel::kBoxCount] = {
    {"/chk-automuck", 40113, "dlg.mainlobby.menu.options.auto-muck", EValue::Option,
     gui::goMuckLosingHand, false, true},
    {"/chk-autoblinds", 40116, "dlg.mainlobby.menu.options.auto-blinds", EValue::Option,
     gui::goAutoPostBlinds, false, true},
    {"/chk-autoante", 40209, "dlg.mainlobby.menu.options.auto-ante", EValue::Option,
     gui::goAutoPostAnte, true, true},
    {"/chk-bet-on-enter-pressed", 40145, "dlg.mainlobby.menu.options.bet-on-enter-pressed",
     EValue::Option, gui::goBetOnEnterPressed, false, true},
    {"/chk-auto-open-table", 40117, "dlg.mainlobby.menu.options.auto-open-table", EValue::Option,
     gui::goAutoOpenTable, false, true},
    {"/chk-bet-amounts", 40112, "dlg.mainlobby.menu.options.bet-amounts", EValue::Option,
     gui::goDisplayBetAmounts, false, true},
    {"/chk-animation", 40103, "dlg.mainlobby.menu.options.animation", EValue::Option,
     gui::goAnimation, true, true},
    {"/chk-sound", 40104, "dlg.mainlobby.menu.options.sound", EValue::Option, gui::goSound, true,
     true},
    {"/chk-disable-dealer-chat-messages", 40174,
     "dlg.mainlobby.menu.options.disable-dealer-chat-messages", EValue::Option,
     gui::goDisableDealerChatMessages, true, false},
    {"/chk-chinese-display-full-deck", 40176,
     "dlg.mainlobby.menu.options.chinese-leaved-cards-display-option.full-deck",
     EValue::ChineseFullDeck, gui::goCount, false, false},
    {"/chk-convert-table-funds-in-bb", 40175,
     "dlg.mainlobby.menu.options.display-table-funds-in-bb", EValue::Option,
     gui::goConvertTableFundsToBB, false, false},
    {"/chk-run-it-twice", 40152, "dlg.mainlobby.menu.options.run-it-twice", EValue::Option,
     gui::goRunItTwice, false, false},
    {"/chk-dont-confirm-fold", 40179, "dlg.mainlobby.menu.options.dont-confirm-fold",
     EValue::Option, gui::goDontConfirmFold, false, true},
};

}  // namespace

CTableSettingsPanel::CTableSettingsPanel(IOptionsPageHost& host, const CStringUtf8& layoutPath)
    : CHotKeyFramesPage(host.dataModel(), host.notificationPump(), layoutPath), m_host(host) {
    // Every row gets a control object here, even one that never gets a window, so m_boxes[i] can
    // be dereferenced without a null check.
    for (auto& box : m_boxes)
        box = scl::ICheckBox::create(kind(), this);
}

CTableSettingsPanel::~CTableSettingsPanel() = default;

CStringUtf8 CTableSettingsPanel::getCaption() const {
    return getString("dlg.options.table-settings.caption");
}

// Finds a box by its id, not its index: 40152 gives the run-it-twice box, and an id not in the
// table gives null.
scl::ICheckBox* CTableSettingsPanel::box(int id) {
    for (std::size_t i = 0; i < kBoxCount; ++i)
        if (kRows[i].id == id)
            return m_boxes[i].get();
    return nullptr;
}

void CTableSettingsPanel::createControls() {
    CHotKeyFramesPage::createControls();
    gui::CResLoader& loader = getResLoader();
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        const CTableSettingsRow& row = kRows[i];
        // The control object stays but has no window, which is what loadLayout and applySettings
        // test for.
        if (row.onlyWithNode && !controlExists(row.path, m_boxes[i]->window()))
            continue;
        loader.createCheckBox(this, row.id, nodePath(row.path), 0, getString(row.textKey),
                              m_boxes[i].get());
    }
    m_frames.createBoxes(*this, loader);
    m_frames.createFrames(*this, loader);
}

void CTableSettingsPanel::loadLayout() {
    CHotKeyFramesPage::loadLayout();
    if (!isCreated())
        return;
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        const CTableSettingsRow& row = kRows[i];
        scl::ICheckBox& box = *m_boxes[i];
        // An absent box has nothing to show, so its option is not even read.
        if (!box.window().isCreated())
            continue;
        if (row.value == EValue::Option)
            box.setChecked(m_host.gameOptions().option(row.option), false);
        else if (row.value == EValue::ChineseFullDeck)
            box.setChecked(m_host.gameOptions().chineseLeavedCardsDisplayOption() == 1, false);
    }
    // The copy must be loaded before updateData(false) and the painting, which both take their
    // values from it.
    loadHotKeys(m_host);
    updateData(false);
    m_frames.paint(hotKeysCopy());
    refresh();
}

void CTableSettingsPanel::refresh() {
    CHotKeyFramesPage::refresh();
    if (!isCreated())
        return;
    const bool loggedIn = m_host.isLoggedIn();
    // Table funds in big blinds (40175) and run it twice (40152) can be changed only while logged
    // in. These ids must match the rows in kRows, because an id that is not found is silently
    // passed over.
    for (const int id : {40175, 40152})
        if (scl::ICheckBox* b = box(id); b && b->window().isCreated())
            b->window().setEnabled(loggedIn);
    m_frames.refresh(hotKeysCopy());
}

bool CTableSettingsPanel::applySettings() {
    try {
        cc::CAppSettings settings;
        for (std::size_t i = 0; i < kBoxCount; ++i) {
            const CTableSettingsRow& row = kRows[i];
            scl::ICheckBox& box = *m_boxes[i];
            // Without this test an absent box would be stored as unchecked and could switch off an
            // option the player never saw on this page.
            if (!box.window().isCreated())
                continue;
            const bool checked = box.isChecked();
            // This choice is a number, not a switch: ticked stores 1, unticked 0, and loadLayout
            // ticks the box only for 1. The continue also keeps the row's placeholder option,
            // goCount, away from setOption below.
            if (row.value == EValue::ChineseFullDeck) {
                m_host.gameOptions().setChineseLeavedCardsDisplayOption(checked ? 1 : 0);
                continue;
            }
            // Rows without the flag go through the setter alone. Auto-muck, for example, writes
            // its key and then sets the option, while run it twice only sets the option.
            if (row.writesKey)
                settings.setBool(gui::gameOptionName(row.option), checked);
            m_host.gameOptions().setOption(row.option, checked);
        }
        // Collects the switches from the screen into the copy, which the next line hands to the
        // game options; the order cannot be swapped.
        updateData(true);
        m_host.gameOptions().setTableHotKeys(hotKeysCopy());
        return true;
    } catch (const std::exception& e) {
        // Any std::exception from the loop or the hot-key step ends here, is shown on the page and
        // makes the result false.
        showPageError(e);
        return false;
    }
}

}  // namespace Zevaz::forms
