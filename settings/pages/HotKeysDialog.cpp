/*
 * Edits the table hot keys as texts of the shared block. loadLayout fills the controls from the
 * block, and updateData(true) writes them back. Each text change is checked for a key used twice,
 * and the block reaches the game options through storeBlock only after that check has passed. The
 * tables below drive the controls by index: a row of kHotKeyEdits, its entry in m_edits and the
 * numbers in kCheckOrder have to stay in step.
 */
#include "settings/pages/HotKeysDialog.h"

#include <QWidget>

#include "app/manager/GameOptions.h"
#include "settings/pages/HotKeyCopy.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Does not own the page. The constructor sets it and the destructor clears it, so it does not
// outlive the page it points to.
CHotKeysDialog* s_instance = nullptr;

// A skin node and the string key of its text; the row index is also the index into m_labels.
struct CLabel {
    const char* path;
    const char* textKey;
};
const CLabel kHotKeyLabels[CHotKeysDialog::kStaticCount] = {
    {"/st-actions", "dlg.hot-keys.st-actions"},
    {"/st-check", "dlg.hot-keys.st-check"},
    {"/st-fold", "dlg.hot-keys.st-fold"},
    {"/st-bet", "dlg.hot-keys.st-bet"},
    {"/st-call", "dlg.hot-keys.st-call"},
    {"/st-allin", "dlg.hot-keys.st-allin"},
    {"/st-bet-amount", "dlg.hot-keys.st-bet-amount"},
    {"/st-increment-bet-amount", "dlg.hot-keys.st-increment-bet-amount"},
    {"/st-decrement-bet-amount", "dlg.hot-keys.st-decrement-bet-amount"},
    {"/st-tables-layout", "dlg.hot-keys.st-tables-layout"},
    {"/st-tables-layout-cascade", "dlg.hot-keys.st-tables-layout-cascade"},
    {"/st-tables-layout-tile", "dlg.hot-keys.st-tables-layout-tile"},
    {"/st-tables-managment", "dlg.hot-keys.st-tables-management"},
};

const char* const kDividers[CHotKeysDialog::kDividerCount] = {
    "/st-actions-h-divider", "/st-actions-v-divider", "/st-bet-amount-divider",
    "/st-tables-layout-divider", "/st-tables-management-divider"};

constexpr int kActionKeys = scl::kHotKeyLetters | scl::kHotKeyPlusMinus;
// The bet amount edits accept arrow keys on top of what the action edits take.
constexpr int kAmountKeys = scl::kHotKeyLetters | scl::kHotKeyArrows | scl::kHotKeyPlusMinus;

// One key edit: skin node, control id, block field and the key classes it accepts. The ids are not
// contiguous (13012 is left out), so an id cannot be turned into an index by subtraction; edit()
// searches instead. The last row has to remain the optional extra entry, because createControls
// treats the last index that way.
struct CKeyEdit {
    const char* path;
    int id;
    const char* field;
    int keyClasses;
};
// In control-id order; the extra-entry edit exists only when the skin has it.
const CKeyEdit kHotKeyEdits[CHotKeysDialog::kEditCount] = {
    {"/ed-check-hot-key", 13003, "TableHotKeys_CheckHotKeySequence", kActionKeys},
    {"/ed-fold-hot-key", 13004, "TableHotKeys_FoldHotKeySequence", kActionKeys},
    {"/ed-bet-hot-key", 13005, "TableHotKeys_BetHotKeySequence", kActionKeys},
    {"/ed-call-hot-key", 13006, "TableHotKeys_CallHotKeySequence", kActionKeys},
    {"/ed-all-in-hot-key", 13007, "TableHotKeys_AllInHotKeySequence", kActionKeys},
    {"/ed-increment-bet-amount-hot-key", 13008, "TableHotKeys_IncrementBetAmountHotKeySequence",
     kAmountKeys},
    {"/ed-decrement-bet-amount-hot-key", 13009, "TableHotKeys_DecrementBetAmountHotKeySequence",
     kAmountKeys},
    {"/ed-tables-layout-tile", 13010, "TableHotKeys_TableTileHotKeySequence", kActionKeys},
    {"/ed-tables-layout-cascade", 13011, "TableHotKeys_TableCascadeHotKeySequence", kActionKeys},
    {"/ed-extra-entry-hot-key", 13013, "TableHotKeys_ExtraEntryHotKeySequence", kActionKeys},
};
// The order of the duplicate check: the actions, the arrangement keys, the amount keys, the
// extra entry.
constexpr std::size_t kCheckOrder[CHotKeysDialog::kEditCount] = {0, 1, 2, 3, 4, 7, 8, 5, 6, 9};
constexpr const char* kUseHotKeysField = "TableHotKeys_UseHotKeys";
constexpr const char* kUseAutoBetField = "TableHotKeys_UseAutoBet";

// A field that the block does not know is skipped, as indexOf then gives a negative index.
void setText(gui::CTableHotKeysOptions& block, const char* field, const CStringUtf8& text) {
    const int index = block.indexOf(field);
    if (index >= 0)
        block.setValue(static_cast<std::size_t>(index), text);
}

}  // namespace

// While a page exists, both arguments are ignored and that page is returned, even when another
// host asks.
CHotKeysDialog* CHotKeysDialog::instance(IOptionsPageHost& host, const CStringUtf8& layoutPath) {
    if (!s_instance)
        s_instance = new CHotKeysDialog(host, layoutPath);  // owned by the window that asked
    return s_instance;
}

CHotKeysDialog* CHotKeysDialog::existing() {
    return s_instance;
}

// Makes the control objects only; their windows come in createControls. That is why the other
// methods ask isCreated() before they touch a control that the skin may leave out.
CHotKeysDialog::CHotKeysDialog(IOptionsPageHost& host, const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_useHotKeys(scl::ICheckBox::create(kind(), this)),
      m_useAutoBet(scl::ICheckBox::create(kind(), this)),
      m_extraLabel(scl::IStatic::create(kind())) {
    for (auto& label : m_labels)
        label = scl::IStatic::create(kind());
    for (auto& divider : m_dividers)
        divider = scl::IStatic::create(kind());
    for (auto& edit : m_edits)
        edit = scl::IEdit::create(kind(), this);
    m_errorShower = [this](const CStringUtf8& text, const CStringUtf8& caption) {
        errorBoxAsync(text, caption, {});
    };
    // A page constructed directly registers itself too, but does not displace one that is already
    // registered.
    if (!s_instance)
        s_instance = this;
}

CHotKeysDialog::~CHotKeysDialog() {
    // A second page going away must not clear the pointer to the registered one.
    if (s_instance == this)
        s_instance = nullptr;
}

CStringUtf8 CHotKeysDialog::getCaption() const {
    return getString("dlg.hot-keys.st-caption");
}

scl::IEdit* CHotKeysDialog::edit(int id) {
    for (std::size_t i = 0; i < kEditCount; ++i)
        if (kHotKeyEdits[i].id == id)
            return m_edits[i].get();
    return nullptr;
}

void CHotKeysDialog::createControls() {
    COptionsDialogPage::createControls();
    setText(getString("dlg.hot-keys.caption"));
    gui::CResLoader& loader = getResLoader();
    for (std::size_t i = 0; i < kStaticCount; ++i)
        loader.createStatic(this, -1, nodePath(kHotKeyLabels[i].path), 0,
                            getString(kHotKeyLabels[i].textKey), m_labels[i].get());
    loader.createCheckBox(this, kUseHotKeys, nodePath("/chk-use-hot-keys"), 0,
                          getString("dlg.hot-keys.chk-use-hot-keys"), m_useHotKeys.get());
    loader.createCheckBox(this, kUseAutoBet, nodePath("/chk-use-auto-bet"), 0,
                          getString("dlg.hot-keys.chk-use-auto-bet"), m_useAutoBet.get());
    for (std::size_t i = 0; i < kDividerCount; ++i)
        loader.createStatic(this, -1, nodePath(kDividers[i]), 0, {}, m_dividers[i].get());
    // Stops before the last row, whose edit is made further down if the skin has its node.
    for (std::size_t i = 0; i + 1 < kEditCount; ++i)
        loader.createEdit(this, kHotKeyEdits[i].id, nodePath(kHotKeyEdits[i].path), 0, {},
                          m_edits[i].get());
    if (loader.hasNode(nodePath("/st-extra-entry-hot-key")))
        loader.createStatic(this, -1, nodePath("/st-extra-entry-hot-key"), 0,
                            getString("dlg.hot-keys.st-extra-entry-hot-key"), m_extraLabel.get());
    if (loader.hasNode(nodePath(kHotKeyEdits[kEditCount - 1].path)))
        loader.createEdit(this, kExtraEntryKey, nodePath(kHotKeyEdits[kEditCount - 1].path), 0, {},
                          m_edits[kEditCount - 1].get());
}

// The order matters: the block is loaded first, since updateData(false) fills the edits from it,
// and refresh() reads the main switch from it. An exception on the way is shown and closes the
// page with code 0, so onClose stores nothing.
void CHotKeysDialog::loadLayout() {
    COptionsDialogPage::loadLayout();
    if (!isCreated())
        return;
    try {
        loadHotKeys(m_host);
        // Emptied first, so that a repeated layout load does not list an edit twice; it would then
        // be found equal to itself.
        m_keyEdits.clear();
        for (const std::size_t i : kCheckOrder)
            if (m_edits[i]->window().isCreated())
                m_keyEdits.push_back(m_edits[i].get());
        updateData(false);
        for (std::size_t i = 0; i < kEditCount; ++i) {
            if (!m_edits[i]->window().isCreated())
                continue;
            // Only the key names a table window can match are kept.
            m_edits[i]->setHotKeyValidator(true, {});
            m_edits[i]->setHotKeyMode(true, kHotKeyEdits[i].keyClasses);
        }
        refresh();
    } catch (const std::exception& e) {
        showPageError(e);
        closeForm(0);
    }
}

void CHotKeysDialog::refresh() {
    COptionsDialogPage::refresh();
    if (!isCreated())
        return;
    // The switch is read from the block, not from the check box, so a changed box has to be saved
    // with updateData(true) before this runs. The hot-key box itself is not among the controls
    // disabled below; otherwise it could not be switched on again.
    const bool on = hotkeys::flag(hotKeysCopy(), kUseHotKeysField);
    auto enable = [on](scl::IWindow& window) {
        if (window.isCreated())
            window.setEnabled(on);
    };
    for (auto& label : m_labels)
        enable(label->window());
    enable(m_useAutoBet->window());
    for (auto& divider : m_dividers)
        enable(divider->window());
    for (auto& edit : m_edits)
        enable(edit->window());
    enable(m_extraLabel->window());
}

// Moves data between controls and block: save writes the block, else the controls are filled. An
// edit without a window is passed over, so the block keeps its value for a key that the skin does
// not show. Before the page is created there is nothing to move, which counts as success.
bool CHotKeysDialog::updateData(bool save) {
    if (!isCreated())
        return true;
    gui::CTableHotKeysOptions& block = hotKeysCopy();
    if (save) {
        hotkeys::setFlag(block, kUseHotKeysField, m_useHotKeys->isChecked());
        hotkeys::setFlag(block, kUseAutoBetField, m_useAutoBet->isChecked());
        for (std::size_t i = 0; i < kEditCount; ++i)
            if (m_edits[i]->window().isCreated())
                forms::setText(block, kHotKeyEdits[i].field, m_edits[i]->window().text());
    } else {
        m_useHotKeys->setChecked(hotkeys::flag(block, kUseHotKeysField), false);
        m_useAutoBet->setChecked(hotkeys::flag(block, kUseAutoBetField), false);
        for (std::size_t i = 0; i < kEditCount; ++i)
            if (m_edits[i]->window().isCreated())
                m_edits[i]->window().setText(block.value(kHotKeyEdits[i].field));
    }
    return true;
}

// Compares each non-empty key with those after it in m_keyEdits and stops at the first match. With
// all ten edits present and the same key for check and table tile, i is 0 and j is 5
// (kCheckOrder[5] is row 7), so the tile edit gets the focus.
bool CHotKeysDialog::checkDuplicateKeys() {
    for (std::size_t i = 0; i < m_keyEdits.size(); ++i) {
        const CStringUtf8 key = m_keyEdits[i]->window().text();
        if (key.isEmpty())
            continue;  // no key at all matches nothing at the table
        for (std::size_t j = i + 1; j < m_keyEdits.size(); ++j) {
            if (m_keyEdits[j]->window().text() != key)
                continue;
            m_errorShower(getString("dlg.hot-keys.msg-box.error.duplicate-keys"),
                          getString("dlg.hot-keys.msg-box.error.duplicate-keys.caption"));
            if (QWidget* widget = m_keyEdits[j]->window().qtWidget())
                widget->setFocus();
            return false;
        }
    }
    return true;
}

// On a duplicate, the edit just changed falls back to the text in the block. Typing alone does not
// update the block, so that is the text last loaded or saved, not the one before the last key
// press.
void CHotKeysDialog::onEditTextChanged(scl::IEdit* changed) {
    if (checkDuplicateKeys())
        return;
    for (std::size_t i = 0; i < kEditCount; ++i)
        if (m_edits[i].get() == changed)
            changed->window().setText(hotKeysCopy().value(kHotKeyEdits[i].field));
}

void CHotKeysDialog::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    // Saved before refresh(), which takes the enabled state from the block.
    updateData(true);
    refresh();
}

// The edits go into the block before the check, so a false result holds back the hand-over to the
// game options, not the change to the block.
bool CHotKeysDialog::validateSettings() {
    updateData(true);
    return checkDuplicateKeys();
}

// False means that the block was not handed over in full: either a key is used twice, or an
// exception was caught and shown here.
bool CHotKeysDialog::applySettings() {
    try {
        if (!validateSettings())
            return false;
        storeBlock();
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

void CHotKeysDialog::storeBlock() {
    m_host.gameOptions().setTableHotKeys(hotKeysCopy());
}

// Code 1 means accepted; other codes leave the game options alone. A duplicate key prevents the
// storing but not the closing, as the base onClose runs in either case.
void CHotKeysDialog::onClose(int code) {
    // Accepted: the block goes on unless two keys are equal.
    if (code == 1 && isCreated() && validateSettings())
        storeBlock();
    COptionsDialogPage::onClose(code);
}

}  // namespace Zevaz::forms
