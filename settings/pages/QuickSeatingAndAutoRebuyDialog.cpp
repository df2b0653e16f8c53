/*
 * Edits the quick seating and auto-rebuy switches and their three amounts. createControls copies
 * the amounts from the game options into m_values, updateData moves them between m_values and the
 * edits, and store writes them back. On an accepted close, canClose validates and thereby
 * refreshes m_values, which onClose then stores without reading the edits again. The two check
 * boxes decide which edits are enabled, which amounts must be positive and which are written.
 */
#include "settings/pages/QuickSeatingAndAutoRebuyDialog.h"

#include <QWidget>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/manager/GameOptions.h"
#include "config/strings/GlobalStrings.h"
#include "settings/SettingsControls.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

struct CEditInfo {
    const char* path;
    int id;
};
// The order is shared with m_edits and m_values: 0 is the quick seating amount, 1 the auto-rebuy
// limit, 2 the auto-rebuy amount. refresh, validate and store use these numbers directly, so a
// reordering has to reach them too.
const CEditInfo kQuickSeatingEdits[3] = {
    {"/edt_quick_seating_amount", CQuickSeatingAndAutoRebuyDialog::kQuickSeatingAmount},
    {"/edt_auto_rebuy_min_limit", CQuickSeatingAndAutoRebuyDialog::kAutoRebuyMinLimit},
    {"/edt_auto_rebuy_amount", CQuickSeatingAndAutoRebuyDialog::kAutoRebuyAmount},
};

struct CLabelInfo {
    const char* path;
    const char* key;
    bool autoRebuy;  // follows the auto-rebuy box, else the quick seating box
};
const CLabelInfo kQuickSeatingLabels[6] = {
    {"/st_quick_seating_amount", "dlg.seat-cash.st-quick-seating-amount", false},
    {"/st_quick_seating_amount_bb", "dlg.seat-cash.st-bb", false},
    {"/st_auto_rebuy_min_limit", "dlg.seat-cash.st-auto-rebuy-min-limit", true},
    {"/st_auto_rebuy_min_limit_bb", "dlg.seat-cash.st-bb", true},
    {"/st_auto_rebuy_amount", "dlg.seat-cash.st-auto-rebuy-amount", true},
    {"/st_auto_rebuy_amount_bb", "dlg.seat-cash.st-bb", true},
};

// Also serves as a marker: the default m_warning compares its key with this one to choose between
// reportBadValue and a warning box.
constexpr const char* kBadValue = "error-message.dialog-data.incorrect-value-entered";

// A decimal signed 32-bit number and nothing else.
bool readInt32(const CStringUtf8& text, std::int64_t& value) {
    const std::string digits = text.c_str();
    if (digits.empty())
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for a failure here.
    errno = 0;
    const long long read = std::strtoll(digits.c_str(), &end, 10);
    // "12a" stops at the "a" and is refused; "2147483648" is read in full but lies one above
    // INT_MAX. The caller's value stays untouched on refusal.
    if (errno != 0 || *end != '\0' || read < INT_MIN || read > INT_MAX)
        return false;
    value = read;
    return true;
}

}  // namespace

CQuickSeatingAndAutoRebuyDialog::CQuickSeatingAndAutoRebuyDialog(IOptionsPageHost& host,
                                                                 const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_divider(scl::IStatic::create(kind())),
      m_quickSeating(scl::ICheckBox::create(kind(), this)),
      m_autoRebuy(scl::ICheckBox::create(kind(), this)),
      m_quickSeatingInfo(scl::IStatic::create(kind())),
      m_autoRebuyInfo(scl::IStatic::create(kind())),
      m_autoRebuyText(scl::IStatic::create(kind())) {
    for (auto& edit : m_edits)
        edit = scl::IEdit::create(kind(), this);
    for (auto& label : m_labels)
        label = scl::IStatic::create(kind());
    // Bad numbers are reported at the edit they came from; other keys are looked up and shown in a
    // box, where the edit id is not used.
    m_warning = [this](const CStringUtf8& textKey, int editId) {
        if (textKey == kBadValue)
            reportBadValue(editId);
        else
            warningBoxAsync(getString(textKey), getString("dlg.messagebox-caption.error"), {});
    };
}

CQuickSeatingAndAutoRebuyDialog::~CQuickSeatingAndAutoRebuyDialog() = default;

CStringUtf8 CQuickSeatingAndAutoRebuyDialog::getCaption() const {
    return getString("dlg.quick-seating-and-auto-rebuy.st-caption");
}

// Null for an id that is not one of the three edits.
scl::IEdit* CQuickSeatingAndAutoRebuyDialog::edit(int id) {
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (kQuickSeatingEdits[i].id == id)
            return m_edits[i].get();
    return nullptr;
}

void CQuickSeatingAndAutoRebuyDialog::loadLayout() {
    COptionsDialogPage::loadLayout();
    if (!isCreated())
        return;
    try {
        // Shows m_values, which createControls must have filled by now.
        updateData(false);
    } catch (const std::exception& e) {
        // The exception text is used as a string key here, not shown as it stands.
        warningBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
    }
}

void CQuickSeatingAndAutoRebuyDialog::createControls() {
    COptionsDialogPage::createControls();
    setText(getString("dlg.quick-seating-and-auto-rebuy.caption"));
    gui::CResLoader& loader = getResLoader();
    loader.createStatic(this, -1, nodePath("/auto-rebuy-divider"), 0, {}, m_divider.get());
    loader.createCheckBox(this, kQuickSeating, nodePath("/chk_quick_seating"), 0,
                          getString("dlg.seat-cash.chk-quick-seating"), m_quickSeating.get());
    loader.createCheckBox(this, kAutoRebuy, nodePath("/chk_auto_rebuy"), 0,
                          getString("dlg.seat-cash.chk-auto-rebuy"), m_autoRebuy.get());
    m_quickSeating->setChecked(m_host.gameOptions().isQuickSeatingEnabled(), false);
    m_autoRebuy->setChecked(m_host.gameOptions().isAutoRebuyEnabled(), false);
    loader.createStatic(this, -1, nodePath("/st-quick-seating-info"), 0, {},
                        m_quickSeatingInfo.get());
    m_quickSeatingInfo->control().setToolTip(getString("dlg.seat-cash.quick-seating-info"));
    loader.createStatic(this, -1, nodePath("/st-auto-rebuy-info"), 0, {}, m_autoRebuyInfo.get());
    m_autoRebuyInfo->control().setToolTip(getString("dlg.seat-cash.auto-rebuy-info"));
    loader.createStatic(this, -1, nodePath("/st_auto_rebuy_text_info"), 0,
                        getString("dlg.seat-cash.st-auto-rebuy-text-info"), m_autoRebuyText.get());
    // Same order as kQuickSeatingEdits.
    m_values = {m_host.gameOptions().quickSeatingAmountInBb(),
                m_host.gameOptions().autoRebuyMinLimitInBb(),
                m_host.gameOptions().autoRebuyAmountInBb()};
    const CStringUtf8 locale = globalStrings().currentQualifier();
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        loader.createEdit(this, kQuickSeatingEdits[i].id, nodePath(kQuickSeatingEdits[i].path), 0,
                          {}, m_edits[i].get());
        // The range admits zero and negative numbers; whether they are acceptable depends on the
        // check boxes and is decided in validate.
        m_edits[i]->setIntValidator(true, locale, INT_MIN, INT_MAX);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        loader.createStatic(this, -1, nodePath(kQuickSeatingLabels[i].path), 0,
                            getString(kQuickSeatingLabels[i].key), m_labels[i].get());
    refresh();
}

// Works from the check boxes, not from the game options, so a click takes effect on the page
// before anything is stored.
void CQuickSeatingAndAutoRebuyDialog::refresh() {
    if (!isCreated())
        return;
    const bool seating = m_quickSeating->isChecked();
    const bool rebuy = m_autoRebuy->isChecked();
    enableIfCreated(m_edits[0]->window(), seating);
    enableIfCreated(m_edits[1]->window(), rebuy);
    enableIfCreated(m_edits[2]->window(), rebuy);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        enableIfCreated(m_labels[i]->window(), kQuickSeatingLabels[i].autoRebuy ? rebuy : seating);
    enableIfCreated(m_autoRebuyText->window(), rebuy);
}

// Saving stops at the first text that is not a number, with the earlier amounts already taken
// over: "50", "x", "100" sets m_values[0] to 50, warns for the second edit and leaves m_values[2]
// as it was. Disabled edits are read as well, so their text has to be a number too. Unlike a
// missing edit, a page that is not created gives false.
bool CQuickSeatingAndAutoRebuyDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        scl::IEdit& edit = *m_edits[i];
        if (!edit.window().isCreated())
            continue;
        if (save) {
            if (!readInt32(edit.window().text(), m_values[i])) {
                m_warning(kBadValue, kQuickSeatingEdits[i].id);
                return false;
            }
        } else {
            edit.window().setText(
                CStringUtf8(std::to_string(static_cast<std::int32_t>(m_values[i])).c_str()));
        }
    }
    return true;
}

// Reads the edits into m_values, then requires an amount above zero for each feature that is
// switched on. Only the first failure is reported, quick seating before auto-rebuy.
bool CQuickSeatingAndAutoRebuyDialog::validate() {
    if (!updateData(true))
        return false;
    struct CCheck {
        bool on;
        std::size_t value;
        const char* empty;
        const char* negative;
    };
    const CCheck checks[] = {
        {m_quickSeating->isChecked(), 0, "dlg.seat-cash.msg-empty-quick-seating-amount",
         "dlg.seat-cash.msg-negative-quick-seating-amount"},
        {m_autoRebuy->isChecked(), 1, "dlg.seat-cash.msg-empty-auto-rebuy-min-limit",
         "dlg.seat-cash.msg-negative-auto-rebuy-min-limit"},
        {m_autoRebuy->isChecked(), 2, "dlg.seat-cash.msg-empty-auto-rebuy-amount",
         "dlg.seat-cash.msg-negative-auto-rebuy-amount"},
    };
    for (const CCheck& check : checks) {
        const std::int64_t value = m_values[check.value];
        // With auto-rebuy on, a limit of 0 gives the "empty" message and -5 the "negative" one;
        // with it off, both pass.
        if (!check.on || value > 0)
            continue;
        m_warning(value == 0 ? check.empty : check.negative, kQuickSeatingEdits[check.value].id);
        if (QWidget* widget = m_edits[check.value]->window().qtWidget())
            widget->setFocus();
        return false;
    }
    return true;
}

// Closing with a code other than 1 skips the checks, so bad input cannot keep the player from
// cancelling.
bool CQuickSeatingAndAutoRebuyDialog::canClose(int code) {
    return code != 1 || validate();
}

// Writes m_values, not the edit texts, so updateData(true) has to come first. The amounts of a
// feature that is switched off are not written, which leaves the previous ones in the game
// options.
void CQuickSeatingAndAutoRebuyDialog::store() {
    m_host.gameOptions().setQuickSeatingEnabled(m_quickSeating->isChecked());
    if (m_quickSeating->isChecked())
        m_host.gameOptions().setQuickSeatingAmountInBb(m_values[0]);
    m_host.gameOptions().setAutoRebuyEnabled(m_autoRebuy->isChecked());
    if (m_autoRebuy->isChecked()) {
        m_host.gameOptions().setAutoRebuyMinLimitInBb(m_values[1]);
        m_host.gameOptions().setAutoRebuyAmountInBb(m_values[2]);
    }
}

bool CQuickSeatingAndAutoRebuyDialog::applySettings() {
    try {
        updateData(true);
        store();
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

void CQuickSeatingAndAutoRebuyDialog::onClose(int code) {
    // No check of its own: it relies on canClose having validated the amounts for code 1.
    if (code == 1 && isCreated())
        store();
    COptionsDialogPage::onClose(code);
}

void CQuickSeatingAndAutoRebuyDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    // The control id doubles as the close code, 1 being the accepting one that canClose and
    // onClose look for.
    if (id == 0 || id == 1)
        closeDialog(id);
}

void CQuickSeatingAndAutoRebuyDialog::onCheckBoxClicked(scl::ICheckBox* /*box*/) {
    // Changes the enabled states only; the switches reach the game options in store.
    refresh();
}

}  // namespace Zevaz::forms
