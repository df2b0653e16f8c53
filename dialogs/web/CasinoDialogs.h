#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/button/Button.h"
#include "dialogs/framework/TableLayoutMenu.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::cdm {
class CCurrenciesStore;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

using CCasinoCategories = std::vector<std::pair<CStringUtf8, CStringUtf8>>;

// A game the games list page picked ("on-casino-game-selected?id=..&title=..&isDemo=..").
struct CCasinoGameChoice {
    CStringUtf8 id;
    CStringUtf8 title;
    bool demo = true;
};
// Nothing without a query or an id; demo unless "isDemo" is exactly "true"... or absent.
std::optional<CCasinoGameChoice> parseCasinoGameChoice(const CStringUtf8& command);
// The categories of "on-casino-categories-changed": the percent-decoded text after the first
// "=" as JSON, an object with the array "a" or a bare array, of objects with "key" and
// "name"; ("all", "All") first unless listed. Nothing when the data is malformed.
std::optional<CCasinoCategories> parseCasinoCategories(const CStringUtf8& command);
// The money-type number a page gets for a money-type letter: 'R' (82) for an unknown one.
std::int32_t casinoMoneyTypeNumber(std::int32_t moneyTypeLetter);

// The casino's games and categories inside the main lobby. The page reports its categories
// (the lobby shows them as tabs) and the game the player picked (opened, after a login when
// needed); the lobby tells the panel the chosen category.
class CCasinoGamesListHTMLPanel : public CWidgetBanneredPanel {
public:
    using CategoriesCallback = std::function<void(const CCasinoCategories& categories, bool)>;

    CCasinoGamesListHTMLPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                              const CStringUtf8& layoutPath, CategoriesCallback onCategories);

    bool isBannerWanted() override;
    void show(bool on) override;
    void createBanner() override;
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override;

    void setCategory(const CStringUtf8& key);
    const CStringUtf8& category() const { return m_category; }
    void updatePageAddress();
    void onGameSelected(const CStringUtf8& id, const CStringUtf8& title, bool demo);
    void onCategoriesChanged(const CStringUtf8& command);

private:
    CategoriesCallback m_onCategories;
    CStringUtf8 m_category{"all"};
};

// One casino game in a window of its own, laid out from the table skin with the table
// windows' caption and buttons.
class CCasinoGameHTMLDialog : public CWidgetBanneredDialog, public scl::IButtonEvents {
public:
    static constexpr int kLobbyButtonId = 5000;
    static constexpr int kLeaveButtonId = 7;

    // The account and the currencies give the money of the player's preferred currency.
    CCasinoGameHTMLDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          gui::CZevazDialogsHolder* parent, const cdm::CPlayerAccountStore& account,
                          const cdm::CCurrenciesStore& currencies, CStringUtf8 gameId,
                          CStringUtf8 title, bool demo);
    ~CCasinoGameHTMLDialog() override;

    static CStringUtf8 dialogKey(const CStringUtf8& gameId);

    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    CStringUtf8 getDialogType() const override { return dialogKey(m_gameId); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;
    void onClose(int code) override;

    const CStringUtf8& gameId() const { return m_gameId; }
    bool isDemo() const { return m_demo; }
    scl::IButton& lobbyButton() { return *m_lobbyButton; }
    scl::IButton& leaveButton() { return *m_leaveButton; }
    // Null while the program installed no maker of the menu.
    gui::ITableLayoutMenu* layoutMenu() { return m_layoutMenu.get(); }

private:
    const cdm::CPlayerAccountStore& m_account;
    const cdm::CCurrenciesStore& m_currencies;
    CStringUtf8 m_gameId;
    CStringUtf8 m_title;
    bool m_demo;
    std::unique_ptr<scl::IButton> m_lobbyButton;
    std::unique_ptr<scl::IButton> m_leaveButton;
    // The table windows' arrangement menu: a game window is arranged with the tables.
    std::unique_ptr<gui::ITableLayoutMenu> m_layoutMenu;
};

// The casino mini games beside a table window: it sticks to the table's right edge, takes
// its height, follows it, uses its skin and texts and closes when the player logs out.
class CCasinoMiniGamesDialog : public CWidgetBanneredDialog {
public:
    static constexpr std::int32_t kNoMoneyType = '_';

    // The owner is the table window (a dialog and a dialogs holder).
    CCasinoMiniGamesDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           gui::CZevazDialogsHolder* owner, std::int32_t moneyType);
    ~CCasinoMiniGamesDialog() override;

    void placeAndShow();
    void placeNextToOwner();
    // Sticks to the owner's right edge at its height; resizing also widens a banner that
    // keeps its proportions.
    void followOwner(bool resizing);
    void hideAndClose();

    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void createBanner() override;
    void onNotification(const cdm::CNotification* notification) override;
    bool canClose(int code) override;
    void onClose(int code) override;
    bool onResizing(const scl::CPosition& oldRect, scl::CPosition& newRect, int edges) override;
    void applyWindowFrame(int mode) override;
    // While a view-stack animation of this window runs it is not closed by the player; the
    // end of its disappearing closes it.
    void onViewWillAppear(scl::CViewStackController* controller, scl::IWindow* view,
                          scl::ViewInfo* info, bool animated) override;
    void onViewWillDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                             bool animated) override;
    void onViewDidAppear(scl::CViewStackController* controller, scl::IWindow* view,
                         scl::ViewInfo* info, bool animated) override;
    void onViewDidDisappear(scl::CViewStackController* controller, scl::IWindow* view,
                            bool animated) override;

    gui::IZevazDialog* ownerDialog() const;

private:
    void setOwnerAttachment(QObject* child);

    std::int32_t m_moneyType;
    bool m_stackAnimating = false;
};

}  // namespace Zevaz::forms
