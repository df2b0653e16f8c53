// The spin-and-go journey: the player registers for a $2 game from the lobby's Spin and Go
// panel, paying its price from his balance; once the room's players have taken the other two
// seats its table opens with the prize slot machine, whose reel comes to rest on the pool the
// room drew. He goes all in at each turn to his end there, and the place, the prize and the
// balance he is shown are noted for the test to hold against the room's own account.

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/journeys/TableParts.h"

namespace vzjourney {
namespace spinjourneys {

const QString kRegisterDialog = "/register-for-tournament";
const QString kSlotMachine = "/spin_and_go_slot_machine_panel";
const QString kSpinGrid = "/spin-and-go-grid";
// The room's $2 level: its price in cents and its listed name.
constexpr qint64 kPrice = 200;
const QString kGame = "Spin $2";
// How the list names a spin-and-go's start: by its tournament type.
const QString kStart = "Sit&Go";
// What the table tells the player at his end: out before the last, or the winner.
const QString kOut = "You are out of the tournament in place";
const QString kWon = "You finished the tournament in place";

QWidget* spinTab() {
    for (QWidget* tab : shownControls("", kLobby)) {
        if (tab->property("skinPath").toString().contains("/gtype_tabs/") && tab->isEnabled() &&
            shownText(tab) == "Spin and Go")
            return tab;
    }
    return nullptr;
}

// The shown window whose texts hold the words.
QWidget* windowSaying(const QString& words) {
    for (QWidget* window : shownWindows())
        if (textsOf(window).contains(words))
            return window;
    return nullptr;
}

// The share of light pixels (near white) in the window's two side bands beside the rail, at
// the height of the felt: nothing but the table's background lies there.
double lightBesideTheRail(QWidget* table) {
    const QImage image = table->grab().toImage();
    int light = 0;
    int all = 0;
    const int band = image.width() * 50 / 800;
    for (int y = image.height() * 200 / 700; y < image.height() * 450 / 700; ++y)
        for (const int from : {0, image.width() - band})
            for (int x = from; x < from + band; ++x, ++all) {
                const QColor c = image.pixelColor(x, y);
                light += c.red() > 200 && c.green() > 200 && c.blue() > 200;
            }
    return all ? static_cast<double>(light) / all : 1.0;
}

// The prize reel as the player sees it turn: its amounts from the top, the one standing in the
// reel's window (nearest its top) when it was last seen, as it settled, and what of the table
// it was seen lying over (a seat, a card, a bet, the pot, a control).
struct CReel {
    QStringList amounts;
    QString atRest;
    QStringList over;
    bool shown = false;
    // True once the reel has been seen and is gone.
    bool watch() {
        const std::vector<QWidget*> labels = shownControls(kSlotMachine + "/st_prize", kTable);
        if (labels.empty())
            return shown;
        shown = true;
        for (const QString& pair : cardgamejourneys::overlapsAmong(
                 cardgamejourneys::tableParts(shownWindow(kTable)), kSlotMachine + " "))
            if (!over.contains(pair))
                over << pair;
        amounts.clear();
        int nearest = -1;
        for (QWidget* label : labels) {
            amounts << shownText(label);
            if (nearest < 0 || std::abs(label->y()) < nearest) {
                nearest = std::abs(label->y());
                atRest = shownText(label);
            }
        }
        return false;
    }
};

// The question a close while registered asks, with the registrations it would leave.
const QString kCloseAnyway = "/unregister_from_tournaments";

// The tournament's own lobby window, when shown.
QWidget* gameLobby() {
    for (QWidget* window : shownWindows())
        if (layoutPathOf(window).contains("tournamentlobby"))
            return window;
    return nullptr;
}

// What the player had before he registered.
struct CBefore {
    qint64 balance = -1;
};

// The cents of an amount a text shows after the words ("... won $15." gives 1500); -1 when
// none.
qint64 centsAfter(const QString& text, const QString& words) {
    static const QRegularExpression amount("\\$([0-9][0-9,]*)(\\.([0-9]{2}))?");
    const int at = text.indexOf(words);
    if (at < 0)
        return -1;
    const QRegularExpressionMatch found = amount.match(text, at + words.size());
    if (!found.hasMatch())
        return -1;
    QString whole = found.captured(1);
    whole.remove(',');
    return whole.toLongLong() * 100 + (found.captured(3).isEmpty() ? 0 : found.captured(3).toInt());
}

// From the start to a registration in one game of the $2 level from the lobby's panel, its
// price taken from the balance shown.
void registerForTheTwoDollarGame(CJourney& j, const std::shared_ptr<CBefore>& before) {
    startToLobby(j);
    logIn(j, "demo", true);
    j.step(
         "the Spin and Go tab", [] { return spinTab(); }, [] { click(spinTab()); })
        .step(
            "the panel offers the room's three levels with their top prizes, $2 chosen",
            [] {
                const auto text = [](const QString& path) {
                    QWidget* shown = shownControl(path, kLobby);
                    return shown ? shownText(shown) : QString();
                };
                return text("/st_buy_in_1_out_of_3") == "$2" &&
                       text("/st_buy_in_2_out_of_3") == "$5" &&
                       text("/st_buy_in_3_out_of_3") == "$10" &&
                       text("/st_prize_1_out_of_3") == "$50" &&
                       text("/st_prize_3_out_of_3") == "$250" &&
                       usableControl("/btn_register", kLobby) && shownBalanceCents() > 0;
            },
            [before] {
                before->balance = shownBalanceCents();
                note(QString("balance before %1").arg(before->balance));
            })
        .shot("spin and go panel")
        .step(
            "Register", [] { return usableControl("/btn_register", kLobby); },
            [] { clickApart(usableControl("/btn_register", kLobby)); })
        .step(
            "the confirmation names one Spin & Go game at $2",
            [] {
                QWidget* dialog = shownWindow(kRegisterDialog);
                const QString texts = dialog ? textsOf(dialog) : QString();
                // The label holds the name's ampersand doubled, which it draws as one.
                return texts.contains("Spin && Go") && texts.contains("Tournaments to enter: 1") &&
                       texts.contains("$2") && usableControl("/btn_ok", kRegisterDialog);
            },
            [] { note("confirmation: " + textsOf(shownWindow(kRegisterDialog)).simplified()); })
        .shot("confirmation")
        .step(
            "its Register", [] { return usableControl("/btn_ok", kRegisterDialog); },
            [] { clickApart(usableControl("/btn_ok", kRegisterDialog)); })
        .step(
            "the room registered him in one game",
            [] {
                QWidget* box = messageBox();
                return box &&
                       textsOf(box).contains(
                           "You were registered in 1 spin-and-go tournament(s).") &&
                       boxButton(box, "OK");
            },
            [] { clickApart(boxButton(messageBox(), "OK")); })
        .step("the lobby's balance is less by the price",
              [before] { return shownBalanceCents() == before->balance - kPrice; });
}

const bool registered = [] {
    registerJourney("spin-and-go", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        auto reel = std::make_shared<CReel>();
        auto allIn = std::make_shared<CAllIn>(
            [](const QString& box) { return box.contains(kOut) || box.contains(kWon); });
        auto prize = std::make_shared<qint64>(0);
        registerForTheTwoDollarGame(j, before);
        j.step(
             "the prize slot machine turns over the table the room opened, in front",
             [reel] {
                 reel->watch();
                 QWidget* table = shownWindow(kTable);
                 return reel->shown && table && table->isActiveWindow();
             },
             [] { note("title: " + shownWindow(kTable)->windowTitle()); })
            .shot("slot machine")
            .step(
                "its reel comes to rest on one pool and the machine goes",
                [reel] { return reel->watch(); },
                [reel] {
                    note("reel " + reel->amounts.join(", "));
                    note("reel at rest " + reel->atRest);
                },
                60000)
            .step("it turned clear of every seat, card, bet, text and control of the table",
                  [reel] {
                      for (const QString& pair : reel->over)
                          note("under the reel: " + pair);
                      return reel->over.isEmpty();
                  })
            .step("the table lies on its dark background beside the rail, not on white",
                  [] {
                      QWidget* table = shownWindow(kTable);
                      return table && lightBesideTheRail(table) < 0.01;
                  })
            .step(
                "the lobby lists the game he plays, a sit-and-go, every cell whole",
                [] {
                    QWidget* viewport = nullptr;
                    QPoint at;
                    return findGridRow(kSpinGrid, kGame, &viewport, &at) &&
                           gridColumn(kSpinGrid, "Start").contains(kStart) &&
                           cutGridCells(kSpinGrid).isEmpty();
                },
                [] { note("listed: " + gridRows(kSpinGrid).join(" | ")); })
            .step(
                "all in at each turn until the table tells his end",
                [allIn] { return allIn->play(); }, {}, 10 * 60 * 1000)
            .step(
                "the table tells his place and prize, in front",
                [] {
                    QWidget* box = messageBox();
                    return box && box->isActiveWindow();
                },
                [prize] {
                    const QString told = textsOf(messageBox()).simplified();
                    note("end: " + told);
                    const QRegularExpressionMatch place =
                        QRegularExpression("in place ([0-9]+)").match(told);
                    *prize = told.contains(kWon) ? centsAfter(told, "won") : 0;
                    note(QString("final place %1 prize %2").arg(place.captured(1)).arg(*prize));
                })
            .shot("end")
            .step(
                "OK", [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { clickApart(boxButton(messageBox(), "OK")); })
            .step(
                "the lobby's balance: the price paid and the prize won",
                [before, prize] {
                    return shownBalanceCents() == before->balance - kPrice + *prize;
                },
                [] { note(QString("balance after %1").arg(shownBalanceCents())); }, 60000)
            .shot("balance after");
        closeProgram(j);
    });
    // Left before the room's players fill it: from the game's own lobby, opened from the list.
    registerJourney("spin-and-go-unregister", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        registerForTheTwoDollarGame(j, before);
        j.step(
             "the lobby lists the game he waits in",
             [] {
                 QWidget* viewport = nullptr;
                 QPoint at;
                 return findGridRow(kSpinGrid, kGame, &viewport, &at) &&
                        gridRows(kSpinGrid).join("\n").contains("Registering");
             },
             [] { note("listed: " + gridRows(kSpinGrid).join(" | ")); })
            .step(
                "a double click on it opens its lobby, which offers Unregister",
                [] {
                    QWidget* viewport = nullptr;
                    QPoint at;
                    static CPace pace(2000);
                    QWidget* lobbyOfGame = gameLobby();
                    if (!lobbyOfGame && findGridRow(kSpinGrid, kGame, &viewport, &at) && pace.due())
                        doubleClickAt(viewport, at);
                    return lobbyOfGame && controlWithText("Unregister", lobbyOfGame);
                },
                [] { clickApart(controlWithText("Unregister", gameLobby())); })
            .shot("its lobby")
            .step(
                "the registration is gone: the price back, its lobby offers Register again",
                [before] {
                    QWidget* lobbyOfGame = gameLobby();
                    return lobbyOfGame && controlWithText("Register", lobbyOfGame) &&
                           shownBalanceCents() == before->balance;
                },
                {}, 60000)
            .step("the spin-and-go list no longer holds the game",
                  [] {
                      QWidget* viewport = nullptr;
                      QPoint at;
                      return !findGridRow(kSpinGrid, kGame, &viewport, &at);
                  })
            .shot("unregistered");
        closeProgram(j);
    });
    // Waiting in a spin-and-go that has not started, the player leaves it from My tournaments:
    // its cross asks first, naming the game and the buy-in that comes back. No keeps the
    // registration, Yes gives the price back to the lobby's balance.
    registerJourney("spin-and-go-my-tournaments-unregister", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        registerForTheTwoDollarGame(j, before);
        chooseFromLobbyMenu(j, {"Game", "My tournaments"});
        const auto crossAsks = [](CJourney& j, const QString& what) {
            j.step(
                 "My tournaments lists the game with its unregister cross (" + what + ")",
                 [] {
                     return !messageBox() &&
                            gridRows("/grid-tournaments").join("\n").contains(kGame) &&
                            usableControl("/btn-unregister", "/mytournaments");
                 },
                 [] { click(usableControl("/btn-unregister", "/mytournaments")); })
                .step(
                    "the question names the game and the buy-in and fee that come back, the "
                    "price paid (" +
                        what + ")",
                    [] {
                        QWidget* box = messageBox();
                        const QString texts = box ? textsOf(box) : QString();
                        const qint64 buyIn = centsAfter(texts, "The buy-in of ");
                        const qint64 fee = centsAfter(texts, "+");
                        return box && texts.contains("Unregister from " + kGame + " (#") &&
                               texts.contains("is refunded") && buyIn > 0 && fee >= 0 &&
                               buyIn + fee == kPrice && boxButton(box, "Yes") &&
                               boxButton(box, "No");
                    },
                    [] { dumpShown("unregister question"); });
        };
        crossAsks(j, "answered No");
        j.shot("unregister question")
            .step(
                "No", [] { return messageBox() && boxButton(messageBox(), "No"); },
                [] {
                    note("question: " + textsOf(messageBox()).simplified());
                    click(boxButton(messageBox(), "No"));
                })
            .step("a moment passes", after(1000))
            .step("still registered: the game listed, the balance still less by the price",
                  [before] {
                      return !messageBox() &&
                             gridRows("/grid-tournaments").join("\n").contains(kGame) &&
                             shownBalanceCents() == before->balance - kPrice;
                  });
        crossAsks(j, "answered Yes");
        j.step(
             "Yes", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
             [] { click(boxButton(messageBox(), "Yes")); })
            .step(
                "the registration is gone: My tournaments lists nothing and the price is back",
                [before] {
                    return !messageBox() &&
                           !gridRows("/grid-tournaments").join("\n").contains(kGame) &&
                           shownBalanceCents() == before->balance;
                },
                [] { note(QString("balance after %1").arg(shownBalanceCents())); }, 60000)
            .shot("unregistered from my tournaments")
            .step(
                "Close", [] { return usableControl("/btn_close", "/mytournaments"); },
                [] {
                    note(QString("balance after %1").arg(shownBalanceCents()));
                    click(usableControl("/btn_close", "/mytournaments"));
                });
        closeProgram(j);
    });
    // The panel's games count and levels as a player uses them: the count steps within one to
    // five, a press on a level's prize picks it, and two games at $5 are asked, confirmed and
    // told in one box while the price of both leaves the balance.
    registerJourney("spin-and-go-two-games", [](CJourney& j) {
        auto before = std::make_shared<CBefore>();
        startToLobby(j);
        logIn(j, "demo", true);
        const auto games = [] {
            QWidget* edit = shownControl("/edt_number_of_games", kLobby);
            return edit ? shownText(edit) : QString();
        };
        const auto usable = [](const char* path) { return usableControl(path, kLobby) != nullptr; };
        j.step(
             "the Spin and Go tab", [] { return spinTab(); }, [] { click(spinTab()); })
            .step("one game to start with, one fewer not offered",
                  [games, usable] {
                      return games() == "1" && usable("/btn_increment_number_of_games") &&
                             !usable("/btn_decrement_number_of_games");
                  })
            .step(
                "one game more, four times",
                [usable] { return usable("/btn_increment_number_of_games"); },
                [] {
                    for (int i = 0; i < 4; ++i)
                        clickApart(usableControl("/btn_increment_number_of_games", kLobby));
                })
            .step("five games at most: one more is no longer offered",
                  [games, usable] {
                      return games() == "5" && !usable("/btn_increment_number_of_games") &&
                             usable("/btn_decrement_number_of_games");
                  })
            .shot("five games")
            .step(
                "one fewer, three times",
                [usable] { return usable("/btn_decrement_number_of_games"); },
                [] {
                    for (int i = 0; i < 3; ++i)
                        clickApart(usableControl("/btn_decrement_number_of_games", kLobby));
                })
            .step(
                "two games; a press on the $5 level's top prize picks that level",
                [games] { return games() == "2" && shownControl("/st_prize_2_out_of_3", kLobby); },
                [before] {
                    before->balance = shownBalanceCents();
                    note(QString("balance before %1").arg(before->balance));
                    clickApart(shownControl("/st_prize_2_out_of_3", kLobby));
                })
            .step(
                "Register", [] { return usableControl("/btn_register", kLobby); },
                [] { clickApart(usableControl("/btn_register", kLobby)); })
            .step(
                "the confirmation names two games of the $5 level, $10 in all",
                [] {
                    QWidget* dialog = shownWindow(kRegisterDialog);
                    const QString texts = dialog ? textsOf(dialog) : QString();
                    return texts.contains("Tournaments to enter: 2") && texts.contains("$10") &&
                           texts.contains("Buy-in: $4.75") &&
                           usableControl("/btn_ok", kRegisterDialog);
                },
                [] { note("confirmation: " + textsOf(shownWindow(kRegisterDialog)).simplified()); })
            .shot("two games confirmation")
            .step(
                "its Register", [] { return usableControl("/btn_ok", kRegisterDialog); },
                [] { clickApart(usableControl("/btn_ok", kRegisterDialog)); })
            .step(
                "the room registered him in two games, told in one box over the lobby",
                [] {
                    QWidget* box = messageBox();
                    int boxes = 0;
                    for (QWidget* window : shownWindows())
                        boxes +=
                            window == messageBox() || layoutPathOf(window).endsWith("/message_box");
                    return box && boxes == 1 &&
                           textsOf(box).contains(
                               "You were registered in 2 spin-and-go tournament(s).") &&
                           boxButton(box, "OK");
                },
                [] { note("told: " + textsOf(messageBox()).simplified()); })
            .shot("registered in two")
            .step(
                "OK", [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] { clickApart(boxButton(messageBox(), "OK")); })
            .step(
                "no box is left, and the balance is less by both prices",
                [before] {
                    return !messageBox() && shownBalanceCents() == before->balance - 2 * 500;
                },
                [] { note(QString("balance after %1").arg(shownBalanceCents())); })
            .shot("balance after two games")
            .step(
                "the lobby's close box", [] { return lobby(); }, [] { closeWindow(lobby()); })
            .step(
                "closing, his two games waiting are listed and he is asked to close anyway",
                [] {
                    QWidget* asks = shownWindow(kCloseAnyway);
                    return asks && textsOf(asks).contains("My tournaments (2)") &&
                           textsOf(asks).contains("Close anyway?") &&
                           gridRows(kCloseAnyway + "/grid-tournaments")
                               .join("\n")
                               .contains("Spin $5") &&
                           usableControl("/button-ok", kCloseAnyway);
                },
                [] {
                    note("asked: " + textsOf(shownWindow(kCloseAnyway)).simplified());
                    click(usableControl("/button-ok", kCloseAnyway));
                });
    });
    return true;
}();

}  // namespace spinjourneys
}  // namespace vzjourney
