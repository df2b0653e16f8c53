/*
 * Asks the user for a hand number and requests that hand's report from the lobby, through one of
 * two dialogs. openHandByNumber takes the skinned form when the skin has its layout node, and a
 * plain Qt form when it has not or when the skinned path throws. Both start from the number kept
 * under one settings key and write it back there, so they share the remembered value. The skinned
 * form sends the request itself while closing; the plain one only yields the number and the opener
 * sends it.
 */
#include "handhistory/bynumber/HandNumberDialogs.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <climits>
#include <string>

#include "config/strings/GlobalStrings.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsManagers.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr char kNumberBoxCaption[] = "Vostra Zevaz";
constexpr char kLastGameId[] = "LastGameID";

QString bundleText(const char* key) {
    const std::string s = globalStrings().text(CStringUtf8(key)).toStdString<char>();
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// The whole text as a signed decimal 32-bit number.
bool readSigned(const CStringUtf8& text, std::int32_t& value) {
    const std::string s = text.toStdString<char>();
    if (s.empty())
        return false;
    try {
        // stoll reports in used how many characters it consumed, which exposes trailing text:
        // "12a" gives 12 with used 2 against a size of 3 and is refused. Reading into long long
        // lets "2147483648" arrive intact and fail the range test.
        std::size_t used = 0;
        const long long read = std::stoll(s, &used, 10);
        if (used != s.size() || read < INT32_MIN || read > INT32_MAX)
            return false;
        value = static_cast<std::int32_t>(read);
        return true;
    } catch (const std::exception&) {
        // stoll throws when no number leads the text or when it exceeds long long; value then
        // keeps what it held.
        return false;
    }
}

}  // namespace

std::uint32_t lastHandNumber() {
    return cc::CAppSettings().getUInt(kLastGameId, 0);
}

void storeLastHandNumber(std::uint32_t number) {
    cc::CAppSettings().setUInt(kLastGameId, number);
}

CHandNumberDialog::CHandNumberDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     cdm::CLobbyRequests& requests, const void* requester)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_requests(requests),
      m_requester(requester),
      m_number(static_cast<std::int32_t>(lastHandNumber())),
      m_prompt(scl::IStatic::create(kind())),
      m_edit(scl::IEdit::create(kind(), this)),
      m_search(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CHandNumberDialog::~CHandNumberDialog() = default;

CStringUtf8 CHandNumberDialog::getCaption() const {
    return getString("dlg.game-history.lbl-caption");
}

void CHandNumberDialog::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString("dlg.game-history.caption"));
    gui::CResLoader& loader = getResLoader();
    if (controlExists("/lbl-hand", m_prompt->window()))
        loader.createStatic(this, -1, nodePath("/lbl-hand"), 0,
                            getString("dlg.game-history.lbl-request-number"), m_prompt.get());
    loader.createEdit(this, kNumberId, nodePath("/edit-number"), 0, {}, m_edit.get());
    // Hand numbers are positive 32-bit values.
    m_edit->setIntValidator(true, "en", 1, INT32_MAX);
    // Id 1 is the value canClose and onClose test for a confirmed close, so the three must stay in
    // step.
    loader.createButton(this, 1, nodePath("/button-search"), 3,
                        getString("dlg.game-history.btn-open"), m_search.get());
    loader.createButton(this, 0, nodePath("/button-close"), 3,
                        getString("dlg.game-history.btn-close"), m_close.get());
}

void CHandNumberDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // Runs only after the layout succeeded. The text goes in before it is selected, so typing
    // replaces the remembered number.
    updateData(false);
    m_edit->window().setFocus();
    m_edit->selectAll();
}

// Moves the number between m_number and the edit: save false writes it out, save true reads it in.
// Without a created edit there is nothing to move and the call succeeds. canClose and onClose look
// only at m_number, so typed text counts for them only after a successful pass with save true; a
// failed one leaves the old number.
bool CHandNumberDialog::updateData(bool save) {
    if (!m_edit->window().isCreated())
        return true;
    if (!save) {
        m_edit->window().setText(std::to_string(m_number).c_str());
        return true;
    }
    CStringUtf8 text;
    m_edit->window().getText(text);
    std::int32_t read = 0;
    if (!readSigned(text, read)) {
        reportBadValue(kNumberId);
        return false;
    }
    m_number = read;
    return true;
}

void CHandNumberDialog::reportBadValue(int /*controlId*/) {
    m_edit->window().setFocus();
    warningBoxAsync(getString("error-message.dialog-data.incorrect-value-entered"),
                    kNumberBoxCaption, {});
}

// Refuses just one case, result 1 with number 0, which is also the number when none is stored.
// Result 0 passes even then, so the dialog can be left without a number.
bool CHandNumberDialog::canClose(int result) {
    if (result != 1 || m_number != 0)
        return true;
    warningBoxAsync(getString("dlg.game-history.lbl-enter-correct-id"), kNumberBoxCaption,
                    [this](int, bool) {
                        // The box does not block, so its answer may come when the edit's window is
                        // already gone.
                        if (m_edit->window().isCreated()) {
                            m_edit->window().setFocus();
                            m_edit->selectAll();
                        }
                    });
    return false;
}

void CHandNumberDialog::onClose(int code) {
    if (code == 1) {
        m_requests.requestGameReport(static_cast<std::uint32_t>(m_number), m_requester);
        storeLastHandNumber(static_cast<std::uint32_t>(m_number));
    }
    CWidgetZevazDialog::onClose(code);
}

CHandByNumberDialog::CHandByNumberDialog(QWidget* parent)
    : QDialog(parent), m_number(lastHandNumber()) {
    setObjectName(QStringLiteral("CHandByNumberDialog"));
    resize(280, 93);
    setBaseSize(96, 96);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(QStringLiteral("Hand History By Number"));
    m_lblHandNumber = new QLabel(QStringLiteral("Hand number #"), this);
    m_lblHandNumber->setObjectName(QStringLiteral("m_lblHandNumber"));
    m_lblHandNumber->setGeometry(8, 17, 121, 20);
    m_lblHandNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edHandNumber = new QLineEdit(this);
    m_edHandNumber->setObjectName(QStringLiteral("m_edHandNumber"));
    m_edHandNumber->setGeometry(135, 17, 130, 20);
    m_btnOk = new QPushButton(QStringLiteral("Search"), this);
    m_btnOk->setObjectName(QStringLiteral("m_btnOk"));
    m_btnOk->setGeometry(110, 55, 75, 23);
    m_btnOk->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setGeometry(191, 55, 75, 23);
    // Connects slots by object name, such as on_m_btnOk_clicked to the clicked signal of the child
    // named m_btnOk. The names must therefore be set before this call and match the slot names.
    QMetaObject::connectSlotsByName(this);

    // Without bounds this validator admits negative integers and 0 as well; on_m_btnOk_clicked
    // turns those away.
    m_edHandNumber->setValidator(new QIntValidator(m_edHandNumber));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    utils::centerOnScreen(*this);
    const auto translate = [](const char* key, auto&& set) {
        if (globalStrings().contains(CStringUtf8(key)))
            set(bundleText(key));
    };
    translate("dlg.game-history.caption", [this](const QString& t) { setWindowTitle(t); });
    translate("dlg.game-history.lbl-request-number",
              [this](const QString& t) { m_lblHandNumber->setText(t); });
    translate("dlg.game-history.btn-open", [this](const QString& t) { m_btnOk->setText(t); });
    translate("dlg.game-history.btn-close", [this](const QString& t) { m_btnCancel->setText(t); });
    m_edHandNumber->setText(QString::number(m_number));
    m_edHandNumber->selectAll();
}

CHandByNumberDialog::~CHandByNumberDialog() {
    // m_number changes only when Search accepts a value, so after Cancel or Escape this writes
    // back the number loaded at the start.
    storeLastHandNumber(m_number);
}

void CHandByNumberDialog::reportWarning(const QString& text) {
    QMessageBox::warning(this, QString::fromLatin1(kNumberBoxCaption), text, QMessageBox::Ok);
}

void CHandByNumberDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CHandByNumberDialog::on_m_btnOk_clicked() {
    bool ok = false;
    // toUInt fails on empty text and on "-5", while "0" converts and is caught by the second test;
    // the dialog then stays open. m_number is set before accept because the opener reads number()
    // once exec returns.
    const std::uint32_t read = m_edHandNumber->text().toUInt(&ok, 10);
    if (!ok || read == 0) {
        reportWarning(bundleText("dlg.game-history.lbl-enter-correct-id"));
        return;
    }
    m_number = read;
    accept();
}

void CHandByNumberDialog::on_m_btnCancel_clicked() {
    reject();
}

void CHandByNumberDialog::on_m_edHandNumber_textChanged(const QString&) {}

void openHandByNumber(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cdm::CLobbyRequests& requests, scl::IForm* owner, QWidget* parentWidget,
                      const void* requester) {
    try {
        if (gui::CClientSkinsManager::instance().resLoader().hasNode("/search-hand")) {
            CHandNumberDialog dialog(dataModel, pump, requests, requester);
            // The dialog lives on the stack, so the framework must not delete it as well.
            dialog.setDeleteWhenFinished(false);
            dialog.doModal(owner, false);
            return;
        }
    } catch (const std::exception&) {
        // The plain form below asks instead.
    }
    // This local is destroyed when the function ends, so the number is stored after the request
    // has gone out.
    CHandByNumberDialog dialog(parentWidget);
    if (dialog.exec() == QDialog::Accepted)
        requests.requestGameReport(dialog.number(), requester);
}

}  // namespace Zevaz::forms
