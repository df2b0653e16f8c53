#include "account/cashier/MoneyNativeDialogs.h"

#include "account/AccountStyles.h"
#include "account/cashier/CashierPages.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "dialogs/web/WebFormHost.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kNativeRealMoney = 'R';

CStringUtf8 nativeTextOf(const scl::IWindow& window) {
    CStringUtf8 text;
    window.getText(text);
    return text;
}

}  // namespace

std::vector<std::pair<CStringUtf8, CStringUtf8>> parsePaymentSystems(
    const std::vector<CStringUtf8>& lines) {
    std::vector<std::pair<CStringUtf8, CStringUtf8>> systems;
    for (const CStringUtf8& line : lines) {
        const std::string text = line.c_str();
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos)
            continue;
        systems.emplace_back(CStringUtf8(text.substr(0, colon).c_str()),
                             CStringUtf8(text.substr(colon + 1).c_str()));
    }
    return systems;
}

std::int64_t realMoneyMinorUnits(double amount) {
    return roundToInt64(toMinorUnits(amount, kNativeRealMoney));
}

CStringUtf8 browserAddress(const cdm::IDataModelBasics* dataModel, const CStringUtf8& endpoint,
                           const std::vector<std::pair<CStringUtf8, CStringUtf8>>& parameters) {
    CStringUtf8 address = gui::endpointUrl(dataModel, endpoint);
    if (address.isEmpty())
        return {};
    for (const auto& [name, value] : parameters)
        address = gui::setUrlQueryItem(address, name, value);
    return withoutAuth(gui::makeWebUrl(address, dataModel));
}

// ---- the amount form ----

CMoneyAmountDialog::CMoneyAmountDialog(cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, CStringUtf8 layoutPath,
                                       const char* textPrefix, int amountId)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_amount(scl::IEdit::create(kind(), this)),
      m_amountLabel(scl::IStatic::create(kind())),
      m_comment(scl::IStatic::create(kind())),
      m_ok(scl::IButton::create(kind(), this)),
      m_cancel(scl::IButton::create(kind(), this)),
      m_layoutPath(std::move(layoutPath)),
      m_textPrefix(textPrefix),
      m_amountId(amountId) {}

CMoneyAmountDialog::~CMoneyAmountDialog() = default;

CStringUtf8 CMoneyAmountDialog::getLayoutPath() const {
    return gui::layoutVariant(m_layoutPath);
}

CStringUtf8 CMoneyAmountDialog::text(const char* suffix) const {
    return getString(CStringUtf8(m_textPrefix) + suffix);
}

void CMoneyAmountDialog::loadLayout() {
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    m_amount->window().setFocus();
    m_amount->selectAll();
}

void CMoneyAmountDialog::createAmountEdit(gui::CResLoader& loader) {
    loader.createEdit(this, m_amountId, getLayoutPath() + "/ed_amount", 0, {}, m_amount.get());
    m_amount->setDoubleValidator(true, "en", 2);
}

void CMoneyAmountDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(text(".caption"));
    createFormControls(loader);
    loader.createButton(this, 1, getLayoutPath() + "/btn_ok", kAccountButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
    loader.createButton(this, 0, getLayoutPath() + "/btn_cancel", kAccountButtonStyle,
                        getString("common-string.button.cancel"), m_cancel.get());
}

bool CMoneyAmountDialog::updateData(bool save) {
    if (!isCreated())
        return false;
    if (!save) {
        m_amount->window().setText(doubleToString(amount));
        return true;
    }
    try {
        amount = stringToDouble(nativeTextOf(m_amount->window()));
    } catch (const std::exception&) {
        reportBadValue(m_amountId);
        return false;
    }
    return true;
}

bool CMoneyAmountDialog::validateAmount() {
    if (updateData(true) && amount > 0.0)
        return true;
    infoBox(getString("error-message.table.negative-cash"), text(".caption"));
    m_amount->window().setFocus();
    m_amount->selectAll();
    return false;
}

bool CMoneyAmountDialog::canClose(int code) {
    return code != 1 || validateAmount();
}

void CMoneyAmountDialog::onClose(int code) {
    if (code == 1)
        openPage();
    CWidgetZevazDialog::onClose(code);
}

// ---- withdrawal ----

COutRealMoneyDialog::COutRealMoneyDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump)
    : CMoneyAmountDialog(dataModel, pump, "/out_real_money", "dlg.out-real-money", 12001) {}

void COutRealMoneyDialog::createFormControls(gui::CResLoader& loader) {
    const CStringUtf8 path = getLayoutPath();
    loader.createStatic(this, 12000, path + "/label_amount", 0, text(".lbl-amount"),
                        m_amountLabel.get());
    createAmountEdit(loader);
    loader.createStatic(this, 12002, path + "/label_comment", 0, text(".lbl-comment"),
                        m_comment.get());
}

void COutRealMoneyDialog::openPage() {
    scl::openExternalUrl(
        browserAddress(modelBasics(), "WithdrawalURL",
                       {{"amount", CStringUtf8::fromInt64(realMoneyMinorUnits(amount))}}));
}

// ---- deposit ----

CBuyRealMoneyDialog::CBuyRealMoneyDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump)
    : CMoneyAmountDialog(dataModel, pump, "/buy_real_money", "dlg.buy-real-money", kAmountId),
      m_systemLabel(scl::IStatic::create(kind())),
      m_systems(scl::IComboBox::create(kind(), this)) {}

void CBuyRealMoneyDialog::createFormControls(gui::CResLoader& loader) {
    const CStringUtf8 path = getLayoutPath();
    loader.createStatic(this, 12000, path + "/label_amount", 0, text(".lbl-amount"),
                        m_amountLabel.get());
    createAmountEdit(loader);
    loader.createStatic(this, 12000, path + "/label_comment", 0, text(".lbl-comment"),
                        m_comment.get());
    loader.createStatic(this, 12001, path + "/label_payment_system", 0, text(".lbl-payment-system"),
                        m_systemLabel.get());
    loader.createComboBox(this, kPaymentSystemId, path + "/cmb_payment_system", 0, m_systems.get());
    fillPaymentSystems();
}

void CBuyRealMoneyDialog::loadLayout() {
    CMoneyAmountDialog::loadLayout();
    if (isCreated() && m_systems->count() > 0)
        m_systems->setCurrentIndex(0);
}

void CBuyRealMoneyDialog::fillPaymentSystems() {
    std::vector<CStringUtf8> lines;
    CStringUtf8 main;
    getResLoader().loadTextLines(lines, "/texts/text[type=paymentsystems]", main);
    if (lines.empty())
        return;
    paymentSystemKeys.clear();
    m_systems->clear();
    for (const auto& [key, name] : parsePaymentSystems(lines)) {
        paymentSystemKeys.push_back(key);
        m_systems->addItem(name, 0);
    }
}

void CBuyRealMoneyDialog::openPage() {
    CStringUtf8 key = "1";
    const int index = m_systems->currentIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < paymentSystemKeys.size())
        key = paymentSystemKeys[static_cast<std::size_t>(index)];
    scl::openExternalUrl(browserAddress(
        modelBasics(), "DepositURL",
        {{"system", key}, {"amount", CStringUtf8::fromInt64(realMoneyMinorUnits(amount))}}));
}

}  // namespace Zevaz::forms
