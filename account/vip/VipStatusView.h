#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "config/MiniConfig.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/layout/RatingImages.h"

namespace Zevaz::cdm {
class CCurrenciesStore;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// The last day of the month of a UTC date-time text ("yyyy-MM-dd hh:mm:ss"), at the same
// time of day.
kel::base::CStringUtf8 lastDayOfMonth(const kel::base::CStringUtf8& utcNow);
// The last day of the UTC month of the UTC date-time text (the room counts the points by it,
// wherever the player is), as "d/MMM/yy" with the skin's month names; empty for a text that is
// no date-time.
kel::base::CStringUtf8 monthEndText(const gui::CSkinLS& texts,
                                    const kel::base::CStringUtf8& utcNow);

// The text key of a status line: the initial status (no points needed), one still to reach
// (above the player's status), or one reached.
const char* vipStatusLineKey(const CRateItem& item, std::uint32_t playerStatus);

// What the VIP status window and panel share: the current status with its picture, this
// month's points and one line per status of the room's rate table, filled from the account.
class CVipStatusView {
public:
    static constexpr std::int32_t kPointsMoneyType = 'A';

    // The player's status and points come from the account, the points' unit from the
    // currencies.
    CVipStatusView(int kind, const cdm::CPlayerAccountStore& account,
                   const cdm::CCurrenciesStore& currencies);
    ~CVipStatusView();

    // The controls under the owner's layout, the optional list caption and information when
    // the skin has them; one line per status, also beyond the lines that the skin lays out.
    void create(gui::CWidgetZevazDialog& owner, std::size_t statuses);
    void fill(gui::CWidgetZevazDialog& owner, const std::vector<CRateItem>& table,
              const kel::base::CStringUtf8& utcNow);

    // The room's VIP information page ("VIPStatusInfoURL") in the system browser, or a warning
    // over the owner when none is configured.
    static void openInfoPage(gui::CWidgetZevazDialog& owner);

    std::size_t lineCount() const { return m_lines.size(); }
    scl::IStatic& lineImage(std::size_t i) { return *m_lines.at(i).first; }
    scl::IStatic& lineInfo(std::size_t i) { return *m_lines.at(i).second; }
    scl::IStatic& currentStatus() { return *m_currentStatus; }
    scl::IStatic& currentImage() { return *m_currentImage; }
    scl::IStatic& thisMonth() { return *m_thisMonth; }
    scl::IStatic& statusesInfo() { return *m_statusesInfo; }
    void reserveLines(std::size_t n) { m_lines.reserve(n); }

private:
    void shareSkinLines(std::size_t skinLines);

    int m_kind;
    const cdm::CPlayerAccountStore& m_account;
    const cdm::CCurrenciesStore& m_currencies;
    gui::CRatingImages m_images;
    std::unique_ptr<scl::IStatic> m_currentCaption;
    std::unique_ptr<scl::IStatic> m_currentStatus;
    std::unique_ptr<scl::IStatic> m_currentImage;
    std::unique_ptr<scl::IStatic> m_thisMonthCaption;
    std::unique_ptr<scl::IStatic> m_thisMonth;
    std::unique_ptr<scl::IStatic> m_statusesCaption;
    std::unique_ptr<scl::IStatic> m_statusesInfo;
    std::vector<std::pair<std::unique_ptr<scl::IStatic>, std::unique_ptr<scl::IStatic>>> m_lines;
};

}  // namespace Zevaz::forms
