#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/manager/GameOptionsHolder.h"
#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/TabPages.h"

namespace Zevaz::cc {
class CAppDialogs;
}
namespace Zevaz::cdm {
class CAccountRequests;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the options pages are made with: the model and pump of their windows and the player's
// game options, handed where the options window or a page on its own is made.
class COptionsPageHost final : public IOptionsPageHost {
public:
    COptionsPageHost(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                     cc::CGameOptions& options)
        : m_model(model), m_pump(pump), m_options(options) {}
    cdm::CClientDataModel* dataModel() const override { return m_model; }
    cc::CNotificationPump* notificationPump() const override { return m_pump; }
    cc::CGameOptions& gameOptions() const override { return m_options; }
    bool isLoggedIn() const override;

private:
    cdm::CClientDataModel* m_model;
    cc::CNotificationPump* m_pump;
    cc::CGameOptions& m_options;
};
// The options window: a bar of ten tabs, each showing one options page made the first time its
// tab is pressed, and OK, Cancel and reset to defaults. OK asks every page whether it can apply
// and only then applies them all. The window mirrors the player's game options; a change made
// elsewhere rebuilds the pages on the next turn of the event loop. One per run: the object
// stays when its window closes and showOptionsDialog reuses it. GUI thread only.
class COptionsDialog : public gui::CWidgetZevazDialog,
                       public scl::IButtonEvents,
                       public gui::CGameOptionsHolder {
public:
    enum : int {
        kTableSettings = 10001,
        kChatSettings = 10002,
        kSystemSettings = 10003,
        kSpecialCapabilities = 10005,
        kTournamentSettings = 10006,
        kTableThemes = 10007,
        kHotKeys = 10008,
        kRatesSlider = 10009,
        kSeatingAndAutoRebuy = 10010,
        kSoundSettings = 10011,
        kResetToDefaults = 10012,
    };
    static constexpr int kTabCount = 10;
    // Sent from outside: a visible window rebuilds its pages.
    static constexpr std::int32_t kRebuildPagesKind = 75;

    // Makes a page for the window at its layout path; null when the tab has no page.
    using PageFactory =
        std::function<COptionsDialogPage*(COptionsDialog& window, const kel::base::CStringUtf8&)>;
    // The reset's question; true for Yes.
    using Question = std::function<bool(const kel::base::CStringUtf8& text,
                                        const kel::base::CStringUtf8& title)>;

    // The dialogs' registry owns the window and finds the table a themes page was opened for;
    // the content folder is where the chosen skins are saved.
    COptionsDialog(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                   kel::base::CStringUtf8 contentFolder);
    ~COptionsDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/options"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    bool onKeyPressed(int key, int modifiers) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    void onNotification(const cdm::CNotification* notification) override;

    // Option mirror: keeps the value, then rebuilds the pages (see reloadPages).
    void setOption(gui::EGameOption option, bool value) override;
    void setChineseLeavedCardsDisplayOption(std::int32_t value) override;

    // The window of the last call to showOptionsDialog with its argument (a table id, 0 from
    // the lobby); made on first use.
    static COptionsDialog& openWindow(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                                      const kel::base::CStringUtf8& contentFolder,
                                      std::int32_t openArgument);
    static COptionsDialog* instance();

    // Presses the tab of a control id; nothing when no tab has it.
    void selectTabById(int id);
    // The same as selectTabById.
    void selectTab(int id) { selectTabById(id); }
    // Deferred to the next turn and skipped while the OK walk or an own change runs.
    void reloadPages();
    // Runs a change one of the window's own pages makes at once: it rebuilds no page.
    void runOwnChange(const std::function<void()>& change);
    void resetToDefaults();

    // What the window's pages are made with.
    IOptionsPageHost& pageHost() { return m_pageHost; }
    std::int32_t openArgument() const { return m_openArgument; }
    bool reloadOnOptionChange() const { return m_reloadOnOptionChange; }
    scl::IButton& tabButton(int index) { return *m_tabs[static_cast<std::size_t>(index)]; }
    scl::IButton* buttonById(int id);
    const scl::CButtonsGroup& tabGroup() const { return m_tabGroup; }
    // The page of a tab, null when it was not made.
    COptionsDialogPage* page(int tabId) const;
    std::size_t pageCount() const { return m_pages.size(); }
    void setPageFactory(int tabId, PageFactory factory);
    // The one copy of the table hot-key block that the pages edit; taken from the application
    // manager whenever the first page is made.
    gui::CTableHotKeysOptions& sharedHotKeys() { return m_sharedHotKeys; }
    void setQuestion(Question question) { m_question = std::move(question); }

private:
    void switchTab(int id);
    void accept();
    void deletePages();
    void addPage(int tabId, COptionsDialogPage* page);
    void rebuildPages();
    void resetOptions();
    void stepTab(int direction);
    bool isMirroredOption(gui::EGameOption option) const;

    COptionsPageHost m_pageHost;
    // The player's notification choices the reset reads and sends back; null without a model.
    const cdm::CPlayerAccountStore* m_account;
    cdm::CAccountRequests* m_accountRequests;
    cc::CAppDialogs& m_dialogs;
    kel::base::CStringUtf8 m_contentFolder;
    std::unique_ptr<scl::IStatic> m_tabBarBackground;
    std::unique_ptr<scl::IButton> m_cancel;
    std::unique_ptr<scl::IButton> m_reset;
    std::unique_ptr<scl::IButton> m_ok;
    std::vector<std::unique_ptr<scl::IButton>> m_tabs;
    std::int32_t m_openArgument = 0;
    // Set at construction: changes made elsewhere rebuild the pages, except while the OK walk
    // runs.
    bool m_reloadOnOptionChange = true;
    int m_ownChanges = 0;
    bool m_rebuildQueued = false;
    scl::CButtonsGroup m_tabGroup;
    CTabPages<COptionsDialogPage> m_pages;
    std::map<int, PageFactory> m_factories;
    gui::CTableHotKeysOptions m_sharedHotKeys = gui::tableHotKeysDefaults();
    Question m_question;
};

// The single options window, made on first use.
COptionsDialog& showOptionsDialog(const COptionsPageHost& pages, cc::CAppDialogs& dialogs,
                                  const kel::base::CStringUtf8& contentFolder,
                                  std::int32_t openArgument);

}  // namespace Zevaz::forms
