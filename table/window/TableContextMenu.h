#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/manager/GameOptionsHolder.h"
#include "base/text/StringUtf8.h"
#include "controls/form/MenuEvents.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz {
class CClientGameStateBase;
class CTableInfoPermanent;
namespace cc {
class CAppWebServices;
class CGameOptions;
class CTableWindows;
}  // namespace cc
namespace gui {
class CResLoader;
class CTableGraphicsDataBase;
struct CTableModelParts;
}  // namespace gui
namespace scl {
class CWidgetMenu;
class IMenuItem;
}  // namespace scl
}  // namespace Zevaz

namespace Zevaz::forms {

class CTableGameReplay;
class CTableRebuyButtons;
class ITablePlayerNotes;

// The ids of the table's context menu and of the table options commands it runs.
struct CTableMenuIds {
    enum MenuId : int {
        kMenuAnimation = 40103,
        kMenuSound = 40104,
        kMenuBetAmounts = 40112,
        kMenuMuckLosingHand = 40113,
        kMenuAutoPostBlinds = 40116,
        kMenuAutoOpenTable = 40117,
        kMenuBetOnEnter = 40145,
        kMenuRunItTwice = 40152,
        kMenuBankUp = 40153,
        kMenuDealerChat = 40174,
        kMenuAutoPostAnte = 40209,
        kMenuTransferToSeat = 40211,
        kMenuGetMoney = 41673,
        kMenuRebuy = 41674,
        kMenuChangeAvatar = 41675,
        kMenuPlayerNote = 41676,
        kMenuReplay = 41677,
        kMenuSitDownHere = 41678,
        kMenuFavoriteSeat = 41679,
        kMenuSitOutAll = 41682,
        kMenuSitInAll = 41683,
        kMenuAboutStatistics = 41684,
        kMenuDisableStatistics = 41685,
        kMenuHideAvatar = 41695,
        kMenuBacklight = 41696,
        kMenuBacklightOff = 41697,
        kMenuBacklightChoose = 41707,
        kMenuHidePopupChat = 41708,
        kMenuBlockChat = 41709,
        kMenuReportChat = 41710,
        kMenuSitOutNextBigBlindAll = 41711,
        kMenuReturnMoney = 41713,
        kMenuAutoStraddle = 41714,
        kMenuDoubleRebuy = 41720,
    };
};

// The table as the menu reads it, and the view's turn it asks for: the window owns the drawn
// table and its seats.
class ITableMenuSeats {
public:
    virtual ~ITableMenuSeats() = default;
    virtual const CTableInfoPermanent& table() const = 0;
    // The drawn state; null before the window is bound.
    virtual const CClientGameStateBase* drawnState() const = 0;
    virtual const gui::CTableGraphicsDataBase* graphics() const = 0;
    virtual std::uint32_t seatAtPoint(const scl::CPoint& point) const = 0;
    virtual bool isClientSeated() const = 0;
    virtual std::int32_t gameType() const = 0;
    // The table drawn turned by the rotation, the boxes following it.
    virtual void turnSeats(std::int32_t rotation) = 0;
};

// The window as the menu's frame: its skin, its life, and what it opens over itself.
class ITableMenuFrame {
public:
    virtual ~ITableMenuFrame() = default;
    virtual kel::base::CStringUtf8 text(const kel::base::CStringUtf8& key) const = 0;
    virtual bool hasText(const kel::base::CStringUtf8& key) const = 0;
    virtual const gui::CResLoader& resources() const = 0;
    virtual kel::base::CStringUtf8 layoutPath() const = 0;
    // Still there after a command whose own loop (a question, a dialog) ran the events.
    virtual bool windowExists() const = 0;
    // The built menu becomes the window's context menu.
    virtual void registerMenu(scl::CWidgetMenu& menu) = 0;
    // The colour chooser, starting at the label; done gets the choice, or none when cancelled.
    virtual void pickLabelColor(std::uint32_t label,
                                std::function<void(std::optional<std::uint32_t>)> done) = 0;
    virtual void openAvatarChange() = 0;
};

// The options the menu ticks and toggles, and the program behind them.
class ITableMenuOptions {
public:
    virtual ~ITableMenuOptions() = default;
    // The window's own copy of the options, and the program's master copy.
    virtual gui::CGameOptionsHolder& ownOptions() = 0;
    virtual gui::CGameOptionsHolder& masterOptions() = 0;
    // The application's options, table windows and web services; null without an application.
    virtual cc::CGameOptions* applicationOptions() const = 0;
    virtual cc::CTableWindows* tableWindows() const = 0;
    virtual cc::CAppWebServices* webServices() const = 0;
    // The model's parts the menu reads; all null without a model.
    virtual const gui::CTableModelParts& modelParts() const = 0;
    virtual const ITablePlayerNotes* playerNotes() const = 0;
};

// The player's money at the table.
class ITableMenuMoney {
public:
    virtual ~ITableMenuMoney() = default;
    virtual bool canAddChips() const = 0;
    virtual bool canReturnMoney() const = 0;
    virtual void addMoney() = 0;
    virtual void returnMoney() = 0;
};

// The other players' seats: their menu, notes, chat report and the transfer to them.
class ITableMenuPlayers {
public:
    virtual ~ITableMenuPlayers() = default;
    // The player menu of the seat (a second call closes it); true when it is open after.
    virtual bool togglePlayerMenu(std::uint32_t seat) = 0;
    // The seat's player's note in the window's notes editor; false when it has none.
    virtual bool showNoteOf(std::uint32_t seat) = 0;
    // The seat's player's chat lines to the room's support, and whether that may be done now
    // (once a seat is reported, not again for a while).
    virtual void reportChat(std::uint32_t seat) = 0;
    virtual bool mayReportChat(std::uint32_t seat) const = 0;
    virtual void openTransfer(std::uint32_t seat) = 0;
};

// The standing choices of a playing window that keeps table options (the poker window's
// option boxes).
class ITableMenuTableOptions {
public:
    virtual ~ITableMenuTableOptions() = default;
    virtual bool isStraddleChoiceOffered() const = 0;
};

// What the menu reaches, each piece from whoever owns its state. tableOptions is null where
// the window keeps no table options (the rummy window).
struct CTableMenuReach {
    ITableMenuSeats& seats;
    ITableMenuFrame& frame;
    ITableMenuOptions& options;
    ITableMenuMoney& money;
    ITableMenuPlayers& players;
    CTableRebuyButtons& rebuys;
    CTableGameReplay& replay;
    const ITableMenuTableOptions* tableOptions;
};

// The table's context menu: built with the form, its items made current for a point before it
// opens (the table menu panel shows and runs the same items), and the chosen command carried
// out, the table options commands among them. GUI thread only; no exception leaves an entry
// point.
class CTableContextMenu : public CTableMenuIds, public scl::IMenuEvents {
public:
    explicit CTableContextMenu(const CTableMenuReach& reach);
    ~CTableContextMenu() override;
    CTableContextMenu(const CTableContextMenu&) = delete;
    CTableContextMenu& operator=(const CTableContextMenu&) = delete;

    // Made anew for the window's form.
    void build();
    scl::CWidgetMenu* menu() const { return m_menu.get(); }
    // The items for a click at the point (the seat under it; a point beside every seat leaves
    // the player items off). Nothing while the menu is empty.
    void update(const scl::CPoint& point);
    // The right click at the point: the items made current, then the menu at the screen point.
    void popup(const scl::CPoint& point, const scl::CPoint& global);
    // A chosen item (or a command by id): run, then the items made current again for the point
    // they were last made for.
    void onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) override;
    // A command with its item's data (a seat, 255 for none).
    void run(int id, std::uint32_t data);
    // The option commands: toggled on the window; false for any other id.
    bool runOptionCommand(int id);
    // The seat's player gets the palette's colour of the command (any other command clears
    // his label); the chooser's colour with chooseColorLabel.
    void setColorLabel(std::uint32_t seat, int command);
    void chooseColorLabel(std::uint32_t seat);
    // The player level lets the avatar change (the item wants the seat too).
    bool avatarChangeAllowed() const;
    bool canChangeAvatar() const;

private:
    std::unique_ptr<scl::IMenuItem> buildBacklightMenu();
    void updateBacklightMenu(std::uint32_t seat, std::uint32_t player, bool possible);
    void updateOptionItems();
    // Where the state's seat is drawn at the current rotation (255 for none).
    std::uint32_t placeOfSeat(std::uint32_t seat) const;
    std::uint32_t playerAt(std::uint32_t seat) const;
    void togglePlayerFlag(gui::EPlayerList list, std::uint32_t seat);
    void openPlayerNote(std::uint32_t seat);
    void chooseFavoriteSeat(std::uint32_t viewSeat);
    void toggleOwnOption(gui::EGameOption option);

    CTableMenuReach m_reach;
    std::unique_ptr<scl::CWidgetMenu> m_menu;
    // The point the items were last made current for.
    scl::CPoint m_point{-1, -1};
    // Gone with the menu: a command whose loop took the window away touches nothing after.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Zevaz::forms
