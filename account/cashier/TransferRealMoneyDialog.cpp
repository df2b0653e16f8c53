#include "account/cashier/TransferRealMoneyDialog.h"

#include "account/AccountStyles.h"

#include <QApplication>
#include <QCompleter>
#include <QPointer>
#include <QStringListModel>

#include "app/manager/AppWebServices.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "controls/edit/QtCustomLineEdit.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/lobby/LobbyRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/model/Protocol.h"
#include "dialogs/avatars/Avatars.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/Currency.h"
#include "services/common/QtText.h"

namespace Zevaz::forms {

namespace {

CStringUtf8 formattedFunds(std::int64_t amount) {
    return utils::formatFunds(amount, kTransferMoneyType, true, true, false);
}

CStringUtf8 textOf(const scl::IWindow& window) {
    CStringUtf8 text;
    window.getText(text);
    return text;
}

// The statics of the transfer dialog, each with its text key (the comment label's text is
// made by updateCommentLabel).
constexpr std::pair<const char*, const char*> kTransferStatics[] = {
    {"/label_amount", "dlg.transfer-real-money.lbl-amount"},
    {"/label_comment", "dlg.transfer-real-money.lbl-comment"},
    {"/st_transfer_money", "dlg.transfer-real-money.st-transfer-money"},
    {"/st_details", "dlg.transfer-real-money.st-details"},
    {"/st_rules_caption", "dlg.transfer-real-money.st-rules-caption"},
    {"/st_rules", "dlg.transfer-real-money.st-rules"},
    {"/st_outgoing_limits_caption", "dlg.transfer-real-money.st-outgoing-limits-caption"},
    {"/st_outgoing_limits", "dlg.transfer-real-money.st-outgoing-limits"},
    {"/st_incoming_limits_caption", "dlg.transfer-real-money.st-incoming-limits-caption"},
    {"/st_incoming_limits", "dlg.transfer-real-money.st-incoming-limits"},
    {"/st_limits", "dlg.transfer-real-money.st-limits"},
    {"/st_money_available", "dlg.transfer-real-money.st-money-available"},
    {"/st_enter_money_amount", "dlg.transfer-real-money.st-enter-money-amount"},
    {"/st_recipient_nick", "dlg.transfer-real-money.st-recipient-nick"},
    {"/st_comment", "dlg.transfer-real-money.st-comment"},
    {"/label_nick", "dlg.transfer-real-money.lbl-nick"},
    {"/label_notes", "dlg.transfer-real-money.lbl-notes"},
};

}  // namespace

std::int64_t transferMinorUnits(double amount) {
    return roundToInt64(toMinorUnits(amount, kTransferMoneyType));
}

namespace {

// In whole minor units, as the amount is sent: a balance beyond a double's exact integers
// compares right.
bool exceedsBalance(double amount, std::int64_t balance) {
    return balance < transferMinorUnits(amount);
}

}  // namespace

ETransferCheck checkTransfer(bool amountRead, double amount, std::int64_t balance,
                             const CStringUtf8& nick, const CStringUtf8& ownNick) {
    if (!amountRead || !(amount > 0.0))
        return ETransferCheck::amount;
    if (exceedsBalance(amount, balance))
        return ETransferCheck::aboveBalance;
    if (nick.isEmpty())
        return ETransferCheck::noNick;
    if (nick.toLower() == ownNick.toLower())
        return ETransferCheck::ownNick;
    return ETransferCheck::ok;
}

bool isTimedOutResult(const CMessage& reply) {
    return reply.typeId() == cdm::mtResult && reply.get(keys::Result::resultCode) == 1 &&
           reply.get(keys::Result::text) ==
               globalStrings().text("error-message.request-timeout-expired");
}

// ---- the recipient's edit ----

CEditNickNameAutoComplete::CEditNickNameAutoComplete(CTransferRealMoneyDialog& owner)
    : scl::CWidgetEdit(this, false),
      m_owner(owner),
      m_model(std::make_unique<QStringListModel>()),
      m_completer(std::make_unique<QCompleter>()) {
    m_completer->setModel(m_model.get());
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSearchDelayMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { searchNow(); });
}

CEditNickNameAutoComplete::~CEditNickNameAutoComplete() {
    m_timer.stop();
    if (lineEdit() && lineEdit()->completer() == m_completer.get())
        lineEdit()->setCompleter(nullptr);
    m_completer.reset();
    m_model.reset();
    m_completions.clear();
}

void CEditNickNameAutoComplete::setCompleterEnabled(bool on) {
    if (lineEdit())
        lineEdit()->setCompleter(on ? m_completer.get() : nullptr);
}

void CEditNickNameAutoComplete::onEditTextChanged(scl::IEdit* /*edit*/) {
    m_timer.start();
}

void CEditNickNameAutoComplete::searchNow() {
    m_timer.stop();
    const CStringUtf8 text = textOf(*this);
    if (text.length() < static_cast<std::size_t>(kMinSearchLength) ||
        m_completions.contains(cc::toQString(text)))
        return;
    // One search at a time: the text is looked at again when the answer came.
    if (isSearchPending())
        return;
    m_pendingPattern = text;
    m_owner.requestPlayers(text);
}

void CEditNickNameAutoComplete::searchEnded() {
    const CStringUtf8 searched = m_pendingPattern;
    m_pendingPattern = CStringUtf8();
    if (textOf(*this) != searched)
        m_timer.start();
}

void CEditNickNameAutoComplete::setCompletions(const QStringList& nicks) {
    m_completions = nicks;
    m_model->setStringList(m_completions);
    if (scl::QtCustomLineEdit* line = lineEdit()) {
        if (line->completer() == m_completer.get() && line->hasFocus()) {
            m_completer->setCompletionPrefix(line->text());
            m_completer->complete();
        }
    }
}

// ---- the transfer dialog ----

CTransferRealMoneyDialog::CTransferRealMoneyDialog(cdm::CClientDataModel* model,
                                                   cc::CNotificationPump* pump,
                                                   CCashierServices services,
                                                   const CAccountStores& account,
                                                   cdm::CLobbyRequests& players)
    : CWidgetZevazDialog(model, pump, nullptr, true),
      m_services(std::move(services)),
      m_account(account),
      m_players(players),
      m_amount(scl::IEdit::create(kind(), this)),
      m_nick(std::make_unique<CEditNickNameAutoComplete>(*this)),
      m_notes(scl::IRichEdit::create(kind(), this)),
      m_outgoingLimits(scl::IHyperLink::create(kind(), this)),
      m_incomingLimits(scl::IHyperLink::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    for (const auto& entry : kTransferStatics)
        m_statics[entry.first] = scl::IStatic::create(kind());
    // A player with less than the usual amount starts with the whole balance.
    const std::int64_t balance = realBalance();
    if (exceedsBalance(amount, balance))
        amount = fromMinorUnits(static_cast<double>(balance), kTransferMoneyType);
}

CTransferRealMoneyDialog::~CTransferRealMoneyDialog() = default;

std::int64_t CTransferRealMoneyDialog::realBalance() const {
    return dataModel() ? m_account.account.getBalance(kTransferMoneyType) : 0;
}

CStringUtf8 CTransferRealMoneyDialog::getLayoutPath() const {
    return gui::layoutVariant("/transfer_real_money");
}

void CTransferRealMoneyDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    if (auto* notes = dynamic_cast<scl::CWidgetRichEdit*>(m_notes.get()))
        notes->setLimit(kCommentLimit);
    m_notes->setReadOnly(false);
    m_notes->setVerticalScrollBarVisible(true);
    m_notes->setHorizontalScrollBarVisible(false);
    focusEdit(m_amount->window());
    m_nick->setCompleterEnabled(true);
}

void CTransferRealMoneyDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getLayoutPath();
    setText(getString("dlg.transfer-real-money.caption"));
    loader.createEdit(this, kAmountId, path + "/ed_amount", 0, {}, m_amount.get());
    // The "en" form, as the amount is read: a decimal point, whatever the language.
    m_amount->setDoubleValidator(true, "en", 2);
    for (const auto& [name, key] : kTransferStatics) {
        loader.createStatic(this, -1, path + name, 0, getString(key), m_statics.at(name).get());
        // The rules are a paragraph: it breaks into lines within its box.
        if (CStringUtf8(name) == "/st_rules") {
            m_statics.at(name)->setWordWrap(true);
            m_statics.at(name)->window().applyText({});  // shown again, now unabridged
        }
        if (CStringUtf8(name) == "/st_comment") {
            loader.createHyperLink(
                this, kOutgoingLimitsId, path + "/lnk_increase_outgoing_limits", 0,
                getString("dlg.transfer-real-money.lnk-increase-outgoing-limits"),
                m_outgoingLimits.get());
            loader.createHyperLink(
                this, kIncomingLimitsId, path + "/lnk_increase_incoming_limits", 0,
                getString("dlg.transfer-real-money.lnk-increase-incoming-limits"),
                m_incomingLimits.get());
        }
    }
    loader.createEdit(this, kNickId, path + "/ed_nick", 0, {}, m_nick.get());
    loader.createRichEdit(this, kNotesId, path + "/ed_notes", 0, m_notes.get());
    loader.createButton(this, kOkId, path + "/btn_ok", kAccountButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, path + "/btn_cancel", kAccountButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
    updateCommentLabel();
}

bool CTransferRealMoneyDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    if (save) {
        try {
            amount = stringToDouble(textOf(m_amount->window()));
        } catch (const std::exception&) {
            reportBadValue(kAmountId);
            return false;
        }
        recipientNick = textOf(*m_nick);
        comment = m_notes->textWithCodes();
    } else {
        m_amount->window().setText(doubleToString(amount));
        m_nick->setText(recipientNick);
        m_notes->setPlainText(comment);
    }
    return true;
}

void CTransferRealMoneyDialog::focusEdit(scl::IWindow& edit) {
    edit.setFocus();
    if (auto* asEdit = dynamic_cast<scl::IEdit*>(&edit))
        asEdit->selectAll();
}

void CTransferRealMoneyDialog::showInfo(const CStringUtf8& text, const CStringUtf8& title) {
    infoBox(text, title);
}

bool CTransferRealMoneyDialog::validateTransfer() {
    const bool read = updateData(true);
    const std::int64_t balance = realBalance();
    const CStringUtf8 own = dataModel() ? m_account.account.details().nickName : CStringUtf8();
    const ETransferCheck check = checkTransfer(read, amount, balance, recipientNick, own);
    const CStringUtf8 caption = getString("dlg.transfer-real-money.caption");
    switch (check) {
        case ETransferCheck::ok:
            return true;
        case ETransferCheck::amount:
            showInfo(getString("error-message.table.negative-cash"), caption);
            break;
        case ETransferCheck::aboveBalance:
            showInfo(formatWithArg1(getString("dlg.transfer-real-money.error.large-amount"),
                                    formattedFunds(balance)),
                     caption);
            break;
        case ETransferCheck::noNick:
            showInfo(getString("error-message.player-search.no-nick"), caption);
            break;
        case ETransferCheck::ownNick:
            showInfo(getString("dlg.transfer-real-money.error.self-nick"), caption);
            break;
    }
    const bool amountWrong =
        check == ETransferCheck::amount || check == ETransferCheck::aboveBalance;
    focusEdit(amountWrong ? m_amount->window() : static_cast<scl::IWindow&>(*m_nick));
    return false;
}

bool CTransferRealMoneyDialog::confirmTransfer(const CPlayerInfoLight& recipient,
                                               std::int64_t minorAmount) {
    CTransferRealMoneyConfirmationDialog confirmation(dataModel(), pump(), m_services, m_players,
                                                      recipient, minorAmount, comment);
    confirmation.setDeleteWhenFinished(false);
    return confirmation.doModal(this, false) == 1;
}

void CTransferRealMoneyDialog::onButtonClicked(scl::IButton* button) {
    if (button->window().controlId() != kOkId || m_statusUnknown || !validateTransfer())
        return;
    const std::int64_t minor = transferMinorUnits(amount);
    CPlayerInfoLight recipient;
    recipient.nick = recipientNick;
    for (const CPlayerInfoLight& found : foundPlayers) {
        if (found.nick == recipientNick) {
            recipient = found;
            break;
        }
    }
    const QPointer<QObject> guard = windowObject();
    // Nothing goes out without the player's Yes in the confirmation.
    if (!confirmTransfer(recipient, minor) || guard.isNull() || !dataModel())
        return;
    m_ok->window().setEnabled(false);
    m_account.requests.requestMoneyTransferToPlayer(minor, recipientNick, kTransferMoneyType,
                                                    comment, this);
}

void CTransferRealMoneyDialog::onTransferResult(const CMessage* reply) {
    if (!reply || reply->typeId() != cdm::mtResult) {
        m_ok->window().setEnabled(true);
        return;
    }
    if (isTimedOutResult(*reply)) {
        // The transfer may have gone through: no second one from this dialog.
        m_statusUnknown = true;
        if (dataModel())
            m_account.requests.requestBalance(this);
        m_statics.at("/label_comment")
            ->window()
            .setText(getString("dlg.transfer-real-money.status-unknown"));
        return;
    }
    m_ok->window().setEnabled(true);
    if (reply->get(keys::Result::resultCode) != 0)
        return;
    if (dataModel())
        m_account.requests.requestBalance(this);
    const bool immediately =
        modelBasics() &&
        modelBasics()->clientConfig().values().P2PMoneyTranferRecipientBalanceChangeImmediately;
    const QPointer<QObject> guard = windowObject();
    if (!immediately)
        showInfo(getString("dlg.transfer-real-money.success"),
                 getString("dlg.transfer-real-money.caption"));
    if (!guard.isNull())
        closeDialog(0);
}

void CTransferRealMoneyDialog::requestPlayers(const CStringUtf8& pattern) {
    if (dataModel())
        m_players.requestPlayersByPartOfNick(pattern, this);
}

void CTransferRealMoneyDialog::onPlayersFound(const CMessage* reply) {
    m_nick->searchEnded();
    if (!reply || reply->typeId() != kPlayersReply)
        return;
    foundPlayers.clear();
    QStringList nicks;
    for (const auto& element : reply->get(keys::PlayerInfoLightList::players)) {
        foundPlayers.push_back(element.second);
        nicks.push_back(cc::toQString(element.second.nick));
    }
    m_nick->setCompletions(nicks);
}

void CTransferRealMoneyDialog::updateCommentLabel() {
    const CMiniConfigValues config =
        modelBasics() ? modelBasics()->clientConfig().values() : CMiniConfigValues();
    const CStringUtf8 balance = formattedFunds(realBalance());
    CStringUtf8 text;
    if (config.P2PTransferFeeEnabled && config.P2PTransferFeePart != 0.0) {
        const CStringUtf8 part = CStringUtf8::fromDouble(config.P2PTransferFeePart * 100.0);
        if (config.P2PTransferFeeMaxFunds != 0)
            text = fillPlaceholders(
                getString("dlg.transfer-real-money.lbl-comment-with-fee-and-limit"),
                {balance, part, formattedFunds(config.P2PTransferFeeMaxFunds)});
        else
            text = fillPlaceholders(getString("dlg.transfer-real-money.lbl-comment-with-fee"),
                                    {balance, part});
    } else {
        text = formatWithArg1(getString("dlg.transfer-real-money.lbl-comment"), balance);
    }
    m_statics.at("/label_comment")->window().setText(text);
}

void CTransferRealMoneyDialog::onAccountUpdated() {
    if (m_statusUnknown)
        return;
    updateCommentLabel();
    const std::int64_t balance = realBalance();
    if (exceedsBalance(amount, balance)) {
        amount = fromMinorUnits(static_cast<double>(balance), kTransferMoneyType);
        m_amount->selectAll();
    }
}

bool CTransferRealMoneyDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    const int id = link->linkWindow().controlId();
    if (id == kOutgoingLimitsId || id == kIncomingLimitsId)
        warningBox(getString("dlg.cashier.coming-soon"), "Vostra Zevaz");
    return true;
}

void CTransferRealMoneyDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    if (notification->kind() == cdm::ntAccountUpdated && isCreated()) {
        onAccountUpdated();
    } else if (notification->kind() == cdm::ntResponse && sink().isAddressed(notification) &&
               notification->request()) {
        switch (notification->request()->typeId()) {
            case kTransferRequest:
                onTransferResult(notification->reply());
                break;
            case kSearchRequest:
                onPlayersFound(notification->reply());
                break;
            default:
                break;
        }
    }
    if (!guard.isNull() && isLiveDialog(this)) {
        CWidgetZevazDialog::onNotification(notification);
        if (isCreated())
            refresh();
    }
}

// ---- the confirmation ----

namespace {

constexpr const char* kConfirmationStatics[] = {
    "/lbl-question",        "/lbl-amount-cap",  "/lbl-amount",
    "/lbl-player-info-cap", "/lbl-player-info", "/lbl-warning-img",
    "/lbl-warning-cap",     "/lbl-warning",     "/lbl-first-deposit-bonus-warning",
    "/lbl-avatar-frame",    "/lbl-avatar",
};

const char* confirmationKey(const CStringUtf8& path) {
    static const std::pair<const char*, const char*> keys[] = {
        {"/lbl-question", "dlg.transfer-real-money-confirmation.lbl-question"},
        {"/lbl-amount-cap", "dlg.transfer-real-money-confirmation.lbl-amount-cap"},
        {"/lbl-player-info-cap", "dlg.transfer-real-money-confirmation.lbl-player-info-cap"},
        {"/lbl-warning-cap", "dlg.transfer-real-money-confirmation.lbl-warning-cap"},
        {"/lbl-warning", "dlg.transfer-real-money-confirmation.lbl-warning"},
        {"/lbl-first-deposit-bonus-warning",
         "dlg.transfer-real-money-confirmation.lbl-first-deposit-bonus-warning"},
    };
    for (const auto& [p, key] : keys)
        if (path == p)
            return key;
    return nullptr;
}

}  // namespace

CTransferRealMoneyConfirmationDialog::CTransferRealMoneyConfirmationDialog(
    cdm::CClientDataModel* model, cc::CNotificationPump* pump, CCashierServices services,
    cdm::CLobbyRequests& players, const CPlayerInfoLight& recipient, std::int64_t amount,
    const CStringUtf8& comment)
    : CWidgetZevazDialog(model, pump, nullptr, true),
      m_services(std::move(services)),
      m_players(players),
      m_recipient(recipient),
      m_amount(amount),
      m_comment(comment),
      m_bonusLink(scl::IHyperLink::create(kind(), this)),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)) {
    for (const char* path : kConfirmationStatics)
        m_statics[path] = scl::IStatic::create(kind());
}

CTransferRealMoneyConfirmationDialog::~CTransferRealMoneyConfirmationDialog() {
    if (m_bonusRequest != nullptr) {
        m_services.network.dropRequests(this);
        QApplication::restoreOverrideCursor();
    }
}

CStringUtf8 CTransferRealMoneyConfirmationDialog::getLayoutPath() const {
    return gui::layoutVariant("/transfer_real_money_confirmation");
}

CStringUtf8 CTransferRealMoneyConfirmationDialog::playerInfoText() const {
    // "%2" shows nothing in its place.
    return fillPlaceholders(getString("dlg.transfer-real-money-confirmation.lbl-player-info"),
                            {m_recipient.nick, CStringUtf8()})
        .trimmed();
}

void CTransferRealMoneyConfirmationDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getLayoutPath();
    setText(getString("dlg.transfer-real-money-confirmation.caption"));
    for (const char* name : kConfirmationStatics) {
        CStringUtf8 text;
        if (const char* key = confirmationKey(name))
            text = getString(key);
        else if (CStringUtf8(name) == "/lbl-amount")
            text = formatWithArg1(getString("dlg.transfer-real-money-confirmation.lbl-amount"),
                                  formattedFunds(m_amount));
        else if (CStringUtf8(name) == "/lbl-player-info")
            text = playerInfoText();
        loader.createStatic(this, -1, path + name, 0, text, m_statics.at(name).get());
        if (CStringUtf8(name) == "/lbl-first-deposit-bonus-warning") {
            loader.createHyperLink(this, -1, path + "/hl_first-deposit-bonus", 0, {},
                                   m_bonusLink.get());
            m_bonusLink->setLink(
                getString("dlg.transfer-real-money-confirmation.lnk-first-deposit-bonus-text"),
                getString("dlg.transfer-real-money-confirmation.lnk-first-deposit-bonus-url"));
            loader.createButton(this, 1, path + "/btn_ok", kAccountButtonStyle,
                                getString("common-string.button.ok"), m_ok.get());
            loader.createButton(this, 0, path + "/btn_cancel", kAccountButtonStyle,
                                getString("common-string.button.cancel"), m_cancel.get());
        }
    }
    // The mask is a picture node of the layout (the skin's pictures are nodes).
    if (loader.hasNode(path + "/img-avatar-mask"))
        loader.loadImage(path + "/img-avatar-mask", m_avatarMask);
}

void CTransferRealMoneyConfirmationDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    m_statics.at("/lbl-first-deposit-bonus-warning")->window().show(false);
    m_bonusLink->linkWindow().show(false);
    CStringUtf8 address = gui::endpointUrl(modelBasics(), "FirstDepositBonusURL");
    m_ok->window().setEnabled(address.isEmpty());
    if (!address.isEmpty()) {
        address = m_services.web.makeWebUrl(address);
        if (!address.isEmpty()) {
            auto request =
                std::make_unique<cc::CNetworkRequest>(cc::CNetworkRequest::kindGet, address);
            m_bonusRequest = request.get();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_services.network.executeRequest(request.release(), this, true);
        }
    }
    if (m_recipient.avatar != 0 && dataModel()) {
        scl::CImage image;
        loadAvatarImage(image);
        modelBasics()->postNotification(
            std::make_unique<cdm::CNotification>(kAvatarWanted, m_recipient.avatar));
        showAvatarImage(image);
    }
    if (!m_recipient.nick.isEmpty() && m_recipient.id == 0 && dataModel())
        m_players.requestPlayersByPartOfNick(m_recipient.nick, this);
}

bool CTransferRealMoneyConfirmationDialog::canClose(int /*code*/) {
    if (m_bonusRequest != nullptr) {
        m_services.network.dropRequests(this);
        m_bonusRequest = nullptr;
        QApplication::restoreOverrideCursor();
    }
    return true;
}

void CTransferRealMoneyConfirmationDialog::onRequestCompleted(cc::CNetworkClient* /*client*/,
                                                              cc::CNetworkRequest* request,
                                                              bool success,
                                                              const CStringUtf8& text) {
    if (request == nullptr || request != m_bonusRequest)
        return;
    m_bonusRequest = nullptr;
    QApplication::restoreOverrideCursor();
    if (!success)
        return;
    m_ok->window().setEnabled(true);
    if (text == "1") {
        m_statics.at("/lbl-first-deposit-bonus-warning")->window().show(true);
        m_bonusLink->linkWindow().show(true);
    }
}

bool CTransferRealMoneyConfirmationDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    // The link leaves only for the system browser, and only to http and https addresses.
    scl::openExternalUrl(link->currentUrl());
    return true;
}

void CTransferRealMoneyConfirmationDialog::loadAvatarImage(scl::CImage& image) {
    gui::loadAvatar(m_recipient.avatar, image, getResLoader(), m_services.dataFolder);
}

void CTransferRealMoneyConfirmationDialog::showAvatarImage(const scl::CImage& image) {
    scl::IStatic& avatar = *m_statics.at("/lbl-avatar");
    if (image.isNull() || !avatar.window().isCreated())
        return;
    const scl::CPosition rect = avatar.window().getClientRect();
    scl::CImage shown;
    image.scaled(rect.w, rect.h, shown);
    if (!m_avatarMask.isNull()) {
        scl::CImage masked;
        shown.compose(m_avatarMask, masked);
        shown = masked;
    }
    avatar.images().clear();
    avatar.images().split(shown, 1, 1);
    avatar.setImageCell(0, 0);
}

void CTransferRealMoneyConfirmationDialog::onPlayersFound(const CMessage* reply) {
    if (!reply || reply->typeId() != CTransferRealMoneyDialog::kPlayersReply)
        return;
    for (const auto& element : reply->get(keys::PlayerInfoLightList::players)) {
        if (element.second.nick == m_recipient.nick) {
            m_recipient = element.second;
            break;
        }
    }
    if (m_recipient.id != 0)
        m_statics.at("/lbl-player-info")->window().setText(playerInfoText());
}

void CTransferRealMoneyConfirmationDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    const std::int32_t kind = notification->kind();
    if (kind == cdm::ntResponse && sink().isAddressed(notification) && notification->request() &&
        notification->request()->typeId() == CTransferRealMoneyDialog::kSearchRequest) {
        onPlayersFound(notification->reply());
    } else if ((kind == kAvatarStored || kind == kAvatarFailed) && m_recipient.avatar != 0 &&
               notification->objectId() == m_recipient.avatar) {
        scl::CImage image;
        loadAvatarImage(image);
        showAvatarImage(image);
    }
    if (!guard.isNull() && isLiveDialog(this)) {
        CWidgetZevazDialog::onNotification(notification);
        if (isCreated())
            refresh();
    }
}

}  // namespace Zevaz::forms
