#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "app/manager/TableWindow.h"
#include "base/text/StringUtf8.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {

namespace cdm {
class CClientDataModel;
class CNotification;
}  // namespace cdm

namespace gui {
class CZevazDialogsHolder;
class IZevazDialog;
}  // namespace gui

namespace scl {
class CPosition;
}

namespace cc {

class CGameOptions;
class CNotificationPump;
class CSpinPrizePools;
class CTableOpener;
class CTableWindows;
class IAppManagerHelper;
class IAppWindows;

// What the tournament navigation reaches of the application: the data model, the windows, the
// manager's own requests, whether the model is ready, and the table windows' opening with its
// refusal box. GUI thread only.
class ITournamentNavigationHost {
public:
    virtual ~ITournamentNavigationHost() = default;
    // Null before the data model is made.
    virtual cdm::CClientDataModel* dataModel() const = 0;
    virtual CNotificationPump* notificationPump() const = 0;
    // Null without a window factory.
    virtual IAppManagerHelper* windowFactory() const = 0;
    virtual IAppWindows* windows() const = 0;
    virtual gui::IZevazDialog* mainWindow() const = 0;
    // The manager's sink, the requester when no window asks.
    virtual const void* requester() const = 0;
    // The data model has told it is ready.
    virtual bool readySeen() const = 0;
    // The notification's table from the tables store, else the copy its seating kept.
    virtual CTableInfo seatedTableOf(const cdm::CNotification& n) = 0;
    virtual gui::IZevazDialog* openTableWindow(const CTableInfoPermanent& table,
                                               std::uint32_t entryIndex, bool bringForward,
                                               std::int32_t seat, const scl::CPosition* frame,
                                               const AutoActionStates* autoActions,
                                               bool windowFlag) = 0;
    // The playing window of the table's entry; replays do not count.
    virtual ITablePlayWindow* findTableWindow(const CTableInfoPermanent& table,
                                              std::uint32_t entryIndex, bool bringForward) = 0;
    // The open-table limit refused the table.
    virtual void showTooManyTablesBox(const CTableInfoPermanent& table) = 0;
    virtual void showInfoBox(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption) = 0;
};

// The player's way through tournaments: registering, the lobby's information and prizes, the
// start prompt, the tournament lobby, and the tables a tournament seats him at, invites him to
// or reports a result on. GUI thread only.
class CTournamentNavigation {
public:
    // Table reference: table id and fast-fold flag, per tournament and entry.
    using TournamentTables =
        std::map<std::uint32_t, std::map<std::uint32_t, std::pair<std::uint32_t, bool>>>;

    CTournamentNavigation(ITournamentNavigationHost& host, gui::CZevazDialogsHolder& registry,
                          const CTableWindows& tableWindows, CTableOpener& tableOpener,
                          const CGameOptions& gameOptions, const CSpinPrizePools& spinPrizePools)
        : m_host(host),
          m_registry(registry),
          m_tableWindows(tableWindows),
          m_tableOpener(tableOpener),
          m_gameOptions(gameOptions),
          m_spinPrizePools(spinPrizePools) {}
    CTournamentNavigation(const CTournamentNavigation&) = delete;
    CTournamentNavigation& operator=(const CTournamentNavigation&) = delete;

    void registerInTournament(std::uint32_t tournamentId, std::uint32_t playerId,
                              gui::IZevazDialog* parent);
    void registerInTournamentEx(const CTournamentInfoEx& tournament, std::uint32_t entryIndex,
                                std::uint32_t grantTicketId, gui::IZevazDialog* parent,
                                bool useCurrencyConversion, std::uint32_t sourceCurrencyId,
                                std::int64_t acceptedRate, std::uint32_t acceptedPrecision);
    void requestTournamentInfo(std::uint32_t tournamentId, const void* replyTo);
    void requestTournamentPrizes(std::uint32_t tournamentId, const void* replyTo);
    // Asks whether to go to a tournament that started for the player; the records it asks
    // about are queued with queueTournamentStart.
    void promptTournamentStart(std::uint32_t tournamentId);
    void queueTournamentStart(const CTournamentInfoEx& tournament) {
        m_pendingTournamentStarts.push_back(tournament);
    }
    void updateTournamentEntries(std::uint32_t tournamentId, std::uint32_t playerId,
                                 std::vector<CPlayerInTournamentInfo>& entries) const;
    gui::IZevazDialog* openTournamentLobby(std::uint32_t tournamentId, bool flag);

    void onNTTournamentSitDown(const cdm::CNotification* n);
    void onNTTournamentUpdated(const cdm::CNotification* n);
    void onNTTournamentInvite(const cdm::CNotification* n);
    void onTournamentResult(const cdm::CNotification* n);

    // The table where the entry was last seated, as a go-to to a listed table tells it.
    void noteSeatedTable(std::uint32_t tournamentId, std::uint32_t entry, std::uint32_t tableId,
                         bool fastFold) {
        m_tournamentTables[tournamentId][entry] = {tableId, fastFold};
    }
    // A tournament table found at login: its windows open once the tournament's record
    // arrives, asked for here when it is the tournament's first.
    void awaitTournamentRecord(std::uint32_t tournamentId, std::uint32_t tableId, bool fastFold,
                               const std::vector<std::uint32_t>& entries);
    const TournamentTables& tournamentTables() const { return m_tournamentTables; }
    // The tournament tables found at login, waiting for their tournament's record.
    const TournamentTables& tournamentEntries() const { return m_tournamentEntries; }
    // A logout: the tables found at that login are no longer awaited.
    void forgetLoginEntries() { m_tournamentEntries.clear(); }
    // A later start begins a new run: no table, entry or start prompt of this one is followed.
    void clear();

private:
    cdm::CClientDataModel* model() const { return m_host.dataModel(); }
    bool tournamentInfoThroughServer(std::uint32_t tournamentId) const;

    ITournamentNavigationHost& m_host;
    gui::CZevazDialogsHolder& m_registry;
    const CTableWindows& m_tableWindows;
    CTableOpener& m_tableOpener;
    const CGameOptions& m_gameOptions;
    const CSpinPrizePools& m_spinPrizePools;
    TournamentTables m_tournamentTables;
    TournamentTables m_tournamentEntries;
    std::vector<CTournamentInfoEx> m_pendingTournamentStarts;
};

}  // namespace cc
}  // namespace Zevaz
