// The poker window's context menu: built with the form, its items' states set for the clicked
// seat before it opens, and the chosen command carried out.

#include <QColor>
#include <QColorDialog>
#include <QPainter>
#include <QPointer>

#include "app/manager/AppManager.h"
#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "controls/menu/Menu.h"
#include "datamodel/model/ClientDataModel.h"
#include "game/format/Placeholders.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/records/TableInfo.h"
#include "services/notes/PlayerNotes.h"
#include "services/settings/AppSettings.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/panels/info/AvatarBacklightColors.h"
#include "table/panels/notes/TablePlayerNotesPanels.h"
#include "table/window/PokerPlayDialog.h"
#include "table/window/TableGameSelectorDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

void saveChooserColors() {
    // The chooser's own colours are kept whether or not one was picked.
    cc::CAppSettings settings;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        settings.setString(CStringUtf8("CustomColors/Color") + std::to_string(i).c_str(),
                           QColorDialog::customColor(i).name().toUtf8().constData());
}

constexpr int kBacklightColors = 12;
constexpr int kLabelIconSize = 16;
constexpr std::uint32_t kDefaultChosenLabel = 0xFF008000;

// A label colour's square. Its grey outline shows every colour on the menu's ground, white on
// white included.
scl::CImage labelSwatch(std::uint32_t color) {
    scl::CImage swatch(kLabelIconSize, kLabelIconSize, color);
    if (QPixmap* pixmap = swatch.editablePixmap()) {
        QPainter painter(pixmap);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, kLabelIconSize - 1, kLabelIconSize - 1);
    }
    return swatch;
}

CStringUtf8 backlightColorKey(int number) {
    return CStringUtf8("dlg.table.context-menu.backlight-avatar.color-") +
           std::to_string(number).c_str();
}

// Labels keep red in the low byte and alpha in the top one; Qt's colours are the other way.
std::uint32_t labelOfColor(const QColor& color) {
    return 0xFF000000u | (static_cast<std::uint32_t>(color.blue()) << 16) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           static_cast<std::uint32_t>(color.red());
}

QColor colorOfLabel(std::uint32_t label) {
    return QColor(static_cast<int>(label & 0xFF), static_cast<int>((label >> 8) & 0xFF),
                  static_cast<int>((label >> 16) & 0xFF));
}

CPokerPlayDialog::AvatarChangeOpener& avatarChangeOpenerSlot() {
    static CPokerPlayDialog::AvatarChangeOpener opener;
    return opener;
}

}  // namespace

void CPokerPlayDialog::setAvatarChangeOpener(AvatarChangeOpener opener) {
    avatarChangeOpenerSlot() = std::move(opener);
}

std::unique_ptr<scl::IMenuItem> CPokerPlayDialog::buildBacklightMenu() {
    auto sub =
        scl::CWidgetMenu::create(kind(), getString("dlg.table.context-menu.backlight-avatar"));
    if (!sub)
        return nullptr;
    const auto add = [&](int id, const CStringUtf8& text) {
        sub->appendItem(scl::IMenuItem::create(kind(), text, id));
    };
    add(kMenuBacklightOff, getString("dlg.table.context-menu.backlight-avatar.disable"));
    sub->appendSeparator();
    // A colour whose text the skin lacks is left out; the others keep their ids.
    for (int i = 1; i <= kBacklightColors; ++i)
        if (hasString(backlightColorKey(i)))
            add(CAvatarBacklightColors::kFirstCommand - 1 + i, getString(backlightColorKey(i)));
    sub->appendSeparator();
    add(kMenuBacklightChoose, getString("dlg.table.context-menu.backlight-avatar.choose"));
    auto item = scl::IMenuItem::createWithSubmenu(kind(), std::move(sub));
    if (item)
        item->setId(kMenuBacklight);
    return item;
}

void CPokerPlayDialog::updateBacklightMenu(std::uint32_t seat, std::uint32_t player,
                                           bool possible) {
    scl::IMenuItem* backlight = m_menu->findItem(kMenuBacklight);
    if (!backlight || !backlight->subMenu())
        return;
    backlight->setIcon(scl::CImage());
    backlight->setEnabled(possible);
    backlight->setData(seat);
    scl::CWidgetMenu& sub = *backlight->subMenu();
    const CAvatarBacklightColors colors(static_cast<std::int32_t>(possible ? player : 0),
                                        getResLoader(), getLayoutPath());
    std::uint32_t label = 0;
    const bool labelled = possible && colors.playerColor(masterOptions(), &label);
    if (labelled)
        backlight->setIcon(labelSwatch(label));
    const int current = possible ? colors.currentCommand(masterOptions()) : -1;
    for (int id : {kMenuBacklightOff, kMenuBacklightChoose}) {
        sub.setItemEnabled(id, possible);
        sub.setItemData(id, seat);
    }
    sub.checkItem(kMenuBacklightOff, possible && !labelled);
    for (int id = CAvatarBacklightColors::kFirstCommand; id <= CAvatarBacklightColors::kLastCommand;
         ++id) {
        scl::IMenuItem* item = sub.findItem(id);
        if (!item)
            continue;
        item->setEnabled(possible);
        item->setData(seat);
        item->setChecked(id == current);
        item->setIcon(labelSwatch(colors.colorOfCommand(id)));
    }
}

void CPokerPlayDialog::setColorLabel(std::uint32_t seat, int command) {
    if (!m_helper || seat >= m_helper->drawingState->seats.size())
        return;
    const auto player = static_cast<std::int32_t>(m_helper->drawingState->seats[seat].id);
    const CAvatarBacklightColors colors(player, getResLoader(), getLayoutPath());
    // A command outside the palette (the "off" item) clears the label.
    colors.setPlayerColorByCommand(masterOptions(), command);
    if (&masterOptions() != this)
        colors.setPlayerColorByCommand(*this, command);
}

void CPokerPlayDialog::pickLabelColor(std::uint32_t label, LabelPicked done) {
    auto* chooser = new QColorDialog(colorOfLabel(label), qtWidget());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowModality(Qt::WindowModal);
    QObject::connect(chooser, &QColorDialog::finished, chooser,
                     [chooser, done = std::move(done)](int result) {
                         const QColor chosen = chooser->selectedColor();
                         if (result == QDialog::Accepted && chosen.isValid())
                             done(labelOfColor(chosen));
                         else
                             done(std::nullopt);
                     });
    chooser->open();
}

void CPokerPlayDialog::chooseColorLabel(std::uint32_t seat) {
    if (!m_helper || seat >= m_helper->drawingState->seats.size())
        return;
    const std::uint32_t player = m_helper->drawingState->seats[seat].id;
    const auto& labels = masterOptions().playerColorLabels();
    const auto it = labels.find(player);
    const std::uint32_t label = it != labels.end() ? it->second : kDefaultChosenLabel;
    QPointer<QObject> alive(windowObject());
    pickLabelColor(label, [this, alive, player](std::optional<std::uint32_t> picked) {
        if (!alive || !windowExists())
            return;
        if (picked) {
            masterOptions().setPlayerColorLabel(player, *picked);
            if (&masterOptions() != this)
                setPlayerColorLabel(player, *picked);
        }
        saveChooserColors();
    });
}

bool CPokerPlayDialog::canChangeAvatar() const {
    const cdm::CClientDataModel* model = dataModel();
    return model && isClientSeated() && model->getPlayerLevelInfo().allowChangeAvatar();
}

void CPokerPlayDialog::openAvatarChange() {
    if (canChangeAvatar() && avatarChangeOpenerSlot())
        avatarChangeOpenerSlot()(*this);
}

void CPokerPlayDialog::buildContextMenu() {
    m_menu = scl::CWidgetMenu::create(kind(), CStringUtf8());
    if (!m_menu)
        return;
    scl::CWidgetMenu& menu = *m_menu;
    const auto add = [&](int id, const char* key) {
        menu.appendItem(scl::IMenuItem::create(kind(), getString(key), id));
    };
    const bool tournament = m_table.tour != 0;
    menu.appendItem(buildBacklightMenu());
    add(kMenuHideAvatar, "dlg.table.context-menu.hide-avatar");
    menu.appendSeparator();
    add(kMenuPlayerNote, "dlg.table.context-menu.player-note");
    menu.appendSeparator();
    add(kMenuHidePopupChat, "dlg.table.context-menu.hide-player-popup-chat-messages");
    add(kMenuDealerChat, "dlg.mainlobby.menu.options.disable-dealer-chat-messages");
    add(kMenuBlockChat, "dlg.table.context-menu.block-player-chat-messages");
    menu.appendSeparator();
    if (hasString("dlg.table.context-menu.auto-straddle") &&
        (m_table.tableFlags & table_flags::kStraddle) != 0)
        add(kMenuAutoStraddle, "dlg.table.context-menu.auto-straddle");
    add(kMenuGetMoney, "dlg.table.context-menu.get-money");
    add(kMenuReturnMoney, "dlg.table.context-menu.return-money");
    if (tournament) {
        add(kMenuRebuy, "dlg.table.context-menu.rebuy");
        if (hasString("dlg.table.context-menu.rebuy-2x"))
            add(kMenuDoubleRebuy, "dlg.table.context-menu.rebuy-2x");
    }
    add(kMenuChangeAvatar, "dlg.table.context-menu.change-avatar");
    menu.appendSeparator();
    if (!tournament)
        add(kMenuSitOutNextBigBlindAll, "dlg.table.context-menu.sit-out-at-next-bb-on-all-tables");
    add(kMenuSitOutAll, "dlg.table.context-menu.sit-out-on-all-tables");
    add(kMenuSitInAll, "dlg.table.context-menu.sit-in-on-all-tables");
    // A layout that fixes the player's place offers no other place.
    if ((!m_graphics || m_graphics->preferredClientPlace <= 0) &&
        (m_table.tableFlags & table_flags::kFastFold) == 0) {
        menu.appendSeparator();
        add(kMenuSitDownHere, "dlg.table.context-menu.sit-down-here");
        add(kMenuFavoriteSeat, "dlg.table.context-menu.favorite-seat");
    }
    menu.appendSeparator();
    add(kMenuReplay, "dlg.table.context-menu.replay");
    menu.appendSeparator();
    add(kMenuAnimation, "dlg.mainlobby.menu.options.animation");
    add(kMenuSound, "dlg.mainlobby.menu.options.sound");
    if (betAmountsCommandOffered())
        add(kMenuBetAmounts, "dlg.mainlobby.menu.options.bet-amounts");
    add(kMenuAutoOpenTable, "dlg.mainlobby.menu.options.auto-open-table");
    add(kMenuBetOnEnter, "dlg.mainlobby.menu.options.bet-on-enter-pressed");
    createMenu(menu);
    menu.setEvents(this);
}

std::uint32_t CPokerPlayDialog::placeOfSeat(std::uint32_t seat) const {
    if (seat == kNoSeat || !m_graphics)
        return kNoSeat;
    const int place = m_graphics->seatToPlace(static_cast<int>(seat));
    return place < 0 ? kNoSeat : static_cast<std::uint32_t>(place);
}

void CPokerPlayDialog::updateOptionsMenu(const scl::CPoint& point) {
    if (!m_menu || !m_helper)
        return;
    scl::CWidgetMenu& menu = *m_menu;
    const CClientGameStateBase& state = *m_helper->drawingState;
    // The player items act on the seat's player; the seating items on where it is drawn.
    const std::uint32_t seat = seatAtPoint(point);
    const std::uint32_t viewSeat = placeOfSeat(seat);
    const bool seated = isClientSeated();
    const bool other = seat < state.seats.size() && !state.seats[seat].isEmpty() &&
                       seat != state.clientIdx &&
                       (m_table.tableFlags & table_flags::kAnonymous) == 0;
    const std::uint32_t player = other ? state.seats[seat].id : 0;
    const bool chinese = isChineseGameType(currentGameType());
    // Commands are plain items; only the options and the player marks carry a tick.
    const auto enable = [&](int id, bool enabled, std::uint32_t data) {
        menu.setItemEnabled(id, enabled);
        menu.setItemData(id, data);
    };
    const auto set = [&](int id, bool enabled, bool checked, std::uint32_t data) {
        enable(id, enabled, data);
        menu.checkItem(id, checked);
    };
    enable(kMenuGetMoney, canAddChips(), 0);
    enable(kMenuReturnMoney, canReturnMoney(), 0);
    enable(kMenuRebuy, canRebuy(), 0);
    enable(kMenuDoubleRebuy, canDoubleRebuy(), 0);
    for (const int id :
         {kMenuAnimation, kMenuSound, kMenuAutoOpenTable, kMenuBetOnEnter, kMenuDealerChat})
        set(id, true, false, 0);
    // Ticked while the player has a note, as the colour items show his label.
    const ITablePlayerNotes* notes = other ? playerNotes() : nullptr;
    set(kMenuPlayerNote, other, notes && notes->find(player), seat);
    enable(kMenuSitDownHere, seated && !chinese, viewSeat);
    const std::uint32_t favorite =
        appManager()
            ? appManager()->favoriteSeats().favoriteSeat(static_cast<std::int32_t>(m_table.seats))
            : kNoSeat;
    set(kMenuFavoriteSeat, seated && !chinese, viewSeat != kNoSeat && favorite == viewSeat,
        viewSeat);
    set(kMenuHideAvatar, other, other && playerFlag(gui::plHidePlayerAvatar, player), seat);
    set(kMenuBlockChat, other, other && playerFlag(gui::plBlockPlayerChatMessages, player), seat);
    set(kMenuHidePopupChat, other, other && playerFlag(gui::plHidePlayerPopupChatMessages, player),
        seat);
    set(kMenuAutoStraddle, isStraddleChoiceOffered(), false, 0);
    set(kMenuBetAmounts, true, false, 0);
    enable(kMenuChangeAvatar, canChangeAvatar(), 0);
    // The all-tables items while some table has a seat to sit out or in.
    const cc::CAppManager* manager = appManager();
    enable(kMenuSitOutAll, manager && manager->isPlayingAtAnyTable(), 0);
    enable(kMenuSitInAll, manager && manager->isSittingOutAtTables(true), 0);
    // Asked once at some table, the next big blind's sit-out is not offered again.
    enable(kMenuSitOutNextBigBlindAll,
           m_table.tour == 0 && !(manager && manager->hasSitOutNextBigBlindTable()), 0);
    updateOptionItems();
    const cdm::CClientDataModel* model = dataModel();
    updateBacklightMenu(other ? seat : kNoSeat, player,
                        other && model && model->loggedInPlayerId() != 0);
}

void CPokerPlayDialog::updateOptionItems() {
    if (!m_menu)
        return;
    const std::pair<int, gui::EGameOption> items[] = {
        {kMenuAnimation, gui::goAnimation},
        {kMenuSound, gui::goSound},
        {kMenuAutoOpenTable, gui::goAutoOpenTable},
        {kMenuBetOnEnter, gui::goBetOnEnterPressed},
        {kMenuDealerChat, gui::goDisableDealerChatMessages},
        {kMenuAutoStraddle, gui::goAutoStraddle},
        {kMenuBetAmounts, gui::goDisplayBetAmounts},
    };
    for (const auto& [id, which] : items)
        m_menu->checkItem(id, option(which));
}

void CPokerPlayDialog::onContextMenu(const scl::CPoint& point, const scl::CPoint& global) {
    if (!m_menu || m_menu->isEmpty())
        return;
    // A right click on a seat the player may take opens the seat flow (with the buy-in
    // dialog) on its release instead.
    if (m_helper && m_helper->canTakeSeat(seatAtPoint(point)))
        return;
    try {
        updateOptionsMenu(point);
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "updateOptionsMenu: ", e.what());
        return;
    }
    m_menu->popup(global);
}

void CPokerPlayDialog::onMenuCommand(scl::IMenu*, scl::IMenuItem* item, int id) {
    try {
        const auto data = static_cast<std::uint32_t>(item ? item->data() : kNoSeat);
        // A box or dialog a command runs (the rebuy question, the avatar page) has a loop of
        // its own, whose events may take the window away.
        const QPointer<QObject> alive(qtObject());
        runMenuCommand(id, data);
        // The table menu reads the items again: they follow what the command switched.
        if (alive)
            updateOptionItems();
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "menu command ", id, ": ", e.what());
    }
}

void CPokerPlayDialog::togglePlayerFlag(gui::EPlayerList list, std::uint32_t seat) {
    if (!m_helper || seat >= m_helper->drawingState->seats.size())
        return;
    const std::uint32_t player = m_helper->drawingState->seats[seat].id;
    // One new value for both: the program's holder passes it on to this window already, so
    // reading the flag again here would turn it back.
    const bool on = !masterOptions().playerFlag(list, player);
    masterOptions().setPlayerFlag(list, player, on);
    if (&masterOptions() != this)
        setPlayerFlag(list, player, on);
}

void CPokerPlayDialog::runMenuCommand(int id, std::uint32_t data) {
    if (onOptionMenuCommand(id))
        return;
    switch (id) {
        case kMenuBetOnEnter:
            setOption(gui::goBetOnEnterPressed, !option(gui::goBetOnEnterPressed));
            break;
        case kMenuBetAmounts:
            setOption(gui::goDisplayBetAmounts, !option(gui::goDisplayBetAmounts));
            break;
        case kMenuGetMoney:
            onAddMoneyCommand();
            break;
        case kMenuReturnMoney:
            openReturnMoneyDialog();
            break;
        case kMenuPlayerNote:
            // The player's menu carries his note.
            if (data != kNoSeat)
                showPlayerMenu(data);
            break;
        case kMenuChangeAvatar:
            openAvatarChange();
            break;
        case kMenuBacklightOff:
            setColorLabel(data, 0);
            break;
        case kMenuBacklightChoose:
            chooseColorLabel(data);
            break;
        case kMenuDealerChat:
            setOption(gui::goDisableDealerChatMessages, !option(gui::goDisableDealerChatMessages));
            break;
        case kMenuAutoStraddle:
            setOption(gui::goAutoStraddle, !option(gui::goAutoStraddle));
            break;
        case kMenuRebuy:
            requestRebuy();
            break;
        case kMenuDoubleRebuy:
            requestDoubleRebuy();
            break;
        case kMenuReplay:
            openGameReplay();
            break;
        case kMenuSitOutAll:
            if (cc::CAppManager* manager = appManager())
                manager->sitOutOnAllTables();
            break;
        case kMenuSitInAll:
            if (cc::CAppManager* manager = appManager())
                manager->sitInOnAllTables();
            break;
        case kMenuAboutStatistics:
            if (cc::CAppManager* manager = appManager(); manager && dataModel()) {
                const CStringUtf8 address =
                    dataModel()->clientConfig().endpointUrl("AboutStatisticsURL", false);
                if (!address.isEmpty())
                    manager->openWebPage(address);
            }
            break;
        case kMenuDisableStatistics:
            cc::CAppSettings().setBool(gui::gameOptionName(gui::goDisableStatistics), true);
            masterOptions().setOption(gui::goDisableStatistics, true);
            if (&masterOptions() != this)
                setOption(gui::goDisableStatistics, true);
            break;
        case kMenuTransferToSeat:
            if (data != kNoSeat)
                openTransferToSeat(data);
            break;
        case kMenuSitOutNextBigBlindAll:
            if (cc::CAppManager* manager = appManager(); manager && m_table.tour == 0)
                manager->sitOutAtNextBigBlindOnAllTables();
            break;
        case kMenuSitDownHere:
            if (m_helper && data != kNoSeat && isClientSeated()) {
                const auto client = static_cast<std::int32_t>(m_helper->drawingState->clientIdx);
                setSeatRotation(static_cast<std::int32_t>(data) - client);
                updateTableCheckBoxes();
            }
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
            if (id >= CAvatarBacklightColors::kFirstCommand &&
                id <= CAvatarBacklightColors::kLastCommand)
                setColorLabel(data, id);
            break;
    }
}

void CPokerPlayDialog::chooseFavoriteSeat(std::uint32_t viewSeat) {
    cc::CAppManager* manager = appManager();
    if (!manager || !m_helper || !isClientSeated() || viewSeat == kNoSeat)
        return;
    const auto size = static_cast<std::int32_t>(m_table.seats);
    const bool clear = manager->favoriteSeats().favoriteSeat(size) == viewSeat;
    const std::uint32_t favorite = clear ? kNoSeat : viewSeat;
    manager->setFavoriteSeat(size, static_cast<std::int32_t>(favorite));
    const auto client = static_cast<std::int32_t>(m_helper->drawingState->clientIdx);
    std::int32_t rotation = 0;
    if (!clear)
        rotation = static_cast<std::int32_t>(favorite) - client;
    else if (size == 6)
        rotation = 2 - client;
    else if (size == 9)
        rotation = 4 - client;
    setSeatRotation(rotation);
    updateTableCheckBoxes();
}

void CPokerPlayDialog::openGameReplay() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !m_helper)
        return;
    const std::int32_t rotation = m_graphics ? m_graphics->seatRotation : 0;
    const std::uint32_t previous = m_helper->previousHandGameId();
    if (previous == 0) {
        if (CTableGameSelectorDialog* selector = CTableGameSelectorDialog::show(
                model, pump(), m_table.tableId, static_cast<std::int32_t>(m_entry), rotation))
            static_cast<scl::IForm*>(selector)->bringToForeground(true);
        return;
    }
    if (model->gamesStore().stepCount(previous) == 0) {
        model->requestGameReplay(previous, static_cast<const gui::IZevazDialog*>(this));
        return;
    }
    if (cc::CAppManager* manager = appManager())
        if (auto* replay = dynamic_cast<gui::CTableDialogBase*>(
                manager->openReplay(m_table, m_entry, previous)))
            replay->setSeatRotation(rotation);
}

}  // namespace Zevaz::forms
