#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/edit/Edit.h"
#include "controls/form/BoxPerCause.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::cc {
class CAppSession;
class CGameOptions;
class CNotificationPump;
class CTournamentNavigation;
class IAppWindows;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
class CTournamentRequests;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// What the spin-and-go registration uses beside the model and pump its panel base takes: the
// session for the login first, the windows for the registration's confirmation (null without
// them), the player's options, the tournaments' requests and their lobbies' navigation.
struct CSpinAndGoParts {
    cdm::CClientDataModel* model;
    cc::CNotificationPump* pump;
    cc::CAppSession& session;
    cc::IAppWindows* windows;
    cc::CGameOptions& options;
    cdm::CTournamentRequests& requests;
    cc::CTournamentNavigation& tournaments;
};

// "_i_out_of_n": the name suffix of row i (from 1) of n, so a skin lays out every row count.
kel::base::CStringUtf8 spinRowSuffix(std::size_t row, std::size_t rows);

// A games count read from the edit, brought into 1..5: 0 gives 1, any other count outside
// the range (negative ones too) gives 5. rewrite is the text the edit then shows, or empty
// when the count stands.
struct CGamesCount {
    std::int32_t count = 1;
    kel::base::CStringUtf8 rewrite;
};
CGamesCount clampGamesCount(std::int32_t typed);

// The amounts a row shows: what one entry costs and the largest prize.
struct CSpinRowAmounts {
    std::int64_t buyIn = 0;
    std::int64_t entryFee = 0;
    std::int64_t topPrize = 0;  // (buy-in + entry fee) x the largest multiplier
};
std::vector<CSpinRowAmounts> spinRowAmounts(const std::vector<CSpinPrizeItem>& items);

// The tournaments of a registration's reply that are asked about and counted: the room's ids in
// its order, each once (0 is no tournament), no more than the five games a player may ask for.
std::vector<std::uint32_t> spinTournamentsToAsk(const std::vector<std::uint32_t>& given);

// The spin-and-go tournaments filter's money type when it restricts one, else 'R'.
std::int32_t spinMoneyType();

// One buy-in row: a background, four texts and either a radio box (registration) or a watch
// button (watching), created from the nodes under a layout path with the row's suffix.
class CSpinBuyInRow {
public:
    // Exactly one of the two sinks is given: it says which choice control the row has.
    CSpinBuyInRow(int kind, scl::ICheckBoxEvents* checkEvents, scl::IButtonEvents* buttonEvents);
    ~CSpinBuyInRow();

    struct Texts {
        kel::base::CStringUtf8 buyInCaption;
        kel::base::CStringUtf8 prizeCaption;
        kel::base::CStringUtf8 buttonText;
    };
    // choiceId: the radio box's or the watch button's control id. textEvents: the sink of the
    // four texts (may be null).
    void create(scl::IWindow* parent, gui::CResLoader& loader,
                const kel::base::CStringUtf8& layoutPath, std::size_t row, std::size_t rows,
                int choiceId, const CSpinRowAmounts& amounts, std::int32_t moneyType,
                const Texts& texts, scl::IStaticEvents* textEvents);

    scl::IStatic& background() { return *m_background; }
    scl::IStatic& buyIn() { return *m_buyIn; }
    scl::IStatic& prize() { return *m_prize; }
    scl::ICheckBox* check() { return m_check.get(); }
    scl::IButton* watchButton() { return m_watch.get(); }
    // One of the row's four texts.
    bool holdsText(const scl::IStatic* label) const;

private:
    std::unique_ptr<scl::IStatic> m_background;
    std::unique_ptr<scl::ICheckBox> m_check;
    std::unique_ptr<scl::IStatic> m_buyInCaption;
    std::unique_ptr<scl::IStatic> m_buyIn;
    std::unique_ptr<scl::IStatic> m_prizeCaption;
    std::unique_ptr<scl::IStatic> m_prize;
    std::unique_ptr<scl::IButton> m_watch;
};

// The lobby's spin-and-go area: one radio row per buy-in level of the client configuration's
// spin prize table, the number of games (1 to 5) and a register button. The server picks the
// tournaments and answers with the ids it registered the player in. GUI thread only.
class CSpinAndGoPanel : public gui::CWidgetZevazPanel,
                        public scl::IButtonEvents,
                        public scl::IEditEvents,
                        public scl::ICheckBoxEvents,
                        public scl::IStaticEvents {
public:
    enum : int {
        kRegisterId = 10000,
        kMoreGamesId = 10001,
        kFewerGamesId = 10002,
        kGamesEditId = 10003,
        kFirstRowCheckId = 10011,
    };
    static constexpr std::int32_t kRegisterRequest = 364;
    static constexpr std::int32_t kRegisterReply = 365;
    static constexpr std::int32_t kMaxGames = 5;

    // registered runs after every accepted registration; it may be empty.
    CSpinAndGoPanel(const CSpinAndGoParts& parts, std::function<void()> registered);
    ~CSpinAndGoPanel() override;

    void onNotification(const cdm::CNotification* notification) override;
    kel::base::CStringUtf8 getCaption() const override;
    kel::base::CStringUtf8 getLayoutPath() const override { return "/spin_and_go_panel"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool updateData(bool save) override;

    void onButtonClicked(scl::IButton* button) override;
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    void onStaticClicked(scl::IStatic* label) override;

    void rebuildBuyInRows();
    std::int32_t numberOfGames();
    void updateStepButtons();
    std::int64_t selectedBuyIn() const;
    std::int64_t selectedEntryFee() const;
    void registerInSpinTournaments();

    std::size_t rowCount() const { return m_rows.size(); }
    CSpinBuyInRow& row(std::size_t index) { return *m_rows.at(index); }
    scl::IButton& registerButton() { return *m_register; }
    scl::IButton& moreGamesButton() { return *m_moreGames; }
    scl::IButton& fewerGamesButton() { return *m_fewerGames; }
    scl::IEdit& gamesEdit() { return *m_gamesEdit; }
    scl::IStatic& gamesCaption() { return *m_gamesCaption; }

private:
    void clearBuyInRows();
    void stepGames(int step);
    // The request with the games count read again, while the player is still logged in.
    void sendRegistration(std::int32_t moneyType);
    void onRegistrationReply(const cdm::CNotification& notification);
    // The first checked row, or -1.
    int selectedRow() const;
    kel::base::CStringUtf8 editText() const;

    cc::CAppSession& m_session;
    cc::IAppWindows* m_windows;
    cc::CGameOptions& m_options;
    cdm::CTournamentRequests& m_requests;
    cc::CTournamentNavigation& m_tournaments;
    std::function<void()> m_registered;
    std::unique_ptr<scl::IButton> m_register;
    std::unique_ptr<scl::IButton> m_moreGames;
    std::unique_ptr<scl::IButton> m_fewerGames;
    std::unique_ptr<scl::IStatic> m_gamesCaption;
    std::unique_ptr<scl::IEdit> m_gamesEdit;
    std::vector<std::unique_ptr<CSpinBuyInRow>> m_rows;
    std::vector<CSpinRowAmounts> m_amounts;
    std::int32_t m_gamesCount = 1;
    // The outcome's box: one at a time, without a loop of its own.
    scl::CBoxPerCause m_boxes;
};

}  // namespace Zevaz::forms
