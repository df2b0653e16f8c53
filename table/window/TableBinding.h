#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "table/gamedata/TableModelParts.h"

namespace Zevaz {
class CClientGameStateBase;
class CTableInfoPermanent;
}  // namespace Zevaz

namespace Zevaz::gui {

class CGameDataHelperBase;
class CTableGraphicsDataBase;
class CTableGraphicsSceneBase;

// What a table window is bound to, as its collaborators read it: the data model's parts (one
// record, read as `modelParts().<part>`), the table's record and the player entry,
// whether it replays, and the three table graphics objects the window owns (the helper replaced
// as the window is bound again, the graphics data and the scene as its form is built again; null
// until then). The window holds one over its own members; its collaborators keep a reference for
// their life. GUI thread only.
class CTableBinding {
public:
    CTableBinding(CTableModelParts parts, const CTableInfoPermanent& table,
                  const std::uint32_t& entry, const bool& replay,
                  const std::unique_ptr<CGameDataHelperBase>& helper,
                  const std::unique_ptr<CTableGraphicsDataBase>& graphics,
                  const std::unique_ptr<CTableGraphicsSceneBase>& scene)
        : m_parts(std::move(parts)),
          m_table(table),
          m_entry(entry),
          m_replay(replay),
          m_helper(helper),
          m_graphics(graphics),
          m_scene(scene) {}
    CTableBinding(const CTableBinding&) = delete;
    CTableBinding& operator=(const CTableBinding&) = delete;

    const CTableModelParts& modelParts() const { return m_parts; }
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
    const CTableModelParts m_parts;
    const CTableInfoPermanent& m_table;
    const std::uint32_t& m_entry;
    const bool& m_replay;
    const std::unique_ptr<CGameDataHelperBase>& m_helper;
    const std::unique_ptr<CTableGraphicsDataBase>& m_graphics;
    const std::unique_ptr<CTableGraphicsSceneBase>& m_scene;
};

}  // namespace Zevaz::gui
