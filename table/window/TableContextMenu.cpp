/*
 * Builds a playing table's context menu, fits its items to the seat under the pointer and carries
 * out the chosen command. build makes the items, popup has update set them before they show, and
 * update leaves a seat or a drawn place as data in the items that need one. onMenuCommand hands
 * that data to run, then updates the items again for the same point if the window is still there.
 * Depending on the command, a change goes to the window's own options holder, the application's,
 * or both.
 */
#include "table/window/TableContextMenu.h"

#include <QColor>
#include <QColorDialog>
#include <QPainter>

#include "app/manager/AppWebServices.h"
#include "app/manager/GameOptions.h"
#include "app/manager/TableWindow.h"
#include "app/manager/TableWindows.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/graphics/TableGraphicsDataPoker.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/window/TableBinding.h"
#include "table/window/TableGameReplay.h"
#include "table/window/TableRebuyButtons.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

// The ids buildBacklightMenu derives from this count have to lie within kFirstCommand to
// kLastCommand of CAvatarBacklightColors. One beyond that range would be neither updated nor
// carried out.
constexpr int kBacklightColors = 12;
constexpr int kLabelIconSize = 16;
// What the colour chooser starts from for a player who has no label yet.
constexpr std::uint32_t kDefaultChosenLabel = 0xFF008000;
constexpr int kMenuKind = 0;

void saveChooserColors() {
    // The chooser's own colours are kept whether or not one was picked.
    cc::CAppSettings settings;
    // Slot 0 is stored under CustomColors/Color0 as text such as #ff8000. QColor::name leaves the
    // alpha out in this form.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        settings.setString(CStringUtf8("CustomColors/Color") + std::to_string(i).c_str(),
                           QColorDialog::customColor(i).name().toUtf8().constData());
}

// A label colour's square. Its grey outline shows every colour on the menu's ground, white on
// white included.
scl::CImage labelSwatch(std::uint32_t color) {
    scl::CImage swatch(kLabelIconSize, kLabelIconSize, color);
    // Without a pixmap to paint on, the square is returned with no outline.
    if (QPixmap* pixmap = swatch.editablePixmap()) {
        QPainter painter(pixmap);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // QPainter draws a rectangle's outline one pixel beyond the given width and height, so 15
        // reaches the last row and column of the 16-pixel square. With 16 the right and bottom
        // edges would fall outside.
        painter.drawRect(0, 0, kLabelIconSize - 1, kLabelIconSize - 1);
    }
    return swatch;
}

CStringUtf8 backlightColorKey(int number) {
    return CStringUtf8("dlg.table.context-menu.backlight-avatar.color-") +
           std::to_string(number).c_str();
}

// The table option each command of the table options toggles on the window.
std::optional<gui::EGameOption> tableOptionOf(int id) {
    // An id that is not listed gives nullopt, by which runOptionCommand knows that the id is no
    // table option.
    switch (id) {
        case CTableMenuIds::kMenuBetAmounts:
            return gui::goDisplayBetAmounts;
        case CTableMenuIds::kMenuMuckLosingHand:
            return gui::goMuckLosingHand;
        case CTableMenuIds::kMenuAutoPostBlinds:
            return gui::goAutoPostBlinds;
        case CTableMenuIds::kMenuBetOnEnter:
            return gui::goBetOnEnterPressed;
        case CTableMenuIds::kMenuRunItTwice:
            return gui::goRunItTwice;
        case CTableMenuIds::kMenuBankUp:
            return gui::goBankUp;
        case CTableMenuIds::kMenuAutoPostAnte:
            return gui::goAutoPostAnte;
        case CTableMenuIds::kMenuAutoStraddle:
            return gui::goAutoStraddle;
        case CTableMenuIds::kMenuDealerChat:
            return gui::goDisableDealerChatMessages;
        default:
            return std::nullopt;
    }
}

}  // namespace

CTableContextMenu::CTableContextMenu(const CTableMenuReach& reach) : m_reach(reach) {}

// m_alive goes with this object, so the weak pointers taken from it expire. onMenuCommand and the
// colour chooser's callback test theirs before they touch a member.
CTableContextMenu::~CTableContextMenu() {
    *m_alive = false;
}

// Gives colour i the id kFirstCommand - 1 + i: colour 1 has kFirstCommand itself and colour 12 the
// eleventh id after it. run passes that id to setColorLabel as the palette command. Null is
// returned when the submenu cannot be made.
std::unique_ptr<scl::IMenuItem> CTableContextMenu::buildBacklightMenu() {
    auto sub = scl::CWidgetMenu::create(
        kMenuKind, m_reach.frame.text("dlg.table.context-menu.backlight-avatar"));
    if (!sub)
        return nullptr;
    const auto add = [&](int id, const CStringUtf8& text) {
        sub->appendItem(scl::IMenuItem::create(kMenuKind, text, id));
    };
    add(kMenuBacklightOff, m_reach.frame.text("dlg.table.context-menu.backlight-avatar.disable"));
    sub->appendSeparator();
    // A colour whose text the skin lacks is left out; the others keep their ids.
    for (int i = 1; i <= kBacklightColors; ++i)
        if (m_reach.frame.hasText(backlightColorKey(i)))
            add(CAvatarBacklightColors::kFirstCommand - 1 + i,
                m_reach.frame.text(backlightColorKey(i)));
    sub->appendSeparator();
    add(kMenuBacklightChoose, m_reach.frame.text("dlg.table.context-menu.backlight-avatar.choose"));
    // The submenu moves into the item here, so neither sub nor the add helper may be used
    // afterwards. The item then gets an id of its own, by which updateBacklightMenu finds it.
    auto item = scl::IMenuItem::createWithSubmenu(kMenuKind, std::move(sub));
    if (item)
        item->setId(kMenuBacklight);
    return item;
}

// Replaces the menu and forgets the point of the last update. Which items exist is settled here by
// the table's permanent record, the skin's texts, the layout and the kind of window. What changes
// during play, such as the money, the player's seat and the options, is left to update.
void CTableContextMenu::build() {
    m_menu = scl::CWidgetMenu::create(kMenuKind, CStringUtf8());
    m_point = scl::CPoint(-1, -1);
    if (!m_menu)
        return;
    scl::CWidgetMenu& menu = *m_menu;
    const auto add = [&](int id, const char* key) {
        menu.appendItem(scl::IMenuItem::create(kMenuKind, m_reach.frame.text(key), id));
    };
    const CTableInfoPermanent& table = m_reach.seats.table();
    const bool tournament = table.tour != 0;
    menu.appendItem(buildBacklightMenu());
    add(kMenuHideAvatar, "dlg.table.context-menu.hide-avatar");
    menu.appendSeparator();
    add(kMenuPlayerNote, "dlg.table.context-menu.player-note");
    menu.appendSeparator();
    add(kMenuHidePopupChat, "dlg.table.context-menu.hide-player-popup-chat-messages");
    add(kMenuDealerChat, "dlg.mainlobby.menu.options.disable-dealer-chat-messages");
    add(kMenuBlockChat, "dlg.table.context-menu.block-player-chat-messages");
    menu.appendSeparator();
    if (m_reach.frame.hasText("dlg.table.context-menu.auto-straddle") &&
        (table.tableFlags & table_flags::kStraddle) != 0)
        add(kMenuAutoStraddle, "dlg.table.context-menu.auto-straddle");
    add(kMenuGetMoney, "dlg.table.context-menu.get-money");
    add(kMenuReturnMoney, "dlg.table.context-menu.return-money");
    // A table with a nonzero tour belongs to a tournament. The double rebuy also depends on the
    // skin having a text for it.
    if (tournament) {
        add(kMenuRebuy, "dlg.table.context-menu.rebuy");
        if (m_reach.frame.hasText("dlg.table.context-menu.rebuy-2x"))
            add(kMenuDoubleRebuy, "dlg.table.context-menu.rebuy-2x");
    }
    add(kMenuChangeAvatar, "dlg.table.context-menu.change-avatar");
    menu.appendSeparator();
    // Only a poker window has a big blind to sit out at (a rummy window keeps no table
    // options), and only at cash tables.
    if (!tournament && m_reach.tableOptions)
        add(kMenuSitOutNextBigBlindAll, "dlg.table.context-menu.sit-out-at-next-bb-on-all-tables");
    add(kMenuSitOutAll, "dlg.table.context-menu.sit-out-on-all-tables");
    add(kMenuSitInAll, "dlg.table.context-menu.sit-in-on-all-tables");
    // A layout that fixes the player's place offers no other place.
    const gui::CTableGraphicsDataBase* graphics = m_reach.seats.graphics();
    // With no graphics yet, no place counts as fixed and the two seating items are offered. A
    // fast-fold table goes without them whatever its layout.
    if ((!graphics || graphics->preferredClientPlace <= 0) &&
        (table.tableFlags & table_flags::kFastFold) == 0) {
        menu.appendSeparator();
        add(kMenuSitDownHere, "dlg.table.context-menu.sit-down-here");
        add(kMenuFavoriteSeat, "dlg.table.context-menu.favorite-seat");
    }
    menu.appendSeparator();
    add(kMenuReplay, "dlg.table.context-menu.replay");
    menu.appendSeparator();
    add(kMenuAnimation, "dlg.mainlobby.menu.options.animation");
    add(kMenuSound, "dlg.mainlobby.menu.options.sound");
    // No bet-amounts switch: the application keeps the amounts shown and offers no such command
    // (the table menu panel's box still sends it, as an option command).
    add(kMenuAutoOpenTable, "dlg.mainlobby.menu.options.auto-open-table");
    // Rummy has no bets to make with Enter.
    if (!isRummyGameType(table.GT))
        add(kMenuBetOnEnter, "dlg.mainlobby.menu.options.bet-on-enter-pressed");
    m_reach.frame.registerMenu(menu);
    // Chosen items come back to this object through onMenuCommand.
    menu.setEvents(this);
}

// Translates a seat as the room numbers it into the place where the layout draws it. kNoSeat comes
// back for no seat, for missing graphics and for a seat the layout gives a negative place. The
// seating items work with this place, the player items with the seat itself.
std::uint32_t CTableContextMenu::placeOfSeat(std::uint32_t seat) const {
    const gui::CTableGraphicsDataBase* graphics = m_reach.seats.graphics();
    if (seat == kNoSeat || !graphics)
        return kNoSeat;
    const int place = graphics->seatToPlace(static_cast<int>(seat));
    return place < 0 ? kNoSeat : static_cast<std::uint32_t>(place);
}

// Zero stands for nobody, and is the answer when no state is drawn or the seat is beyond the
// table. togglePlayerFlag stops on it.
std::uint32_t CTableContextMenu::playerAt(std::uint32_t seat) const {
    const CClientGameStateBase* state = m_reach.seats.drawnState();
    return state && seat < state->seats.size() ? state->seats[seat].id : 0;
}

void CTableContextMenu::updateBacklightMenu(std::uint32_t seat, std::uint32_t player,
                                            bool possible) {
    scl::IMenuItem* backlight = m_menu->findItem(kMenuBacklight);
    if (!backlight || !backlight->subMenu())
        return;
    // Cleared first, or the swatch of the player the menu was opened for before would stay on when
    // this one has no label.
    backlight->setIcon(scl::CImage());
    backlight->setEnabled(possible);
    backlight->setData(seat);
    scl::CWidgetMenu& sub = *backlight->subMenu();
    // When no label can be set, player 0 is passed and the colours serve only to draw the
    // palette's swatches below.
    const CAvatarBacklightColors colors(static_cast<std::int32_t>(possible ? player : 0),
                                        m_reach.frame.resources(), m_reach.frame.layoutPath());
    gui::CGameOptionsHolder& options = m_reach.options.masterOptions();
    std::uint32_t label = 0;
    // possible is tested first, so the holder is not asked about a player when there is none to
    // label. label is read further down only when this came out true.
    const bool labelled = possible && colors.playerColor(options, &label);
    if (labelled)
        backlight->setIcon(labelSwatch(label));
    const int current = possible ? colors.currentCommand(options) : -1;
    for (int id : {int(kMenuBacklightOff), int(kMenuBacklightChoose)}) {
        sub.setItemEnabled(id, possible);
        sub.setItemData(id, seat);
    }
    // Ticked for a player without a label. When no label can be set, the item is disabled and
    // carries no tick.
    sub.checkItem(kMenuBacklightOff, possible && !labelled);
    for (int id = CAvatarBacklightColors::kFirstCommand; id <= CAvatarBacklightColors::kLastCommand;
         ++id) {
        scl::IMenuItem* item = sub.findItem(id);
        // buildBacklightMenu leaves out the colours that have no text, so some ids of the range
        // may have no item.
        if (!item)
            continue;
        item->setEnabled(possible);
        item->setData(seat);
        item->setChecked(id == current);
        item->setIcon(labelSwatch(colors.colorOfCommand(id)));
    }
}

void CTableContextMenu::update(const scl::CPoint& point) {
    const CClientGameStateBase* state = m_reach.seats.drawnState();
    if (!m_menu || m_menu->isEmpty() || !state)
        return;
    // Kept so that onMenuCommand can update the items for the same spot once a command has run.
    m_point = point;
    scl::CWidgetMenu& menu = *m_menu;
    const CTableInfoPermanent& table = m_reach.seats.table();
    // The player items act on the seat's player; the seating items on where it is drawn.
    const std::uint32_t seat = m_reach.seats.seatAtPoint(point);
    // The two numbers differ as soon as the table is turned, so an item must be given the one its
    // command expects.
    const std::uint32_t viewSeat = placeOfSeat(seat);
    const bool seated = m_reach.seats.isClientSeated();
    // True for another player's occupied seat at a table that is not anonymous. The size is
    // compared first because the tests after it index the seats; a point over no seat has to end
    // there. The player items below depend on this flag, and player stays 0 without it.
    const bool other = seat < state->seats.size() && !state->seats[seat].isEmpty() &&
                       seat != state->clientIdx &&
                       (table.tableFlags & table_flags::kAnonymous) == 0;
    const std::uint32_t player = other ? state->seats[seat].id : 0;
    const bool chinese = isChineseGameType(m_reach.seats.gameType());
    // Commands are plain items; only the options and the player marks carry a tick.
    const auto enable = [&](int id, bool enabled, std::uint32_t data) {
        // The data stays with the item until it is chosen; onMenuCommand then reads it back and
        // gives it to run.
        menu.setItemEnabled(id, enabled);
        menu.setItemData(id, data);
    };
    const auto set = [&](int id, bool enabled, bool checked, std::uint32_t data) {
        enable(id, enabled, data);
        menu.checkItem(id, checked);
    };
    enable(kMenuGetMoney, m_reach.money.canAddChips(), 0);
    enable(kMenuReturnMoney, m_reach.money.canReturnMoney(), 0);
    enable(kMenuRebuy, m_reach.rebuys.canRebuy(), 0);
    enable(kMenuDoubleRebuy, m_reach.rebuys.canDoubleRebuy(), 0);
    for (const int id :
         {kMenuAnimation, kMenuSound, kMenuAutoOpenTable, kMenuBetOnEnter, kMenuDealerChat})
        set(id, true, false, 0);
    // Ticked while the player has a note, as the colour items show his label.
    const ITablePlayerNotes* notes = other ? m_reach.options.playerNotes() : nullptr;
    set(kMenuPlayerNote, other, notes && notes->find(player), seat);
    enable(kMenuSitDownHere, seated && !chinese, viewSeat);
    cc::CGameOptions* options = m_reach.options.applicationOptions();
    cc::CTableWindows* windows = m_reach.options.tableWindows();
    // Without the application's options there is no favourite. The tick below also asks for a real
    // place under the pointer: with no favourite and no place both values would be kNoSeat, and
    // the item would be ticked for an equal pair that means nothing.
    const std::uint32_t favorite =
        options ? options->favoriteSeats().favoriteSeat(static_cast<std::int32_t>(table.seats))
                : kNoSeat;
    set(kMenuFavoriteSeat, seated && !chinese, viewSeat != kNoSeat && favorite == viewSeat,
        viewSeat);
    // The marks are read from the window's own holder, which togglePlayerFlag keeps at the same
    // value as the application's.
    const gui::CGameOptionsHolder& own = m_reach.options.ownOptions();
    // Only a picture the player has can be hidden.
    const bool pictured = other && state->seats[seat].avt != 0;
    set(kMenuHideAvatar, pictured, other && own.playerFlag(gui::plHidePlayerAvatar, player), seat);
    enable(kMenuReportChat, other && m_reach.players.mayReportChat(seat), seat);
    set(kMenuBlockChat, other, other && own.playerFlag(gui::plBlockPlayerChatMessages, player),
        seat);
    set(kMenuHidePopupChat, other,
        other && own.playerFlag(gui::plHidePlayerPopupChatMessages, player), seat);
    set(kMenuAutoStraddle, m_reach.tableOptions && m_reach.tableOptions->isStraddleChoiceOffered(),
        false, 0);
    // Run it twice and the bank-up matter only to a seated player.
    set(kMenuRunItTwice, seated, false, 0);
    set(kMenuBankUp, seated, false, 0);
    enable(kMenuChangeAvatar, canChangeAvatar(), 0);
    // The all-tables items while some table has a seat to sit out or in.
    enable(kMenuSitOutAll, windows && windows->isPlayingAtAnyTable(), 0);
    enable(kMenuSitInAll, windows && windows->isSittingOutAtTables(true), 0);
    // Asked once at some table, the next big blind's sit-out is not offered again.
    enable(kMenuSitOutNextBigBlindAll,
           table.tour == 0 && !(windows && windows->hasSitOutNextBigBlindTable()), 0);
    // Has to follow the set calls above, which clear the ticks of the option items. Run earlier,
    // its ticks would be lost.
    updateOptionItems();
    const cdm::IDataModelBasics* model = m_reach.options.modelParts().basics;
    // Labels can be set only while the model knows a current player, whose id is then nonzero.
    // Otherwise the whole submenu is disabled and carries kNoSeat or the seat without effect.
    updateBacklightMenu(other ? seat : kNoSeat, player,
                        other && model && model->currentPlayerId() != 0);
}

void CTableContextMenu::updateOptionItems() {
    if (!m_menu)
        return;
    // Pairs each ticked item with the option it shows. A new option item needs a row here for its
    // tick, besides the command that switches it in tableOptionOf or runOptionCommand.
    static constexpr std::pair<int, gui::EGameOption> kItems[] = {
        {kMenuAnimation, gui::goAnimation},
        {kMenuSound, gui::goSound},
        {kMenuAutoOpenTable, gui::goAutoOpenTable},
        {kMenuBetOnEnter, gui::goBetOnEnterPressed},
        {kMenuDealerChat, gui::goDisableDealerChatMessages},
        {kMenuAutoStraddle, gui::goAutoStraddle},
        {kMenuBetAmounts, gui::goDisplayBetAmounts},
        {kMenuMuckLosingHand, gui::goMuckLosingHand},
        {kMenuAutoPostBlinds, gui::goAutoPostBlinds},
        {kMenuRunItTwice, gui::goRunItTwice},
        {kMenuBankUp, gui::goBankUp},
        {kMenuAutoPostAnte, gui::goAutoPostAnte},
    };
    // The window's own options decide the ticks, since a table option is switched for one window
    // and may differ from the others.
    const gui::CGameOptionsHolder& own = m_reach.options.ownOptions();
    for (const auto& [id, which] : kItems)
        m_menu->checkItem(id, own.option(which));
}

// Takes the same spot twice: point is where the seat is looked up, global is where the menu opens.
void CTableContextMenu::popup(const scl::CPoint& point, const scl::CPoint& global) {
    if (!m_menu || m_menu->isEmpty())
        return;
    try {
        update(point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "updateOptionsMenu: ", e.what());
        // A menu whose update failed is not shown: its ticks and data could still belong to the
        // seat it was last opened for.
        return;
    }
    m_menu->popup(global);
}

void CTableContextMenu::onMenuCommand(scl::IMenu*, scl::IMenuItem* item, int id) {
    try {
        // Without an item the command gets kNoSeat, which the seating commands refuse. Exceptions
        // from the command or the update after it are logged here and do not reach the menu.
        const auto data = static_cast<std::uint32_t>(item ? item->data() : kNoSeat);
        // A box or dialog a command runs (the rebuy question, the avatar page) has a loop of
        // its own, whose events may take the window away.
        const std::weak_ptr<bool> alive = m_alive;
        // This object may be gone when run returns, so alive has to be tested before any member is
        // used again.
        run(id, data);
        // The items follow what the command switched or opened.
        if (!alive.expired() && m_reach.frame.windowExists())
            update(m_point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "menu command ", id, ": ", e.what());
    }
}

void CTableContextMenu::toggleOwnOption(gui::EGameOption which) {
    gui::CGameOptionsHolder& own = m_reach.options.ownOptions();
    own.setOption(which, !own.option(which));
}

// Returns true when the id was an option command and has been carried out, and run then stops. The
// own option is the starting point for each switch, so the new value is the opposite of the tick
// the menu showed.
bool CTableContextMenu::runOptionCommand(int id) {
    gui::CGameOptionsHolder& own = m_reach.options.ownOptions();
    cc::CGameOptions* options = m_reach.options.applicationOptions();
    switch (id) {
        case kMenuAnimation:
            toggleOwnOption(gui::goAnimation);
            return true;
        case kMenuSound: {
            // The program's sounds, as the lobby's menu switches them: silenced or heard
            // everywhere, and every window follows the master.
            const bool on = !own.option(gui::goSound);
            // The new value was worked out before this call. The windows follow the application's
            // holder, so reading the own option again after it could give the value just set and
            // turn the sound back.
            if (options)
                options->setOption(gui::goSound, on);
            own.setOption(gui::goSound, on);
            return true;
        }
        case kMenuAutoOpenTable: {
            // The application's switch: stored, and every window follows the master.
            const bool on = !own.option(gui::goAutoOpenTable);
            // Stored under the option's name even when the application's options are missing. The
            // window's own holder is set last, with the same value.
            cc::CAppSettings().setBool(gui::gameOptionName(gui::goAutoOpenTable), on);
            if (options)
                options->setAutoOpenTable(on);
            own.setOption(gui::goAutoOpenTable, on);
            return true;
        }
        default:
            break;
    }
    // The playing window's table options, on this window alone; the dealer's chat everywhere.
    const std::optional<gui::EGameOption> which = tableOptionOf(id);
    // A window without table options accepts only the dealer chat command from this group. For the
    // rest false is returned and nothing is switched.
    if (!which || (!m_reach.tableOptions && *which != gui::goDisableDealerChatMessages))
        return false;
    toggleOwnOption(*which);
    return true;
}

void CTableContextMenu::togglePlayerFlag(gui::EPlayerList list, std::uint32_t seat) {
    const std::uint32_t player = playerAt(seat);
    if (player == 0)
        return;
    // One new value for both: the program's holder passes it on to this window already, so
    // reading the flag again here would turn it back.
    gui::CGameOptionsHolder& master = m_reach.options.masterOptions();
    const bool on = !master.playerFlag(list, player);
    master.setPlayerFlag(list, player, on);
    // The application's holder may be the window's own as well; the second call is then left out.
    if (&master != &m_reach.options.ownOptions())
        m_reach.options.ownOptions().setPlayerFlag(list, player, on);
}

void CTableContextMenu::setColorLabel(std::uint32_t seat, int command) {
    const CClientGameStateBase* state = m_reach.seats.drawnState();
    // The seat comes from the item's data, set when the menu was last updated, so it is checked
    // against the state drawn now.
    if (!state || seat >= state->seats.size())
        return;
    const auto player = static_cast<std::int32_t>(state->seats[seat].id);
    const CAvatarBacklightColors colors(player, m_reach.frame.resources(),
                                        m_reach.frame.layoutPath());
    // A command outside the palette (the "off" item) clears the label.
    gui::CGameOptionsHolder& master = m_reach.options.masterOptions();
    // The label goes to the application's holder first and then to the window's own, where that is
    // a separate object, so both show the same colour.
    colors.setPlayerColorByCommand(master, command);
    if (&master != &m_reach.options.ownOptions())
        colors.setPlayerColorByCommand(m_reach.options.ownOptions(), command);
}

void CTableContextMenu::chooseColorLabel(std::uint32_t seat) {
    const CClientGameStateBase* state = m_reach.seats.drawnState();
    if (!state || seat >= state->seats.size())
        return;
    // The id is taken now and handed to the callback in place of the seat: by the time a colour is
    // picked, someone else may be sitting there.
    const std::uint32_t player = state->seats[seat].id;
    const auto& labels = m_reach.options.masterOptions().playerColorLabels();
    const auto it = labels.find(player);
    const std::uint32_t label = it != labels.end() ? it->second : kDefaultChosenLabel;
    const std::weak_ptr<bool> alive = m_alive;
    // The callback may come after this menu or its window has gone. It therefore tests its weak
    // pointer before it goes through this, and changes nothing if either is missing.
    m_reach.frame.pickLabelColor(label, [this, alive, player](std::optional<std::uint32_t> picked) {
        if (alive.expired() || !m_reach.frame.windowExists())
            return;
        // Empty when no colour was picked; the player's label then stays as it was.
        if (picked) {
            gui::CGameOptionsHolder& master = m_reach.options.masterOptions();
            master.setPlayerColorLabel(player, *picked);
            if (&master != &m_reach.options.ownOptions())
                m_reach.options.ownOptions().setPlayerColorLabel(player, *picked);
        }
        saveChooserColors();
    });
}

bool CTableContextMenu::avatarChangeAllowed() const {
    const cdm::CAccountQueries* account = m_reach.options.modelParts().accountQueries;
    // Without account queries the change counts as not allowed.
    return account && account->getPlayerLevelInfo().allowChangeAvatar();
}

// Decides whether the item is enabled. run asks only for the account's permission, so the seat
// matters for offering the command, not for carrying it out.
bool CTableContextMenu::canChangeAvatar() const {
    return m_reach.seats.isClientSeated() && avatarChangeAllowed();
}

void CTableContextMenu::openPlayerNote(std::uint32_t seat) {
    if (seat == kNoSeat)
        return;
    // The player's menu carries his note; without one, the window's notes editor shows it.
    if (!m_reach.players.togglePlayerMenu(seat))
        m_reach.players.showNoteOf(seat);
}

// The option commands are tried first. What data means depends on the command: the room's seat
// number for the player and colour items, the drawn place for the two seating items, and nothing
// for the others.
void CTableContextMenu::run(int id, std::uint32_t data) {
    if (runOptionCommand(id))
        return;
    // Both may be null, so the cases that use them test them first.
    cc::CTableWindows* windows = m_reach.options.tableWindows();
    cc::CAppWebServices* web = m_reach.options.webServices();
    switch (id) {
        case kMenuGetMoney:
            m_reach.money.addMoney();
            break;
        case kMenuReturnMoney:
            m_reach.money.returnMoney();
            break;
        case kMenuPlayerNote:
            openPlayerNote(data);
            break;
        case kMenuChangeAvatar:
            if (avatarChangeAllowed())
                m_reach.frame.openAvatarChange();
            break;
        case kMenuBacklightOff:
            setColorLabel(data, 0);
            break;
        case kMenuBacklightChoose:
            chooseColorLabel(data);
            break;
        case kMenuRebuy:
            m_reach.rebuys.requestRebuy();
            break;
        case kMenuDoubleRebuy:
            m_reach.rebuys.requestDoubleRebuy();
            break;
        case kMenuReplay:
            m_reach.replay.openPrevious();
            break;
        case kMenuSitOutAll:
            if (windows)
                windows->sitOutOnAllTables();
            break;
        case kMenuSitInAll:
            if (windows)
                windows->sitInOnAllTables();
            break;
        case kMenuAboutStatistics:
            // The page opens only with web services, a model and a configured address; if one is
            // missing, the command does nothing.
            if (cdm::IDataModelBasics* model = m_reach.options.modelParts().basics; web && model) {
                const CStringUtf8 address =
                    model->clientConfig().endpointUrl("AboutStatisticsURL", false);
                if (!address.isEmpty())
                    web->openWebPage(address);
            }
            break;
        case kMenuDisableStatistics: {
            // Goes one way: the option is set, not toggled, so choosing the command again changes
            // nothing. It is stored in the settings and then set in the application's holder and
            // in the window's own where they differ.
            cc::CAppSettings().setBool(gui::gameOptionName(gui::goDisableStatistics), true);
            gui::CGameOptionsHolder& master = m_reach.options.masterOptions();
            master.setOption(gui::goDisableStatistics, true);
            if (&master != &m_reach.options.ownOptions())
                m_reach.options.ownOptions().setOption(gui::goDisableStatistics, true);
            break;
        }
        case kMenuReportChat:
            if (data != kNoSeat)
                m_reach.players.reportChat(data);
            break;
        case kMenuTransferToSeat:
            if (data != kNoSeat)
                m_reach.players.openTransfer(data);
            break;
        case kMenuSitOutNextBigBlindAll:
            // The same tournament test as in update, made again when the command runs.
            if (windows && m_reach.seats.table().tour == 0)
                windows->sitOutAtNextBigBlindOnAllTables();
            break;
        case kMenuSitDownHere:
            // The table turns by the chosen place less the player's seat. Place 5 for a player in
            // seat 2 gives 3, place 1 for seat 4 gives -3. Both are made signed before the
            // subtraction, as the unsigned difference would wrap around.
            if (const CClientGameStateBase* state = m_reach.seats.drawnState();
                state && data != kNoSeat && m_reach.seats.isClientSeated())
                m_reach.seats.turnSeats(static_cast<std::int32_t>(data) -
                                        static_cast<std::int32_t>(state->clientIdx));
            break;
        case kMenuFavoriteSeat:
            chooseFavoriteSeat(data);
            break;
        case kMenuHideAvatar:
            togglePlayerFlag(gui::plHidePlayerAvatar, data);
            break;
        case kMenuHidePopupChat:
            togglePlayerFlag(gui::plHidePlayerPopupChatMessages, data);
            break;
        case kMenuBlockChat:
            togglePlayerFlag(gui::plBlockPlayerChatMessages, data);
            break;
        default:
            // The palette's colours have no cases of their own: any id in their range is passed on
            // as the command that names the colour.
            if (id >= CAvatarBacklightColors::kFirstCommand &&
                id <= CAvatarBacklightColors::kLastCommand)
                setColorLabel(data, id);
            break;
    }
}

void CTableContextMenu::chooseFavoriteSeat(std::uint32_t viewSeat) {
    cc::CGameOptions* options = m_reach.options.applicationOptions();
    const CClientGameStateBase* state = m_reach.seats.drawnState();
    if (!options || !state || !m_reach.seats.isClientSeated() || viewSeat == kNoSeat)
        return;
    const CTableInfoPermanent& table = m_reach.seats.table();
    const auto size = static_cast<std::int32_t>(table.seats);
    // Favourites are kept by the number of seats, so a six-seat and a nine-seat table have
    // separate ones. Choosing the place that is already the favourite clears it.
    const bool clear = options->favoriteSeats().favoriteSeat(size) == viewSeat;
    const std::uint32_t favorite = clear ? kNoSeat : viewSeat;
    options->setFavoriteSeat(size, static_cast<std::int32_t>(favorite));
    const auto client = static_cast<std::int32_t>(state->clientIdx);
    // Cleared, the table turns back to its default: the poker layouts of 6 and 9 seats draw
    // the player at the bottom, every other table as the room numbers the seats.
    const bool pokerLayout = dynamic_cast<const gui::CTableGraphicsData*>(m_reach.seats.graphics());
    // With place 3 chosen by a player in seat 1 the rotation is 2. Cleared on a poker layout, six
    // seats and player seat 5 give 2 - 5 = -3, and nine seats with seat 1 give 4 - 1 = 3. In the
    // remaining cases it stays 0.
    std::int32_t rotation = 0;
    if (!clear)
        rotation = static_cast<std::int32_t>(favorite) - client;
    else if (pokerLayout && size == 6)
        rotation = 2 - client;
    else if (pokerLayout && size == 9)
        rotation = 4 - client;
    // Called for 0 too, since that is the rotation that puts the seats back in the room's own
    // order.
    m_reach.seats.turnSeats(rotation);
}

}  // namespace Zevaz::forms
