#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::scl {
class IRichEdit;
}

namespace Zevaz::gui {

class CGameDataHelperBase;
class CResLoader;

// The stakes text of a tournament level (amounts in tournament chips); letter and anteOnly
// choose the Chinese unit-cost, ante-only or blinds forms.
kel::base::CStringUtf8 tournamentStakesText(const ILocalizedTexts& texts, std::int32_t letter,
                                            bool anteOnly, std::int64_t first, std::int64_t second,
                                            std::int64_t ante);

// Writes the information text of a table into a rich edit: the running tournament's figures
// at a tournament table, the skin's table-info lines at a cash table, and the games of a
// mixed game. GUI thread only.
class CTableInformationText {
public:
    CTableInformationText(CGameDataHelperBase* gameData, const CResLoader* resources,
                          const ILocalizedTexts* texts, scl::IRichEdit* edit)
        : m_gameData(gameData), m_resources(resources), m_texts(texts), m_edit(edit) {}

    void setEdit(scl::IRichEdit* edit) { m_edit = edit; }
    void build();

private:
    void buildTournament(kel::base::CStringUtf8& mixedName);
    void buildCash(kel::base::CStringUtf8& mixedName);
    void append(const kel::base::CStringUtf8& text);
    // The player's place among those still in, by chips; 0 when he is not in the list. Ranked
    // again only when the tournament's list or the player changed: the text is built every
    // second, and the list may hold thousands.
    std::uint64_t placeOf(std::uint32_t tournamentId, std::uint32_t playerId);

    struct CRankedPlace {
        std::uint32_t tournamentId = 0;
        std::uint32_t playerId = 0;
        std::uint64_t revision = 0;
        std::uint64_t place = 0;
    };

    CGameDataHelperBase* m_gameData;
    const CResLoader* m_resources;
    const ILocalizedTexts* m_texts;
    scl::IRichEdit* m_edit;
    CRankedPlace m_ranked;
};

}  // namespace Zevaz::gui
