#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "controls/touchlist/TouchedListView.h"
#include "game/format/TournamentTexts.h"
#include "game/history/GameHistory.h"
#include "protocol/records/PrizeDistribution.h"
#include "protocol/records/TableInfo.h"
#include "protocol/records/TournamentInfo.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/info/TablePanelBase.h"

namespace Zevaz::forms {

// The frame the two information lists of a table share: a text background, a one-column
// list of caption and value rows and a close button. Rows are rebuilt on every refresh and
// fill their cells when the list asks, so they always show the current records.
class CTableInfoListPanel : public CTablePanelBase,
                            public scl::ITouchedListViewEvents,
                            public scl::IButtonEvents {
public:
    struct InfoRow {
        kel::base::CStringUtf8 key;  // also the list style of the row
        std::function<void(scl::CTouchedListViewCellData&)> fill;
        std::function<void()> onClick;
    };

    explicit CTableInfoListPanel(const TablePanelContext& context);
    ~CTableInfoListPanel() override;

    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void refresh() override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;

    int getItemCount(scl::ITouchedListView* view) override;
    kel::base::CStringUtf8 getCellStyle(scl::ITouchedListView* view, int row, int column) override;
    void prepareCell(scl::ITouchedListView* view, int row, int column, bool selected,
                     scl::CTouchedListViewCellData& cell) override;
    void onCellClicked(scl::ITouchedListView* view, int row, int column,
                       const scl::CPoint& point) override;
    void onButtonClicked(scl::IButton* button) override;

    const std::vector<InfoRow>& rows() const { return m_rows; }
    // The caption and value the row shows now.
    std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8> rowTexts(std::size_t row);
    scl::ITouchedListView& list() { return *m_list; }

protected:
    virtual void rebuildRows() = 0;
    // A row whose caption is localized and whose value is computed at each fill.
    void addRow(const char* key, const kel::base::CStringUtf8& captionKey,
                std::function<kel::base::CStringUtf8()> value, std::function<void()> onClick = {});
    void deselectAll();
    void reloadList();

    std::unique_ptr<scl::IStatic> m_textBackground;
    std::unique_ptr<scl::ITouchedListView> m_list;
    std::unique_ptr<scl::IButton> m_closeButton;
    std::vector<InfoRow> m_rows;
};

// A cash table's information list: name, game, limit, rake, buy-ins, stakes, second run;
// point cost and limit for Chinese poker.
class CTableInfoPanel : public CTableInfoListPanel {
public:
    using WebOpener = std::function<void(const kel::base::CStringUtf8& address)>;

    explicit CTableInfoPanel(const TablePanelContext& context);
    ~CTableInfoPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getCaption() const override;
    // Where the rake page goes; the application manager's browser opener by default.
    void setWebOpener(WebOpener opener) { m_opener = std::move(opener); }

protected:
    void rebuildRows() override;

private:
    void openRakePage();

    WebOpener m_opener;
};

// A tournament table's information list, counting its level and break times down once a
// second and asking for the tournament's prize distribution.
class CTableTournamentInfoPanel : public CTableInfoListPanel {
public:
    static constexpr int kCountdownTimer = 9253;
    using Clock = std::function<std::int64_t()>;  // seconds since 1970

    explicit CTableTournamentInfoPanel(const TablePanelContext& context);
    ~CTableTournamentInfoPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void onTimer(scl::CTimer* timer) override;
    void onNotification(const cdm::CNotification* notification) override;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    const std::vector<CTournamentPrizeDistribution>& prizeRows() const { return m_prizeRows; }
    // The prize distribution reply in the notification, when it answers this panel's request.
    void onPrizeDistribution(const cdm::CNotification& notification);

protected:
    void rebuildRows() override;

private:
    void requestPrizes();
    std::uint32_t tournamentId() const;
    bool onBreak() const {
        return (m_tournament.tournamentFlags & tournament_flags::kOnBreak) != 0;
    }

    Clock m_clock;
    CTableInfo m_table;
    CTournamentInfoEx m_tournament;
    CTournamentLevelInfo m_level;
    CLevelCountdown m_countdown;
    std::vector<CTournamentPrizeDistribution> m_prizeRows;
};

}  // namespace Zevaz::forms
