#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/images/Image.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/LevelRows.h"

namespace Zevaz {
class ILocalizedTexts;
}
namespace Zevaz::cdm {
class CClientDataModel;
}
namespace Zevaz::cc {
class CTournamentNavigation;
class CNotificationPump;
}  // namespace Zevaz::cc
namespace Zevaz::gui {
class IZevazDialog;
class IZevazPanel;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

struct CTournamentPanelParts;

class CTournamentInfoTableHelper;

// The tabs of the tabbed tournament lobby panel. Each is made for one kind (0 widget, 1 QML;
// any other kind gives null), its host's data model and pump and the tournament id; the host
// places and owns it.

// The status tab: the common information labels with the information rows in a list below
// them; an empty comment collapses and the list takes its place.
class ITournamentLobbyStatusTabPanel : public scl::ITouchedListViewEvents {
public:
    static constexpr int kListId = 11715;

    ITournamentLobbyStatusTabPanel(int kind, gui::IZevazDialog& owner,
                                   const CTournamentPanelParts& parts, std::uint32_t tournamentId);
    ~ITournamentLobbyStatusTabPanel() override;

    virtual gui::IZevazPanel* panel() = 0;
    virtual void setTournament(std::uint32_t id) = 0;
    virtual void refresh() = 0;

    std::unique_ptr<CTournamentInfoTableHelper> rows;
    std::unique_ptr<scl::ITouchedListView> list;
};
ITournamentLobbyStatusTabPanel* createTournamentLobbyStatusTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId);

// The prizes tab: prize pools, bounty awards, the number of paid places and one row per place
// or range of places (or the text of a time-limit sharing instead of the rows).
class ITournamentLobbyPrizesTabPanel : public scl::ITouchedListViewEvents {
public:
    static constexpr int kListId = 21001;

    ITournamentLobbyPrizesTabPanel(int kind, std::uint32_t tournamentId);
    ~ITournamentLobbyPrizesTabPanel() override;

    virtual gui::IZevazPanel* panel() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;
    virtual void requestPrizes() = 0;
    virtual void updatePrizes(const std::vector<CTournamentPrizeDistribution>& list) = 0;
    // The prize pool's picture moved right behind the value's text (imageFollowsValue).
    void placeImageBehindValue();

    std::uint32_t tournamentId;
    // Sends the prize request; without it the tab shows only the pools.
    cc::CTournamentNavigation* tournaments = nullptr;
    std::vector<CTournamentPrizeDistribution> prizes;
    bool imageFollowsValue = false;
    std::unique_ptr<scl::IStatic> prizePoolCaption, prizePoolValue, prizePoolImage;
    std::unique_ptr<scl::IStatic> regPrizePoolCaption, regPrizePoolValue;
    std::unique_ptr<scl::IStatic> bountyPrizePoolCaption, bountyPrizePoolValue;
    std::unique_ptr<scl::IStatic> prizePlacesCaption, prizePlacesValue;
    std::unique_ptr<scl::IStatic> placeHeader, prizeHeader, distributionInfo;
    std::unique_ptr<scl::IStatic> bountyAwardsValue, bountyAwardsCaption;
    std::unique_ptr<scl::ITouchedListView> distributionList;
};
// Where a picture laid over a value label goes right behind the value's text of that width in a
// font of that point size: from the value's left edge past the text and two thirds of the font's
// pixel size, the picture's anchor point moved by its own width as its horizontal anchor says
// (half for the centre, whole for the right); its top, size and anchors stay.
scl::CPosition imageBehindValue(const scl::CPosition& value, int textWidth, double fontPoints,
                                const scl::CPosition& image);

ITournamentLobbyPrizesTabPanel* createTournamentLobbyPrizesTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId);

// The prizes tab's row: the places ("1", "4 - 9", "10 - " and the open-end text) and the prize
// parts joined with " + " (main, second, fifty-fifty, ticket, the extra prize; a zero main part is
// dropped when another part follows).
kel::base::CStringUtf8 prizeTabPlaces(const CTournamentPrizeDistribution& row,
                                      const ILocalizedTexts& texts);
kel::base::CStringUtf8 prizeTabPrize(const CTournamentPrizeDistribution& row,
                                     const CTournamentInfoEx& tournament,
                                     const ILocalizedTexts& texts);
// The tooltip lines of the prize pool: entrants, then for running and finished tournaments the
// buy-ins, rebuys and add-ons made.
kel::base::CStringUtf8 prizePoolTipLines(const CTournamentInfoEx& tournament,
                                         const ILocalizedTexts& texts);

// The levels tab: one row per blind level, the current one on the skin's background while the
// tournament seats or runs.
class ITournamentLobbyLevelsTabPanel : public scl::ITouchedListViewEvents {
public:
    static constexpr int kListId = 21001;
    // Level rows shown at most, whatever count the level table claims.
    static constexpr std::uint32_t kMaxLevels = 200;

    ITournamentLobbyLevelsTabPanel(int kind, std::uint32_t tournamentId);
    ~ITournamentLobbyLevelsTabPanel() override;

    virtual gui::IZevazPanel* panel() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;
    virtual void reloadLevels() = 0;

    std::uint32_t tournamentId;
    std::vector<CLevelRow> levels;
    std::unique_ptr<scl::IStatic> levelCaption, betsCaption, anteCaption, minCaption;
    std::unique_ptr<scl::ITouchedListView> list;
    scl::CImageMatrix currentLevelImages;
};
ITournamentLobbyLevelsTabPanel* createTournamentLobbyLevelsTab(int kind,
                                                               const CTournamentPanelParts& parts,
                                                               std::uint32_t tournamentId);

// The level row's texts: number, blinds (one amount for the games without a big blind), ante
// (only for the games that have one; else empty) and the minutes ("-" before a negative time).
struct CLevelTabTexts {
    kel::base::CStringUtf8 level, blinds, ante, minutes;
    bool hasAnte = false;
};
CLevelTabTexts levelTabTexts(const CLevelRow& row, const CTournamentInfoEx& tournament);

}  // namespace Zevaz::forms
