/*
 * Lets the player edit a mailing address in boxes placed by the layout, with m_address as the
 * working copy. The constructor fills that copy from the account, createControls hands the
 * controls to the loader, and loadLayout fills the country list and, through onComboSelChanged,
 * the states. A combo choice reaches m_address at once, but the text boxes reach it only through
 * updateData(true), so that call has to come before validate judges the copy. A close with result
 * 1 is held back while validate finds a problem.
 */
#include "account/profile/ChangeAddressDialog.h"

#include "account/AccountStyles.h"
#include "account/profile/ChangeCredentialsDialogs.h"

#include <QSignalBlocker>

#include "datamodel/account/PlayerAccountStore.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"

namespace Zevaz::forms {

namespace {

// Ties a layout node to a label's control id and text key. A row's index is also the label's index
// in m_labels.
struct LabelDef {
    const char* path;
    int id;
    const char* key;
};
// The street label has an id of its own (the last name's label had the same before).
const LabelDef kAddressLabels[] = {
    {"/label_first_name", 10506, "dlg.change-address.lbl-first-name"},
    {"/label_last_name", 10507, "dlg.change-address.lbl-last-name"},
    {"/label-street", 10516, "dlg.change-address.lbl-street"},
    {"/label_city", 10508, "dlg.change-address.lbl-city"},
    {"/label_state", 10509, "dlg.change-address.lbl-state"},
    {"/label_zip", 10510, "dlg.change-address.lbl-zip"},
    {"/label_country", 10511, "dlg.change-address.lbl-country"},
    {"/label_phone", 10512, "dlg.change-address.lbl-phone"},
};
// Positions in kAddressLabels and so in m_labels. Moving or inserting a row means changing these,
// and also streetLabel() in the class, which uses the index 2 directly.
constexpr std::size_t kStreetLabel = 2, kCityLabel = 3, kStateLabel = 4, kZipLabel = 5,
                      kCountryLabel = 6;

// One text box: its layout node, its control id and the longest text it takes.
struct EditDef {
    const char* path;
    int id;
    int maxLength;
};
// The constructor makes an edit for each row and edit() finds it again by id. A new box needs a
// row here and an entry in updateData, or its text never reaches m_address.
const EditDef kEdits[] = {
    {"/first_name", CChangeAddressDialog::kFirstNameId, 128},
    {"/last_name", CChangeAddressDialog::kLastNameId, 128},
    {"/street", CChangeAddressDialog::kStreetId, 128},
    {"/city", CChangeAddressDialog::kCityId, 33},
    {"/zip", CChangeAddressDialog::kZipId, 7},
    {"/phone", CChangeAddressDialog::kPhoneId, 128},
};

}  // namespace

CChangeAddressDialog::CChangeAddressDialog(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           const cdm::CPlayerAccountStore* account,
                                           std::vector<CCountryChoice> countries)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_countries(std::move(countries)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_state(scl::IComboBox::create(kind(), this)),
      m_country(scl::IComboBox::create(kind(), this)) {
    // Only the control objects are made here; createControls passes them to the loader with their
    // ids and nodes.
    for (std::size_t i = 0; i < std::size(kAddressLabels); ++i)
        m_labels.push_back(scl::IStatic::create(kind()));
    for (const EditDef& def : kEdits)
        m_edits.emplace_back(def.id, scl::IEdit::create(kind(), this));
    // Without an account m_address stays empty and the boxes start blank.
    if (account) {
        const cdm::CUserDetails details = account->details();
        // Matched by position, with country before state. The values are all texts, so a swapped
        // pair would go unnoticed by the compiler.
        m_address = {details.firstName, details.familyName, details.address, details.city,
                     details.zipCode,   details.country,    details.state,   details.phoneNumber};
    }
}

CChangeAddressDialog::~CChangeAddressDialog() = default;

CStringUtf8 CChangeAddressDialog::getLayoutPath() const {
    return gui::layoutVariant("/change_address");
}

// An id without a row in kEdits gives the first box, the first name, instead of failing. The two
// combo ids are such ids, so callers have to treat the combos separately.
scl::IEdit& CChangeAddressDialog::edit(int id) {
    for (auto& [editId, control] : m_edits)
        if (editId == id)
            return *control;
    return *m_edits.front().second;
}

void CChangeAddressDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.change-address.caption"));
    for (std::size_t i = 0; i < std::size(kAddressLabels); ++i)
        loader.createStatic(this, kAddressLabels[i].id, nodePath(kAddressLabels[i].path), 0,
                            getString(kAddressLabels[i].key), m_labels[i].get());
    loader.createComboBox(this, kStateId, nodePath("/state"), 0, m_state.get());
    loader.createComboBox(this, kCountryId, nodePath("/country"), 0, m_country.get());
    for (const EditDef& def : kEdits)
        loader.createEdit(this, def.id, nodePath(def.path), 0, {}, &edit(def.id));
    loader.createButton(this, 1, nodePath("/btn_ok"), kAccountButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, nodePath("/btn_cancel"), kAccountButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

void CChangeAddressDialog::loadLayout() {
    // A false result means there is no layout to fill, so the steps below are skipped.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    if (!m_countries.empty()) {
        int selected = -1;
        {
            // A combo box selects its first item by itself when filled. Blocking the signals keeps
            // that from overwriting the account's country before the loop has compared it with the
            // whole list.
            const QSignalBlocker blocker(m_country->comboWindow()->qtObject());
            for (std::size_t i = 0; i < m_countries.size(); ++i) {
                m_country->addItem(m_countries[i].name, static_cast<qint64>(i));
                if (m_countries[i].name == m_address.country)
                    selected = static_cast<int>(i);
            }
            m_country->setCurrentIndex(selected);
        }
        // Called by hand because the signals were blocked. When the account's country is not in
        // the list, selected is -1 and this call empties both the country and the state in
        // m_address.
        onComboSelChanged(m_country.get(), selected);
    }
    for (const EditDef& def : kEdits)
        edit(def.id).setMaxLength(def.maxLength);
    // These four fields get the required mark only when the room asks for more than the minimum;
    // validate passes the same setting to addressProblem.
    if (!clientConfigValues(modelBasics()).RegistrationRequireMinimumFields)
        for (std::size_t label : {kCityLabel, kStreetLabel, kCountryLabel, kZipLabel})
            utils::markRequiredLabel(*m_labels[label]);
    edit(kStreetId).window().setFocus();
    edit(kStreetId).selectAll();
}

// A country choice rebuilds the state list from that country's text, while a state choice only
// stores its text.
void CChangeAddressDialog::onComboSelChanged(scl::IComboBox* combo, int index) {
    if (combo == m_country.get()) {
        // The index is -1 when nothing is selected; the country then becomes empty and no states
        // text is looked up.
        const bool valid = index >= 0 && index < static_cast<int>(m_countries.size());
        m_address.country =
            valid ? m_countries[static_cast<std::size_t>(index)].name : CStringUtf8();
        m_state->clear();
        std::vector<CStringUtf8> lines;
        const CStringUtf8 path =
            valid ? statesTextPath(m_countries[static_cast<std::size_t>(index)].statesKey)
                  : CStringUtf8();
        if (!path.isEmpty()) {
            CStringUtf8 main;
            try {
                getResLoader().loadTextLines(lines, path, main);
            } catch (const std::exception&) {
                lines.clear();  // a country without a states text
            }
        }
        const bool hasStates = !lines.empty();
        int selected = -1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_state->addItem(lines[i], static_cast<qint64>(i));
            // Finds the state already held: with the lines Ohio and Texas and the state Texas,
            // selected becomes 1. Without a match it stays -1 and the box shows no choice.
            if (lines[i] == m_address.state)
                selected = static_cast<int>(i);
        }
        m_state->setCurrentIndex(selected);
        m_state->comboWindow()->setEnabled(hasStates);
        m_labels[kStateLabel]->window().setEnabled(hasStates);
        // A state kept from the previous country must not go along with a country that has none.
        if (!hasStates)
            m_address.state = CStringUtf8();
    } else if (combo == m_state.get()) {
        m_address.state = index >= 0 ? m_state->itemText(index) : CStringUtf8();
    }
}

// Copies the six text boxes to or from m_address. Country and state are left out because
// onComboSelChanged keeps them up to date.
bool CChangeAddressDialog::updateData(bool toMembers) {
    if (!isCreated())
        return true;
    const std::pair<int, CStringUtf8*> fields[] = {
        {kFirstNameId, &m_address.firstName}, {kLastNameId, &m_address.lastName},
        {kCityId, &m_address.city},           {kStreetId, &m_address.streetAddress},
        {kZipId, &m_address.zipCode},         {kPhoneId, &m_address.phoneNumber}};
    for (const auto& [id, value] : fields)
        exchangeEditText(edit(id), *value, toMembers);
    return true;
}

// 1 is the id createControls gives the OK button. Any other result, such as 0 from Cancel, closes
// without a check.
bool CChangeAddressDialog::canClose(int result) {
    return result != 1 || validate();
}

bool CChangeAddressDialog::validate() {
    const CAddressProblem problem = addressProblem(
        m_address, clientConfigValues(modelBasics()).RegistrationRequireMinimumFields);
    // A null fieldKey means the address passed; otherwise it names the text of the field to
    // complain about.
    if (!problem.fieldKey)
        return true;
    warningBoxAsync(fillPlaceholders(getString("dlg.new-account.msg-required-field"),
                                     {getString(problem.fieldKey)}),
                    getString("dlg.change-address.caption"), {});
    // The country is a combo box, and edit() would answer its id with the first name box.
    if (problem.controlId == kCountryId)
        m_country->comboWindow()->setFocus();
    else
        edit(problem.controlId).window().setFocus();
    return false;
}

}  // namespace Zevaz::forms
