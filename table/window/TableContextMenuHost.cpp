// The common window's side of its context menu: the pieces of the menu's reach it owns, and the
// window's entries into the menu.

#include "table/window/TableContextMenuHost.h"
#include "table/window/TableDialogCommonParts.h"

#include "controls/menu/Menu.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/window/TableGameReplay.h"
#include "table/window/TableRebuyButtons.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// This function-local static is built at first use and shared by every table window of the
// process. Frame::openAvatarChange reads it, and setAvatarChangeOpener replaces it.
CTableDialogCommon::AvatarChangeOpener& avatarChangeOpenerSlot() {
    static CTableDialogCommon::AvatarChangeOpener opener;
    return opener;
}

}  // namespace

// ---- the pieces ---------------------------------------------------------------------------------

class CTableDialogCommon::ContextMenuReach::Seats : public ITableMenuSeats {
public:
    explicit Seats(CTableDialogCommon& window) : m_window(window) {}

    const CTableInfoPermanent& table() const override { return m_window.m_table; }
    // Null while the window has no game data helper, or while the helper has no drawing state. The
    // pointer is borrowed from the helper, so use it at once and do not keep it.
    const CClientGameStateBase* drawnState() const override {
        const gui::CGameDataHelperBase* helper = m_window.gameData();
        return helper ? helper->drawingState.get() : nullptr;
    }
    const gui::CTableGraphicsDataBase* graphics() const override { return m_window.graphicsData(); }
    std::uint32_t seatAtPoint(const scl::CPoint& point) const override {
        return m_window.seats().seatAtPoint(point);
    }
    bool isClientSeated() const override { return m_window.isClientSeated(); }
    std::int32_t gameType() const override { return m_window.currentGameType(); }
    // The option boxes are brought up to date after the rotation is set, so they are worked out
    // with the new seating.
    void turnSeats(std::int32_t rotation) override {
        m_window.setSeatRotation(rotation);
        m_window.m_play.updateOptionBoxes();
    }

private:
    CTableDialogCommon& m_window;
};

class CTableDialogCommon::ContextMenuReach::Frame : public ITableMenuFrame {
public:
    explicit Frame(CTableDialogCommon& window) : m_window(window) {}

    CStringUtf8 text(const CStringUtf8& key) const override { return m_window.getString(key); }
    bool hasText(const CStringUtf8& key) const override { return m_window.hasString(key); }
    const gui::CResLoader& resources() const override { return m_window.getResLoader(); }
    CStringUtf8 layoutPath() const override { return m_window.getLayoutPath(); }
    bool windowExists() const override { return m_window.windowExists(); }
    void registerMenu(scl::CWidgetMenu& menu) override { m_window.createMenu(menu); }
    void pickLabelColor(std::uint32_t label,
                        std::function<void(std::optional<std::uint32_t>)> done) override {
        m_window.m_playerMenu->pickLabelColor(label, std::move(done));
    }
    // Without an opener set the command does nothing. The test also keeps an empty std::function
    // from being called, which would throw.
    void openAvatarChange() override {
        if (avatarChangeOpenerSlot())
            avatarChangeOpenerSlot()(m_window);
    }

private:
    CTableDialogCommon& m_window;
};

class CTableDialogCommon::ContextMenuReach::Options : public ITableMenuOptions {
public:
    explicit Options(CTableDialogCommon& window) : m_window(window) {}

    // The window is itself the holder of its own options, so a change made through this reference
    // lands on the window directly. masterOptions leads to a separate accessor.
    gui::CGameOptionsHolder& ownOptions() override { return m_window; }
    gui::CGameOptionsHolder& masterOptions() override { return m_window.masterOptions(); }
    cc::CGameOptions* applicationOptions() const override {
        return m_window.appParts().gameOptions;
    }
    cc::CTableWindows* tableWindows() const override { return m_window.appParts().tableWindows; }
    cc::CAppWebServices* webServices() const override { return m_window.appParts().webServices; }
    const gui::CTableModelParts& modelParts() const override {
        return m_window.binding().modelParts();
    }
    const ITablePlayerNotes* playerNotes() const override { return m_window.playerNotes(); }

private:
    CTableDialogCommon& m_window;
};

// The money flows hold the money; adding money at a tournament table is its rebuy, which the
// window decides.
class CTableDialogCommon::ContextMenuReach::Money : public ITableMenuMoney {
public:
    explicit Money(CTableDialogCommon& window) : m_window(window) {}

    bool canAddChips() const override { return m_window.m_money->canAddChips(); }
    bool canReturnMoney() const override { return m_window.m_money->canReturnMoney(); }
    void addMoney() override { m_window.m_money->addMoney(); }
    void returnMoney() override { m_window.m_money->openReturnMoneyDialog(); }

private:
    CTableDialogCommon& m_window;
};

// The player menu holds the menu and the notes; the chat lines and the transfer their owners.
class CTableDialogCommon::ContextMenuReach::Players : public ITableMenuPlayers {
public:
    explicit Players(CTableDialogCommon& window) : m_window(window) {}

    bool togglePlayerMenu(std::uint32_t seat) override {
        return m_window.m_playerMenu->toggle(seat);
    }
    bool showNoteOf(std::uint32_t seat) override { return m_window.m_playerMenu->showNote(seat); }
    // The chat lines are optional: with none attached the report is dropped silently.
    void reportChat(std::uint32_t seat) override {
        if (ITableChatLines* lines = m_window.m_play.chatLines)
            lines->reportPlayerChat(seat);
    }
    // Each seat has its own timer id, counted up from kFirstChatReportTimer, so seat 3 looks for
    // kFirstChatReportTimer + 3. While that timer exists the seat may not be reported again; other
    // seats are not affected.
    bool mayReportChat(std::uint32_t seat) const override {
        return !m_window.findTimer(kFirstChatReportTimer + static_cast<int>(seat));
    }
    void openTransfer(std::uint32_t seat) override {
        m_window.m_programLinks->openTransferToSeat(seat);
    }

private:
    CTableDialogCommon& m_window;
};

// Each piece keeps a plain reference to the window, so the window has to outlive this object.
CTableDialogCommon::ContextMenuReach::ContextMenuReach(CTableDialogCommon& window)
    : m_seats(std::make_unique<Seats>(window)),
      m_frame(std::make_unique<Frame>(window)),
      m_options(std::make_unique<Options>(window)),
      m_money(std::make_unique<Money>(window)),
      m_players(std::make_unique<Players>(window)) {}

// Defined here because the pieces are complete types only in this file. In the header they are
// merely declared, and the unique_ptr members could not delete them there.
CTableDialogCommon::ContextMenuReach::~ContextMenuReach() = default;

// Pass the same window the constructor got, since the pieces stay bound to that one while the last
// three entries are taken from this argument. The rebuy buttons and the game replay are
// dereferenced here, so both must exist before the first call.
CTableMenuReach CTableDialogCommon::ContextMenuReach::reach(CTableDialogCommon& window) {
    return CTableMenuReach{*m_seats,
                           *m_frame,
                           *m_options,
                           *m_money,
                           *m_players,
                           *window.m_rebuyButtons,
                           *window.m_parts->gameReplay,
                           window.m_play.menuOptions};
}

// ---- the window's forwarding ------------------------------------------------------------------

void CTableDialogCommon::setAvatarChangeOpener(AvatarChangeOpener opener) {
    // The new opener applies at once to windows already open, since they all read the one slot. An
    // empty opener turns the command off.
    avatarChangeOpenerSlot() = std::move(opener);
}

// Without a game data helper no seat can be offered, so the menu opens wherever the click falls.
// With one, only a point over a seat that canTakeSeat accepts holds the menu back.
void CTableDialogCommon::onContextMenu(const scl::CPoint& point, const scl::CPoint& global) {
    // A right click on a seat the player may take opens the seat flow (with the buy-in
    // dialog) on its release instead.
    if (!m_contextMenu || (m_helper && m_helper->canTakeSeat(seats().seatAtPoint(point))))
        return;
    m_contextMenu->popup(point, global);
}

// A command that arrives when the window has no context menu is dropped.
void CTableDialogCommon::onMenuCommand(scl::IMenu* menu, scl::IMenuItem* item, int id) {
    if (m_contextMenu)
        m_contextMenu->onMenuCommand(menu, item, id);
}

}  // namespace Zevaz::forms
