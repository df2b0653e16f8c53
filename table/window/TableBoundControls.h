/*
 * Owns the buttons and statics that the common window's operations work on. It creates nothing
 * itself, so a pointer stays null until its owner fills it, and an existing control may still have
 * no window behind it.
 */
#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"

namespace Zevaz::forms {

// The common window's controls bound from the skin for its operations (each unbound where the
// skin leaves it out).
struct CTableBoundControls {
    // Members are destroyed in reverse order of declaration, so moving one changes the teardown
    // order. A reference to a control holds only until its pointer is reset.
    std::unique_ptr<scl::IButton> rabbitHunting;
    std::unique_ptr<scl::IButton> resumeClub;
    std::unique_ptr<scl::IButton> walletButton;
    std::unique_ptr<scl::IButton> showMiniGames;
    std::unique_ptr<scl::IButton> hideMiniGames;
    std::unique_ptr<scl::IButton> homeButton;
    std::unique_ptr<scl::IButton> replayButton;
    std::unique_ptr<scl::IStatic> sitDownHint;
    std::unique_ptr<scl::IButton> requestAction;
    std::unique_ptr<scl::IButton> addMoney;
    std::unique_ptr<scl::IButton> randomSeat;
    std::unique_ptr<scl::IButton> rebuyThreshold;
    std::unique_ptr<scl::IButton> authorizedBuyIn;
    std::unique_ptr<scl::IStatic> authorizedBuyInNotice;
    std::unique_ptr<scl::IButton> gameResults;
    std::unique_ptr<scl::IStatic> connectionState;
    std::unique_ptr<scl::IStatic> clubAutoResumeTitle;
    std::unique_ptr<scl::IButton> tableSkins;
    std::unique_ptr<scl::IStatic> prizePool;
};

}  // namespace Zevaz::forms
