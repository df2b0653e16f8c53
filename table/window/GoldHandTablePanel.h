#pragma once

#include <cstdint>
#include <functional>

#include "dialogs/web/BanneredForm.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

// The gold-hand banner over a poker table: a web page of the table's skin that plays the
// server's gold-hand scenario. The page gets the message through its "scenario" function
// (asked again every 500 ms until it answers, at most 20 times) and ends the panel with
// "hand-finished", optionally followed by "/" and a text the player is shown. GUI thread only.
class CGoldHandTablePanel : public CTableSkinned<CWidgetBanneredPanel> {
public:
    static constexpr int kScenarioTimer = -777;
    static constexpr int kFirstAskMs = 1000;
    static constexpr int kRetryMs = 500;
    // A page that never answers closes the panel after these retries.
    static constexpr int kMaxRetries = 20;
    static constexpr const char* kLayoutPath = "/gold_hand_table_panel";
    static constexpr const char* kHandFinished = "hand-finished";

    // owner: the table window the panel lies over; registry: where the panel registers.
    CGoldHandTablePanel(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                        gui::CZevazDialogsHolder* registry, gui::IZevazDialog& owner,
                        std::uint32_t tableId, const kel::base::CStringUtf8& scenario);
    ~CGoldHandTablePanel() override;

    const kel::base::CStringUtf8& scenario() const { return m_scenario; }
    int unansweredCalls() const { return m_unanswered; }

    // The scenario timer starts once the banner is there (when there is a scenario).
    void createControls() override;
    void onTimer(scl::CTimer* timer) override;
    bool onBannerEvent(scl::IBanner* banner, const kel::base::CStringUtf8& command) override;
    void onBannerClose(scl::IBanner* banner) override;

    // The text after "hand-finished" and one "/"; false for any other command.
    static bool handFinishedText(const kel::base::CStringUtf8& command,
                                 kel::base::CStringUtf8& text);

protected:
    std::uint32_t skinTableId() const override { return m_tableId; }
    // Asks the page's "scenario" with the message as one string argument; answered hears
    // later whether the page answered (nothing waits for the page).
    virtual void callScenario(std::function<void(bool)> answered);

private:
    void onScenarioAnswer(bool answered);

    gui::IZevazDialog& m_owner;
    std::uint32_t m_tableId;
    kel::base::CStringUtf8 m_scenario;
    int m_unanswered = 0;
};

}  // namespace Zevaz::forms
