#include "account/vip/VipStatusDialog.h"

#include <QPointer>

#include "account/profile/AccountChecks.h"
#include "base/system/DateTime.h"
#include "config/converters/EnumConverters.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/model/Notification.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

namespace {

constexpr std::int32_t kAccountWindowsRefresh = 75;
constexpr std::uint32_t kButtonStyle = 3;

// The two characters after the first hyphen.
CStringUtf8 monthDigits(const CStringUtf8& text) {
    const std::string s = text.c_str();
    const std::size_t dash = s.find('-');
    return dash == std::string::npos ? CStringUtf8() : CStringUtf8(s.substr(dash + 1, 2).c_str());
}

void showImage(scl::IStatic& label, const scl::CImage& image) {
    label.images().clear();
    label.images().split(image, 1, 1);
    label.setImageCell(0, 0);
}

}  // namespace

CStringUtf8 lastDayOfMonth(const CStringUtf8& utcNow) {
    CStringUtf8 day = utcNow;
    for (int i = 0; i < 31; ++i) {
        const CStringUtf8 next = addSecondsToDateTime(day, 86400);
        if (monthDigits(next) != monthDigits(day))
            return day;
        day = next;
    }
    return day;
}

const char* vipStatusLineKey(const CRateItem& item, std::uint32_t playerStatus) {
    if (item.amountFrom <= 0)
        return "dlg.vip-status.st-initial-vip-status-info";
    if (item.level > playerStatus)
        return "dlg.vip-status.st-vip-status-info";
    return "dlg.vip-status.st-prev-vip-status-info";
}

CVipStatusDialog::CVipStatusDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   Clock clock)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_clock(clock ? std::move(clock) : Clock([] { return utcNowAsString(); })),
      m_currentCaption(scl::IStatic::create(kind())),
      m_currentStatus(scl::IStatic::create(kind())),
      m_currentImage(scl::IStatic::create(kind())),
      m_thisMonthCaption(scl::IStatic::create(kind())),
      m_thisMonth(scl::IStatic::create(kind())),
      m_infoLink(scl::IHyperLink::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CVipStatusDialog::~CVipStatusDialog() = default;

CStringUtf8 CVipStatusDialog::getLayoutPath() const {
    return gui::layoutVariant("/vip_status");
}

std::vector<CRateItem> CVipStatusDialog::rateTable() const {
    return clientConfigValues(dataModel()).rateTable;
}

void CVipStatusDialog::loadLayout() {
    m_lines.reserve(rateTable().size());
    if (layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        updateTexts();
}

void CVipStatusDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.vip-status.caption"));
    if (loader.hasNode(nodePath("/vip_statuses_img")) &&
        m_images.loadFromSkin(loader, nodePath("/vip_statuses_img")))
        m_images.load(*this);
    loader.createStatic(this, -1, nodePath("/st_current_vip_status_caption"), 0,
                        getString("dlg.vip-status.st-current-vip-status-caption"),
                        m_currentCaption.get());
    loader.createStatic(this, -1, nodePath("/st_current_vip_status"), 0, {}, m_currentStatus.get());
    loader.createStatic(this, -1, nodePath("/st_current_vip_status_img"), 0, {},
                        m_currentImage.get());
    loader.createStatic(this, -1, nodePath("/st_this_month_caption"), 0,
                        getString("dlg.vip-status.st-this-month-caption"),
                        m_thisMonthCaption.get());
    loader.createStatic(this, -1, nodePath("/st_this_month"), 0, {}, m_thisMonth.get());
    const std::size_t items = rateTable().size();
    for (std::size_t n = 1; n <= items; ++n) {
        if (m_lines.size() < n)
            m_lines.emplace_back(scl::IStatic::create(kind()), scl::IStatic::create(kind()));
        const CStringUtf8 number = CStringUtf8::fromUInt32(static_cast<std::uint32_t>(n));
        // A table longer than the skin's lines shows the lines the skin has.
        if (!loader.hasNode(nodePath("/st_vip_status" + number)))
            continue;
        loader.createStatic(this, -1, nodePath("/st_vip_status" + number), 0, {},
                            m_lines[n - 1].first.get());
        loader.createStatic(this, -1, nodePath("/st_vip_status" + number + "_info"), 0, {},
                            m_lines[n - 1].second.get());
    }
    loader.createHyperLink(this, kInfoLinkId, nodePath("/lnk_info"), 0,
                           getString("dlg.vip-status.btn-buy-qtv.lnk-info"), m_infoLink.get());
    loader.createButton(this, 0, nodePath("/btn_close"), kButtonStyle,
                        getString("common-string.button.close"), m_close.get());
    updateTexts();
}

void CVipStatusDialog::updateTexts() {
    cdm::CClientDataModel* model = dataModel();
    if (!isCreated() || !model)
        return;
    const std::uint32_t status = model->account().playerRate();
    const CStringUtf8 statusName = m_images.text(static_cast<int>(status), 0, this);
    m_currentStatus->window().setText(statusName);
    if (m_images.isLoaded() && m_currentImage->window().isCreated()) {
        showImage(*m_currentImage, m_images.cellImage(static_cast<int>(status), -1));
        m_currentImage->control().setToolTip(statusName);
    }
    const std::int64_t points = model->account().getBalance(kPointsMoneyType);
    m_thisMonth->window().setText(
        fillPlaceholders(getString("dlg.vip-status.st-this-month"),
                         {formatFunds(points, kPointsMoneyType, true, true, false)}));
    const std::int64_t unit =
        model->currencies().getCurrencyInfo(kPointsMoneyType).minorUnitsPerUnit();
    const std::vector<CRateItem> table = rateTable();
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        scl::IStatic& line = *m_lines[i].first;
        scl::IStatic& info = *m_lines[i].second;
        if (!line.window().isCreated() || !info.window().isCreated())
            continue;
        if (i >= table.size()) {
            line.window().setText({});
            info.window().setText({});
            continue;
        }
        const CRateItem& item = table[i];
        const CStringUtf8 name = m_images.text(static_cast<int>(item.level), 0, this);
        if (m_images.isLoaded()) {
            showImage(line, m_images.cellImage(static_cast<int>(item.level), -1));
            line.control().setToolTip(name);
        }
        const char* key = vipStatusLineKey(item, status);
        CStringUtf8 text = getString(key);
        if (item.amountFrom > 0 && item.level > status) {
            const CStringUtf8 lastDay = formatDateTime(lastDayOfMonth(m_clock()), "d/MMM/yy");
            text = fillPlaceholders(
                text, {formatFunds(item.amountFrom * unit - points, kPointsMoneyType), lastDay,
                       playerRateConverter().byName(item.name).text});
        } else if (item.amountFrom > 0) {
            text = fillPlaceholders(text, {formatFunds(item.amountFrom * unit, kPointsMoneyType)});
        }
        info.window().setText(text);
    }
}

void CVipStatusDialog::onNotification(const cdm::CNotification* notification) {
    const QPointer<QObject> guard = windowObject();
    const std::int32_t kind = notification->kind();
    if (kind == cdm::ntAuthorizationStateUpdated && !gui::isLoggedIn(dataModel()))
        closeDialog(0);
    else if (kind == cdm::ntAccountUpdated || kind == kAccountWindowsRefresh)
        updateTexts();
    if (!guard.isNull())
        CWidgetZevazDialog::onNotification(notification);
}

bool CVipStatusDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    if (link->linkWindow().controlId() != kInfoLinkId)
        return true;
    const CStringUtf8 url = gui::endpointUrl(dataModel(), "VIPStatusInfoURL");
    if (url.isEmpty())
        warningBoxAsync(getString("error-message.url-not-configured"), getCaption(), {});
    else
        scl::openExternalUrl(url);  // http and https addresses only
    return true;
}

}  // namespace Zevaz::forms
