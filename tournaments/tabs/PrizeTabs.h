#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "tournaments/common/LevelRows.h"
#include "tournaments/tabs/EmbeddedInfoPanels.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

// The prizes tab: the tournament's prize distribution as a sortable list (or the text of a
// time-limit sharing), with the entries and prize pool info panels at the skin's positions.
class ITournamentLobbyPrizesPanel : public scl::IGridEvents {
public:
    static constexpr int kPrizeGridId = 12001;

    ITournamentLobbyPrizesPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    ~ITournamentLobbyPrizesPanel() override;

    // Kind 0 the widget variant, 1 the QML one, else null. The host owns the tab.
    static ITournamentLobbyPrizesPanel* create(int kind, const CTournamentPanelParts& parts,
                                               std::uint32_t tournamentId,
                                               const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    virtual void refreshPrizes() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    CPrizeList prizes;
    std::unique_ptr<scl::IStatic> captionLabel;
    std::unique_ptr<scl::IStatic> infoLabel;
    scl::CGrid prizeGrid{this};
    CEmbeddedInfoPanel prizePoolPanel;
    CEmbeddedInfoPanel entriesPanel;
};

// The levels tab: the blind structure with the current level in the skin's colour, the prize
// list when the skin gives the tab one, and the structure info panel.
class ITournamentLobbyLevelsPanel : public scl::IGridEvents {
public:
    static constexpr int kLevelGridId = 12001;
    static constexpr int kPrizeGridId = 12002;
    // A server-given level count beyond this shows only this many rows.
    static constexpr std::uint32_t kMaxLevelRows = 1000;

    using CLevelRow = forms::CLevelRow;

    ITournamentLobbyLevelsPanel(std::uint32_t id, kel::base::CStringUtf8 path);
    ~ITournamentLobbyLevelsPanel() override;

    static ITournamentLobbyLevelsPanel* create(int kind, const CTournamentPanelParts& parts,
                                               std::uint32_t tournamentId,
                                               const kel::base::CStringUtf8& layoutPath);
    virtual gui::IZevazPanel* panel() = 0;
    virtual void refreshLevels() = 0;
    virtual void refreshPrizes() = 0;
    virtual void setTournamentId(std::uint32_t id) = 0;

    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    std::vector<CLevelRow> levels;
    CPrizeList prizes;
    std::unique_ptr<scl::IStatic> levelsCaption;
    scl::CGrid levelGrid{this};
    std::unique_ptr<scl::IStatic> prizeCaption;
    std::unique_ptr<scl::IStatic> infoLabel;
    scl::CGrid prizeGrid{this};
    CEmbeddedInfoPanel structurePanel;
    scl::ColorWord currentLevelColor = 0;
};

}  // namespace Zevaz::forms
