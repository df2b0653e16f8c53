/*
 * Adapts one table window to the two narrow interfaces through which its action area and its away
 * state call back into it. The adapters forward to the window's parts, so a call often leaves one
 * part and enters another: the action area's connected() ends in the away state, and the away
 * state's enterAway() ends in the action area's hideButtons(). Both hold just a reference to the
 * window, which must outlive them, and the parts they reach must exist before the first call.
 */
#include <QPointer>

#include "app/manager/TableWindows.h"
#include "controls/button/Button.h"
#include "controls/viewstack/ViewStackController.h"
#include "dialogs/registry/ZevazDialogsHolder.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableActionArea.h"
#include "table/window/TableAwayState.h"
#include "table/window/TableDialogCommon.h"
#include "table/window/TableDialogCommonParts.h"
#include "table/window/TableWindowTexts.h"

// What the window hands its action area and its away state.

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr int kAwaySound = 4;

}  // namespace

// The window as its action area sees it.
class CTableDialogCommon::CTableParts::CActionAreaHost : public ITableActionAreaHost {
public:
    explicit CActionAreaHost(CTableDialogCommon& window) : m_window(window) {}
    bool windowExists() const override { return m_window.windowExists(); }
    bool connected() const override { return m_window.m_away->isGameServerConnected(); }
    void updateAwayState() override { m_window.m_away->updateAwayState(); }
    void actionsChanged() override { m_window.m_actionArea->onActionsChanged(); }
    bool applySitOut() override { return m_window.m_sitOut->applySitOut(); }
    void refreshTournamentLevel() override { m_window.m_parts->levelAnnouncement->refresh(); }
    // Does something only for a skin that hides its tabs on action and has tabs. Hiding selects
    // -1; showing selects the tab group's checked id, which brings the player's tab back.
    // labelControls() calls this for each button it labels, so the same value can come several
    // times in one refresh.
    void showTabs(bool shown) override {
        if (m_window.m_tabArea->hidesTabsOnAction() && m_window.m_tabArea->hasTabs())
            m_window.m_tabArea->selectTab(shown ? m_window.m_tabArea->tabGroup().checkedId() : -1);
    }
    void stampActivity() override { m_window.stampActivity(); }

private:
    CTableDialogCommon& m_window;
};

// The window as its away state sees it.
class CTableDialogCommon::CTableParts::CAwayHost : public ITableAwayHost {
public:
    explicit CAwayHost(CTableDialogCommon& window) : m_window(window) {}
    bool sitDownRefused() const override { return m_window.m_money->sitDownRefused(); }
    // The program's table windows: the application manager's; a window alone is one table.
    bool awayAtSeveralTables() const override {
        const cc::CTableWindows* windows = m_window.appParts().tableWindows;
        return windows && windows->isSittingOutAtTables(false);
    }
    // Without the application's table windows this window sits in alone, and only when the player
    // has a seat here.
    void returnEverywhere() override {
        if (cc::CTableWindows* windows = m_window.appParts().tableWindows)
            windows->sitInOnAllTables();
        else if (m_window.isClientSeated())
            m_window.m_sitOut->sitIn();
    }
    // Only a poker table has the next-big-blind box.
    void clearSitOutNextBigBlind() override {
        if (cc::ITableBigBlindSitOut* poker = cc::asBigBlindSitOut(&m_window))
            poker->setSitOutNextBigBlind(false);
    }
    // Runs before the back button is shown. Hiding the action buttons also brings the tabs back,
    // through the action area's own host.
    void enterAway() override {
        m_window.closeChildDialogs();
        m_window.m_rebuyButtons->forgetAddonRequest();
        m_window.m_play.updateOptionBoxes();
        m_window.m_actionArea->hideButtons();
    }
    void playAwaySound() override { m_window.sounds().play(kAwaySound); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    CStringUtf8 caption() override { return m_window.updateWindowCaption(); }
    void ask(const CStringUtf8& question, const CStringUtf8& caption,
             std::function<void(int)> answered) override {
        // The answer comes later, when the window may be gone. The guarded pointer turns null once
        // the window's object is destroyed, and the answer is then dropped instead of running on a
        // destroyed away state.
        QPointer<QObject> alive(m_window.windowObject());
        m_window.questionBoxAsync(question, caption,
                                  [alive, answered = std::move(answered)](int code, bool) {
                                      if (alive)
                                          answered(code);
                                  });
    }
    void stampActivity() override { m_window.stampActivity(); }

private:
    CTableDialogCommon& m_window;
};

std::unique_ptr<ITableActionAreaHost> CTableDialogCommon::CTableParts::makeActionAreaHost(
    CTableDialogCommon& window) {
    return std::make_unique<CActionAreaHost>(window);
}

std::unique_ptr<ITableAwayHost> CTableDialogCommon::CTableParts::makeAwayHost(
    CTableDialogCommon& window) {
    return std::make_unique<CAwayHost>(window);
}

}  // namespace Zevaz::forms
