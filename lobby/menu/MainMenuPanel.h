#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/filters/Filters.h"
#include "lobby/menu/MainMenuLinks.h"
#include "lobby/menu/NavigationControllerPanel.h"
#include "lobby/shared/LayoutFailure.h"

namespace Zevaz {
class CChineseTableCashTableConfig;
class CTableCashTableConfig;
class CTableInfo;
struct CMixedGameEntry;
}  // namespace Zevaz
namespace Zevaz::cc {
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CNotification;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CGameOptionsHolder;
}

namespace Zevaz::forms {

// One row of the menu: how its cell looks and what a click does.
struct MenuItem {
    std::function<void(int row, bool selected, scl::CTouchedListViewCellData& cell)> fill;
    std::function<void(int row)> onClick;
};

// What the menu needs of windows above the lobby (skin choice, account dialogs, about box);
// the program's windows install it. An action left empty does nothing.
struct CMainMenuActions {
    // A skin selection panel (cards or table backgrounds) for the menu's view stack; a row is
    // offered only when the skin has the layout of such a panel.
    std::function<std::unique_ptr<gui::IZevazPanel>(bool inTable, bool cards,
                                                    scl::CViewStackController*)>
        makeSkinSelectionPanel;
    std::function<void(gui::IZevazDialog& menu)> showAbout;
    std::function<void(gui::IZevazDialog& menu)> changePassword;
    std::function<void(gui::IZevazDialog& menu)> changeEmail;
    std::function<void(gui::IZevazDialog& menu)> changeAvatar;
    // The web cashier on its default page, brought forward.
    std::function<void(gui::IZevazDialog& from)> openWebCashier;
};
void setMainMenuActions(CMainMenuActions actions);
const CMainMenuActions& mainMenuActions();

// Replaces "%1" to "%5" by the arguments; "%" before any other character gives that character,
// a "%" at the end is dropped. The result stops at kMaxFormattedSize bytes (on a character
// boundary).
constexpr std::size_t kMaxFormattedSize = 1024 * 1024;
kel::base::CStringUtf8 formatPlaceholders(const kel::base::CStringUtf8& pattern,
                                          const std::vector<kel::base::CStringUtf8>& args);

// The navigation menu: one page of rows on a touch list. Going deeper pushes a new menu panel
// for the sub-page onto the hosting navigation controller's view stack.
class IMainMenuPanel : public scl::ITouchedListViewEvents, public scl::IButtonEvents {
public:
    enum MenuPage : std::int32_t {
        mpHome = 0,
        mpHome1,
        mpHome2,
        mpHome3,
        mpGames,
        mpSettings,
        mpAccount,
        mpEmptyA,
        mpEmptyB,
        mpCashGamesFilter,
        mpFastFoldFilter,
        mpSitAndGoFilter,
        mpTournamentsFilter,
        mpMyTournaments,
        mpGamesAlt,
        mpHandsHistory,
        mpTablesGameType,
        mpTablesLimit,
        mpTablesGameVariant,
        mpTablesStakes,
        mpTablesStakesClass,
        mpTablesPlayers,
        mpTablesBaseStake,
        mpTablesGroupActivity,
        mpTablesMoneyType,
        mpTablesSpeed,
        mpTemplateDuration,
        mpTemplateBuyInBB1,
        mpTemplateBuyInBB2,
        mpTemplateMixedGame,
        mpTemplateRunItTwice,
        mpSitAndGoGameType,
        mpSitAndGoPlayers,
        mpSitAndGoLimit,
        mpSitAndGoStakesClass,
        mpSitAndGoMoneyType,
        mpSitAndGoSpeed,
        mpTournamentsGameType,
        mpTournamentsLimit,
        mpTournamentsStakesClass,
        mpTournamentsMoneyType,
        mpTournamentsSpeed,
        mpPageCount
    };
    static constexpr int kListId = 10701;
    static constexpr int kBannerTimerId = 7001;
    static constexpr int kShowButtonId = 1;
    static constexpr int kShowButtonStyle = 0xb;
    static constexpr std::int32_t kTablesFilterChanged = 63;
    static constexpr std::int32_t kTournamentFilterChanged = 64;
    static constexpr std::int32_t kTablesGameTypeChanged = 65;

    // A stake of page 22 with its seat group.
    struct StakeRow {
        std::int64_t stake = 0;
        std::uint32_t seats = 0;  // 0 for the action tables
        std::uint32_t players = 0;
        bool action = false;
    };

    IMainMenuPanel(const IMainMenuPanel&) = delete;
    IMainMenuPanel& operator=(const IMainMenuPanel&) = delete;
    ~IMainMenuPanel() override;

    // Kind 0 widget, 1 QML, other kinds null.
    static std::unique_ptr<IMainMenuPanel> create(int kind, const CMainMenuLinks& links,
                                                  std::int32_t page,
                                                  gui::CGameOptionsHolder* optionsHolder,
                                                  const kel::base::CStringUtf8& layoutPath,
                                                  bool option);

    // List events.
    int getItemCount(scl::ITouchedListView* view) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    void setViewStack(scl::CViewStackController* stack) {
        if (m_viewStack)
            m_viewStack->removeListener(&m_leavingWatch);
        m_viewStack = stack;
    }
    void setHostWindow(scl::IWindow* window) { m_hostWindow = window; }
    scl::CViewStackController* viewStack() const { return m_viewStack; }
    std::int32_t page() const { return m_page; }
    const std::vector<MenuItem>& items() const { return m_items; }
    scl::ITouchedListView& list() { return *m_list; }
    scl::IStatic& infoBar() { return *m_infoBar; }
    scl::IStatic& infoLabel() { return *m_infoLabel; }
    scl::IBanner& banner() { return *m_banner; }
    int markedRow() const { return m_selectedRow; }

    // Rebuilds the rows of the current page.
    void buildItems();
    // The menu panel showing the page: the one on top when it shows it already, else a new one
    // pushed onto the view stack; null when none could be pushed.
    IMainMenuPanel* pushPage(std::int32_t page, const kel::base::CStringUtf8& title,
                             const kel::base::CStringUtf8& extra, bool animated);
    void switchPage(std::int32_t page);
    void showEmbeddedPanel(std::unique_ptr<gui::IZevazPanel> panel, bool animated);
    void closeEmbeddedPanel();
    gui::IZevazPanel* embeddedPanel() const { return m_embeddedPanel; }
    // The view stack reports a view gone: the side panel on its way out is closed.
    void onEmbeddedPanelHidden(scl::IWindow* view);
    gui::IZevazPanel* leavingPanel() const { return m_leavingPanel; }

    // The layout path for the page and the skin.
    kel::base::CStringUtf8 menuLayoutPath() const;
    static bool isBanneredPage(std::int32_t page);
    // Pages 9 to 12 under the phone layouts (never on the desktop).
    static bool isPhoneFilterPage(std::int32_t page);
    static bool hasInfoLabel(std::int32_t page);
    static const char* infoBarName(std::int32_t page);

    // Choice lists.
    virtual void gameTypes(std::vector<std::int32_t>& out) const;
    virtual void maxPlayersOptions(std::vector<std::uint32_t>& out) const;
    virtual bool hasAnyRow() const { return true; }
    virtual void makeTableTemplateFromFilter(CTableInfo& table) const;
    std::vector<std::pair<std::int32_t, std::int32_t>> gameVariants() const;
    // The play times offered for a table template (seconds).
    virtual void durationOptions(std::vector<std::uint32_t>& out) const;
    // A table template's choices on pages 26 to 30, with whether they differ from the
    // template's; the menu keeps no template, so it does nothing with them.
    virtual void onTemplateDurationChosen(std::uint32_t /*seconds*/, bool /*changed*/) {}
    virtual void onTemplateBuyIn1Chosen(std::int64_t /*amount*/, bool /*changed*/) {}
    virtual void onTemplateBuyIn2Chosen(std::int64_t /*amount*/, bool /*changed*/) {}
    virtual void onTemplateMixedGameChosen(const CMixedGameEntry& /*entry*/, bool /*changed*/) {}
    virtual void onTemplateRunItTwiceChosen(char /*mode*/, bool /*changed*/) {}
    void rebuildStakeRows();
    // The rows of page 22: per stake, one row per seat count of the matching tables, then
    // one row for the action tables (those whose buy-in goes up to 5) among them.
    static std::vector<StakeRow> stakeRowsOf(const std::vector<CTableInfo>& tables,
                                             const std::vector<std::int64_t>& stakes,
                                             const utils::TTFilterTables& filter,
                                             std::int32_t gameType,
                                             const CTableCashTableConfig& cash,
                                             const CChineseTableCashTableConfig& chineseCash);
    const std::vector<StakeRow>& stakeRows() const { return m_stakeRows; }
    void rebuildMoneyTypes();
    const std::vector<std::int32_t>& moneyTypes() const { return m_moneyTypes; }
    kel::base::CStringUtf8 stakesClassName(std::int32_t stakesClass) const;
    kel::base::CStringUtf8 gameTypeName(std::int32_t gameType) const;
    static std::int32_t limitPotType(int row, std::int32_t gameType);
    // The text of a dialog row or of the logout row: the first "&" of the label removed.
    static kel::base::CStringUtf8 withoutFirstAmpersand(const kel::base::CStringUtf8& label);
    kel::base::CStringUtf8 limitName(int row, std::int32_t gameType) const;

    // Filter changes: criterion, active flag, save, reload, then the notification kind.
    void toggleCriterion(utils::TTFilter& filter, utils::TTSignedSet& set, std::int32_t value,
                         std::int32_t kind);
    void toggleCriterion(utils::TTFilter& filter, utils::TTUnsignedSet& set, std::uint32_t value,
                         std::int32_t kind);
    void switchFlag(utils::TTFilter& filter, bool& flag, std::int32_t kind);
    virtual void togglePotTypeFilter(std::int32_t potType);
    virtual void setMoneyTypeFilter(std::int32_t moneyType);
    virtual void setStakeFilter(std::int64_t stake, bool changed);
    virtual void toggleMaxPlayersFilter(std::uint32_t seats);
    virtual void toggleSpeedFilter(std::uint32_t speed);
    void setMoneyTypeIn(utils::TTFilter& filter, std::int32_t moneyType, std::int32_t kind);
    void toggleGameTypeRow(int row, utils::TTFilter& filter);

    // The information label's text.
    void refreshInfoLabel();
    // Deposit and withdrawal through the configured addresses.
    void showDepositPage(const kel::base::CStringUtf8& address);
    void showWithdrawalPage(const kel::base::CStringUtf8& address);

    // What the list does after clicks (shared by the row builders).
    void clearSelection();
    void clearSelectionDelayed();
    void restoreSelection();
    void reloadList();

    // The panel's dialog, form and panel sides.
    virtual gui::IZevazDialog& menuDialog() = 0;
    virtual const gui::IZevazDialog& menuDialog() const = 0;
    virtual gui::IZevazPanel& menuPanel() = 0;
    virtual scl::IForm& menuForm() = 0;
    // Lets the skin place a panel built by the caller in parent (the dialog framework's panel
    // creation); null when it could not be made.
    virtual gui::IZevazPanel* placePanel(scl::IWindow* parent, gui::IZevazPanel* panel) = 0;
    // Sets the skin reader's scaling from this panel's present size against its layout.
    virtual void applyMenuScaling() = 0;

protected:
    IMainMenuPanel(int kind, const CMainMenuLinks& links, std::int32_t page,
                   gui::CGameOptionsHolder* optionsHolder, kel::base::CStringUtf8 layoutPath,
                   bool option);

    // The steps of the layout build after the base built its controls.
    void createMenuControls(bool formCreated);
    void onMenuNotification(const cdm::CNotification& notification);
    void onMenuShown(bool visible);
    void onMenuClose();
    void onMenuTimer(int id);
    // The money-type pages list the currencies and their rates: asked for as the layout loads.
    void askMoneyPageCurrencies(const void* requester);
    // A message box of the menu (the caption is the program's name); tests record them.
    virtual void menuBox(int icon, const kel::base::CStringUtf8& text);
    // The modal web page of a cashier address.
    virtual void openWebDialog(const kel::base::CStringUtf8& layout,
                               const kel::base::CStringUtf8& url);

    CMainMenuLinks m_links;
    int m_kind;
    std::int32_t m_page;
    scl::CViewStackController* m_viewStack = nullptr;
    scl::IWindow* m_hostWindow = nullptr;
    gui::CGameOptionsHolder* m_optionsHolder;
    kel::base::CStringUtf8 m_layoutPath;
    int m_selectedRow = -1;
    bool m_rowActionsEnabled = true;
    int m_secondRow = -1;
    bool m_option;
    std::unique_ptr<scl::IStatic> m_infoBar;
    std::unique_ptr<scl::IStatic> m_infoLabel;
    std::unique_ptr<scl::IButton> m_showButton;
    std::unique_ptr<scl::IBanner> m_banner;
    std::unique_ptr<scl::ITouchedListView> m_list;
    scl::CImage m_disclosureImage;
    scl::CImageMatrix m_checkImages;
    scl::CImage m_ellipsesImage;
    scl::CImage m_separatorImage;
    scl::CImage m_markedBackgroundImage;
    gui::CPanelRef<gui::IZevazPanel> m_embeddedPanel;
    // The side panel that the view stack is fading out, and the listener that hears it gone.
    gui::CPanelRef<gui::IZevazPanel> m_leavingPanel;
    class CLeavingWatch : public scl::IViewStackControllerEvents {
    public:
        explicit CLeavingWatch(IMainMenuPanel& menu) : m_menu(menu) {}
        void onViewDidDisappear(scl::CViewStackController* /*controller*/, scl::IWindow* view,
                                bool /*animated*/) override {
            m_menu.onEmbeddedPanelHidden(view);
        }

    private:
        IMainMenuPanel& m_menu;
    };
    CLeavingWatch m_leavingWatch{*this};
    std::vector<MenuItem> m_items;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_variants;
    std::vector<std::int32_t> m_moneyTypes;
    std::vector<StakeRow> m_stakeRows;

private:
    // Row builders by page group.
    void buildHomeItems();
    void buildGamesItems();
    void buildSettingsItems();
    void buildAccountItems();
    void buildTablesFilterItems();
    void buildTournamentFilterItems(utils::TTFilterTournaments& filter, bool sitAndGo);
    void buildTablesGameTypeItems();
    void buildLimitItems(utils::TTFilter& filter, bool tables);
    void buildStakesClassItems(utils::TTFilter& filter, std::int32_t kind);
    void buildMaxPlayersItems();
    void buildStakesItems();
    void buildBaseStakeItems();
    void buildGameTypeChoiceItems(utils::TTFilter& filter);
    void buildSitAndGoPlayersItems();
    void buildGroupActivityItems();
    void buildMoneyTypeItems(utils::TTFilter* filter);
    void buildSpeedItems(utils::TTFilter& filter, bool tables);
    void buildGameVariantItems();
    void buildDurationItems();
    void buildBuyInItems(bool second);
    void buildMixedGameItems();
    void buildRunItTwiceItems();

    // Cells.
    void navigationCell(const kel::base::CStringUtf8& key, scl::CTouchedListViewCellData& cell);
    void dialogCell(const kel::base::CStringUtf8& key, scl::CTouchedListViewCellData& cell);
    void checkCell(const kel::base::CStringUtf8& text, bool checked,
                   scl::CTouchedListViewCellData& cell) const;
    void separatorCell(scl::CTouchedListViewCellData& cell) const;
    bool hasSeparator() const { return !m_separatorImage.isNull(); }
    // A summary row that opens a choice page with the label as title.
    MenuItem summaryItem(const kel::base::CStringUtf8& labelKey,
                         std::function<kel::base::CStringUtf8()> detail, std::int32_t page,
                         const kel::base::CStringUtf8& titleKey = {});
    MenuItem navigationItem(const char* key, std::int32_t target, std::int32_t pageAfter);
    void addOptionRow(int commandId, const char* key, int option);
    void addSkinRow(int commandId, const char* key, bool cards);
    void onOptionClicked(int option);
    // Active flag, save, reload, then the notification kind.
    void filterChanged(utils::TTFilter& filter, std::int32_t kind);
    // The login dialog for a row that needs a player; the row is clicked again after it.
    void loginThenRepeat(int row);
    void closeLeavingPanel();
    void openCashierPage(const kel::base::CStringUtf8& address, const char* setting,
                         const char* layout);
    void postKind(std::int32_t kind);
    void queue(std::function<void()> task);
    bool loggedIn() const;
    kel::base::CStringUtf8 text(const kel::base::CStringUtf8& key) const;
};

// The panel over a panel base of either kind.
template <class PanelBase>
class CMainMenuPanelImpl : public PanelBase, public IMainMenuPanel {
public:
    CMainMenuPanelImpl(const CMainMenuLinks& links, std::int32_t page,
                       gui::CGameOptionsHolder* optionsHolder, kel::base::CStringUtf8 layoutPath,
                       bool option)
        : PanelBase(links.dataModel, links.pump, nullptr, true),
          IMainMenuPanel(this->kind(), links, page, optionsHolder, std::move(layoutPath), option) {
        // The owner deletes the panel.
        this->setDeleteWhenFinished(false);
    }
    ~CMainMenuPanelImpl() override { this->killTimer(kBannerTimerId); }

    kel::base::CStringUtf8 getLayoutPath() const override { return menuLayoutPath(); }
    kel::base::CStringUtf8 getDialogType() const override { return menuLayoutPath(); }
    void loadLayout() override {
        loadLayoutOrClose(*this, [this] {
            PanelBase::loadLayout();
            askMoneyPageCurrencies(this);
        });
    }
    void createControls() override {
        const bool created = this->isCreated();
        PanelBase::createControls();
        createMenuControls(created);
    }
    void refresh() override {
        PanelBase::refresh();
        refreshInfoLabel();
    }
    void onNotification(const cdm::CNotification* notification) override {
        QPointer<QObject> guard(this->qtObject());
        onMenuNotification(*notification);
        if (guard && this->isCreated())
            PanelBase::onNotification(notification);
    }
    void show(bool on) override {
        PanelBase::show(on);
        onMenuShown(on);
    }
    void onClose(int code) override {
        onMenuClose();
        PanelBase::onClose(code);
    }
    void onTimer(scl::CTimer* timer) override {
        if (timer)
            onMenuTimer(timer->id());
        PanelBase::onTimer(timer);
    }

    gui::IZevazDialog& menuDialog() override { return *this; }
    const gui::IZevazDialog& menuDialog() const override { return *this; }
    gui::IZevazPanel& menuPanel() override { return *this; }
    scl::IForm& menuForm() override { return *this; }
    void applyMenuScaling() override { this->applyPresentScalingTo(this->getResLoader()); }
    gui::IZevazPanel* placePanel(scl::IWindow* parent, gui::IZevazPanel* panel) override {
        return this->createPanel(
            parent, [panel] { return panel; }, true, false);
    }
};

using CWidgetMainMenuPanel = CMainMenuPanelImpl<gui::CWidgetZevazPanel>;
using CQuickMainMenuPanel = CMainMenuPanelImpl<gui::CQuickZevazPanel>;

// The menu's own navigation controller (the client opens the menu inside the account panel
// instead); its root is a menu panel.
class IMainMenuNavControllerPanel {
public:
    virtual ~IMainMenuNavControllerPanel() = default;
    static std::unique_ptr<INavigationControllerPanel> create(int kind, const CMainMenuLinks& links,
                                                              const kel::base::CStringUtf8& caption,
                                                              std::int32_t page);
};

template <class PanelBase>
class CMainMenuNavControllerPanelImpl : public CNavigationControllerPanelImpl<PanelBase>,
                                        public IMainMenuNavControllerPanel {
public:
    using CNavigationControllerPanelImpl<PanelBase>::CNavigationControllerPanelImpl;
    kel::base::CStringUtf8 getLayoutPath() const override {
        const kel::base::CStringUtf8 own = gui::layoutVariant("/mainmenunavigationcontroller");
        return this->getResLoader().hasNode(own)
                   ? own
                   : CNavigationControllerPanelImpl<PanelBase>::getLayoutPath();
    }
};

}  // namespace Zevaz::forms
