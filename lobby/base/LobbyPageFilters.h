#pragma once

#include "lobby/base/LobbyTabState.h"

namespace Zevaz::cdm {
class CCurrenciesStore;
class CPlayerAccountStore;
class CTournamentsStore;
}  // namespace Zevaz::cdm
namespace Zevaz::scl {
class IEdit;
}
namespace Zevaz::utils {
class TTFilter;
}

namespace Zevaz::forms {

class CLobbyControls;
class CTabRowGroups;

// The few lobby operations the page filters read.
class ILobbyPageFiltersHost {
public:
    virtual ~ILobbyPageFiltersHost() = default;
    // The tab rows whose checked tabs become the filter's criteria.
    virtual CTabRowGroups& tabRows() = 0;
    // The filter check boxes and the play-money button, by their skin path.
    virtual CLobbyControls& controls() = 0;
    // Its text reaches the tournament filters once it has its window.
    virtual scl::IEdit& nameFilter() = 0;
    // The money the play-money button shows.
    virtual bool playMoney() const = 0;
    // The page the lobby shows now.
    virtual const CLobbyTabState& shownTab() const = 0;
};

// The list filter of a page: the page's filter singleton with the tab rows, the filter boxes,
// the name text and the money shown copied into it. GUI thread only.
class CLobbyPageFilters {
public:
    CLobbyPageFilters(ILobbyPageFiltersHost& host, const cdm::CCurrenciesStore& currencies,
                      const cdm::CTournamentsStore& tournaments,
                      const cdm::CPlayerAccountStore& account)
        : m_host(host), m_currencies(currencies), m_tournaments(tournaments), m_account(account) {}
    CLobbyPageFilters(const CLobbyPageFilters&) = delete;
    CLobbyPageFilters& operator=(const CLobbyPageFilters&) = delete;

    // The filter of the page, brought up to the controls; none for page 0.
    utils::TTFilter* filterFor(const CLobbyTabState& tab);
    // The filter of the page shown.
    utils::TTFilter* currentFilter() { return filterFor(m_host.shownTab()); }

private:
    ILobbyPageFiltersHost& m_host;
    const cdm::CCurrenciesStore& m_currencies;
    const cdm::CTournamentsStore& m_tournaments;
    const cdm::CPlayerAccountStore& m_account;
};

}  // namespace Zevaz::forms
