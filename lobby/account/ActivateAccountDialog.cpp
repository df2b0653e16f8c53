#include "lobby/account/ActivateAccountDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "datamodel/session/SessionRequests.h"
#include "dialogs/utils/WidgetGeometry.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "services/notifications/NotificationSink.h"
#include "ui_ActivateAccountDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::int32_t kResult = 1;
constexpr std::int32_t kActivateAccountByNick = 248;
constexpr std::int32_t kResendActivationCode = 274;
constexpr int kWiderLanguage = 45;

QString qs(const CStringUtf8& text) {
    return QString::fromUtf8(text.c_str());
}

CStringUtf8 us(const QString& text) {
    return CStringUtf8(text.toUtf8().constData());
}

// The translation when the client's texts have the key, else nothing.
bool translated(const char* key, QString& out) {
    CGlobalStrings& strings = globalStrings();
    if (!strings.contains(key))
        return false;
    out = qs(strings.text(key));
    return true;
}

}  // namespace

CActivateAccountDialog::CActivateAccountDialog(const Links& links, const CStringUtf8& nick,
                                               const CStringUtf8& password, QWidget* parent)
    : QDialog(parent),
      m_links(links),
      m_nick(nick),
      m_refusedNick(nick),
      m_ui(std::make_unique<Ui::CActivateAccountDialog>()) {
    m_password.assign(password);
    m_ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::MSWindowsFixedSizeDialogHint);
    applyTexts();
    if (!nick.isEmpty()) {
        m_ui->m_eNick->setEnabled(false);
        m_ui->m_eActivationCode->setFocus();
    } else {
        m_ui->m_eNick->setFocus();
    }
    m_ui->m_eNick->setText(qs(nick));
    if (globalStrings().currentQualifier() == "ge") {
        const QList<QWidget*> children = findChildren<QWidget*>();
        for (QWidget* child : children) {
            if (qobject_cast<QLabel*>(child))
                child->resize(child->width() + kWiderLanguage, child->height());
            else if (child->parentWidget() == this)
                child->move(child->x() + kWiderLanguage, child->y());
        }
        resize(width() + kWiderLanguage, height());
    }
    m_ui->m_eActivationCode->setMaxLength(kMaxCodeLength);
    m_sink = std::make_unique<cc::CNotificationSink>(links.dataModel, links.pump, true);
    const cdm::IDataModelBasics* basics = m_sink->modelBasics();
    m_ui->m_eNick->setMaxLength(
        static_cast<int>(basics ? basics->clientConfig().values().MaxNicknameLength : 16));
    // Drawn at 96 DPI: fitted to the desktop's resolution (a fixed size) and centred on it.
    utils::scaleFormToScreen(*this);
    m_ui->m_btnResend->setEnabled(canResend());
    m_sink->attach(this);
}

CActivateAccountDialog::~CActivateAccountDialog() {
    if (m_sink)
        m_sink->detach();
    m_sink.reset();
    m_password.wipe();
}

void CActivateAccountDialog::applyTexts() {
    QString text;
    if (translated("dlg.activate-account.caption", text))
        setWindowTitle(text);
    if (translated("dlg.activate-account.caption.activation-code", text))
        m_ui->m_stActivationCode->setText(text);
    if (translated("dlg.activate-account.caption.nick", text))
        m_ui->m_stNick->setText(text);
    if (translated("common-string.button.cancel", text))
        m_ui->m_btnCancel->setText(text);
    if (translated("dlg-activate-account.button.resend", text))
        m_ui->m_btnResend->setText(text);
    m_ui->m_stComment->setText({});
    // Player and server texts are shown as plain text.
    m_ui->m_stComment->setTextFormat(Qt::PlainText);
    if (translated(m_nick.isEmpty() ? "dlg.activate-account.comment-nick-unknown"
                                    : "dlg.activate-account.comment-nick-known",
                   text))
        m_ui->m_stComment->setText(text);
}

bool CActivateAccountDialog::canResend() const {
    return !m_password.empty() && !m_nick.isEmpty() && m_nick == m_refusedNick;
}

void CActivateAccountDialog::showBox(bool warning, const CStringUtf8& title,
                                     const CStringUtf8& text) {
    if (warning)
        QMessageBox::warning(this, qs(title), qs(text));
    else
        QMessageBox::information(this, qs(title), qs(text));
}

void CActivateAccountDialog::on_m_btnOk_clicked() {
    CGlobalStrings& strings = globalStrings();
    if (m_nick.isEmpty()) {
        showBox(true, strings.text("dlg.activate-account.caption"),
                strings.text("error-message.activate-account.no-nick"));
        m_ui->m_eNick->setFocus();
        return;
    }
    if (m_code.isEmpty()) {
        showBox(true, strings.text("dlg.activate-account.caption"),
                strings.text("error-message.activate-account.no-activation-code"));
        m_ui->m_eActivationCode->setFocus();
        return;
    }
    if (m_sink->modelBasics())
        m_links.requests.requestActivateAccount(m_nick, m_code,
                                                static_cast<cc::IQueuedNotificationSink*>(this));
}

void CActivateAccountDialog::on_m_btnCancel_clicked() {
    reject();
}

void CActivateAccountDialog::on_m_btnResend_clicked() {
    if (m_nick.isEmpty()) {
        CGlobalStrings& strings = globalStrings();
        showBox(true, strings.text("dlg.activate-account.caption"),
                strings.text("error-message.activate-account.no-nick"));
        m_ui->m_eNick->setFocus();
        return;
    }
    // The stored password belongs to the refused login's nick only.
    if (!canResend())
        return;
    if (m_sink->modelBasics())
        m_links.requests.requestResendActivationCode(
            m_nick, m_password.value(), static_cast<cc::IQueuedNotificationSink*>(this));
}

void CActivateAccountDialog::on_m_eNick_textChanged(const QString& text) {
    m_nick = us(text);
    m_ui->m_btnResend->setEnabled(canResend());
}

void CActivateAccountDialog::on_m_eActivationCode_textChanged(const QString& text) {
    m_code = us(text);
}

void CActivateAccountDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
    QDialog::keyPressEvent(event);
}

void CActivateAccountDialog::done(int result) {
    QDialog::done(result);
}

void CActivateAccountDialog::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() != cdm::ntResponse || !notification->reply() ||
        !notification->request() || notification->reply()->typeId() != kResult ||
        notification->requester() != static_cast<const cc::IQueuedNotificationSink*>(this))
        return;
    const std::int32_t code = notification->reply()->get(keys::Result::resultCode);
    if (code != 0)
        return;
    CGlobalStrings& strings = globalStrings();
    const std::int32_t request = notification->request()->typeId();
    if (request == kResendActivationCode) {
        utils::bringToFront(*this);
        showBox(false, strings.text("common-string.server"),
                strings.text("info-message.activation-code-resent"));
        return;
    }
    if (request != kActivateAccountByNick)
        return;
    utils::bringToFront(*this);
    showBox(false, strings.text("common-string.server"),
            strings.text("info-message.account-activated"));
    const CStringUtf8 nick = m_nick;
    // The password goes with the refused login's nick only.
    const CStringUtf8 password = nick == m_refusedNick ? m_password.value() : CStringUtf8();
    m_password.wipe();
    accept();
    const cdm::IDataModelBasics* basics = m_sink->modelBasics();
    if (!basics || basics->session().loggedIn)
        return;
    if (nick.isEmpty() || password.isEmpty())
        m_links.session.showLoginDialog(nullptr);
    else
        m_links.login.requestLogin(nick, password, {}, '_', m_links.dialogs.mainWindow());
}

}  // namespace Zevaz::forms
