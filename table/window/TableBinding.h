#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "datamodel/tournaments/TournamentTime.h"

namespace Zevaz {
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::cdm {
class CClientDataModel;
class CTableRequests;
class CTablesStore;
class CTournamentRequests;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm

namespace Zevaz::gui {

class CGameDataHelperBase;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// What a table window is bound to, as its collaborators read it: the data model (its common
// questions, the tables' store and requests, the tournaments' store, requests and clock apart, for
// the parts that ask nothing else; all null together without a model), the table's
// record and the player entry, whether it replays, and the three table graphics objects the
// window owns (the helper replaced as the window is bound again, the graphics data and the
// scene as its form is built again; null until then). The window holds one over its own
// members; its collaborators keep a reference for their life. GUI thread only.
class CTableBinding {
public:
    CTableBinding(cdm::CClientDataModel* model, cdm::IDataModelBasics* basics,
                  cdm::CTablesStore* tablesStore, cdm::CTableRequests* tableRequests,
                  cdm::CTournamentsStore* tournamentsStore,
                  cdm::CTournamentRequests* tournamentRequests,
                  std::function<cdm::TournamentTime()> tournamentTime,
                  const CTableInfoPermanent& table, const std::uint32_t& entry, const bool& replay,
                  const std::unique_ptr<CGameDataHelperBase>& helper,
                  const std::unique_ptr<CTableGraphicsDataBase>& graphics,
                  const std::unique_ptr<CTableGraphicsSceneBase>& scene)
        : m_model(model),
          m_basics(basics),
          m_tablesStore(tablesStore),
          m_tableRequests(tableRequests),
          m_tournamentsStore(tournamentsStore),
          m_tournamentRequests(tournamentRequests),
          m_tournamentTime(std::move(tournamentTime)),
          m_table(table),
          m_entry(entry),
          m_replay(replay),
          m_helper(helper),
          m_graphics(graphics),
          m_scene(scene) {}
    CTableBinding(const CTableBinding&) = delete;
    CTableBinding& operator=(const CTableBinding&) = delete;

    cdm::CClientDataModel* model() const { return m_model; }
    cdm::IDataModelBasics* modelBasics() const { return m_basics; }
    cdm::CTablesStore* tablesStore() const { return m_tablesStore; }
    cdm::CTableRequests* tableRequests() const { return m_tableRequests; }
    cdm::CTournamentsStore* tournamentsStore() const { return m_tournamentsStore; }
    cdm::CTournamentRequests* tournamentRequests() const { return m_tournamentRequests; }
    // The model's tournament clock; 0 without a model.
    cdm::TournamentTime tournamentTimeNow() const {
        return m_tournamentTime ? m_tournamentTime() : 0;
    }
    // The table's record as the window holds it now.
    const CTableInfoPermanent& table() const { return m_table; }
    std::uint32_t entry() const { return m_entry; }
    bool replay() const { return m_replay; }
    CGameDataHelperBase* gameData() const { return m_helper.get(); }
    CTableGraphicsDataBase* graphics() const { return m_graphics.get(); }
    CTableGraphicsSceneBase* scene() const { return m_scene.get(); }
    // The state on screen; null before the first (or without game data).
    const CClientGameStateBase* drawnState() const;
    // The player is to act in the drawn state, with time left.
    bool isClientToAct() const;
    // The scene plays an animation group (its end resumes the walk).
    bool isSceneAnimating() const;
    // The game of the hand being played: the helper's copy of the record follows the game
    // each hand of a mixed table deals, the table's own names only the mix ('#').
    std::int32_t currentGameType() const;

private:
    cdm::CClientDataModel* m_model;
    cdm::IDataModelBasics* m_basics;
    cdm::CTablesStore* m_tablesStore;
    cdm::CTableRequests* m_tableRequests;
    cdm::CTournamentsStore* m_tournamentsStore;
    cdm::CTournamentRequests* m_tournamentRequests;
    const std::function<cdm::TournamentTime()> m_tournamentTime;
    const CTableInfoPermanent& m_table;
    const std::uint32_t& m_entry;
    const bool& m_replay;
    const std::unique_ptr<CGameDataHelperBase>& m_helper;
    const std::unique_ptr<CTableGraphicsDataBase>& m_graphics;
    const std::unique_ptr<CTableGraphicsSceneBase>& m_scene;
};

}  // namespace Zevaz::gui
