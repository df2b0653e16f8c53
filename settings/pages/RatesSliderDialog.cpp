/*
 * Edits the bet slider's preset buttons and wheel options on a working copy, and writes them to
 * the game options only once the typed values pass. loadLayout() copies the options into members,
 * fills the kind lists and selects the stored kinds. From then on combo changes go through
 * onComboSelChanged() into m_presets, and check box clicks go through updateData(true) into the
 * flags. Text typed into a value field reaches m_presets only through readBigBlindValue() and
 * readPercentValue(), so both validations have to run before store(). applySettings() does this
 * for the options page, canClose() followed by onClose() for the modal window.
 */
#include "settings/pages/RatesSliderDialog.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QWidget>

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/manager/GameOptions.h"
#include "config/strings/GlobalStrings.h"
#include "dialogs/buttons/ActionButtons.h"
#include "skins/loader/ResLoader.h"
#include "table/panels/money/AmountEdit.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

struct CStaticInfo {
    const char* path;
    const char* key;
    bool optional;  // made only when the skin has the node
    bool preset;    // enabled with the preset buttons
};
// m_statics holds one control per entry in this order; createControls() and refresh() match the
// two by index.
const CStaticInfo kStatics[] = {
    {"/st_header", "dlg.rates-slider.st-header", false, false},
    {"/st_comment", "dlg.rates-slider.st-comment", false, false},
    {"/st_pre_flop_header", "dlg.rates-slider.st-pre-flop-header", false, true},
    {"/st_post_flop_header", "dlg.rates-slider.st-post-flop-header", false, true},
    {"/st_button_1", "dlg.rates-slider.st-button-1", false, true},
    {"/st_button_2", "dlg.rates-slider.st-button-2", false, true},
    {"/st_button_3", "dlg.rates-slider.st-button-3", false, true},
    {"/st_button_4", "dlg.rates-slider.st-button-4", false, true},
    {"/st_wheel_step_caption", "dlg.rates-slider.st-wheel-step-caption", false, false},
    {"/st_button_post_1", "dlg.rates-slider.st-button-post-1", true, true},
    {"/st_button_post_2", "dlg.rates-slider.st-button-post-2", true, true},
    {"/st_button_post_3", "dlg.rates-slider.st-button-post-3", true, true},
    {"/st_button_post_4", "dlg.rates-slider.st-button-post-4", true, true},
};

// A check box of the page. m_checks[i] belongs to kChecks[i], and createControls() picks entries
// by index, so a new or moved entry needs its index lists changed too.
struct CCheckInfo {
    const char* path;
    int id;
    const char* key;
    std::uint32_t style;
};
// Given to both wheel step boxes; their exclusiveness is still kept by hand in
// onCheckBoxClicked().
constexpr std::uint32_t kRadioStyle = 0x100;
const CCheckInfo kChecks[] = {
    {"/chk_show_buttons", CRatesSliderDialog::kShowButtons, "dlg.rates-slider.chk-show-buttons", 0},
    {"/chk_activate_wheel", CRatesSliderDialog::kActivateWheel,
     "dlg.rates-slider.chk-activate-wheel", 0},
    {"/chk_wheel_step_bb", CRatesSliderDialog::kWheelStepBb, "dlg.rates-slider.chk-wheel-step-bb",
     kRadioStyle},
    {"/chk_wheel_step_sb", CRatesSliderDialog::kWheelStepSb, "dlg.rates-slider.chk-wheel-step-sb",
     kRadioStyle},
};

// The list texts of the kinds, by code.
const char* const kTypeTextKeys[] = {
    "dlg.rates-slider.cmb-none",  "dlg.rates-slider.cmb-min", "dlg.rates-slider.cmb-bank",
    "dlg.rates-slider.cmb-allin", "dlg.rates-slider.cmb-bb",  "dlg.rates-slider.cmb-12",
    "dlg.rates-slider.cmb-23",    "dlg.rates-slider.cmb-34",  "dlg.rates-slider.cmb-percent",
};

// Given to the value fields, which onComboSelChanged() shows once the selected kind needs a value.
constexpr std::uint32_t kHiddenStyle = 0x40;
constexpr double kMaxBigBlinds = 99.9;

// The format must take exactly one int. Text beyond 63 characters would be cut.
CStringUtf8 numbered(const char* format, int number) {
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Buttons count from 0 in the code but from 1 in option keys and layout nodes: button 0 gives
// "ChangeCashBtn1PreKey".
CStringUtf8 preKey(int button) {
    return numbered("ChangeCashBtn%dPreKey", button + 1);
}
CStringUtf8 postKey(int button) {
    return numbered("ChangeCashBtn%dPostKey", button + 1);
}
CStringUtf8 bigBlindsKey(int button) {
    return numbered("ChangeCashBBValue%d", button + 1);
}
CStringUtf8 percentKey(int button) {
    return numbered("ChangeCashPercent%d", button + 1);
}

// Changes an existing entry only: a key the presets don't know is ignored, not added.
void setPreset(gui::CChangeCashButtonsOptions& presets, const CStringUtf8& key,
               const CStringUtf8& value) {
    const int i = presets.indexOf(key);
    if (i >= 0)
        presets.setValue(static_cast<std::size_t>(i), value);
}

// Drops trailing zeros and binary rounding noise: 25 tenths give "2.5", 30 tenths give "3".
CStringUtf8 generalNumber(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%0.13g", value);
    return text;
}

// The big blind lists, their validator and the free text all use this one locale, so that the
// decimal separator shown is also the one accepted.
QLocale translationsLocale() {
    return QLocale(QString::fromUtf8(amountEditLocale().c_str()));
}

CStringUtf8 windowText(scl::IWindow& window) {
    CStringUtf8 text;
    window.getText(text);
    return text;
}

void focus(scl::IWindow& window) {
    if (QWidget* widget = window.qtWidget())
        widget->setFocus();
}

}  // namespace

CRatesSliderDialog::CRatesSliderDialog(IOptionsPageHost& host, const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_typeKeys(gui::changeCashButtonTypeNames()) {
    for (std::size_t i = 0; i < std::size(kStatics); ++i)
        m_statics.push_back(scl::IStatic::create(kind()));
    for (auto& check : m_checks)
        check = scl::ICheckBox::create(kind(), this);
    for (int i = 0; i < kButtons; ++i) {
        m_preKinds[i] = scl::IComboBox::create(kind(), this);
        m_preValues[i] = scl::IComboBox::create(kind(), this);
        m_postKinds[i] = scl::IComboBox::create(kind(), this);
        m_postValues[i] = scl::IEdit::create(kind(), this);
    }
    // The default box translates both keys itself, so the validations pass keys, not texts;
    // setErrorBox() can replace it.
    m_errorBox = [this](const char* textKey, const char* captionKey) {
        errorBox(getString(textKey), getString(captionKey));
    };
}

CRatesSliderDialog::~CRatesSliderDialog() = default;

// An unknown id yields the first box, since a reference can't say "none".
scl::ICheckBox& CRatesSliderDialog::checkBox(int id) {
    for (std::size_t i = 0; i < std::size(kChecks); ++i)
        if (kChecks[i].id == id)
            return *m_checks[i];
    return *m_checks.front();
}

// A code outside the table gives an empty text instead of reading past its end.
CStringUtf8 CRatesSliderDialog::buttonTypeText(std::int32_t code) const {
    if (code < 0 || code >= static_cast<std::int32_t>(std::size(kTypeTextKeys)))
        return {};
    return getString(kTypeTextKeys[code]);
}

void CRatesSliderDialog::createControls() {
    COptionsDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    for (int i : {0, 1})
        loader.createCheckBox(this, kChecks[i].id, nodePath(kChecks[i].path), kChecks[i].style,
                              getString(kChecks[i].key), m_checks[i].get());
    for (std::size_t i = 0; i < std::size(kStatics); ++i) {
        const CStaticInfo& info = kStatics[i];
        // A skin without the post-flop captions leaves these statics uncreated, which is why
        // refresh() tests isCreated() before enabling anything.
        if (info.optional && !controlExists(info.path, m_statics[i]->window()))
            continue;
        loader.createStatic(this, -1, nodePath(info.path), 0, {}, m_statics[i].get());
        m_statics[i]->window().setText(getString(info.key));
    }
    for (int i = 0; i < kButtons; ++i)
        loader.createComboBox(this, kFirstPreKind + i, nodePath(numbered("/cmb_pre_%d", i + 1)), 0,
                              m_preKinds[i].get());
    for (int i = 0; i < kButtons; ++i)
        loader.createComboBox(this, kFirstPreValue + i,
                              nodePath(numbered("/cmb_pre_val_%d", i + 1)), kHiddenStyle,
                              m_preValues[i].get());
    for (int i = 0; i < kButtons; ++i)
        loader.createComboBox(this, kFirstPostKind + i, nodePath(numbered("/cmb_post_%d", i + 1)),
                              0, m_postKinds[i].get());
    for (int i = 0; i < kButtons; ++i) {
        loader.createEdit(this, kFirstPostValue + i, nodePath(numbered("/ed_post_val_%d", i + 1)),
                          kHiddenStyle, {}, m_postValues[i].get());
        // The full int range is let through while typing; the real limits, 1 to kMaxPercent, are
        // enforced in readPercentValue().
        m_postValues[i]->setIntValidator(true, "en", INT_MIN, INT_MAX);
    }
    for (int i : {2, 3})
        loader.createCheckBox(this, kChecks[i].id, nodePath(kChecks[i].path), kChecks[i].style,
                              getString(kChecks[i].key), m_checks[i].get());
}

void CRatesSliderDialog::loadLayout() {
    try {
        COptionsDialogPage::loadLayout();
        m_showButtons = m_host.gameOptions().option(gui::goShowRatesSliderButtons);
        m_activateWheel = m_host.gameOptions().option(gui::goActivateWheelEventForRatesSlider);
        m_wheelStepEqualBB = m_host.gameOptions().option(gui::goRatesSliderWheelStepEqualBB);
        m_presets = m_host.gameOptions().changeCashButtons();
    } catch (const std::exception& e) {
        // The exception's text serves as a string key here, and the form closes instead of showing
        // half-loaded options.
        warningBoxAsync(getString(e.what()), "Vostra Zevaz", {});
        closeForm(0);
        return;
    }
    if (!isCreated())
        return;
    // The members go to the boxes before anything can call updateData(true), which would otherwise
    // overwrite the loaded flags with the boxes' initial state. It covers only the big blind radio
    // box, so the pair is set explicitly below.
    updateData(false);
    checkBox(kWheelStepBb).setChecked(m_wheelStepEqualBB, false);
    checkBox(kWheelStepSb).setChecked(!m_wheelStepEqualBB, false);
    const QLocale locale = translationsLocale();
    for (auto& combo : m_preValues) {
        auto* box = qobject_cast<QComboBox*>(combo->comboWindow()->qtObject());
        if (!box || !box->lineEdit())
            continue;
        // The line edit becomes the validator's Qt parent and deletes it. A Qt validator tolerates
        // unfinished input such as an empty field, so readBigBlindValue() still has to check the
        // text.
        auto* validator = new QDoubleValidator(0.0, kMaxBigBlinds, 2, box->lineEdit());
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(locale);
        box->lineEdit()->setValidator(validator);
        box->lineEdit()->setMaxLength(5);
    }
    // The lists must be filled before showButtonSettings(), because selectButtonType() does
    // nothing on an empty combo.
    fillButtonTypeLists();
    showButtonSettings();
    refresh();
}

bool CRatesSliderDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    // The small blind box is absent here: it is the mirror of kWheelStepBb and has no flag of its
    // own.
    const std::pair<int, bool*> flags[] = {{kShowButtons, &m_showButtons},
                                           {kActivateWheel, &m_activateWheel},
                                           {kWheelStepBb, &m_wheelStepEqualBB}};
    for (const auto& [id, flag] : flags) {
        scl::ICheckBox& box = checkBox(id);
        if (!box.window().isCreated())
            continue;
        if (save)
            *flag = box.isChecked();
        else
            box.setChecked(*flag, false);
    }
    return true;
}

// Codes 0 to 4 go to the pre-flop lists and all but 4 to the post-flop lists. In a post-flop list
// code 5 therefore sits at index 4, so code and index must not be mixed up; the code travels as
// item data.
void CRatesSliderDialog::fillButtonTypeLists() {
    for (std::int32_t code = 0; code <= 8; ++code) {
        for (int i = 0; i < kButtons; ++i) {
            if (code < 5)
                m_preKinds[i]->addItem(buttonTypeText(code), code);
            if (code != 4)
                m_postKinds[i]->addItem(buttonTypeText(code), code);
        }
    }
}

void CRatesSliderDialog::selectButtonType(scl::IComboBox& combo, const CStringUtf8& key) {
    if (combo.count() == 0)
        return;
    const std::int32_t code = gui::changeCashTypeFromText(key);
    // A kind that this list doesn't offer falls back to the first entry, and the handler call
    // below then writes that entry's kind into m_presets.
    int index = 0;
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i) == code) {
            index = i;
            break;
        }
    }
    {
        // Qt reports no index change when the entry is already current. Blocking the signal and
        // calling the handler directly makes it run exactly once either way, so the value field's
        // visibility and m_presets always follow.
        const QSignalBlocker blocker(combo.comboWindow()->qtObject());
        combo.setCurrentIndex(index);
    }
    onComboSelChanged(&combo, index);
}

// Selects a list entry when one matches, such as 25 for 2.5. Any other value is only put into the
// text, leaving m_presets with the first list value until readBigBlindValue() reads the field.
void CRatesSliderDialog::selectBigBlindValue(scl::IComboBox& combo, std::int64_t tenths) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i) == tenths) {
            {
                const QSignalBlocker blocker(combo.comboWindow()->qtObject());
                combo.setCurrentIndex(i);
            }
            onComboSelChanged(&combo, i);
            return;
        }
    }
    // Shown as the list shows its values: in the locale the value is read back in.
    const QSignalBlocker blocker(combo.comboWindow()->qtObject());
    combo.comboWindow()->setText(translationsLocale()
                                     .toString(static_cast<double>(tenths) / 10.0, 'g', 6)
                                     .toUtf8()
                                     .constData());
}

// Rebuilds the value list of one pre-flop button. Kind 4 gets nine entries from 2 to 6 in steps of
// 0.5 and its first one is selected, which resets the button's big blinds in m_presets to 2. For
// other kinds the list stays empty, and the amount in m_presets is left alone.
void CRatesSliderDialog::fillBigBlindValues(scl::IComboBox& combo, std::int32_t code) {
    {
        const QSignalBlocker blocker(combo.comboWindow()->qtObject());
        combo.clear();
        if (code == 4) {
            const QLocale locale = translationsLocale();
            for (int tenths = 20; tenths <= 60; tenths += 5)
                combo.addItem(locale.toString(tenths / 10.0, 'g', 6).toUtf8().constData(), tenths);
        }
        if (combo.count() == 0)
            return;
        combo.setCurrentIndex(0);
    }
    onComboSelChanged(&combo, 0);
}

void CRatesSliderDialog::showButtonSettings() {
    // The values come from the game options, not from m_presets: selecting the "cbt.bb" kind below
    // runs fillBigBlindValues(), which overwrites the amount in m_presets with the first list
    // value.
    const gui::CChangeCashButtonsOptions& stored = m_host.gameOptions().changeCashButtons();
    for (int i = 0; i < kButtons; ++i)
        selectButtonType(*m_preKinds[i], stored.value(preKey(i).c_str()));
    for (int i = 0; i < kButtons; ++i)
        selectButtonType(*m_postKinds[i], stored.value(postKey(i).c_str()));
    // This must follow the selection of the kinds, since only that fills the value lists; run
    // earlier, its selection would be cleared again.
    for (int i = 0; i < kButtons; ++i) {
        if (stored.value(preKey(i).c_str()) != "cbt.bb")
            continue;
        const double value =
            QString::fromUtf8(stored.value(bigBlindsKey(i).c_str()).c_str()).toDouble();
        selectBigBlindValue(*m_preValues[i], static_cast<std::int64_t>(value * 10.0));
    }
    for (int i = 0; i < kButtons; ++i)
        if (m_postValues[i]->window().isCreated())
            m_postValues[i]->window().setText(stored.value(percentKey(i).c_str()));
}

void CRatesSliderDialog::refresh() {
    COptionsDialogPage::refresh();
    if (!isCreated())
        return;
    // Only the preset controls follow m_showButtons; the wheel settings stay usable while the
    // buttons are off.
    const auto enable = [this](scl::IWindow& window) {
        if (window.isCreated())
            window.setEnabled(m_showButtons);
    };
    for (std::size_t i = 0; i < std::size(kStatics); ++i)
        if (kStatics[i].preset)
            enable(m_statics[i]->window());
    for (int i = 0; i < kButtons; ++i) {
        enable(*m_preKinds[i]->comboWindow());
        enable(*m_preValues[i]->comboWindow());
        enable(*m_postKinds[i]->comboWindow());
        enable(m_postValues[i]->window());
    }
}

void CRatesSliderDialog::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (!combo || index < 0 || index >= combo->count())
        return;
    const int id = combo->comboWindow()->controlId();
    const auto data = static_cast<std::int32_t>(combo->itemData(index));
    // The pre and post kind ids adjoin, 10004 to 10007 and 10008 to 10011, so one range test
    // covers both. Id 10009, for example, is the post-flop kind of button 1.
    if (id >= kFirstPreKind && id < kFirstPostKind + kButtons) {
        const bool pre = id < kFirstPostKind;
        const int button = id - (pre ? kFirstPreKind : kFirstPostKind);
        setPreset(m_presets, pre ? preKey(button) : postKey(button), m_typeKeys[data]);
        scl::IWindow& value =
            pre ? *m_preValues[button]->comboWindow() : m_postValues[button]->window();
        if (value.isCreated())
            value.show(typeHasValue(data));
        if (pre)
            fillBigBlindValues(*m_preValues[button], data);
    } else if (id >= kFirstPreValue && id < kFirstPreValue + kButtons) {
        // The item data counts tenths of a big blind, so 45 is stored as "4.5".
        setPreset(m_presets, bigBlindsKey(id - kFirstPreValue), generalNumber(data / 10.0));
    }
}

void CRatesSliderDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    const int id = box->window().controlId();
    // Each wheel step box sets the other to its opposite, so exactly one is checked, even if the
    // player clicks the one that was already on.
    if (id == kWheelStepBb)
        checkBox(kWheelStepSb).setChecked(!box->isChecked(), false);
    else if (id == kWheelStepSb)
        checkBox(kWheelStepBb).setChecked(!box->isChecked(), false);
    // The flags must be taken over first, as refresh() enables the preset controls from
    // m_showButtons and not from the box.
    updateData(true);
    refresh();
}

// Returns true without reading the field when the button's kind takes no big blinds, so a leftover
// text there can't block saving. On failure the field gets the focus and m_presets keeps its old
// amount.
bool CRatesSliderDialog::readBigBlindValue(int button) {
    if (m_presets.value(preKey(button).c_str()) != "cbt.bb")
        return true;
    scl::IWindow& combo = *m_preValues[button]->comboWindow();
    // Read in the locale the validator let the player type in.
    const std::optional<double> value = readPresetBigBlinds(windowText(combo));
    if (!value) {
        focus(combo);
        return false;
    }
    setPreset(m_presets, bigBlindsKey(button), generalNumber(*value));
    return true;
}

bool CRatesSliderDialog::readPercentValue(int button) {
    if (m_presets.value(postKey(button).c_str()) != "cbt.percent")
        return true;
    scl::IWindow& edit = m_postValues[button]->window();
    const std::string text = windowText(edit).trimmed().c_str();
    unsigned long long value = 0;
    if (!text.empty()) {
        // Ten digits fit into 64 bits, so the length test keeps std::stoull from throwing. The
        // digit test also refuses signs and decimals.
        if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) {
            focus(edit);
            return false;
        }
        value = std::stoull(text);
    }
    // An empty field arrives here as 0 and is refused like a typed 0.
    if (value == 0 || value > kMaxPercent) {
        focus(edit);
        return false;
    }
    // Stored from the number, not the text, so "050" becomes "50".
    setPreset(m_presets, percentKey(button), std::to_string(value).c_str());
    return true;
}

// Stops at the first bad field, so the player gets one message and the focus stays on that field.
// Earlier buttons have by then been copied to m_presets, which is harmless as nothing is stored
// yet.
bool CRatesSliderDialog::validateBigBlindValues() {
    for (int i = 0; i < kButtons; ++i) {
        if (!readBigBlindValue(i)) {
            m_errorBox("dlg.rates-slider.bb-value-is-invalid",
                       "dlg.rates-slider.bb-value-is-invalid-caption");
            return false;
        }
    }
    return true;
}

bool CRatesSliderDialog::validatePercentValues() {
    for (int i = 0; i < kButtons; ++i) {
        if (!readPercentValue(i)) {
            m_errorBox("dlg.rates-slider.percent-value-must-be-positive-message",
                       "dlg.rates-slider.percent-value-must-be-positive-caption");
            return false;
        }
    }
    return true;
}

void CRatesSliderDialog::store() {
    m_host.gameOptions().setOption(gui::goShowRatesSliderButtons, m_showButtons);
    m_host.gameOptions().setOption(gui::goActivateWheelEventForRatesSlider, m_activateWheel);
    m_host.gameOptions().setOption(gui::goRatesSliderWheelStepEqualBB, m_wheelStepEqualBB);
    m_host.gameOptions().setChangeCashButtons(m_presets);
}

bool CRatesSliderDialog::applySettings() {
    try {
        updateData(true);
        // The short circuit keeps a second message box from following the first.
        if (!validateBigBlindValues() || !validatePercentValues())
            return false;
        store();
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

// Code 1 is the confirming close and needs valid fields. Any other code closes without checks, and
// onClose() then drops the changes by not storing them.
bool CRatesSliderDialog::canClose(int code) {
    return code != 1 || (updateData(true) && validateBigBlindValues() && validatePercentValues());
}

void CRatesSliderDialog::onClose(int code) {
    // Relies on canClose(1) having just moved the typed values into m_presets; no validation
    // happens here.
    if (code == 1 && isCreated())
        store();
    COptionsDialogPage::onClose(code);
}

void CRatesSliderDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == 0 || id == 1)
        closeDialog(id);
}

}  // namespace Zevaz::forms
