/*
 * Asks the user for a single value, either in a panel that is its own window or in a dialog that
 * wraps such a panel. The panel keeps a copy of the description: loading the layout puts the first
 * field's value into the edit, and a close with result 1 reads it back and then checks it. The
 * dialog forwards its closing check to the panel and supplies the OK and Cancel buttons itself.
 * Button ids serve as results, 1 for OK and 0 for Cancel, so ids and results must stay in step.
 */
#include "lobbydialogs/input/InputDialog.h"

#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kPanelButtonStyle = 3;
constexpr std::uint32_t kInputDialogButtonStyle = 9;

// An empty current qualifier falls back to "en", so the validators are not given an empty locale.
CStringUtf8 validatorLocale() {
    const CStringUtf8 locale = globalStrings().currentQualifier();
    return locale.isEmpty() ? CStringUtf8("en") : locale;
}

}  // namespace

// A maxLength of 0 or less makes no call, so a limit already set on the edit stays in force. The
// kind, by contrast, always sets a validator or removes one.
void setupInputEdit(scl::IEdit& edit, const CInputFieldDescription& field) {
    if (field.maxLength > 0)
        edit.setMaxLength(field.maxLength);
    switch (field.kind) {
        case ifkDecimal:
            // Only negative decimals mean 2: the default -1 gives two places, while an explicit 0
            // is passed on as 0.
            edit.setDoubleValidator(true, validatorLocale(),
                                    field.decimals >= 0 ? field.decimals : 2);
            break;
        case ifkInteger:
            edit.setIntValidator(true, validatorLocale(), field.minValue, field.maxValue);
            break;
        case ifkEmail:
            edit.setEmailValidator(true, validatorLocale());
            break;
        case ifkDate:
            edit.setDashedNumberValidator(true, validatorLocale());
            break;
        case ifkLatinText:
            edit.setFreeTextValidator(true);
            break;
        default:
            // Removes whatever validator the edit had.
            edit.setFreeTextValidator(false);
            break;
    }
}

// --- Panel ---------------------------------------------------------------------------------

CInputPanelBase::CInputPanelBase(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 const CInputDescription& description, bool standalone,
                                 gui::CZevazDialogsHolder* ownerHolder)
    : CWidgetZevazPanel(dataModel, pump, ownerHolder, false),
      m_description(description),
      m_holder(ownerHolder),
      m_label(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    // A description without fields still has the one the panel shows.
    if (m_description.fields.empty())
        m_description.fields.emplace_back();
    // This flag is also the panel's mode: isStandalone() reads it back, so changing it later would
    // change whether buttons are created and whether they close the panel.
    setDeleteWhenFinished(standalone);
}

CInputPanelBase::~CInputPanelBase() = default;

CStringUtf8 CInputPanelBase::getCaption() const {
    return getString(m_description.captionKey);
}

// The stored value is put into the edit within the guarded step, once the base has loaded the
// layout. If that step fails, the focus is left alone.
void CInputPanelBase::loadLayout() {
    if (!layOutOrClose([this] {
            CWidgetZevazPanel::loadLayout();
            updateData(false);
        }))
        return;
    focusAndSelect();
}

void CInputPanelBase::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const CInputFieldDescription& field = m_description.fields.front();
    loader.createStatic(this, -1, nodePath("/lbl-input"), 0, getString(field.labelKey),
                        m_label.get());
    loader.createEdit(this, kEditId, nodePath("/e-input"), 0, {}, m_edit.get());
    if (isStandalone()) {
        loader.createButton(this, 1, nodePath("/btn-ok"), kPanelButtonStyle,
                            getString(m_description.okTextKey), m_ok.get());
        loader.createButton(this, 0, nodePath("/btn-cancel"), kPanelButtonStyle,
                            getString(m_description.cancelTextKey), m_cancel.get());
    }
    // Goes through the virtual method, so a derived panel can set the edit up in its own way.
    setupInputControl(*m_edit, field);
}

void CInputPanelBase::setupInputControl(scl::IEdit& edit, const CInputFieldDescription& field) {
    setupInputEdit(edit, field);
}

// False means only that the panel is not created yet. A missing edit still returns true and leaves
// the stored value as it was.
bool CInputPanelBase::updateData(bool save) {
    if (!isCreated())
        return false;
    scl::IWindow* edit = findChildById(kEditId);
    if (!edit)
        return true;
    CInputFieldDescription& field = m_description.fields.front();
    if (save)
        edit->getText(field.value);
    else
        edit->setText(field.value);
    return true;
}

// Results other than 1 close without reading the edit, so Cancel keeps the stored value. With 1,
// the text is stored before the check, so a refused OK has already replaced the old value.
bool CInputPanelBase::canClose(int result) {
    if (result != 1)
        return true;
    updateData(true);
    return collectValues();
}

CStringUtf8 CInputPanelBase::emptyValueWarning() const {
    const CInputFieldDescription& field = m_description.fields.front();
    return fillPlaceholders(getString(m_description.emptyValueMessageKey),
                            {getString(field.nameKey)});
}

bool CInputPanelBase::collectValues() {
    const CInputFieldDescription& field = m_description.fields.front();
    if (field.optional || !field.value.isEmpty())
        return true;
    warningBox(emptyValueWarning(), getString(m_description.captionKey));
    focusAndSelect();
    return false;
}

// The edit object exists from the constructor on, but its window does not, hence the check.
void CInputPanelBase::focusAndSelect() {
    if (!m_edit->window().isCreated())
        return;
    m_edit->window().setFocus();
    m_edit->selectAll();
}

void CInputPanelBase::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == 0 || id == 1) {
        // The check is called here before closing; inside a dialog these two ids do nothing.
        if (isStandalone() && canClose(id))
            closeForm(id);
        return;
    }
    CStringUtf8 title;
    button->window().getText(title);
    infoBox("Not handled!", title);
}

// The holder is asked first, then the parent. A null holder, which is what CInputDialog passes,
// fails the cast and leads to the parent. The result can be null, so callers test it.
scl::IEditEvents* CInputPanelBase::editEventsReceiver() const {
    if (auto* receiver = dynamic_cast<scl::IEditEvents*>(m_holder))
        return receiver;
    return dynamic_cast<scl::IEditEvents*>(getParent(false));
}

void CInputPanelBase::onEditTextChanged(scl::IEdit* edit) {
    if (edit == m_edit.get())
        if (scl::IEditEvents* receiver = editEventsReceiver())
            receiver->onEditTextChanged(edit);
}

void CInputPanelBase::onEditFocusIn(scl::IEdit* edit) {
    if (edit == m_edit.get())
        if (scl::IEditEvents* receiver = editEventsReceiver())
            receiver->onEditFocusIn(edit);
}

void CInputPanelBase::onEditFocusOut(scl::IEdit* edit) {
    if (edit == m_edit.get())
        if (scl::IEditEvents* receiver = editEventsReceiver())
            receiver->onEditFocusOut(edit);
}

// --- Dialog --------------------------------------------------------------------------------

CInputDialog::CInputDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CStringUtf8& layoutPath, const CInputDescription& description)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_layoutPath(layoutPath),
      m_description(description),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {}

// The dialog owns the panel through a raw pointer. Clearing the member first means that a call to
// description() or canClose() during the deletion finds no panel instead of a dying one.
CInputDialog::~CInputDialog() {
    gui::IZevazPanel* panel = m_panel;
    m_panel = nullptr;
    deletePanel(panel);
}

// The entered text lands in the panel's copy; the dialog's own copy keeps the starting value and
// answers only while there is no panel.
const CInputDescription& CInputDialog::description() const {
    return m_panel ? m_panel->description() : m_description;
}

// The default path must be filled in before createInputPanel() copies the description. For
// example, a dialog at "/ask" gets "/ask/input_panel".
void CInputDialog::loadLayout() {
    if (m_description.panelLayoutPath.isEmpty())
        m_description.panelLayoutPath = m_layoutPath + "/input_panel";
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

// createControls() works with m_panel and ignores the returned pointer, so the assignment is what
// hands the panel over. Passing false for standalone leaves its deletion to the dialog.
CInputPanelBase* CInputDialog::createInputPanel() {
    m_panel = new CInputPanelBase(dataModel(), pump(), m_description, false, nullptr);
    return m_panel;
}

void CInputDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString(m_description.captionKey));
    if (!m_panel)
        createInputPanel();
    loader.createPanel(this, -1, 0, m_panel);
    // Without its panel the dialog ends with -1 and gets no buttons. canClose() and onClose() both
    // skip a panel that is not created, so it cannot hold up this close.
    if (!m_panel->isCreated()) {
        closeForm(-1);
        return;
    }
    m_panel->show(true);
    loader.createButton(this, 1, nodePath("/btn-ok"), kInputDialogButtonStyle,
                        getString(m_description.okTextKey), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn-cancel"), kInputDialogButtonStyle,
                        getString(m_description.cancelTextKey), m_cancel.get());
}

bool CInputDialog::canClose(int result) {
    if (m_panel && m_panel->isCreated())
        return m_panel->canClose(result);
    return true;
}

// The panel is closed with the same result before the base class finishes the dialog.
void CInputDialog::onClose(int result) {
    if (m_panel && m_panel->isCreated())
        m_panel->closeForm(result);
    CWidgetZevazDialog::onClose(result);
}

void CInputDialog::onButtonClicked(scl::IButton* button) {
    if (!button)
        return;
    const int id = button->window().controlId();
    if (id == 0 || id == 1)
        closeForm(id);
}

}  // namespace Zevaz::forms
