#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/button/Button.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/cashpanels/CashGamesRules.h"

namespace Zevaz::cc {
class CAppSession;
class CNotificationPump;
class CTableWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CLobbyRequests;
class CServerManager;
class CTablesStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the cash-games forms use beside the model and pump their panel base takes: whether the
// application server is there, the tables' stakes, the play-now and tables requests (answered
// to the requester given), the session for the login first, and the open table windows.
struct CCashGamesParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    const cdm::CServerManager& servers;
    const cdm::CTablesStore& tables;
    cdm::CLobbyRequests& requests;
    const void* requester;
    cc::CAppSession& session;
    const cc::CTableWindows& tableWindows;
};

// The detailed play-now form of a cash-games group: game and limit type, stake (with its seats
// and the players sitting there now), buy-in, the minimum players wanted and the number of
// tables; play asks the server to seat the player at matching tables. Only alternative lobby
// layouts open it (inside CCashGamesMainPanel). GUI thread only.
class CCashGamesFullPanel : public gui::CWidgetZevazPanel,
                            public scl::IButtonEvents,
                            public scl::IComboBoxEvents,
                            public scl::IEditEvents {
public:
    enum : int {
        kPlayId = 10001,
        kWatchId = 10002,
        kHideSettingsId = 10003,
        kFewerPlayersId = 10004,
        kMorePlayersId = 10005,
        kFewerTablesId = 10006,
        kMoreTablesId = 10007,
        kStakesId = 10008,
        kGameTypeId = 10009,
        kBuyInId = 10010,
        kMinPlayersId = 10011,
        kTablesId = 10012,
    };
    static constexpr std::int32_t kPlayNowRequest = 267;
    // Posted by the application manager when a table window opened or closed.
    static constexpr std::int32_t kTableWindowOpened = 66;
    static constexpr std::int32_t kTableWindowClosed = 67;

    // toggleSettings: the owner's swap to the simple form.
    CCashGamesFullPanel(const CCashGamesParts& parts, std::function<void()> toggleSettings);
    ~CCashGamesFullPanel() override;

    void onNotification(const cdm::CNotification* notification) override;
    kel::base::CStringUtf8 getLayoutPath() const override { return "/cash_games_full_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;

    void onButtonClicked(scl::IButton* button) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;
    void onEditTextChanged(scl::IEdit* edit) override;

    void setGameType(std::int32_t group);
    void setMoneyType(std::int32_t moneyType);
    void play();

    // The free table room: the open-table limit less the open table windows.
    std::int32_t openTablesRoom() const;
    const std::vector<CGameTypeItem>& gameTypeItems() const { return m_gameTypes; }
    const std::vector<CStakeEntry>& stakes() const { return m_stakes; }
    const CBuyInRange& buyInLimits() const { return m_range; }
    scl::IComboBox& stakesBox() { return *m_stakesBox; }
    scl::IComboBox& gameTypeBox() { return *m_gameTypeBox; }
    scl::IEdit& buyInEdit() { return *m_buyInEdit; }
    scl::IEdit& minPlayersEdit() { return *m_minPlayersEdit; }
    scl::IEdit& tablesEdit() { return *m_tablesEdit; }
    scl::IButton& button(int id);
    scl::IStatic& buyInRangeText() { return *m_buyInRight; }

private:
    void fillGameTypes();
    void fillLimits();
    void updateBuyInLimits();
    void setDefaultBuyIn();
    bool checkBuyIn();
    // An emptied edit gets its stepper's value back; true when it was empty.
    bool fillIfEmpty(scl::IEdit& edit, const char* value);
    bool checkMinPlayers();
    bool checkNumberOfTables();
    void refreshMinPlayers();
    void refreshTables();
    void applyOpenTablesLimit();
    void stepMinPlayers(int step);
    void stepTables(int step);
    const CGameTypeItem* selectedGameType() const;
    const CStakeEntry* selectedStake() const;
    kel::base::CStringUtf8 textOf(scl::IEdit& edit) const;
    // The edit's whole number; nothing when it is empty or holds none.
    std::optional<std::int32_t> numberIn(scl::IEdit& edit) const;
    // The button downId and the one after it (its up button).
    void enableStepper(int downId, const CStepperState& state);
    void showPlural(scl::IStatic& label, const char* key, std::int64_t value);
    void setEditText(scl::IEdit& edit, const kel::base::CStringUtf8& text);
    std::pair<double, double> ruleOf(std::int64_t lowBet, std::int32_t potType) const;

    const CCashGamesParts m_parts;
    std::function<void()> m_toggleSettings;
    std::int32_t m_group = 0;
    std::int32_t m_moneyType = '_';
    double m_buyIn = 0;
    std::int32_t m_minPlayers = 0;
    std::int32_t m_tables = 1;
    CBuyInRange m_range;
    std::vector<CGameTypeItem> m_gameTypes;
    std::vector<CStakeEntry> m_stakes;                     // one per stakes box entry
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;  // ids 10001 to 10007
    std::unique_ptr<scl::IComboBox> m_stakesBox;
    std::unique_ptr<scl::IComboBox> m_gameTypeBox;
    std::unique_ptr<scl::IEdit> m_buyInEdit;
    std::unique_ptr<scl::IEdit> m_minPlayersEdit;
    std::unique_ptr<scl::IEdit> m_tablesEdit;
    std::unique_ptr<scl::IStatic> m_limitsCaption;
    std::unique_ptr<scl::IStatic> m_gameTypeCaption;
    std::unique_ptr<scl::IStatic> m_buyInLeft;
    std::unique_ptr<scl::IStatic> m_buyInRight;
    std::unique_ptr<scl::IStatic> m_minPlayersLeft;
    std::unique_ptr<scl::IStatic> m_minPlayersRight;
    std::unique_ptr<scl::IStatic> m_tablesLeft;
    std::unique_ptr<scl::IStatic> m_tablesRight;
};

// The simple play form of a cash-games group: play with the defaults of the whole group,
// watch (announced only) and show the full settings.
class CCashGamesSimplePanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    enum : int { kPlayId = 10001, kWatchId = 10002, kShowSettingsId = 10003 };

    CCashGamesSimplePanel(const CCashGamesParts& parts, std::function<void()> toggleSettings);
    ~CCashGamesSimplePanel() override;

    void onNotification(const cdm::CNotification* notification) override;
    kel::base::CStringUtf8 getLayoutPath() const override { return "/cash_games_simple_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onButtonClicked(scl::IButton* button) override;

    void setGameType(std::int32_t group);
    void setMoneyType(std::int32_t moneyType) { m_moneyType = moneyType; }
    void play();
    scl::IButton& button(int id);

private:
    const CCashGamesParts m_parts;
    std::function<void()> m_toggleSettings;
    std::int32_t m_group = 0;
    std::int32_t m_moneyType = '_';
    std::unique_ptr<scl::IButton> m_play;
    std::unique_ptr<scl::IButton> m_watch;
    std::unique_ptr<scl::IButton> m_showSettings;
};

// The numbers a cash-games group's statistics show: the last record of the group and money.
struct CGroupStatistics {
    std::uint32_t tables = 0;
    std::uint32_t players = 0;
    std::uint32_t countries = 0;
};
// The lobby statistics' game kind as a group letter (1 'H', 2 'O', 3 'I', 4 'S'; else 0).
std::int32_t statisticsGroup(std::int32_t kind);

// The cash-games area of a lobby for one group and money: tables, players and countries
// active there, and below them the simple form or the full settings, swapped by their
// settings buttons. Only alternative lobby layouts open it.
class CCashGamesMainPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    explicit CCashGamesMainPanel(const CCashGamesParts& parts);
    ~CCashGamesMainPanel() override;

    void onNotification(const cdm::CNotification* notification) override;
    kel::base::CStringUtf8 getLayoutPath() const override { return "/cash_games_main_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    void setGameType(std::int32_t group);
    void setMoneyType(std::int32_t moneyType);
    void toggleSettings();
    void refreshStatistics();

    CCashGamesFullPanel& fullPanel() { return *m_full; }
    CCashGamesSimplePanel& simplePanel() { return *m_simple; }
    scl::IButton& tablesButton() { return *m_tables; }
    scl::IButton& playersButton() { return *m_players; }
    scl::IButton& countriesButton() { return *m_countries; }

private:
    void clearStatistics();

    std::int32_t m_group = 0;
    std::int32_t m_moneyType = '_';
    std::unique_ptr<scl::IStatic> m_statistics;
    std::unique_ptr<scl::IStatic> m_tablesCaption;
    std::unique_ptr<scl::IStatic> m_playersCaption;
    std::unique_ptr<scl::IStatic> m_countriesCaption;
    std::unique_ptr<scl::IButton> m_tables;
    std::unique_ptr<scl::IButton> m_players;
    std::unique_ptr<scl::IButton> m_countries;
    std::unique_ptr<CCashGamesFullPanel> m_full;
    std::unique_ptr<CCashGamesSimplePanel> m_simple;
};

}  // namespace Zevaz::forms
