#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "lobby/menu/ItemsListHeaderPanel.h"
#include "protocol/records/PlayerInTournament.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cdm {
class CClientDataModel;
class CTournamentsStore;
}  // namespace Zevaz::cdm
namespace Zevaz::cc {
class CTableOpener;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::gui {
class IZevazPanel;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

// The players tab of the tabbed tournament lobby panel: the tournament's entries as a touch
// list (name, place, chips or prize, the table while running), searchable and sortable through
// the items-list header panel when the skin has one. A tap on an entry at a table opens it.
class ITournamentLobbyPlayersTabPanel : public IItemsListHeaderPanelDataProcessor,
                                        public scl::ITouchedListViewEvents {
public:
    static constexpr int kListId = 22001;
    // Colours as the list draws them (red in the low byte): dark green and orange.
    static constexpr scl::ColorWord kActivePlayerColor = 0xFF007F00;
    static constexpr scl::ColorWord kUserItemColor = 0xFF366AFF;

    ITournamentLobbyPlayersTabPanel(int kind, std::uint32_t tournamentId);
    ~ITournamentLobbyPlayersTabPanel() override;

    virtual gui::IZevazPanel* panel() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;
    // Re-reads the entries, filters them by the search text and sorts them.
    virtual void refreshPlayers() = 0;
    // Running or done, or cancelled with a prize paid.
    virtual bool hasPrizeColumn() const = 0;
    // The selected entry; false with nothing selected.
    virtual bool selectedPlayer(std::uint32_t& playerId, std::uint32_t& entryIndex) const = 0;
    // The header panel, null when the skin has none.
    virtual IItemsListHeaderPanel* header() const = 0;

    std::uint32_t tournamentId;
    // Opens a tapped entry's table; without it a tap only clears the selection.
    cc::CTableOpener* tableOpener = nullptr;
    std::vector<CPlayerInTournamentInfo> players;
    std::unique_ptr<scl::IStatic> playerHeader, rankHeader, prizeHeader, tableIdHeader;
    std::unique_ptr<scl::ITouchedListView> list;
    scl::ColorWord activePlayerColor = kActivePlayerColor;
    scl::ColorWord userItemColor = kUserItemColor;
};
ITournamentLobbyPlayersTabPanel* createTournamentLobbyPlayersTab(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId);

// The place of an entry: "5" for a fixed place, "8 - 10" for a shared range, the expected
// place standing in while the place is not fixed (-1).
kel::base::CStringUtf8 playersTabPlaceText(const CPlayerInTournamentInfo& player);

// One row of the players tab as the list draws it. header flags: whether the skin's column
// captions exist (without them each text carries its own caption).
struct CPlayersTabRowInputs {
    bool ownEntry = false;
    bool useDisplayNames = false;
    bool prizeColumn = false;
    bool rankHeader = true;
    bool prizeHeader = true;
    bool tableIdHeader = false;
    scl::ColorWord activePlayerColor = ITournamentLobbyPlayersTabPanel::kActivePlayerColor;
    scl::ColorWord userItemColor = ITournamentLobbyPlayersTabPanel::kUserItemColor;
};
void fillPlayersTabRow(const CPlayerInTournamentInfo& player, const CTournamentInfoEx& tournament,
                       const CPlayersTabRowInputs& in, const ILocalizedTexts& texts,
                       scl::CTouchedListViewCellData& cell);

// True for a cancelled tournament in which an entry won a main or second prize.
bool hasPrizesAfterCancel(const cdm::CTournamentsStore& store, std::uint32_t tournamentId);

// "%1" the signed number, "%2" the unsigned one; "%" and another character gives that
// character, a "%" at the end is dropped.
kel::base::CStringUtf8 formatIntPair(const kel::base::CStringUtf8& format, std::int32_t first,
                                     std::uint32_t second);

// The time left until a date as the skin's period text (days, hours, minutes, seconds filled
// into its integer conversions; any other conversion, "%s" for one, shows as written); the none
// text for an empty or zero date; a date past gives zeros.
kel::base::CStringUtf8 countdownText(const kel::base::CStringUtf8& periodFormat,
                                     const kel::base::CStringUtf8& until,
                                     const kel::base::CStringUtf8& serverNow,
                                     const kel::base::CStringUtf8& none);

}  // namespace Zevaz::forms
