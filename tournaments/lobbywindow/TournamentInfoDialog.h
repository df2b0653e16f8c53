#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/grid/Grid.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "protocol/records/FeatureTranslationRecords.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/LevelRows.h"

namespace Zevaz::cc {
class CNotificationPump;
class CTournamentNavigation;
}  // namespace Zevaz::cc
namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::cdm {
class CTournamentsStore;
}

namespace Zevaz::forms {

struct CTournamentPanelParts;

using kel::base::CStringUtf8;

// "2", "10 - 20" or "10 - " and the open-end text: the entrants of a future prize row.
CStringUtf8 futurePrizeEntrantsText(const CTournamentFuturePrizeDistribution& row,
                                    const ILocalizedTexts& texts);
// "prize-places" by the number of places (equal counts by entrants the other way round),
// "entrants" by the first entrant count; any other column gives no order.
void sortFuturePrizes(std::vector<CTournamentFuturePrizeDistribution>& rows,
                      const CStringUtf8& column, bool ascending);

// The modal window of one tournament's structure: a caption line, the comment, summary labels
// and three lists (blind levels, prize places, prize places by entrants). It asks for the
// tournament's information and its prize distribution when built; every reply replaces the
// future prize rows, and the prize rows unless the tournament is seating or running.
class CTournamentInfoDialog : public gui::CWidgetZevazDialog,
                              public scl::IButtonEvents,
                              public scl::IGridEvents {
public:
    enum : int { kLevelGridId = 10202, kPrizeGridId = 10203, kFuturePrizeGridId = 10222 };
    static constexpr std::int32_t kPrizeRequest = 195;
    static constexpr std::int32_t kPrizeReply = 196;
    // The level list shows at most this many levels.
    static constexpr std::uint32_t kMaxLevels = 200;

    CTournamentInfoDialog(const CTournamentPanelParts& parts,
                          cc::CTournamentNavigation& tournaments,
                          const CTournamentInfoEx& tournament);
    ~CTournamentInfoDialog() override;

    CStringUtf8 getLayoutPath() const override { return "/tourninfo"; }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onNotification(const cdm::CNotification* notification) override;
    void onSessionLost() override { closeDialog(0); }

    void onButtonClicked(scl::IButton* /*button*/) override {}

    int getRowCount(scl::CGrid* grid) override;
    CStringUtf8 getCellValue(scl::CGrid* grid, int row, const CStringUtf8& column) override;
    scl::CFontInfo getCellFont(scl::CGrid* grid, int row, int column,
                               const scl::CFontInfo& font) override;
    bool isSortable(scl::CGrid* /*grid*/) override { return true; }
    void onSortChanged(scl::CGrid* grid, const CStringUtf8& column, bool ascending) override;

    void refreshInfoTexts();
    void refreshLevels();
    void setPrizeDistribution(const std::vector<CTournamentPrizeDistribution>& rows);
    void setFuturePrizeDistribution(const std::vector<CTournamentFuturePrizeDistribution>& rows);
    void onPrizeDistributionReply(const CMessage& reply);

    const CTournamentInfoEx& tournament() const { return m_record; }
    const std::vector<CLevelRow>& levels() const { return m_levels; }
    const std::vector<CTournamentPrizeDistribution>& prizes() const { return m_prizes; }
    const std::vector<CTournamentFuturePrizeDistribution>& futurePrizes() const {
        return m_futurePrizes;
    }
    scl::CGrid& levelGrid() { return m_levelGrid; }
    scl::CGrid& prizeGrid() { return m_prizeGrid; }
    scl::CGrid& futurePrizeGrid() { return m_futurePrizeGrid; }
    // A label by its node name ("/label_rebuy" ...); null for another name.
    scl::IStatic* label(const CStringUtf8& name) const;

private:
    struct CNamedLabel {
        const char* name;
        int id;
        const char* key;  // the initial text, null for none
        std::unique_ptr<scl::IStatic> control;
    };
    void setLabel(const char* name, const CStringUtf8& text);
    bool labelHidden(const char* name) const;
    CStringUtf8 extraText(const char* key, const char* feeKey, std::int64_t amount,
                          std::int64_t fee) const;
    const void* self() const { return static_cast<const cc::IQueuedNotificationSink*>(this); }

    cc::CTournamentNavigation& m_tournaments;
    // The record's store, for its updates; null without a model.
    const cdm::CTournamentsStore* m_store;
    CTournamentInfoEx m_record;
    std::vector<CLevelRow> m_levels;
    std::vector<CTournamentPrizeDistribution> m_prizes;
    std::vector<CTournamentFuturePrizeDistribution> m_futurePrizes;
    std::vector<CNamedLabel> m_labels;
    scl::CGrid m_levelGrid{this};
    scl::CGrid m_prizeGrid{this};
    scl::CGrid m_futurePrizeGrid{this};
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
