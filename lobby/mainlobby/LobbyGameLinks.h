#pragma once

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"

namespace Zevaz {
class CMiniConfig;
class CTableInfo;
}  // namespace Zevaz
namespace Zevaz::cc {
class CAppWebServices;
}

namespace Zevaz::forms {

// The links of table rows to their game type's page: the address from the room's
// configuration, the rows' "game-link" icon and the click that opens it. GUI thread only.
class CLobbyGameLinks {
public:
    CLobbyGameLinks(const CMiniConfig& config, cc::CAppWebServices& webServices);

    // The address a table's game type links to: the first usable one among the configuration's
    // addresses named "game-link-" and the type's mnemonic; empty without one.
    kel::base::CStringUtf8 address(const CTableInfo& table) const;
    // The "game-link" icon of a table row with its address as the tooltip.
    scl::CGridCellData icon(const CTableInfo& table) const;
    // The table's game link opens in the browser, under the wait cursor for a moment.
    void open(const CTableInfo& table);

private:
    const CMiniConfig& m_config;
    cc::CAppWebServices& m_webServices;
};

}  // namespace Zevaz::forms
