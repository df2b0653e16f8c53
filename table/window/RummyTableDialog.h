#pragma once

#include "table/window/TableDialogCommon.h"

namespace Zevaz::forms {

// The rummy table window ("/table_rummy"): the rummy helper, graphics data and scene over the
// common window; the player's cards are clicked, dropped on the open deck or the finish slot,
// and the decks are clicked to draw. The window sends the rummy actions as PlayEx with the card
// indexes; the one rule it applies itself is refusing a wild joker from the open deck.
class CTableDialogRummy : public CTableDialogCommon {
public:
    enum RummyAction : std::int32_t {
        kDeclare = 30,
        kDiscard = 31,
        kDrop = 32,
        kDrawOpen = 33,
        kDrawClosed = 34,
        kFinish = 35,
    };

    CTableDialogRummy(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                      gui::CZevazDialogsHolder* registry, const CTableInfoPermanent& table);
    ~CTableDialogRummy() override;

    bool isRummy() const override { return true; }
    void onButtonClicked(scl::IButton* button) override;
    void onMouseRelease(const scl::CPoint& point, bool left, bool right) override;

    // Always true; sends only while the player is to act and the state offers the action.
    bool playAction(std::int32_t action);
    // Card clicks, drops on the finish slot (35) or the open deck (31), deck clicks (33, 34).
    void onTableMouseRelease(const scl::CPoint& point);
    bool isActionEnabled(std::int32_t action) const;
    // The action buttons for the drawn state's offered actions (the first button that lists
    // an action shows it; the rest hide).
    void setActionControls();

protected:
    std::unique_ptr<gui::CGameDataHelperBase> createGameDataHelper(const CTableInfoPermanent& table,
                                                                   std::uint32_t entry,
                                                                   bool replay) override;
    std::unique_ptr<gui::CTableGraphicsDataBase> createTableGraphicsData() override;
    std::unique_ptr<gui::CTableGraphicsSceneBase> createTableGraphicsScene() override;
    void updateActionButtonEnabled(gui::IActionButton& button) override;
    void onStepped() override;
    // The refusal of a wild joker from the open deck (a warning box over the window).
    virtual void showWildJokerRefusal();

private:
    void redrawHand();
};

}  // namespace Zevaz::forms
