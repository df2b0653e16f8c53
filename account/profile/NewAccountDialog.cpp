/*
 * Builds the registration form as a Qt dialog from a table of widgets, checks the entries and
 * sends the register request. Slots connected by object name copy each change into m_fields and a
 * few members beside it, and validate and register_ read those copies, not the widgets. Create
 * runs validate, then register_, which disables the button until the reply arrives through
 * onNotification. A successful reply ends in accept(), while after a failed one the form stays
 * open for another try. The notification sink is made before the form is built, because the
 * configuration is read through it, and attached once the form is complete.
 */
#include "account/profile/NewAccountDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

#include "base/system/DateTime.h"
#include "base/text/HtmlText.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/model/Notification.h"
#include "dialogs/utils/InputChecks.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "services/notifications/NotificationSink.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The type id a reply must have before its result code and text are read.
constexpr std::int32_t kResult = 1;
// Item data of the country combo: each row carries the key of its states text and its minimum age,
// so the slot needs only the row index.
constexpr int kStatesKeyRole = Qt::UserRole;
constexpr int kMinimumAgeRole = Qt::UserRole + 1;
constexpr int kHowHearCount = 6;
// The resolution the table's coordinates were drawn for; widenForLanguage scales its steps against
// it.
constexpr int kDesignDpi = 96;
constexpr int kDesignPointSize = 8;

// ---- the form's widgets ------------------------------------------------------------------------

enum class Kind { group, edit, label, date, combo, radio, check, button };
// Bits combined in WidgetDef::flags and tested one by one while the form is built.
enum Flag : unsigned {
    kRight = 1u << 0,     // right and vertically centred
    kInGroup = 1u << 1,   // a child of the login group box
    kWordWrap = 1u << 2,  //
    kMinWidth = 1u << 3,  // at least 73 wide
    kLeftTop = 1u << 4,
    kLinks = 1u << 5,  // its links go to the browser (through the safe opener)
    kDefault = 1u << 6,
    kNoUnderline = 1u << 7,
};

// One row of the form. The name becomes the object name, which is how the members are bound, texts
// are set and slots are connected. Coordinates are relative to the parent, so rows with kInGroup
// count from the group box's corner. A null text leaves the widget without one.
struct WidgetDef {
    const char* name;
    Kind kind;
    int x, y, width, height;
    const char* text;
    unsigned flags;
};

// In creation order, as the form lays them out at 96 DPI.
const WidgetDef kWidgets[] = {
    {"m_gbLoginInf", Kind::group, 9, 9, 541, 111, "Login information:", 0},
    {"m_edNick", Kind::edit, 116, 31, 161, 20, nullptr, kInGroup},
    {"m_edPassword", Kind::edit, 116, 72, 161, 20, nullptr, kInGroup},
    {"m_lblNick", Kind::label, 10, 28, 91, 21, "User ID (nick): *", kInGroup | kRight},
    {"m_lblPassword", Kind::label, 30, 72, 71, 16, "Password: *", kInGroup | kRight},
    {"m_edPasswordConfirm", Kind::edit, 381, 72, 151, 20, nullptr, kInGroup},
    {"m_lblConfirm", Kind::label, 282, 72, 91, 20, "Confirm: *", kInGroup | kRight},
    {"m_lblNickComment", Kind::label, 320, 28, 211, 41,
     "-  this will be displayed every time you\n   play, and cannot be changed later.",
     kInGroup | kLeftTop | kWordWrap},
    {"m_edFirstName", Kind::edit, 124, 128, 161, 20, nullptr, 0},
    {"m_edLastName", Kind::edit, 390, 128, 151, 20, nullptr, 0},
    {"m_dtDob", Kind::date, 124, 154, 161, 22, nullptr, 0},
    {"m_lblFirstName", Kind::label, 10, 128, 101, 16, "First Name:", kRight | kMinWidth},
    {"m_lblLastName", Kind::label, 301, 128, 81, 20, "Last Name:", kRight},
    {"m_lblDob", Kind::label, 10, 156, 101, 16, "Date of Birth:", kRight | kMinWidth},
    {"m_edStreetAdress", Kind::edit, 124, 223, 417, 20, nullptr, 0},
    {"m_lblStreetAdress", Kind::label, 10, 223, 101, 16, "Street address:", kRight | kMinWidth},
    {"m_cmbCountry", Kind::combo, 124, 249, 201, 20, nullptr, 0},
    {"m_lblCountry", Kind::label, 10, 249, 101, 16, "Country:", kRight | kMinWidth},
    {"m_lblState", Kind::label, 332, 252, 51, 21, "State:", kRight},
    {"m_cmbState", Kind::combo, 390, 249, 151, 20, nullptr, 0},
    {"m_lblZip", Kind::label, 10, 275, 101, 16, "Zip/Post Code:", kRight | kMinWidth},
    {"m_edZip", Kind::edit, 124, 275, 201, 20, nullptr, 0},
    {"m_lblCity", Kind::label, 332, 275, 51, 16, "City:", kRight},
    {"m_edCity", Kind::edit, 390, 275, 151, 20, nullptr, 0},
    {"m_lblEmail", Kind::label, 10, 301, 101, 16, "E-mail:", kRight | kMinWidth},
    {"m_edEmail", Kind::edit, 124, 301, 417, 20, nullptr, 0},
    {"m_lblEmailComment", Kind::label, 124, 327, 428, 20,
     "Please make sure you enter a valid e-mail.", 0},
    {"m_lblPhone", Kind::label, 10, 353, 101, 16, "Phone number:", kRight | kMinWidth},
    {"m_edPhone", Kind::edit, 124, 353, 417, 20, nullptr, 0},
    {"m_lblPhoneComment", Kind::label, 124, 380, 428, 43,
     "For entering Phone Number use the foloowing format:\n[country code]-[prefix]-[phone "
     "number].\nFor example,1-617-XXXXXXX",
     kWordWrap},
    {"m_lblGender", Kind::label, 10, 432, 101, 16, "Gender:", kRight | kMinWidth},
    {"m_rbMale", Kind::radio, 124, 432, 91, 17, "Male", 0},
    {"m_rbFemale", Kind::radio, 230, 432, 91, 17, "Female", 0},
    {"m_lblBonusCode", Kind::label, 124, 456, 417, 16,
     "If you have a Sign Up Bonus Code, please enter it here:", 0},
    {"m_edBonusCode", Kind::edit, 124, 475, 417, 20, nullptr, 0},
    {"m_cmbHowHear", Kind::combo, 124, 520, 417, 20, nullptr, 0},
    {"m_lblHowHear", Kind::label, 124, 501, 417, 16, "How did you hear about the program:", 0},
    {"m_chkAge", Kind::check, 124, 546, 417, 30, "I am at least 18 years of age and have read *",
     0},
    {"m_lblRequired", Kind::label, 124, 586, 417, 16, "* - required field", kLinks},
    {"m_btnCreate", Kind::button, 387, 605, 75, 23, "Create", kDefault},
    {"m_btnClose", Kind::button, 467, 605, 75, 23, "Close", 0},
    {"m_edState", Kind::edit, 10, 606, 101, 20, nullptr, kMinWidth},
    {"m_lblNameComment", Kind::label, 124, 174, 428, 43,
     "Please enter valid information. This data cannot be edited later and will be required "
     "for verifying your account by Customer Service or for cash withdrawal.",
     kWordWrap},
    {"m_lblLicenseAgreement", Kind::label, 141, 566, 401, 16,
     "Terms and Conditions of Use and Privacy Policy.", kLinks | kNoUnderline},
};

// The parent owns the new widget, so nothing here has to delete it.
QWidget* makeWidget(Kind kind, QWidget* parent) {
    switch (kind) {
        case Kind::group:
            return new QGroupBox(parent);
        case Kind::edit:
            return new QLineEdit(parent);
        case Kind::label:
            return new QLabel(parent);
        case Kind::date:
            return new QDateEdit(parent);
        case Kind::combo:
            return new QComboBox(parent);
        case Kind::radio:
            return new QRadioButton(parent);
        case Kind::check:
            return new QCheckBox(parent);
        case Kind::button:
            return new QPushButton(parent);
    }
    return nullptr;
}

// Chooses the setter by the widget's real type. QAbstractButton covers push buttons, radio buttons
// and check boxes alike; a widget of any other type is left unchanged.
void setWidgetText(QWidget* widget, const QString& text) {
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
}

// Looks the widget up by object name and type. A name missing from kWidgets, or a member of a
// different widget type, gives a null pointer, and the dialog uses these members without checking.
template <class T>
void bind(QDialog* dialog, T*& member, const char* name) {
    member = dialog->findChild<T*>(QString::fromLatin1(name));
}

// ---- texts -------------------------------------------------------------------------------------

QString qs(const CStringUtf8& text) {
    return QString::fromUtf8(text.c_str());
}

CStringUtf8 us(const QString& text) {
    return CStringUtf8(text.toUtf8().constData());
}

CGlobalStrings& skinStrings() {
    return gui::CClientSkinsManager::instance().strings();
}

// The translation from the table when it has the key.
bool translated(CGlobalStrings& table, const char* key, QString& out) {
    if (!table.contains(key))
        return false;
    out = qs(table.text(key));
    return true;
}

// Messages and captions: the skin's text when it has one, else the client's.
CStringUtf8 anyText(const CStringUtf8& key) {
    CGlobalStrings& skin = skinStrings();
    if (skin.contains(key))
        return skin.text(key);
    return globalStrings().text(key);
}

CStringUtf8 number(std::uint32_t value) {
    return CStringUtf8(std::to_string(value).c_str());
}

}  // namespace

// ---- the form ----------------------------------------------------------------------------------

void CNewAccountDialogUi::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CNewAccountDialog"));
    dialog->resize(560, 641);
    dialog->setBaseSize(kDesignDpi, kDesignDpi);
    dialog->setModal(true);
    // The places were laid out for the dialog font of 8 points.
    QFont dialogFont = dialog->font();
    dialogFont.setPointSize(kDesignPointSize);
    dialog->setFont(dialogFont);
    // Set when the loop reaches the group box. Its row therefore has to stay ahead of the rows
    // with kInGroup, or those would be created without a parent, as separate windows.
    QWidget* group = nullptr;
    for (const WidgetDef& def : kWidgets) {
        QWidget* widget = makeWidget(def.kind, (def.flags & kInGroup) ? group : dialog);
        widget->setObjectName(QString::fromLatin1(def.name));
        widget->setGeometry(def.x, def.y, def.width, def.height);
        if (def.kind == Kind::group)
            group = widget;
        if (def.flags & kMinWidth)
            widget->setMinimumWidth(73);
        // Alignment, wrapping and link handling apply to labels only; for other kinds of widget
        // these flags have no effect here.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (def.flags & kRight)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (def.flags & kLeftTop)
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap((def.flags & kWordWrap) != 0);
            // Links are handed to the safe opener, never opened by the label itself.
            label->setOpenExternalLinks(false);
            if (def.flags & kNoUnderline) {
                QFont font = label->font();
                font.setUnderline(false);
                label->setFont(font);
            }
        }
    }
    // Each name has to match its row in kWidgets letter for letter, including spellings such as
    // m_edStreetAdress.
    bind(dialog, m_gbLoginInf, "m_gbLoginInf");
    bind(dialog, m_edNick, "m_edNick");
    bind(dialog, m_edPassword, "m_edPassword");
    bind(dialog, m_lblNick, "m_lblNick");
    bind(dialog, m_lblPassword, "m_lblPassword");
    bind(dialog, m_edPasswordConfirm, "m_edPasswordConfirm");
    bind(dialog, m_lblConfirm, "m_lblConfirm");
    bind(dialog, m_lblNickComment, "m_lblNickComment");
    bind(dialog, m_edFirstName, "m_edFirstName");
    bind(dialog, m_edLastName, "m_edLastName");
    bind(dialog, m_dtDob, "m_dtDob");
    bind(dialog, m_lblFirstName, "m_lblFirstName");
    bind(dialog, m_lblLastName, "m_lblLastName");
    bind(dialog, m_lblDob, "m_lblDob");
    bind(dialog, m_edStreetAdress, "m_edStreetAdress");
    bind(dialog, m_lblStreetAdress, "m_lblStreetAdress");
    bind(dialog, m_cmbCountry, "m_cmbCountry");
    bind(dialog, m_lblCountry, "m_lblCountry");
    bind(dialog, m_lblState, "m_lblState");
    bind(dialog, m_cmbState, "m_cmbState");
    bind(dialog, m_lblZip, "m_lblZip");
    bind(dialog, m_edZip, "m_edZip");
    bind(dialog, m_lblCity, "m_lblCity");
    bind(dialog, m_edCity, "m_edCity");
    bind(dialog, m_lblEmail, "m_lblEmail");
    bind(dialog, m_edEmail, "m_edEmail");
    bind(dialog, m_lblEmailComment, "m_lblEmailComment");
    bind(dialog, m_lblPhone, "m_lblPhone");
    bind(dialog, m_edPhone, "m_edPhone");
    bind(dialog, m_lblPhoneComment, "m_lblPhoneComment");
    bind(dialog, m_lblGender, "m_lblGender");
    bind(dialog, m_rbMale, "m_rbMale");
    bind(dialog, m_rbFemale, "m_rbFemale");
    bind(dialog, m_lblBonusCode, "m_lblBonusCode");
    bind(dialog, m_edBonusCode, "m_edBonusCode");
    bind(dialog, m_cmbHowHear, "m_cmbHowHear");
    bind(dialog, m_lblHowHear, "m_lblHowHear");
    bind(dialog, m_chkAge, "m_chkAge");
    bind(dialog, m_lblRequired, "m_lblRequired");
    bind(dialog, m_btnCreate, "m_btnCreate");
    bind(dialog, m_btnClose, "m_btnClose");
    bind(dialog, m_edState, "m_edState");
    bind(dialog, m_lblNameComment, "m_lblNameComment");
    bind(dialog, m_lblLicenseAgreement, "m_lblLicenseAgreement");
    retranslateUi(dialog);
    m_btnCreate->setDefault(true);
    // Connects slots named on_<object name>_<signal> to the children, so renaming a row in
    // kWidgets silently cuts its slot off. From here on, values the constructor puts into the
    // widgets also pass through these slots unless signals are blocked.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets the built-in English texts, or their Qt translations. The constructor's applyTexts runs
// later and replaces those for which the client or the skin has a text.
void CNewAccountDialogUi::retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("CNewAccountDialog", "New Account"));
    for (const WidgetDef& def : kWidgets) {
        // Edits, combos and the date box have no text of their own and must not be given one here.
        if (!def.text)
            continue;
        if (auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(def.name)))
            setWidgetText(widget, QCoreApplication::translate("CNewAccountDialog", def.text));
    }
}

// ---- the dialog --------------------------------------------------------------------------------

CNewAccountDialog::CNewAccountDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     cdm::CAccountRequests* requests, QWidget* parent,
                                     const CStringUtf8& userId, const CStringUtf8& password,
                                     std::vector<CCountryChoice> countries)
    : QDialog(parent),
      // Made first, attached last: the form reads the configuration through it.
      m_sink(std::make_unique<cc::CNotificationSink>(dataModel, pump, true)),
      m_requests(requests),
      m_countries(std::move(countries)),
      m_clock([] { return utcNowAsString(); }),
      m_userIdValidator(utils::strictTextValidator()),
      m_emailValidator(utils::emailValidator()),
      m_phoneValidator(utils::dashedNumberValidator()),
      m_ui(std::make_unique<CNewAccountDialogUi>()) {
    // Stored directly as well as through the boxes further down, since setting an empty text in an
    // empty box sends no change signal.
    m_fields.userId = userId;
    m_fields.password = password;
    m_ui->setupUi(this);
    CNewAccountDialogUi& ui = *m_ui;

    // Changing window flags hides a window that is already shown, so this belongs in the
    // constructor, before the dialog appears.
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Fixes the size at the 560 by 641 set by setupUi. The steps below that change it have to set
    // a new fixed size.
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    applyTexts();

    // The how-did-you-hear row is not offered; what is below it moves up into its place.
    ui.m_lblHowHear->hide();
    ui.m_cmbHowHear->hide();
    // The height of the hidden row, from its label to the check box: 546 - 501 = 45. The five
    // widgets below move up by 45, so the check box lands at 501 and the buttons at 560, and the
    // form shrinks from 641 to 596.
    const int d = ui.m_chkAge->y() - ui.m_lblHowHear->y();
    if (d > 0) {
        for (QWidget* widget :
             std::initializer_list<QWidget*>{ui.m_chkAge, ui.m_lblRequired, ui.m_btnCreate,
                                             ui.m_btnClose, ui.m_lblLicenseAgreement})
            widget->move(widget->x(), widget->y() - d);
        setFixedHeight(height() - d);
    }
    // Puts the starting minimum age into the check box text; a country with an age of its own
    // changes it later.
    showAgeText();

    // Only when the skin has the link's text is the label turned into a link. Otherwise it keeps
    // the plain text from the table.
    if (skinStrings().contains("dlg.new-account.lnk-license-agreement")) {
        // The address is configuration, still escaped so it cannot end the attribute.
        const CStringUtf8 address = gui::endpointUrl(m_sink->modelBasics(), "LicenseAgreementURL");
        const CStringUtf8 link =
            CStringUtf8("<a href=\"") + kel::base::htmlEscaped(address) + "\">" +
            kel::base::htmlEscaped(skinStrings().text("dlg.new-account.lnk-license-agreement")) +
            "</a>";
        // Set explicitly so that the anchor is read as markup. Both the address and the link text
        // were escaped before going into it.
        ui.m_lblLicenseAgreement->setTextFormat(Qt::RichText);
        ui.m_lblLicenseAgreement->setText(qs(fillPlaceholders(
            globalStrings().text("dlg.new-account.lnk-license-agreement-full"), {link})));
    }
    // Both labels may hold links, and both go through openLicenseLink because the labels do not
    // open links themselves.
    connect(ui.m_lblLicenseAgreement, &QLabel::linkActivated, this,
            &CNewAccountDialog::openLicenseLink);
    connect(ui.m_lblRequired, &QLabel::linkActivated, this, &CNewAccountDialog::openLicenseLink);

    // One variable serves the three lookups; it is used only after a successful one, so an earlier
    // text cannot slip into the wrong widget.
    QString text;
    if (translated(globalStrings(), "dlg.new-account.lbl-mark", text))
        ui.m_lblRequired->setText(text);
    if (translated(globalStrings(), "dlg.new-account.btn-create", text))
        ui.m_btnCreate->setText(text);
    if (translated(globalStrings(), "dlg.new-account.btn-close", text))
        ui.m_btnClose->setText(text);

    // The state is chosen from the combo box; the free text box is kept hidden.
    ui.m_edState->hide();
    ui.m_cmbState->show();
    ui.m_rbMale->setChecked(m_male);
    ui.m_chkAge->setChecked(m_fields.ageConfirmed);

    // Limits come partly from the room's configuration and partly from fixed numbers. They are set
    // before the user id and password are put in, so over-long start values are cut to the limit.
    const CMiniConfigValues config = clientConfigValues(m_sink->modelBasics());
    ui.m_edNick->setMaxLength(static_cast<int>(config.MaxNicknameLength));
    for (QLineEdit* edit :
         {ui.m_edFirstName, ui.m_edLastName, ui.m_edStreetAdress, ui.m_edEmail, ui.m_edPhone})
        edit->setMaxLength(128);
    // The city and zip limits, 33 and 7, are the same as in the change address dialog.
    ui.m_edCity->setMaxLength(33);
    ui.m_edZip->setMaxLength(7);
    ui.m_edBonusCode->setMaxLength(static_cast<int>(config.MaxBonusCodeLength));
    for (QLineEdit* edit : {ui.m_edPassword, ui.m_edPasswordConfirm}) {
        edit->setMaxLength(static_cast<int>(config.MaxPasswordLength));
        edit->setEchoMode(QLineEdit::Password);
    }

    {
        // Blocked: the birth date stays empty until the player picks one.
        const QSignalBlocker blocker(ui.m_dtDob);
        QString format = ui.m_dtDob->displayFormat();
        // Widens a two-digit year so that the century is visible: dd/MM/yy becomes dd/MM/yyyy. A
        // format that already has four letters is skipped, because the replacement would turn each
        // pair into four and give eight.
        if (format.count(QLatin1Char('y')) == 2)
            format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        ui.m_dtDob->setDisplayFormat(format);
        ui.m_dtDob->setDateRange(QDate(1900, 1, 1), QDate(2200, 12, 31));
        // Today is only what the calendar starts from; with the signals blocked it does not reach
        // m_fields.dateOfBirth.
        ui.m_dtDob->setDate(QDate::currentDate());
        ui.m_dtDob->setCalendarPopup(true);
    }

    // The line edits do not take ownership of a validator. The dialog's members own them, which
    // the destructor has to respect.
    ui.m_edNick->setValidator(m_userIdValidator.get());
    ui.m_edEmail->setValidator(m_emailValidator.get());

    // The confirm box is not filled from the given password.
    ui.m_edNick->setText(qs(userId));
    ui.m_edPassword->setText(qs(password));

    {
        // Adding the first item selects it. The blocker and the final -1 keep the first country
        // from counting as the player's choice.
        const QSignalBlocker blocker(ui.m_cmbCountry);
        for (const CCountryChoice& country : m_countries) {
            ui.m_cmbCountry->addItem(qs(country.name));
            const int row = ui.m_cmbCountry->count() - 1;
            // Stored on the row just added, so the slot can find the states text and age without
            // going back to m_countries.
            ui.m_cmbCountry->setItemData(row, qs(country.statesKey), kStatesKeyRole);
            ui.m_cmbCountry->setItemData(row, country.minimumAge, kMinimumAgeRole);
        }
        ui.m_cmbCountry->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blocker(ui.m_cmbHowHear);
        // Reads the texts with the keys how-hear1 to how-hear6; the number in the key starts at 1.
        for (int n = 1; n <= kHowHearCount; ++n)
            ui.m_cmbHowHear->addItem(qs(globalStrings().text(
                CStringUtf8(("dlg.new-account.how-hear" + std::to_string(n)).c_str()))));
        ui.m_cmbHowHear->setCurrentIndex(-1);
    }

    // The zip code gets the required mark only when the room wants more than the minimum fields.
    if (!config.RegistrationRequireMinimumFields)
        utils::markRequiredLabel(*ui.m_lblZip);
    if (globalStrings().currentQualifier() == "ge")
        widenForLanguage(15, 40);

    // Comes after every move and resize above, so that the scaling starts from the final places.
    utils::scaleFormToScreen(*this);

    // Replies and other notifications are let in only now that the widgets they may touch are
    // ready.
    m_sink->attach(this);
}

// Cuts the notifications off first, so none arrives while the form is being taken apart.
CNewAccountDialog::~CNewAccountDialog() {
    if (m_sink)
        m_sink->detach();
    m_sink.reset();
    // The validators are members and are destroyed before the line edits, which the QDialog base
    // deletes later as its children. Unhooking them here ends that link in time.
    m_ui->m_edNick->setValidator(nullptr);
    m_ui->m_edEmail->setValidator(nullptr);
    m_fields.password.clear();
    m_fields.confirmPassword.clear();
}

// Goes through a table of text keys and replaces the built-in texts where a translation exists. A
// missing key leaves the widget as setupUi made it, so the form is never left with blank labels
// for that reason.
void CNewAccountDialog::applyTexts() {
    struct TextDef {
        const char* key;
        // True looks the key up in the skin's texts, false in the client's. Only the birth date
        // label and the comment on the name use the skin.
        bool skin;
        QWidget* control;  // null: the window title
    };
    const CNewAccountDialogUi& ui = *m_ui;
    const TextDef texts[] = {
        {"dlg.new-account.caption", false, nullptr},
        {"dlg.new-account.lbl-group-login", false, ui.m_gbLoginInf},
        {"dlg.new-account.lbl-user-id", false, ui.m_lblNick},
        {"dlg.new-account.lbl-user-id-comment", false, ui.m_lblNickComment},
        {"dlg.new-account.lbl-password1", false, ui.m_lblPassword},
        {"dlg.new-account.lbl-password2", false, ui.m_lblConfirm},
        {"dlg.new-account.lbl-fullname", false, ui.m_lblFirstName},
        {"dlg.new-account.lbl-lastname", false, ui.m_lblLastName},
        {"dlg.new-account.lbl-dob", true, ui.m_lblDob},
        {"dlg.new-account.lbl-name-comment", true, ui.m_lblNameComment},
        {"dlg.new-account.lbl-street", false, ui.m_lblStreetAdress},
        {"dlg.new-account.lbl-country", false, ui.m_lblCountry},
        {"dlg.new-account.lbl-state", false, ui.m_lblState},
        {"dlg.new-account.lbl-zip", false, ui.m_lblZip},
        {"dlg.new-account.lbl-city", false, ui.m_lblCity},
        {"dlg.new-account.lbl-email", false, ui.m_lblEmail},
        {"dlg.new-account.lbl-email-comment", false, ui.m_lblEmailComment},
        {"dlg.new-account.lbl-phone", false, ui.m_lblPhone},
        {"dlg.new-account.lbl-phone-comment", false, ui.m_lblPhoneComment},
        {"dlg.new-account.lbl-gender", false, ui.m_lblGender},
        {"dlg.new-account.lbl-gender-male", false, ui.m_rbMale},
        {"dlg.new-account.lbl-gender-female", false, ui.m_rbFemale},
        {"dlg.new-account.lbl-bonus-comment", false, ui.m_lblBonusCode},
    };
    for (const TextDef& def : texts) {
        QString text;
        if (!translated(def.skin ? skinStrings() : globalStrings(), def.key, text))
            continue;
        if (def.control)
            setWidgetText(def.control, text);
        else
            setWindowTitle(text);
    }
}

// Rewrites the check box text with the current minimumAge, so it has to be called after each
// change of that member. Without the key the text stays as it is.
void CNewAccountDialog::showAgeText() {
    if (globalStrings().contains("dlg.new-account.lbl-chk-age"))
        m_ui->m_chkAge->setText(qs(fillPlaceholders(
            globalStrings().text("dlg.new-account.lbl-chk-age"), {number(minimumAge)})));
}

// Makes room for longer texts: the window and some labels grow, and the other widgets move right
// and down. The growth is the plain dw and dh, while the moves are scaled by the screen's
// resolution.
void CNewAccountDialog::widenForLanguage(int dh, int dw) {
    setFixedSize(width() + dw, height() + dh);
    const int dpi = logicalDpiY();
    // Fractions are dropped: for dh 15 and dw 40 the steps are 15 and 40 at 96 DPI, and 18 (from
    // 18.75) and 50 at 120 DPI.
    const int stepY = static_cast<int>(std::trunc(static_cast<double>(dpi) * dh / kDesignDpi));
    const int stepX = static_cast<int>(std::trunc(static_cast<double>(dpi) * dw / kDesignDpi));
    const CNewAccountDialogUi& ui = *m_ui;
    for (QWidget* widget : findChildren<QWidget*>()) {
        int dx = stepX;
        int dy = stepY;
        // These start at the left edge and take up the extra width themselves, so they stay in
        // place horizontally while the fields beside them move right.
        if (widget == ui.m_lblNick || widget == ui.m_lblZip || widget == ui.m_lblPhone ||
            widget == ui.m_gbLoginInf || widget == ui.m_lblStreetAdress) {
            widget->setFixedWidth(widget->width() + dw);
            dx = 0;
        }
        // The top row keeps its height and place. The nick comment and the group box grow
        // downwards instead, which gives the rows below the space they move into.
        if (widget == ui.m_lblNick || widget == ui.m_edNick) {
            dy = 0;
        } else if (widget == ui.m_lblNickComment || widget == ui.m_gbLoginInf) {
            widget->setFixedHeight(widget->height() + dh);
            dy = 0;
        }
        widget->move(widget->x() + dx, widget->y() + dy);
    }
}

// Checks the copies in m_fields and reports one problem at a time: it moves the focus to the field
// concerned and shows a message. The clock is read on each call, so the age is judged by the time
// of that click and not by when the form was opened.
bool CNewAccountDialog::validate() {
    const CMiniConfigValues config = clientConfigValues(m_sink->modelBasics());
    const CFormProblem problem = newAccountProblem(m_fields, config, minimumAge, m_clock());
    if (!problem.messageKey)
        return true;
    // The message's placeholder takes either the name of a missing field or a number, such as a
    // length or age limit; the field name wins when there is one.
    const CStringUtf8 argument =
        problem.requiredField ? anyText(problem.requiredField) : number(problem.number);
    const CStringUtf8 focus(problem.focus);
    const CNewAccountDialogUi& ui = *m_ui;
    // Maps the field names used by newAccountProblem to the widgets. A name that is not listed
    // leaves the focus where it was, and the message is still shown.
    const std::pair<const char*, QWidget*> controls[] = {
        {"userId", ui.m_edNick},
        {"password", ui.m_edPassword},
        {"confirmPassword", ui.m_edPasswordConfirm},
        {"zipCode", ui.m_edZip},
        {"firstName", ui.m_edFirstName},
        {"lastName", ui.m_edLastName},
        {"dateOfBirth", ui.m_dtDob},
        {"streetAddress", ui.m_edStreetAdress},
        {"country", ui.m_cmbCountry},
        {"city", ui.m_edCity},
        {"email", ui.m_edEmail},
        {"ageConfirmed", ui.m_chkAge},
    };
    for (const auto& [name, control] : controls)
        if (focus == name)
            control->setFocus();
    // Shown after the focus was set. The call returns only when the player has closed the box.
    showBox(true, anyText("dlg.new-account.caption"),
            fillPlaceholders(anyText(problem.messageKey), {argument}));
    return false;
}

// Runs a modal box over the form and returns once it is closed, so callers can rely on the player
// having dismissed it.
void CNewAccountDialog::showBox(bool warning, const CStringUtf8& title, const CStringUtf8& text) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, qs(title), qs(text),
                    QMessageBox::Ok, this);
    // Keeps anything in the text that looks like markup from being interpreted; it is shown as
    // typed.
    box.setTextFormat(Qt::PlainText);
    if (warning)
        box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    box.exec();
}

void CNewAccountDialog::openLicenseLink(const QString& link) {
    // An empty address means the room has none configured, so the player gets a message instead of
    // a click without effect.
    if (link.isEmpty()) {
        showBox(true, anyText("dlg.new-account.caption"),
                anyText("error-message.url-not-configured"));
        return;
    }
    scl::openExternalUrl(us(link));  // http and https addresses only
}

// Nothing is sent unless the whole form passes.
void CNewAccountDialog::on_m_btnCreate_clicked() {
    if (validate())
        register_();
}

// Turns the collected entries into account details and sends them with the password, which travels
// as a separate argument. Expects validate to have passed, since nothing is checked again here.
void CNewAccountDialog::register_() {
    // Prevents a second request while the first is on its way; onRegisterResponse enables the
    // button again.
    m_ui->m_btnCreate->setEnabled(false);
    cdm::CUserDetails details;
    details.nickName = m_fields.userId;
    details.firstName = m_fields.firstName;
    details.familyName = m_fields.lastName;
    details.country = m_fields.country;
    // State, phone, bonus code and referral come from members of the dialog, not from m_fields, so
    // they are not among the entries validate hands over.
    details.state = m_state;
    details.zipCode = m_fields.zipCode;
    details.city = m_fields.city;
    details.address = m_fields.streetAddress;
    details.phoneNumber = m_phone;
    details.eMail = m_fields.email;
    details.dob = m_fields.dateOfBirth;
    // M for male, F for female, and a blank when neither is set.
    details.gender = m_male ? 'M' : (m_female ? 'F' : ' ');
    details.bonusCode = m_bonusCode;
    details.referredBy = m_referredBy;
    details.pro = false;
    details.proColor = 0xFF0000;
    details.displayName = m_displayName;
    details.tfaFlags = 0;
    details.tfaType = '_';
    // The dialog names itself as the requester, and onNotification compares with the same pointer
    // to recognise its own reply.
    if (m_requests)
        m_requests->requestRegister(details, m_fields.password,
                                    static_cast<cc::IQueuedNotificationSink*>(this));
}

// Lets through only the reply to a register request that this dialog made. Reply and request are
// tested for null before use, and the requester check keeps another form's registration from
// closing this one. The cast matches the one in register_, since with several bases the pointer's
// value depends on the base.
void CNewAccountDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() != cdm::ntResponse || !notification->reply() ||
        !notification->request() || notification->request()->typeId() != kRegister ||
        notification->requester() != static_cast<const cc::IQueuedNotificationSink*>(this))
        return;
    onRegisterResponse(*notification->reply());
}

void CNewAccountDialog::onRegisterResponse(const CMessage& reply) {
    // Enabled before the reply is looked at, so that a refused registration can be corrected and
    // sent again.
    m_ui->m_btnCreate->setEnabled(true);
    if (reply.typeId() != kResult)
        return;
    if (reply.get(keys::Result::resultCode) != 0)
        return;  // failures are shown by the notification sink
    // "<number> <user id>": the id the server gave the account.
    std::istringstream in(reply.get(keys::Result::text).c_str());
    unsigned long long id = 0;
    std::string word;
    // For a text of 4711 alice, id takes 4711 and word takes alice, which replaces the typed user
    // id. If the text does not have this form, the typed one is kept.
    if (in >> id >> word)
        m_fields.userId = CStringUtf8(word.c_str());
    // The box blocks until it is closed, so the form disappears only after the player has read the
    // message.
    showBox(false, anyText("common-string.server"), anyText("dlg.new-account.sucess-added"));
    accept();
}

void CNewAccountDialog::on_m_btnClose_clicked() {
    reject();
}

// Comes only from a click and not from setChecked, so the constructor's start value leaves the two
// members alone. Both are written so that they stay opposites.
void CNewAccountDialog::on_m_rbMale_clicked() {
    m_male = m_ui->m_rbMale->isChecked();
    m_female = !m_male;
}

void CNewAccountDialog::on_m_rbFemale_clicked() {
    m_female = m_ui->m_rbFemale->isChecked();
    m_male = !m_female;
}

void CNewAccountDialog::on_m_chkAge_clicked() {
    m_fields.ageConfirmed = m_ui->m_chkAge->isChecked();
}

// Stores the country, takes over its minimum age and rebuilds the state list. Clearing the state
// combo first also resets m_state through its own slot, so a state of the former country does not
// remain.
void CNewAccountDialog::on_m_cmbCountry_currentIndexChanged(int index) {
    CNewAccountDialogUi& ui = *m_ui;
    m_fields.country = us(ui.m_cmbCountry->currentText());
    ui.m_cmbState->clear();
    if (index >= 0) {
        const unsigned age = ui.m_cmbCountry->itemData(index, kMinimumAgeRole).toUInt();
        // A country with its own limit changes both the check in validate and the text beside the
        // check box, so the player confirms the same age that is tested.
        if (age != 0) {
            minimumAge = age;
            showAgeText();
        }
        const CStringUtf8 path =
            statesTextPath(us(ui.m_cmbCountry->itemData(index, kStatesKeyRole).toString()));
        std::vector<CStringUtf8> lines;
        if (!path.isEmpty()) {
            CStringUtf8 main;
            try {
                gui::CClientSkinsManager::instance().resLoader().loadTextLines(lines, path, main);
            } catch (const std::exception&) {
                lines.clear();  // a country without a states text
            }
        }
        if (!lines.empty()) {
            // Without the blocker the first state added would be selected and stored as if the
            // player had picked it. The list starts at -1 instead.
            const QSignalBlocker blocker(ui.m_cmbState);
            for (const CStringUtf8& line : lines)
                ui.m_cmbState->addItem(qs(line));
            ui.m_cmbState->setCurrentIndex(-1);
            ui.m_cmbState->setEnabled(true);
            ui.m_lblState->setEnabled(true);
            return;
        }
    }
    // Reached when no country is selected or the country has no states: the combo and its label
    // are greyed out and m_state is emptied.
    ui.m_cmbState->setEnabled(false);
    ui.m_lblState->setEnabled(false);
    ui.m_cmbState->setCurrentIndex(-1);
    m_state.clear();
}

// Reads the shown text rather than the index, so an empty selection stores an empty state.
void CNewAccountDialog::on_m_cmbState_currentIndexChanged(int /*index*/) {
    m_state = us(m_ui->m_cmbState->currentText());
}

void CNewAccountDialog::on_m_cmbHowHear_currentIndexChanged(int /*index*/) {
    m_referredBy = us(m_ui->m_cmbHowHear->currentText());
}

// Stores the date as text with a midnight time and a blank instead of the T: 17 May 1990 becomes
// 1990-05-17 00:00:00. An invalid date gives an empty text.
void CNewAccountDialog::on_m_dtDob_dateChanged(const QDate& date) {
    const QDateTime midnight(date, QTime(0, 0));
    m_fields.dateOfBirth =
        midnight.isValid()
            ? us(midnight.toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' ')))
            : CStringUtf8();
}

// This and the following slots copy a box into its member on every change, typed or set by code,
// so the members are current whenever Create is clicked.
void CNewAccountDialog::on_m_edNick_textChanged(const QString& text) {
    m_fields.userId = us(text);
}
void CNewAccountDialog::on_m_edPassword_textChanged(const QString& text) {
    m_fields.password = us(text);
}
void CNewAccountDialog::on_m_edPasswordConfirm_textChanged(const QString& text) {
    m_fields.confirmPassword = us(text);
}
void CNewAccountDialog::on_m_edFirstName_textChanged(const QString& text) {
    m_fields.firstName = us(text);
}
void CNewAccountDialog::on_m_edLastName_textChanged(const QString& text) {
    m_fields.lastName = us(text);
}
void CNewAccountDialog::on_m_edStreetAdress_textChanged(const QString& text) {
    m_fields.streetAddress = us(text);
}
void CNewAccountDialog::on_m_edZip_textChanged(const QString& text) {
    m_fields.zipCode = us(text);
}
void CNewAccountDialog::on_m_edCity_textChanged(const QString& text) {
    m_fields.city = us(text);
}
void CNewAccountDialog::on_m_edEmail_textChanged(const QString& text) {
    m_fields.email = us(text);
}
void CNewAccountDialog::on_m_edPhone_textChanged(const QString& text) {
    m_phone = us(text);
}
void CNewAccountDialog::on_m_edBonusCode_textChanged(const QString& text) {
    m_bonusCode = us(text);
}
// Writes the same member as the state combo. The box is hidden by the constructor, so the player's
// choice comes from the combo.
void CNewAccountDialog::on_m_edState_textChanged(const QString& text) {
    m_state = us(text);
}

// Escape closes the form as Close does, with a rejected result; every key is also passed on to
// QDialog.
void CNewAccountDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

}  // namespace Zevaz::forms
