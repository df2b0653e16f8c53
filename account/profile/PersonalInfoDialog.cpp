/*
 * Shows a single modeless-style form that collects country, city, birth date, gender and names,
 * and sends them as an update of the registration info. The account's stored details are copied
 * into fields and isMale, and from there into the controls; country and date changes return
 * through their handlers, the remaining controls through updateData. Pressing OK runs canClose,
 * which reads the controls, validates and sends the request but keeps the dialog open. The
 * matching server reply arrives in onNotification and closes it. A file-level pointer tracks the
 * current dialog, so show must find or create it there before creating its window.
 */
#include "account/profile/PersonalInfoDialog.h"

#include "account/AccountStyles.h"
#include "account/profile/ChangeCredentialsDialogs.h"

#include <QDateTime>
#include <QSignalBlocker>

#include "base/system/DateTime.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/messages/Message.h"

namespace Zevaz::forms {

namespace {

// Type id a reply must have for onNotification to accept the update as answered.
constexpr std::int32_t kResult = 1;

// Non-owning: set by the constructor and cleared by the destructor, it is null whenever no dialog
// is current.
CEnterPersonalInfoDialog* g_currentPersonalInfo = nullptr;

// Pairs of layout node and string key. Row i belongs to m_labels[i], and the last row must stay
// last, because createControls leaves it out of its loop and creates it separately.
const char* const kPersonalInfoLabels[][2] = {
    {"/label_country", "dlg.enter-personal-info.lbl-country"},
    {"/label_city", "dlg.enter-personal-info.lbl-city"},
    {"/label_dob", "dlg.enter-personal-info.lbl-dob"},
    {"/label_gender", "dlg.enter-personal-info.lbl-gender"},
    {"/label_first_name", "dlg.enter-personal-info.lbl-first-name"},
    {"/label_last_name", "dlg.enter-personal-info.lbl-last-name"},
    {"/label-info", "dlg.enter-personal-info.lbl-info"},
};

}  // namespace

// Builds only the control objects and copies the starting values; the controls get their place and
// text later, in createControls. The clock is UTC by default and feeds the age check in validate.
CEnterPersonalInfoDialog::CEnterPersonalInfoDialog(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump,
                                                   const cdm::CPlayerAccountStore* account,
                                                   cdm::CAccountRequests* requests,
                                                   std::vector<CCountryChoice> countries)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_requests(requests),
      m_countries(std::move(countries)),
      m_clock([] { return utcNowAsString(); }),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_country(scl::IComboBox::create(kind(), this)),
      m_city(scl::IEdit::create(kind(), this)),
      m_dob(scl::IDateTimePicker::create(kind(), this, 1)),
      m_firstName(scl::IEdit::create(kind(), this)),
      m_lastName(scl::IEdit::create(kind(), this)),
      m_male(scl::ICheckBox::create(kind(), this)),
      m_female(scl::ICheckBox::create(kind(), this)) {
    // One static per table row, so that createControls can index m_labels with the table's index.
    for (std::size_t i = 0; i < std::size(kPersonalInfoLabels); ++i)
        m_labels.push_back(scl::IStatic::create(kind()));
    // Without an account the fields keep their initial values and the form starts from those.
    if (account) {
        const cdm::CUserDetails details = account->details();
        fields = {details.country, details.city, details.dob, details.firstName,
                  details.familyName};
        // Any gender code other than 'M', an unset one included, selects female.
        isMale = details.gender == 'M';
    }
    g_currentPersonalInfo = this;
}

CEnterPersonalInfoDialog::~CEnterPersonalInfoDialog() {
    // Clears the pointer only if it still refers to this dialog, since a later constructed one
    // would have replaced it.
    if (g_currentPersonalInfo == this)
        g_currentPersonalInfo = nullptr;
}

CEnterPersonalInfoDialog* CEnterPersonalInfoDialog::current() {
    return g_currentPersonalInfo;
}

// Returns the existing dialog if there is one; the arguments other than owner are then ignored.
// The constructor registers the new object in g_currentPersonalInfo, which is why the result of
// new is not kept here.
CEnterPersonalInfoDialog* CEnterPersonalInfoDialog::show(cdm::CClientDataModel* dataModel,
                                                         cc::CNotificationPump* pump,
                                                         const cdm::CPlayerAccountStore* account,
                                                         cdm::CAccountRequests* requests,
                                                         std::vector<CCountryChoice> countries,
                                                         gui::IZevazDialog* owner) {
    if (!g_currentPersonalInfo)
        // Deletes itself.
        new CEnterPersonalInfoDialog(dataModel, pump, account, requests, std::move(countries));
    CEnterPersonalInfoDialog* dialog = g_currentPersonalInfo;
    // An already created window is returned as it stands, so createTopLevel runs only for a dialog
    // without one.
    if (dialog->isCreated())
        return dialog;
    dialog->createTopLevel(dynamic_cast<scl::IForm*>(owner));
    if (dialog->isCreated())
        dialog->show(true);
    return dialog;
}

CStringUtf8 CEnterPersonalInfoDialog::getLayoutPath() const {
    return gui::layoutVariant("/enter_personal_info");
}

void CEnterPersonalInfoDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.enter-personal-info.caption"));
    // Stops one row early: with seven rows it creates 0 to 5, and row 6 follows after the check
    // boxes.
    for (std::size_t i = 0; i + 1 < std::size(kPersonalInfoLabels); ++i)
        loader.createStatic(this, -1, nodePath(kPersonalInfoLabels[i][0]), 0,
                            getString(kPersonalInfoLabels[i][1]), m_labels[i].get());
    loader.createComboBox(this, kCountryId, nodePath("/country"), 0, m_country.get());
    loader.createEdit(this, kCityId, nodePath("/city"), 0, {}, m_city.get());
    loader.createDateTimePicker(this, kDateOfBirthId, nodePath("/dob"), 0, m_dob.get());
    m_dob->applyDisplayFormat(true, getString("dlg.enter-personal-info.date-format"));
    // An empty or all-zero date means no birth date is stored, so the picker keeps its own initial
    // value.
    if (!fields.dateOfBirth.isEmpty() && fields.dateOfBirth != "0000-00-00 00:00:00") {
        QDateTime value = QDateTime::fromString(QString::fromUtf8(fields.dateOfBirth.c_str()),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        value.setTimeSpec(Qt::UTC);
        if (value.isValid()) {
            // Holds back the picker's signals so that filling in the stored date does not count as
            // a change made by the player.
            const QSignalBlocker blocker(m_dob->pickerWindow()->qtObject());
            m_dob->setDateTime(value.toLocalTime());
        }
    }
    loader.createEdit(this, kFirstNameId, nodePath("/first_name"), 0, {}, m_firstName.get());
    loader.createEdit(this, kLastNameId, nodePath("/last_name"), 0, {}, m_lastName.get());
    loader.createCheckBox(this, kMaleId, nodePath("/chk_male"), scl::kRadioJoinsGroup,
                          getString("dlg.enter-personal-info.lbl-gender-male"), m_male.get());
    m_male->setChecked(true, false);
    loader.createCheckBox(this, kFemaleId, nodePath("/chk_female"), scl::kRadioJoinsGroup,
                          getString("dlg.enter-personal-info.lbl-gender-female"), m_female.get());
    const std::size_t info = std::size(kPersonalInfoLabels) - 1;
    loader.createStatic(this, -1, nodePath(kPersonalInfoLabels[info][0]), 0,
                        getString(kPersonalInfoLabels[info][1]), m_labels[info].get());
    loader.createButton(this, 1, nodePath("/btn_ok"), kAccountButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kAccountButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

// Fills the controls only after the layout has succeeded; on failure nothing below may touch them.
void CEnterPersonalInfoDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    updateData(false);
    if (!m_countries.empty()) {
        // Stays -1 when no listed name equals the stored country, which leaves the combo without a
        // selection.
        int selected = -1;
        {
            const QSignalBlocker blocker(m_country->comboWindow()->qtObject());
            for (std::size_t i = 0; i < m_countries.size(); ++i) {
                m_country->addItem(m_countries[i].name, static_cast<qint64>(i));
                if (m_countries[i].name == fields.country)
                    selected = static_cast<int>(i);
            }
            m_country->setCurrentIndex(selected);
        }
        // The signals were blocked while filling, so the handler is called by hand to set
        // fields.country and minimumAge. With index -1 it empties fields.country, and the player
        // has to choose again.
        onComboSelChanged(m_country.get(), selected);
    }
    m_city->setMaxLength(33);
    m_firstName->setMaxLength(128);
    m_lastName->setMaxLength(128);
}

// Keeps the country's name, not its index, in fields. A minimumAge of 0 in the list means the
// country sets no limit of its own, and the current one stays.
void CEnterPersonalInfoDialog::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (combo != m_country.get())
        return;
    const bool valid = index >= 0 && index < static_cast<int>(m_countries.size());
    fields.country = valid ? m_countries[static_cast<std::size_t>(index)].name : CStringUtf8();
    if (valid && m_countries[static_cast<std::size_t>(index)].minimumAge != 0)
        minimumAge = m_countries[static_cast<std::size_t>(index)].minimumAge;
}

void CEnterPersonalInfoDialog::onDateTimeChanged(scl::IDateTimePicker* picker) {
    if (picker != m_dob.get())
        return;
    // The day at midnight, as the server keeps dates of birth.
    const CStringUtf8 date = picker->dateIsoText();
    // For example, "1990-05-01" becomes "1990-05-01 00:00:00", the same format createControls
    // parses. A picker without a date gives an empty string.
    fields.dateOfBirth = date.isEmpty() ? CStringUtf8() : date + " 00:00:00";
}

// Copies controls to members when toMembers is true, and the other way when false. Country and
// birth date are missing here because their change handlers keep them current.
bool CEnterPersonalInfoDialog::updateData(bool toMembers) {
    if (!isCreated())
        return true;
    exchangeEditText(*m_city, fields.city, toMembers);
    exchangeEditText(*m_firstName, fields.firstName, toMembers);
    exchangeEditText(*m_lastName, fields.lastName, toMembers);
    if (m_male->window().isCreated()) {
        if (toMembers)
            isMale = m_male->isChecked();
        else
            m_male->setChecked(isMale, false);
    }
    // Female is only written, never read: isMale comes from the male box alone, and this box shows
    // its opposite.
    if (m_female->window().isCreated() && !toMembers)
        m_female->setChecked(!isMale, false);
    return true;
}

// Reports the first problem found and moves the focus to its control; a null messageKey means the
// input is accepted. The fields must be current, so canClose calls updateData(true) first.
bool CEnterPersonalInfoDialog::validate() {
    const bool countryShown =
        m_country->comboWindow()->isCreated() && !m_country->comboWindow()->isHidden();
    // Whether the country combo is visible is passed along, so the check can take a layout without
    // it into account.
    const CFormProblem problem = personalInfoProblem(fields, countryShown, minimumAge, m_clock());
    if (!problem.messageKey)
        return true;
    CStringUtf8 text = getString(problem.messageKey);
    // The placeholder takes the translated name of the missing field or, failing that, a nonzero
    // number, such as 18 becoming "18".
    if (problem.requiredField)
        text = fillPlaceholders(text, {getString(problem.requiredField)});
    else if (problem.number != 0)
        text = fillPlaceholders(text, {CStringUtf8::fromUInt32(problem.number)});
    warningBoxAsync(text, getString("dlg.enter-personal-info.caption"), {});
    const CStringUtf8 focus = problem.focus;
    // Any focus name not listed falls through to the last name.
    scl::IWindow* target = focus == "country"       ? m_country->comboWindow()
                           : focus == "city"        ? &m_city->window()
                           : focus == "dateOfBirth" ? m_dob->pickerWindow()
                           : focus == "firstName"   ? &m_firstName->window()
                                                    : &m_lastName->window();
    if (target && target->isCreated())
        target->setFocus();
    return false;
}

// OK (result 1) never closes the dialog directly: it stays open until the server answers, and also
// when validation fails or there is no requests object. Other results close it at once.
bool CEnterPersonalInfoDialog::canClose(int result) {
    if (result != 1)
        return true;
    updateData(true);
    // Passing this as the requester lets onNotification recognise the reply to this dialog's own
    // request.
    if (validate() && m_requests)
        m_requests->requestUpdateRegistrationInfo(fields.country, fields.city, fields.dateOfBirth,
                                                  isMale ? 'M' : 'F', fields.firstName,
                                                  fields.lastName, this);
    return false;
}

// The ids given in createControls, 1 for OK and 0 for cancel, double as dialog results.
void CEnterPersonalInfoDialog::onButtonClicked(scl::IButton* button) {
    const int id = button->window().controlId();
    if (id == 0 || id == 1)
        closeDialog(id);
}

void CEnterPersonalInfoDialog::onNotification(const cdm::CNotification* notification) {
    // Requester, request type and reply type must all match; any other reply leaves the dialog
    // open, so the player can change the input and press OK again. The closing result is
    // kAnsweredResult because canClose refuses 1.
    if (notification->kind() == cdm::ntResponse && notification->requester() == this &&
        notification->request() && notification->request()->typeId() == kUpdateRegistrationInfo &&
        notification->reply() && notification->reply()->typeId() == kResult)
        closeDialog(kAnsweredResult);
    CWidgetZevazDialog::onNotification(notification);
}

}  // namespace Zevaz::forms
