#include "account/vip/VipStatusView.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/converters/EnumConverters.h"
#include "controls/hyperlink/ExternalUrl.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "dialogs/web/WebFormHost.h"
#include "game/format/Placeholders.h"
#include "protocol/records/Currency.h"
#include "protocol/records/RecordMath.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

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

CStringUtf8 monthEndText(const gui::CSkinLS& texts, const CStringUtf8& utcNow) {
    QDateTime now = QDateTime::fromString(QString::fromUtf8(utcNow.c_str()), "yyyy-MM-dd hh:mm:ss");
    if (!now.isValid())
        return {};
    now.setTimeSpec(Qt::UTC);
    const QDate today = now.date();
    const QDate last(today.year(), today.month(), today.daysInMonth());
    const CStringUtf8 pattern = texts.applySkinMonthName("d/MMM/yy", last.month());
    return CStringUtf8(
        QLocale::system().toString(last, QString::fromUtf8(pattern.c_str())).toUtf8().constData());
}

const char* vipStatusLineKey(const CRateItem& item, std::uint32_t playerStatus) {
    if (item.amountFrom <= 0)
        return "dlg.vip-status.st-initial-vip-status-info";
    if (item.level > playerStatus)
        return "dlg.vip-status.st-vip-status-info";
    return "dlg.vip-status.st-prev-vip-status-info";
}

CVipStatusView::CVipStatusView(int kind, const cdm::CPlayerAccountStore& account,
                               const cdm::CCurrenciesStore& currencies)
    : m_kind(kind),
      m_account(account),
      m_currencies(currencies),
      m_currentCaption(scl::IStatic::create(kind)),
      m_currentStatus(scl::IStatic::create(kind)),
      m_currentImage(scl::IStatic::create(kind)),
      m_thisMonthCaption(scl::IStatic::create(kind)),
      m_thisMonth(scl::IStatic::create(kind)),
      m_statusesCaption(scl::IStatic::create(kind)),
      m_statusesInfo(scl::IStatic::create(kind)) {}

CVipStatusView::~CVipStatusView() = default;

void CVipStatusView::create(gui::CWidgetZevazDialog& owner, std::size_t statuses) {
    gui::CResLoader& loader = owner.getResLoader();
    m_images = gui::CRatingImages();
    if (loader.hasNode(owner.nodePath("/vip_statuses_img")) &&
        m_images.loadFromSkin(loader, owner.nodePath("/vip_statuses_img")))
        m_images.load(owner);
    const auto make = [&](const char* element, const CStringUtf8& text, scl::IStatic& control) {
        loader.createStatic(&owner, -1, owner.nodePath(element), 0, text, &control);
    };
    make("/st_current_vip_status_caption",
         owner.getString("dlg.vip-status.st-current-vip-status-caption"), *m_currentCaption);
    make("/st_current_vip_status", {}, *m_currentStatus);
    make("/st_current_vip_status_img", {}, *m_currentImage);
    make("/st_this_month_caption", owner.getString("dlg.vip-status.st-this-month-caption"),
         *m_thisMonthCaption);
    make("/st_this_month", {}, *m_thisMonth);
    if (loader.hasNode(owner.nodePath("/st_vip_statuses_caption")))
        make("/st_vip_statuses_caption", owner.getString("dlg.vip-status.st-vip-statuses-caption"),
             *m_statusesCaption);
    if (loader.hasNode(owner.nodePath("/st_vip_statuses_info")))
        make("/st_vip_statuses_info", {}, *m_statusesInfo);
    std::size_t skinLines = 0;
    for (std::size_t n = 1; n <= statuses; ++n) {
        if (m_lines.size() < n)
            m_lines.emplace_back(scl::IStatic::create(m_kind), scl::IStatic::create(m_kind));
        const CStringUtf8 number = CStringUtf8::fromUInt32(static_cast<std::uint32_t>(n));
        // A status the skin has no line for takes the look of the skin's last line.
        if (skinLines + 1 == n && loader.hasNode(owner.nodePath("/st_vip_status" + number)) &&
            loader.hasNode(owner.nodePath("/st_vip_status" + number + "_info")))
            skinLines = n;
        if (skinLines == 0)
            continue;
        const CStringUtf8 node =
            "/st_vip_status" + CStringUtf8::fromUInt32(static_cast<std::uint32_t>(skinLines));
        loader.createStatic(&owner, -1, owner.nodePath(node), 0, {}, m_lines[n - 1].first.get());
        loader.createStatic(&owner, -1, owner.nodePath(node + "_info"), 0, {},
                            m_lines[n - 1].second.get());
    }
    m_lines.resize(std::min(m_lines.size(), statuses));
    if (skinLines > 0 && m_lines.size() > skinLines)
        shareSkinLines(skinLines);
}

void CVipStatusView::shareSkinLines(std::size_t skinLines) {
    // More statuses than the skin has lines: all of them share the band of the skin's lines,
    // in equal slices, so that none is left out and none reaches the link and the buttons
    // below or the window's edge.
    const scl::CPosition first = m_lines.front().first->control().position();
    const scl::CPosition firstInfo = m_lines.front().second->control().position();
    const scl::CPosition last = m_lines[skinLines - 1].first->control().position();
    const scl::CPosition lastInfo = m_lines[skinLines - 1].second->control().position();
    const int top = std::min(first.y, firstInfo.y);
    const int bottom = std::max(last.y + last.h, lastInfo.y + lastInfo.h);
    const int slice = (bottom - top) / static_cast<int>(m_lines.size());
    if (slice <= 0)
        return;
    // The skin's gap between two lines stays between the slices, as far as it fits.
    const int pitch = skinLines > 1 ? m_lines[1].first->control().position().y - first.y : 0;
    const int gap = std::clamp(pitch - std::max(first.h, firstInfo.h), 0, slice / 4);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const int y = top + static_cast<int>(i) * slice;
        for (scl::IStatic* part : {m_lines[i].first.get(), m_lines[i].second.get()}) {
            scl::CPosition place = part->control().position();
            place.y = y;
            place.h = std::min(place.h, slice - gap);
            // A square picture stays square.
            if (part == m_lines[i].first.get() && first.w == first.h)
                place.w = place.h;
            part->control().setPosition(place);
        }
    }
}

void CVipStatusView::fill(gui::CWidgetZevazDialog& owner, const std::vector<CRateItem>& table,
                          const CStringUtf8& utcNow) {
    if (!owner.isCreated() || !owner.dataModel())
        return;
    const std::uint32_t status = m_account.playerRate();
    const CStringUtf8 statusName = m_images.text(static_cast<int>(status), 0, &owner);
    m_currentStatus->window().setText(statusName);
    if (m_images.isLoaded() && m_currentImage->window().isCreated()) {
        showImage(*m_currentImage, m_images.cellImage(static_cast<int>(status), -1));
        m_currentImage->control().setToolTip(statusName);
    }
    const std::int64_t points = m_account.getBalance(kPointsMoneyType);
    m_thisMonth->window().setText(
        fillPlaceholders(owner.getString("dlg.vip-status.st-this-month"),
                         {formatFunds(points, kPointsMoneyType, true, true, false)}));
    const CStringUtf8 lastDay = monthEndText(owner, utcNow);
    if (m_statusesInfo->window().isCreated())
        m_statusesInfo->window().setText(
            fillPlaceholders(owner.getString("dlg.vip-status.st-vip-statuses-info"), {lastDay}));
    const std::int64_t unit = m_currencies.getCurrencyInfo(kPointsMoneyType).minorUnitsPerUnit();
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
        const CStringUtf8 name = m_images.text(static_cast<int>(item.level), 0, &owner);
        if (m_images.isLoaded()) {
            showImage(line, m_images.cellImage(static_cast<int>(item.level), -1));
            line.control().setToolTip(name);
        }
        CStringUtf8 text = owner.getString(vipStatusLineKey(item, status));
        // The room's threshold in minor units; a huge one saturates instead of overflowing.
        const std::int64_t threshold = rec::satMul(item.amountFrom, unit);
        if (item.amountFrom > 0 && item.level > status) {
            text = fillPlaceholders(
                text, {formatFunds(rec::satSub(threshold, points), kPointsMoneyType), lastDay,
                       playerRateConverter().byName(item.name).text});
        } else if (item.amountFrom > 0) {
            text = fillPlaceholders(text, {formatFunds(threshold, kPointsMoneyType)});
        }
        info.window().setText(text);
    }
}

void CVipStatusView::openInfoPage(gui::CWidgetZevazDialog& owner) {
    const CStringUtf8 url = gui::endpointUrl(owner.modelBasics(), "VIPStatusInfoURL");
    if (url.isEmpty())
        owner.warningBoxAsync(owner.getString("error-message.url-not-configured"),
                              owner.getCaption(), {});
    else
        scl::openExternalUrl(url);  // http and https addresses only
}

}  // namespace Zevaz::forms
