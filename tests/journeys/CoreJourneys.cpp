// The program's own pages a player reaches from the login window (creating an account,
// restoring a forgotten password) and from the lobby (the cashier, open as the program closes);
// a full table's waiting list; the Sound option of the options window; a seat taken when the room
// sends the table before the seat's answer; the room's lobby chat at a table past the lines the
// program keeps.

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

#include "skins/services/Sounds.h"

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"

namespace vzjourney {
namespace corejourneys {

const QString kNewAccount = "/create-new-account";
const QString kRestorePassword = "/restore-password";
const QString kCashier = "/web-cashier";

// The login window's link or button of that name, whichever the skin shows.
QWidget* loginAction(const QString& name) {
    if (QWidget* link = usableControl("/lbl_" + name, kLogin))
        return link;
    return usableControl("/btn_" + name, kLogin);
}

// The lobby's cashier button: the cashier corner's, or the lobby's own.
QWidget* cashierButton() {
    for (const QString& path :
         {QString("/btn-cashier-ex"), QString("/btn-cashier"), QString("/btn_cashier")}) {
        if (QWidget* button = usableControl(path, kLobby))
            return button;
    }
    return nullptr;
}

// The login window shown: offered by itself at the first start, or opened from the lobby.
void openLoginWindow(CJourney& j) {
    j.step(
        "Log in opens the login window",
        [] { return shownWindow(kLogin) || usableControl("/btn_login", kLobby); },
        [] {
            if (!shownWindow(kLogin))
                click(usableControl("/btn_login", kLobby));
        });
}

const QString kOptions = "/options";
const QString kSoundBox = "/table-settings-panel/chk-sound";

// Sound switched in the options window: Settings... from the lobby's menu, the Sound box, OK.
// The sounds follow at once, and so does the tick of the menu's own Sound entry.
void switchSound(CJourney& j, const QString& what, bool muted) {
    j.step("the options window is closed (" + what + ")",
           [] { return !shownWindow(kOptions) && !messageBox(); });
    chooseFromLobbyMenu(j, {"Options", "Settings..."});
    j.step(
         "the options window offers the Sound box (" + what + ")",
         [] { return usableControl(kSoundBox, kOptions); },
         [] {
             // On the box itself, as a player ticks it (the control is wider than its words).
             QWidget* box = usableControl(kSoundBox, kOptions);
             clickAt(box, QPoint(box->height() / 2, box->height() / 2));
         })
        .shot("sound " + what)
        .step(
            "OK applies and closes the options window (" + what + ")",
            [] { return usableControl("/btn_ok", kOptions); },
            [] { click(usableControl("/btn_ok", kOptions)); })
        .step("the sounds are " + what + " and the menu's Sound entry says so", [muted] {
            QAction* sound = lobbyMenuEntry("Sound");
            return !shownWindow(kOptions) && sound && Zevaz::cc::soundsMuted() == muted &&
                   sound->isChecked() == !muted;
        });
}

const QString kChineseTable = "/table_chinese";

// What the room's lobby chat shows at the Chinese table.
QString lobbyChatShown() {
    return shownText(shownControl("/lobbychatwindow", kChineseTable));
}

const bool registered = [] {
    registerJourney("account-pages", [](CJourney& j) {
        startToLobby(j);
        openLoginWindow(j);
        j.step(
             "Create account opens the registration page",
             [] { return shownWindow(kLogin) && loginAction("signup"); },
             [] { click(loginAction("signup")); })
            .step("the registration page is shown",
                  [] { return shownWindow(kNewAccount) != nullptr; })
            .shot("registration page")
            .step(
                "the registration page closes by its close box",
                [] { return shownWindow(kNewAccount); },
                [] { closeWindow(shownWindow(kNewAccount)); })
            .step(
                "Forgot password opens the restore page",
                [] { return !shownWindow(kNewAccount) && loginAction("forgot"); },
                [] { click(loginAction("forgot")); })
            .step("the restore page is shown",
                  [] { return shownWindow(kRestorePassword) != nullptr; })
            .shot("restore page")
            .step(
                "the restore page closes by its close box",
                [] { return shownWindow(kRestorePassword); },
                [] { closeWindow(shownWindow(kRestorePassword)); })
            .step(
                "the login window closes with Cancel",
                [] {
                    return !shownWindow(kRestorePassword) && usableControl("/btn_cancel", kLogin);
                },
                [] { click(usableControl("/btn_cancel", kLogin)); })
            .step("the login window is gone", [] { return !shownWindow(kLogin); });
        closeProgram(j);
    });
    // The program closed while the cashier is open: the cashier goes with it and the program
    // ends cleanly.
    registerJourney("cashier-open-close", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the lobby's Cashier opens the cashier", [] { return cashierButton(); },
             [] { click(cashierButton()); })
            .step("the cashier is shown", [] { return shownWindow(kCashier) != nullptr; })
            .shot("cashier open");
        closeProgram(j);
    });
    // A full table's waiting list joined from the lobby: the lobby shows the player waiting;
    // when a seat frees the program asks, and Yes opens the table with the seat to take.
    registerJourney("wait-list", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        j.step(
             "the full table Lynx offers its waiting list",
             [] { return rowButton("Lynx", "/btn-join-wait-list"); },
             [] { click(rowButton("Lynx", "/btn-join-wait-list")); })
            // The row's own button, or the details' one beside the list.
            .step("the lobby shows the player waiting: Leave the waiting list",
                  [] {
                      return rowButton("Lynx", "/btn-leave-wait-list") ||
                             controlWithText("Leave waiting list", lobby());
                  })
            // Beside the player's own place, the seats the room's state names.
            .step("the details list the table's seated players above the waiting list",
                  [] {
                      const QStringList rows = gridRows("/game-table-info-grid");
                      for (const QString& row : rows) {
                          if (row.contains("Waiting list"))
                              return false;
                          if (!row.isEmpty() && !row.contains("demo"))
                              return true;
                      }
                      return false;
                  })
            .shot("waiting")
            .step("a seat frees: the program asks whether to take it",
                  [] { return usableControl("/btn_ok", "/wait_list_confirmation"); })
            .shot("seat offered")
            .step(
                "OK opens the table with the buy-in for the seat",
                [] { return usableControl("/btn_ok", "/wait_list_confirmation"); },
                [] { click(usableControl("/btn_ok", "/wait_list_confirmation")); })
            .step(
                "the buy-in dialog shows", [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] {
                    if (QWidget* most = usableControl("/btn_money_max", "/seat_cash"))
                        click(most);
                })
            .step(
                "OK takes the seat", [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] { click(usableControl("/btn_ok", "/seat_cash")); })
            .step("seated: the table shows the player's sit-out box",
                  [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; })
            .shot("seated from the waiting list");
        leaveTable(j);
        closeProgram(j);
    });
    registerJourney("sound-option", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        switchSound(j, "muted", true);
        switchSound(j, "back on", false);
        closeProgram(j);
    });
    // The room sends the table with the player seated before it answers the sit-down: the
    // seat is still greeted, and his table settings go to the room (the test reads its log).
    registerJourney("sit-down-state-first", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        takeTheOfferedSeat(j);
        j.step("the table welcomes the player by his name", [] {
             return shownText(shownControl("/table_welcome_panel/st_message", kTable))
                 .contains("demo");
         }).shot("welcome");
        leaveTable(j);
        closeProgram(j);
    });
    // The table menu's Lobby offers the lobby choice over the table, and its Leave asks the
    // seated player first; Yes closes the table and gives the seat up.
    registerJourney("table-menu-leave-lobby", [](CJourney& j) {
        sitDownAtOrion(j);
        const auto openMenu = [&j](const char* name) {
            j.step(
                name, [] { return usableControl("/btnmenu", kTable) != nullptr; },
                [] { click(usableControl("/btnmenu", kTable)); });
        };
        openMenu("Menu opens the table menu");
        j.step("the menu's Post blinds box says what the table's says", [] {
             auto* own = qobject_cast<QAbstractButton*>(shownControl("/chkblind", kTable));
             auto* item =
                 qobject_cast<QAbstractButton*>(shownControl("/popupmenu/chkblind", kTable));
             return own && item && own->isChecked() && item->isChecked();
         }).shot("table menu over the seated table");
        // The room's site has no page for a picture and its level lets no one change his: the
        // menu's Change picture and the lobby's Account > Avatar... are not offered.
        j.step("the menu's Change picture is not offered, nor the lobby's Avatar...", [] {
            QAction* avatar = lobbyMenuEntry("Avatar");
            return !usableControl("/popupmenu/btn-change-avatar", kTable) && avatar &&
                   !avatar->isEnabled();
        });
        j.step(
             "the menu's Lobby is clicked",
             [] { return usableControl("/popupmenu/btngoto", kTable) != nullptr; },
             [] { click(usableControl("/popupmenu/btngoto", kTable)); })
            .step("the lobby choice shows over the table, the menu gone",
                  [] {
                      return usableControl("/table_exit_panel/btn_lobby", kTable) &&
                             !shownControl("/popupmenu/btngoto", kTable);
                  })
            .shot("lobby choice from the menu")
            .step(
                "Cancel closes the choice",
                [] { return usableControl("/table_exit_panel/btn_cancel", kTable); },
                [] { click(usableControl("/table_exit_panel/btn_cancel", kTable)); })
            .step("the choice is gone and the table stays",
                  [] { return !shownControl("/table_exit_panel/btn_lobby", kTable); });
        // Sit out next hand ticks in the menu as at the table, and stays ticked when the menu
        // opens again; the menu's Close closes the menu alone.
        const auto ticked = [](const QString& path) {
            auto* box = qobject_cast<QAbstractButton*>(shownControl(path, kTable));
            return box && box->isChecked();
        };
        const auto menuShown = [] { return shownControl("/popupmenu/btngoto", kTable) != nullptr; };
        openMenu("Menu opens the table menu for Sit out next hand");
        j.step(
             "the menu's Sit out next hand is clicked",
             [ticked] {
                 return usableControl("/popupmenu/chksitout", kTable) &&
                        !ticked("/popupmenu/chksitout");
             },
             [] { click(usableControl("/popupmenu/chksitout", kTable)); })
            .step("the menu's box and the table's are ticked",
                  [ticked] { return ticked("/popupmenu/chksitout") && ticked("/chksitout"); })
            .shot("sit out next hand ticked in the menu")
            .step(
                "the menu's Close is clicked",
                [] { return usableControl("/popupmenu/btnmenu", kTable) != nullptr; },
                [] { click(usableControl("/popupmenu/btnmenu", kTable)); })
            .step("the menu is closed, no question asked and the table stays",
                  [menuShown] { return !menuShown() && !messageBox() && shownWindow(kTable); })
            .step("no question comes after", after(1500))
            .step("still no question", [] { return !messageBox() && shownWindow(kTable); });
        // Sat out at the next hand, the table shows its I'm back button in place of its box;
        // the menu's box stays ticked, and its click brings him back.
        j.step("the player sits out: the table offers I'm back",
               [] { return usableControl("/btnback", kTable) != nullptr; });
        openMenu("Menu opens the table menu again while he sits out");
        j.step("the reopened menu's Sit out next hand is ticked",
               [ticked] { return ticked("/popupmenu/chksitout"); })
            .shot("sit out next hand ticked while sitting out")
            .step(
                "its click takes the tick off",
                [] { return usableControl("/popupmenu/chksitout", kTable) != nullptr; },
                [] { click(usableControl("/popupmenu/chksitout", kTable)); })
            .step("the player is back: no I'm back button, the box unticked", [ticked] {
                return !shownControl("/btnback", kTable) && !ticked("/popupmenu/chksitout");
            });
        // The table's I'm back, clicked for him, closes the menu as any table button does.
        j.step("the menu is closed again", [menuShown] { return !menuShown() && !messageBox(); });
        openMenu("Menu opens the table menu again");
        j.step(
             "the menu's Leave is clicked",
             [] { return usableControl("/popupmenu/btnleave", kTable) != nullptr; },
             [] { click(usableControl("/popupmenu/btnleave", kTable)); })
            .step("the menu goes and the leave question asks first",
                  [] {
                      return !shownControl("/popupmenu/btnleave", kTable) && messageBox() &&
                             boxButton(messageBox(), "Yes") &&
                             textsOf(messageBox()).contains("really want to leave the table") &&
                             nothingShows({"confirmation-message"});
                  })
            .shot("leave question from the menu")
            .step(
                "the question is answered Yes", [] { return messageBox() != nullptr; },
                [] { click(boxButton(messageBox(), "Yes")); })
            .step("the table window closes", [] { return !shownWindow(kTable) && !messageBox(); });
        closeProgram(j);
    });
    // More lobby chat than the program keeps: the oldest lines go, the room's new lines still
    // show at the table.
    registerJourney("lobby-chat-past-cap", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Fuji");
        j.step(
             "Play offers a seat: the buy-in dialog, declined with Cancel",
             [] { return usableControl("/btn_cancel", "/seat_cash"); },
             [] { click(usableControl("/btn_cancel", "/seat_cash")); })
            .step(
                "the table's lobby chat tab shows the room's lobby chat",
                [] {
                    return !shownWindow("/seat_cash") &&
                           usableControl("/btnexpandlobbychat", kChineseTable);
                },
                [] { click(usableControl("/btnexpandlobbychat", kChineseTable)); })
            .step("the lobby chat shows the lines sent at the login",
                  [] { return lobbyChatShown().contains("lobby line #01100"); })
            .shot("lobby chat")
            .step("new lines still show, past the lines kept, and the oldest are gone",
                  [] {
                      const QString shown = lobbyChatShown();
                      return shown.contains("lobby line #01105") &&
                             !shown.contains("lobby line #00001");
                  })
            .shot("lobby chat later");
        closeProgram(j);
    });
    return true;
}();

}  // namespace corejourneys
}  // namespace vzjourney
