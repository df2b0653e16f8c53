#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "lobby/shared/TournamentDetails.h"
#include "protocol/records/PrizeDistribution.h"

namespace Zevaz::forms {

// The details of one tournament: name, information line, prize pool, players, paid places,
// the registration, start, running and finish times, game, state, buy-in, bounty and late
// registration, and the buttons that act on it. The host points it at a tournament; the panel
// keeps its texts current once a second and on the store's news, takes seats and re-enters
// itself and hands every other button to the host's sink.
class CMainLobbyTournamentDetailsPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr const char* kDefaultLayoutPath = "/mainlobby_tournament_details";
    // The default layout, in its phone variant when the phone layouts are in use.
    static kel::base::CStringUtf8 defaultLayoutPath();
    static constexpr int kRefreshTimerId = 7770;
    static constexpr int kRefreshMs = 1000;
    enum EButtonId {
        kRegisterId = 10963,
        kUnregisterId = 10964,
        kTakeSeatId = 10808,
        kReEntryId = 12870,
        kGotoLobbyId = 12869,
    };

    // An empty path is the default layout (defaultLayoutPath); ownerSink may be null.
    CMainLobbyTournamentDetailsPanel(const CTournamentDetailsParts& parts,
                                     gui::CZevazDialogsHolder* owner, scl::IButtonEvents* ownerSink,
                                     kel::base::CStringUtf8 layoutPath);
    ~CMainLobbyTournamentDetailsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onTimer(scl::CTimer* timer) override;
    void onButtonClicked(scl::IButton* button) override;

    void setTournament(std::uint32_t tournamentId);
    std::uint32_t tournamentId() const { return m_tournamentId; }
    const PrizeRows& prizeDistribution() const { return m_prizeDistribution; }
    void updateDetails();
    void updateButtons();
    void takeSeat();

    // The panel's static at a path of its table; null for an unknown path.
    scl::IStatic* staticAt(const char* path) const;
    // The button of a path of its table; null for an unknown path.
    scl::IButton* buttonAt(const char* path) const;
    bool ownsButton(const scl::IButton* button) const;

private:
    void onPrizeDistribution(const cdm::CNotification& notification);
    void setTextAt(const char* path, const kel::base::CStringUtf8& text);
    void showAt(const char* path, bool visible);
    bool created(const char* path) const;
    void showEmpty();

    const CTournamentDetailsParts m_parts;
    scl::IButtonEvents* m_ownerSink;  // not owned
    kel::base::CStringUtf8 m_layoutPath;
    std::uint32_t m_tournamentId = 0;
    PrizeRows m_prizeDistribution;
    // The room has told the shown tournament's prize rows: until then its paid places are not
    // known, which is not the same as none.
    bool m_prizesKnown = false;
    std::vector<std::unique_ptr<scl::IStatic>> m_statics;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
};

}  // namespace Zevaz::forms
