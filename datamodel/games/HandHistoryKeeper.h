#pragma once

#include <cstdint>
#include <memory>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"

namespace Zevaz {
class CGamesStore;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {

class CClientDataModel;
class CLobbySessionStore;
class CTablesStore;
class CTournamentsStore;
class IHandHistoryService;

// The logged-in player's hand history: where the hands go, whether they are written and how
// long they are kept, the writer the layer above installs, and the writing of each finished
// hand. The settings are written on the GUI thread and read on the worker's, under a lock of
// their own that is never held while the writer or another store is called.
class CHandHistoryKeeper {
public:
    // model: what each writer reads the game from.
    CHandHistoryKeeper(CClientDataModel& model, CGamesStore& games,
                       const CLobbySessionStore& session, const CTablesStore& tables,
                       const CTournamentsStore& tournaments)
        : m_model(model),
          m_games(games),
          m_session(session),
          m_tables(tables),
          m_tournaments(tournaments) {}
    CHandHistoryKeeper(const CHandHistoryKeeper&) = delete;
    CHandHistoryKeeper& operator=(const CHandHistoryKeeper&) = delete;

    // Installed by the layer above before the worker receives game states; unset, no hand
    // history is written.
    void setHandHistoryService(std::shared_ptr<IHandHistoryService> service);
    std::shared_ptr<IHandHistoryService> handHistoryService() const;

    void setHandHistorySettings(bool enabled, const kel::base::CStringUtf8& folder,
                                std::int32_t days);
    bool handHistoryEnabled() const;
    kel::base::CStringUtf8 handHistoryFolder() const;
    std::int32_t handHistoryDays() const;
    // The base folder, "/", the login name made safe, "/"; empty without a folder or a login.
    kel::base::CStringUtf8 playerHandHistoryFolder() const;

    // Called back by the writer.
    void onHandWritten(std::uint32_t gameKey);
    void saveHandText(std::uint32_t gameKey, const kel::base::CStringUtf8& text);
    // Lets the writer delete the player's hand-history files older than the days setting.
    void removeOldHandHistory();

    // A game state of the table has been stored (worker thread): its hand is written as far
    // as it has gone.
    void writeHandHistory(std::uint32_t gameKey, const CTableInfoPermanent& table);
    // The player has left the table (worker thread): the hand under way there, whose states
    // stop coming, is written up to where he left it.
    void closeHandHistory(std::uint32_t tableId, std::uint32_t playerEntryIdx);

private:
    CClientDataModel& m_model;
    CGamesStore& m_games;
    const CLobbySessionStore& m_session;
    const CTablesStore& m_tables;
    const CTournamentsStore& m_tournaments;

    mutable kel::base::system::CCriticalSection m_lock;
    std::shared_ptr<IHandHistoryService> m_service;  // under the lock
    bool m_enabled = false;                          // under the lock
    kel::base::CStringUtf8 m_folder;                 // under the lock
    std::int32_t m_days = -1;                        // under the lock
};

}  // namespace Zevaz::cdm
