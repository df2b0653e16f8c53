#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "datamodel/account/ExchangeRates.h"
#include "lobby/shared/IndexedInfoList.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
class CGameOptions;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CAccountQueries;
class CNotification;
class CTournamentQueries;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CSkinLS;
class IZevazDialog;
}  // namespace Zevaz::gui
namespace Zevaz::scl {
class CGrid;
class IForm;
class IStatic;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CMainLobbyTournamentDetailsPanel;

// A granted ticket comes before another when it is worth less; of equal worth, the one that
// expires first (its date text compared byte for byte; an empty date first).
bool grantTicketLess(const CGrantTicketInfo& a, const CGrantTicketInfo& b);

// What the player chose in the register dialog.
struct CTournamentRegisterChoice {
    bool accepted = false;
    std::vector<CGrantTicketInfo> tickets;
    std::uint32_t entries = 0;
    bool convert = false;
    cdm::CCurrencyExchangeRateInfoEx rate;
};

// The few lobby operations the selected tournament's details need.
class ILobbyTournamentDetailsHost {
public:
    virtual ~ILobbyTournamentDetailsHost() = default;
    // Whether the shown list holds tournaments, and whether they are sit-and-gos (no start
    // time of their own).
    virtual bool tournamentsShown() const = 0;
    virtual bool sitAndGosShown() const = 0;
    // The shown list's grid, null when none is made.
    virtual scl::CGrid* currentGrid() = 0;
    virtual CTournamentsInfoList& tournamentsList() = 0;
    // The rows through the section's filter again, sorted as the grid is, drawn anew with the
    // selected tournament selected again and the list's count caption.
    virtual void refreshTournamentRows() = 0;
    // A label of the lobby's own form, null where the skin lays none out.
    virtual scl::IStatic* label(const char* path) = 0;
    // The skin's embedded details panel, null when the labels stand on the lobby.
    virtual CMainLobbyTournamentDetailsPanel* detailsPanel() = 0;
    // The shown list takes the keyboard focus back.
    virtual void focusGrid() = 0;
    // Runs the action at once when logged in (false); otherwise shows the login and runs the
    // action after it (true).
    virtual bool loginFirst(std::function<void()> action) = 0;
    // A note without a loop of its own: closed comes once the player has read it, or never
    // when the window goes first.
    virtual void informAsync(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption,
                             std::function<void()> closed) = 0;
    // A Yes/No question without a loop of its own: the answer comes later, or never when the
    // window goes first.
    virtual void askAsync(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                          std::function<void(bool yes)> answer) = 0;
    virtual void stampActivity() = 0;
    virtual void bringToForeground() = 0;
};

// A lobby's host of the details whose note and question are its form's own asynchronous boxes.
class CLobbyDetailsHostBoxes : public ILobbyTournamentDetailsHost {
public:
    explicit CLobbyDetailsHostBoxes(scl::IForm& form) : m_form(form) {}
    void informAsync(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                     std::function<void()> closed) override;
    void askAsync(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                  std::function<void(bool yes)> answer) override;

private:
    scl::IForm& m_form;
};

// Where the lobbies word the label form apart.
struct CTournamentLabelWording {
    // The time to the registration only while the tournament may still take players (else for
    // every tournament not over).
    bool registrationTimeWhileOpen = false;
    // Rapid, multi-entry and re-entry follow the game's name, the speed row reading none (else
    // they make the speed row).
    bool speedAfterGame = false;
};

// The tournament of the lobby's selected row: its record and prize places, the details area
// (the skin's panel or the lobby's labels and the comment under the list), the player's
// registered tournaments, and registering through the register dialog or the ticket check.
// The window that makes it routes the notifications about tournaments here. GUI thread only.
class CLobbyTournamentDetails {
public:
    // What the details read and ask through: the common questions (the player, logged in), the
    // tournaments and the player's registrations, the exchange rates of a ticket's price and the
    // tournaments' requests; the model itself only goes on to the unregister question.
    struct Sources {
        const cdm::IDataModelBasics& basics;
        const cdm::CTournamentsStore& tournaments;
        cdm::CTournamentQueries& registrations;
        const cdm::CAccountQueries& accountQueries;
        cdm::CTournamentRequests& requests;
    };

    // The requester is the window the requests go under and registrations are made over.
    CLobbyTournamentDetails(ILobbyTournamentDetailsHost& host, const Sources& sources,
                            cc::CTournamentNavigation& navigation, const cc::CGameOptions& options,
                            const gui::CSkinLS& texts, gui::IZevazDialog* requester,
                            CTournamentLabelWording wording = {});

    std::uint32_t selectedId() const { return m_selectedId; }
    const CTournamentInfoEx& selected() const { return m_selected; }
    const PrizeRows& prizeRows() const { return m_prizeRows; }
    // The player's registered tournaments by id, as the data model held them at the last reload.
    const std::map<std::uint32_t, CTournamentInfoEx>& playerTournaments() const {
        return m_playerTournaments;
    }
    std::uint32_t ticketWaitTournamentId() const { return m_ticketWaitId; }

    // The grid's selection moved to the tournament (0: no row); another tournament's prize
    // places go.
    void select(std::uint32_t tournamentId);
    // Rewrites the area for the selected row from the store's record.
    void updateArea();
    // A fresh record: the listed one is replaced, its row sorted, kept selected and shown, the
    // area rewritten. A record of a tournament the list does not hold changes nothing.
    void showSelectedTournament(const CTournamentInfoEx& record);
    // The player's tournaments anew from the data model; with refresh the shown grid follows.
    void reloadPlayerTournaments(bool refresh);

    // Kind 32: the store's record of the notified tournament is shown.
    void onTournamentUpdated(std::uint32_t tournamentId);
    // LobbyTournamentInfo while a tournaments section is shown.
    void onTournamentInfoArrived();
    void onPrizeDistributionReceived(const cdm::CNotification& notification);
    // The tickets of the tournament waiting for them register it; other lists are ignored.
    void onTicketListReceived(const cdm::CNotification& notification);
    // The lobby connection is gone: a ticket list asked of it never comes, and the player's
    // tournaments are known no more.
    void onLobbyLost();

    // The register buttons: log in first; an already registered player is told so; fast
    // registration where it applies; otherwise the register dialog decides entries and tickets.
    void registerForSelected();
    // Fast registration (one entry, no dialog) where the player chose it and the tournament
    // allows it: "M" money registers at once, other money first asks which tickets may pay.
    // False when the ordinary registration applies.
    bool registerFastWithTickets(std::uint32_t tournamentId);
    // Every entry of the selected registering tournament, the last one first, once the player
    // has said Yes to what comes back.
    void unregisterFromSelected();
    // The register dialog, run modally; without one nothing registers outside fast registration.
    void setRegisterDialog(std::function<CTournamentRegisterChoice(const CTournamentInfoEx&)> d) {
        m_registerDialog = std::move(d);
    }

    // The label form's rows of a tournament beyond its prize, players and start, as the shown
    // section words them.
    struct CLabelTexts {
        kel::base::CStringUtf8 start;
        kel::base::CStringUtf8 startDate;
        kel::base::CStringUtf8 registrationStart;
        kel::base::CStringUtf8 registrationDate;
        kel::base::CStringUtf8 gameType;
        kel::base::CStringUtf8 speed;
        kel::base::CStringUtf8 knockout;
        bool knockoutShown = false;
    };
    CLabelTexts labelTexts(const CTournamentInfoEx& tournament) const;

private:
    // One registration per entry, the i-th with the i-th ticket (none past the list's end).
    void registerWithTickets(const CTournamentInfoEx& tournament,
                             const std::vector<CGrantTicketInfo>& tickets, std::uint32_t entries,
                             bool convert, const cdm::CCurrencyExchangeRateInfoEx& rate);
    void showComment();
    void updateLabels();

    ILobbyTournamentDetailsHost& m_host;
    const Sources m_sources;
    cc::CTournamentNavigation& m_navigation;
    const cc::CGameOptions& m_options;
    const gui::CSkinLS& m_texts;
    gui::IZevazDialog* m_requester;
    CTournamentLabelWording m_wording;

    std::uint32_t m_selectedId = 0;
    CTournamentInfoEx m_selected;
    PrizeRows m_prizeRows;
    std::map<std::uint32_t, CTournamentInfoEx> m_playerTournaments;
    std::uint32_t m_ticketWaitId = 0;
    std::uint32_t m_ticketWaitEntries = 0;
    std::function<CTournamentRegisterChoice(const CTournamentInfoEx&)> m_registerDialog;
    // Expires with this object: a modal step tells by it whether to go on.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

}  // namespace Zevaz::forms
