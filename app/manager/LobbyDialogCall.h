#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cdm {
class CClientDataModel;
}
namespace gui {
class IZevazDialog;
}
namespace utils {
class TTFilter;
}

namespace cc {

class CNotificationPump;

// The dialogs a desktop lobby opens; most lie above the application manager, so the lobby
// asks the window factory for them.
enum class ELobbyDialog {
    TablesViewFilter,
    TournamentsViewFilter,
    SitAndGoViewFilter,
    LuckySpin,
    WebCashier,
    ChangeEmail,
    ChangePassword,
    ChangeAddress,
    HandByNumber,
    HandHistory,
    ConnectionState,
    Support,
    About,
    TournamentSearch,
    MyTournaments,
    HotKeys,
    ActivateAccount,
    AvatarManager,
    Verification,
    PlayerSearch,
    QuickSeating,
    UnregisterFromTournaments,
    VipStatus,
    Options,
    HandsHistoryOptions,
    PersonalStatistics,
    SkinsManager,
    RatesSlider,
    ResponsibleGaming,
};

// One dialog asked for, with what its constructor takes besides the data model and pump.
struct CLobbyDialogCall {
    ELobbyDialog dialog = ELobbyDialog::About;
    cdm::CClientDataModel* model = nullptr;
    CNotificationPump* pump = nullptr;
    gui::IZevazDialog* parent = nullptr;
    // The view filter dialogs' filter (edited in place), not owned.
    utils::TTFilter* filter = nullptr;
    // A game type letter, a page or kind number, a tab; what the dialog takes.
    std::int32_t value = 0;
    // A yes/no argument: the game-server line, the player's own tournaments (a view filter),
    // the spin-and-go ones among them (their window), closing the program rather than
    // logging out.
    bool flag = false;
};

// How the dialog ended: 1 accepted, with the texts it collected in its fields' order, a chosen
// id, and the quick boxes of a filter dialog's panel (empty: the panel has none). Dialogs that
// act on their entry themselves (a hand by its number, a tournament search) and windows that
// stay open answer 0.
struct CLobbyDialogAnswer {
    int result = 0;
    std::vector<kel::base::CStringUtf8> texts;
    std::uint32_t id = 0;
    std::optional<bool> showRegistered;
    std::optional<bool> hidePlayMoney;
};

}  // namespace cc
}  // namespace Zevaz
