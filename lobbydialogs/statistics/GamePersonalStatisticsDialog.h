#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/richedit/RichEdit.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "game/history/GameHistory.h"

namespace Zevaz::forms {

// One piece of the statistics text: colour index (0 caption, 1 family lines, 2 pots), weight
// and the text with its line feed.
struct CStatisticsPiece {
    int color = 0;
    bool bold = false;
    kel::base::CStringUtf8 text;

    bool operator==(const CStatisticsPiece& o) const {
        return color == o.color && bold == o.bold && text == o.text;
    }
};

// The player's statistics of one game letter.
using GameStatisticsOf = std::function<TableGameStats(std::int32_t letter)>;

// The text of the personal statistics: the hold'em family, the stud family and the pots won
// over both. Draw, Turkish and Chinese-poker games count nowhere.
std::vector<CStatisticsPiece> personalStatisticsText(const ILocalizedTexts& texts,
                                                     const GameStatisticsOf& statisticsOf);

// The player's own statistics by game family, rebuilt with every new hand while open, from the
// sums of the player's hands it is handed.
class CGamePersonalStatisticsDialog : public gui::CWidgetZevazDialog,
                                      public scl::IButtonEvents,
                                      public scl::IRichEditEvents {
public:
    static constexpr int kViewId = 1501;

    CGamePersonalStatisticsDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                  GameStatisticsOf statisticsOf);

    kel::base::CStringUtf8 getLayoutPath() const override { return "/game-personal-statistic"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void onNotification(const cdm::CNotification* notification) override;
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    void fillStatistics();
    scl::IRichEdit& view() { return *m_view; }

private:
    std::unique_ptr<scl::IButton> m_close;
    std::unique_ptr<scl::IRichEdit> m_view;
    GameStatisticsOf m_statisticsOf;
};

}  // namespace Zevaz::forms
