#include <QPointer>

#include "app/manager/AppManager.h"
#include "app/manager/TableWindows.h"
#include "controls/button/Button.h"
#include "controls/viewstack/ViewStackController.h"
#include "datamodel/model/ClientDataModel.h"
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
    cdm::CClientDataModel* model() const override { return m_window.dataModel(); }
    std::uint32_t tableId() const override { return m_window.m_table.tableId; }
    std::uint32_t entry() const override { return m_window.m_entry; }
    const CClientGameStateBase* drawnState() const override {
        return m_window.m_helper && m_window.m_helper->drawingState
                   ? m_window.m_helper->drawingState.get()
                   : nullptr;
    }
    bool windowExists() const override { return m_window.windowExists(); }
    bool connected() const override { return m_window.m_parts->away->isGameServerConnected(); }
    bool isClientToAct() const override {
        return m_window.m_helper && m_window.m_helper->isClientToAct();
    }
    bool isSceneAnimating() const override { return m_window.isSceneAnimating(); }
    void updateAwayState() override { m_window.updateAwayState(); }
    void actionsChanged() override { m_window.onActionsChanged(); }
    bool applySitOut() override { return m_window.m_parts->sitOutControls->applySitOut(); }
    void updateAutoActionCheckboxes() override { m_window.updateAutoActionCheckboxes(); }
    void showAutoActionCheckBoxes(bool shown) override { m_window.showAutoActionCheckBoxes(shown); }
    void updateTableCheckBoxes() override { m_window.updateTableCheckBoxes(); }
    bool playPreselectedAction() override { return m_window.playPreselectedAction(); }
    void refreshTournamentLevel() override { m_window.m_parts->levelAnnouncement->refresh(); }
    void labelActionControls(bool silent) override { m_window.labelActionControls(silent); }
    void hideActionButtons() override { m_window.hideActionButtons(); }
    void updateActionButtonEnabled(gui::IActionButton& button) override {
        m_window.updateActionButtonEnabled(button);
    }
    CStringUtf8 actionName(std::int32_t action) const override {
        return scl::stripMnemonic(gui::playerActionName(m_window, action));
    }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    void showTabs(bool shown) override {
        if (m_window.m_parts->tabArea->hidesTabsOnAction() && m_window.m_parts->tabArea->hasTabs())
            m_window.selectTabPanel(shown ? m_window.tabArea().tabGroup().checkedId() : -1);
    }
    void announceTurn(bool silent) override { m_window.m_parts->activation->announceTurn(silent); }
    void leaveForegroundQueue() override { m_window.m_parts->activation->leaveForegroundQueue(); }
    void stampActivity() override { m_window.stampActivity(); }

private:
    CTableDialogCommon& m_window;
};

// The window as its away state sees it.
class CTableDialogCommon::CTableParts::CAwayHost : public ITableAwayHost {
public:
    explicit CAwayHost(CTableDialogCommon& window) : m_window(window) {}
    bool sitDownRefused() const override { return m_window.m_parts->money->sitDownRefused(); }
    // The program's table windows: the application manager's; a window alone is one table.
    bool awayAtSeveralTables() const override {
        const cc::CAppManager* manager = m_window.appManager();
        return manager && manager->tableWindows().isSittingOutAtTables(false);
    }
    void returnEverywhere() override {
        if (cc::CAppManager* manager = m_window.appManager())
            manager->tableWindows().sitInOnAllTables();
        else if (m_window.isClientSeated())
            m_window.m_parts->sitOutControls->resetSitOutCheckBoxes();
    }
    void clearSitOutNextBigBlind() override { m_window.setSitOutNextBigBlind(false); }
    void enterAway() override {
        m_window.closeChildDialogs();
        m_window.m_parts->rebuyButtons->forgetAddonRequest();
        m_window.updateTableCheckBoxes();
        m_window.hideActionButtons();
    }
    void playAwaySound() override { m_window.playTableSound(kAwaySound); }
    CStringUtf8 text(const char* key) const override { return m_window.getString(key); }
    CStringUtf8 caption() override { return m_window.updateWindowCaption(); }
    void ask(const CStringUtf8& question, const CStringUtf8& caption,
             std::function<void(int)> answered) override {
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
