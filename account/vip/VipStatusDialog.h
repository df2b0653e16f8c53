#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The last day of the month of a UTC date-time text ("yyyy-MM-dd hh:mm:ss"), at the same
// time of day.
CStringUtf8 lastDayOfMonth(const CStringUtf8& utcNow);

// The text key of a status line: the initial status (no points needed), one still to reach
// (above the player's status), or one reached.
const char* vipStatusLineKey(const CRateItem& item, std::uint32_t playerStatus);

// The player's VIP status, this month's points and, per status of the room's rate table,
// what it needs and until when. It sends nothing; it follows account updates and closes
// when the player is logged out.
class CVipStatusDialog : public gui::CWidgetZevazDialog,
                         public scl::IButtonEvents,
                         public scl::IHyperLinkEvents {
public:
    using Clock = std::function<CStringUtf8()>;
    static constexpr int kInfoLinkId = 12010;
    static constexpr std::int32_t kPointsMoneyType = 'A';

    // The clock gives the current UTC date-time text (the system's when empty).
    CVipStatusDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     Clock clock = {});
    ~CVipStatusDialog() override;

    CStringUtf8 getLayoutPath() const override;
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    CStringUtf8 getCaption() const override { return getString("dlg.vip-status.st-caption"); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    void updateTexts();

    std::size_t lineCount() const { return m_lines.size(); }
    scl::IStatic& lineInfo(std::size_t i) { return *m_lines.at(i).second; }
    scl::IStatic& currentStatus() { return *m_currentStatus; }
    scl::IStatic& thisMonth() { return *m_thisMonth; }
    scl::IHyperLink& infoLink() { return *m_infoLink; }

private:
    std::vector<CRateItem> rateTable() const;

    Clock m_clock;
    gui::CRatingImages m_images;
    std::unique_ptr<scl::IStatic> m_currentCaption;
    std::unique_ptr<scl::IStatic> m_currentStatus;
    std::unique_ptr<scl::IStatic> m_currentImage;
    std::unique_ptr<scl::IStatic> m_thisMonthCaption;
    std::unique_ptr<scl::IStatic> m_thisMonth;
    std::vector<std::pair<std::unique_ptr<scl::IStatic>, std::unique_ptr<scl::IStatic>>> m_lines;
    std::unique_ptr<scl::IHyperLink> m_infoLink;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
