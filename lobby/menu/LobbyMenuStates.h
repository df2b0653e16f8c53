#pragma once

#include <initializer_list>
#include <vector>

namespace Zevaz::cc {
class CGameOptions;
}
namespace Zevaz::cdm {
class CAccountQueries;
class CPlayerAccountStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class CWidgetMenu;
}

namespace Zevaz::forms {

// A lobby's menu bar kept in step with the room: which commands the player's state allows and
// which options are ticked. Both lobbies' bars follow the same rules; a lobby names the few
// account commands only its own bar offers. Items the bar lacks are passed over. GUI thread only.
class CLobbyMenuStates {
public:
    // `ownAccountCommands`: commands of this lobby's bar alone that need a logged-in player.
    CLobbyMenuStates(scl::CWidgetMenu& bar, const cdm::IDataModelBasics& basics,
                     const cdm::CPlayerAccountStore& account, const cdm::CAccountQueries& queries,
                     const cc::CGameOptions& options,
                     std::initializer_list<int> ownAccountCommands = {});

    // Enabled states and check marks from the data model, the game options and the settings;
    // an empty bar (not built yet) is left alone.
    void refresh();

private:
    scl::CWidgetMenu& m_bar;
    const cdm::IDataModelBasics& m_basics;
    const cdm::CPlayerAccountStore& m_account;
    const cdm::CAccountQueries& m_queries;
    const cc::CGameOptions& m_options;
    std::vector<int> m_ownAccountCommands;
};

}  // namespace Zevaz::forms
