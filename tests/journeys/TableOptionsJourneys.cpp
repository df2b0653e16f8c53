// The options and the table windows: what the player sets in the options window (in German,
// with a comma in the bet presets; muck, dealer chat, Bet on Enter) holds
// at a table opened after it; with Muck losing hands set there, a hand he loses at a showdown
// is mucked for him, and without it he is asked to show or muck; and with two tables, the one
// where the player must act comes forward, and sitting out or in on all tables acts on both.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "dialogs/framework/ZevazDialog.h"
#include "table/graphics/ChipStack.h"
#include "table/graphics/SceneItems.h"
#include "table/graphics/TableGraphicsData.h"
#include "table/window/TableDialogBase.h"
#include "tests/journeys/JourneyDriver.h"
#include "tests/journeys/JourneySteps.h"
#include "tests/support/qt/CutCaptions.h"

namespace vzjourney {
namespace tableoptionsjourneys {

const QString kOptions = "/options";
const QString kOwnNick = "demo";
// How a seat's tooltip begins: the player's name.
const QString kNickTip = "Player: ";
// A preset in big blinds as a German player types it.
const QString kPresetTyped = "2,5";

bool isTicked(QWidget* box) {
    auto* button = qobject_cast<QAbstractButton*>(box);
    return button != nullptr && button->isChecked();
}

// A click on a check box's tick square, as a player aims at it.
void tick(QWidget* box) {
    clickAt(box, QPoint(box->height() / 2, box->height() / 2));
}

// The options window opened from the lobby's menu, on one of its tabs.
void openOptionsOn(CJourney& j, const QString& tabPath) {
    chooseFromLobbyMenu(j, {"Options", "Settings..."});
    j.step(
         "the options window opens", [] { return shownWindow(kOptions) != nullptr; },
         [tabPath] { click(usableControl(tabPath, kOptions)); })
        .step("its tab shows", [tabPath] { return usableControl(tabPath, kOptions) != nullptr; });
}

// Ticks or clears a box so that it shows wanted, with no click when it already does.
void setTicked(QWidget* box, bool wanted) {
    if (isTicked(box) != wanted)
        tick(box);
}

// The player's action button at the table in front (1 fold, 2 check or call, 3 bet or raise;
// after a showdown he lost, 5 show and 6 muck).
QWidget* actionButton(int index) {
    return usableControl(QString("/btnaction%1").arg(index), kTable);
}

// The button offers a check, in English or in German.
bool offersCheck(QWidget* button) {
    const QString word = actionWord(button);
    return word == "Check" || word == "Checken";
}

// A bet or raise the player may make now (in English or in German).
bool betOffered() {
    const QString word = actionWord(actionButton(3));
    return word == "Bet" || word == "Raise" || word == "Setzen" || word == "Erhöhen";
}

// A turn where checking is free, so that a fold asks first.
bool freeCheckOffered() {
    return offersCheck(actionButton(2)) && actionButton(1) != nullptr;
}

// The fold question's "Do not ask again" box, in the box shown now.
QWidget* dontAskAgainBox() {
    QWidget* box = messageBox();
    return box ? controlIn(box, "/chk_checkbox") : nullptr;
}

// The bet or raise offered, with the amount box to type it in.
bool betBoxOffered() {
    return betOffered() && shownControl("/cash_edit", kTable);
}

// Waits for the player's turn that ready() accepts. A turn it does not accept is passed with
// a check or a fold, so that the hands go on; a box of the program's is answered No.
bool turnWhere(bool (*ready)()) {
    static CPace clicks(1000);
    if (QWidget* box = messageBox()) {
        if (QWidget* no = boxButton(box, "No"))
            clickApart(no);
        return false;
    }
    if (!actionButton(1) && !actionButton(2))
        return false;
    if (ready())
        return true;
    // One click a while: the buttons go only once the room took the action. A check when it
    // is free, else a fold (no question then): the chips last the journey.
    QWidget* passive = actionButton(2);
    QWidget* pass = offersCheck(passive) ? passive : actionButton(1);
    if (pass && clicks.due()) {
        note("the turn is passed: " + shownText(pass).simplified());
        clickApart(pass);
    }
    return false;
}

// The amounts the table's scene draws now, as numbers: those in money ("$9.90") and those in
// big blinds ("99.00 BB"); the stakes ("$0.05/$0.10") and the clock ("27 s") are neither. The
// pot's label shows while the table has chips in the pot. The bets are written into their
// chips' pictures: their captions are read off the chip stacks the scene draws.
struct CTableAmounts {
    QList<double> money;
    QList<double> bigBlinds;
    int bets = 0;
    bool potShown = false;

    void add(const QString& t) {
        static const QRegularExpression inMoney("^\\$([0-9,]+(?:\\.[0-9]+)?)$");
        static const QRegularExpression inBigBlinds("^([0-9,]+(?:\\.[0-9]+)?) BB$");
        const QRegularExpressionMatch m = inMoney.match(t);
        if (m.hasMatch())
            money << m.captured(1).remove(',').toDouble();
        const QRegularExpressionMatch b = inBigBlinds.match(t);
        if (b.hasMatch())
            bigBlinds << b.captured(1).remove(',').toDouble();
    }

    static CTableAmounts look() {
        CTableAmounts amounts;
        QWidget* table = shownWindow(kTable);
        const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
        if (!view || !view->scene())
            return amounts;
        for (QGraphicsItem* item : view->scene()->items()) {
            const auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
            if (!text || !text->isVisible())
                continue;
            kel::base::CStringUtf8 shown;
            text->text().getText(shown);
            const QString t = QString::fromUtf8(shown.c_str()).trimmed();
            if (t == "Pot:")
                amounts.potShown = true;
            amounts.add(t);
        }
        const Zevaz::gui::CTableDialogBase* window = nullptr;
        for (Zevaz::gui::IZevazDialog* dialog : Zevaz::gui::IZevazDialog::liveDialogs())
            if (auto* found = dynamic_cast<Zevaz::gui::CTableDialogBase*>(dialog))
                if (found->qtWidget() == table)
                    window = found;
        const Zevaz::gui::CTableGraphicsDataBase* data = window ? window->graphicsData() : nullptr;
        for (std::size_t i = 0; data && i < data->betStacks.size(); ++i) {
            const Zevaz::gui::CChipStack* stack = data->betStacks[i].get();
            if (stack && !stack->isEmpty() && stack->showText) {
                amounts.add(QString::fromUtf8(stack->text.c_str()));
                ++amounts.bets;
            }
        }
        std::sort(amounts.money.begin(), amounts.money.end());
        std::sort(amounts.bigBlinds.begin(), amounts.bigBlinds.end());
        return amounts;
    }
    QString toString() const {
        QStringList parts;
        for (const double v : money)
            parts << QString("$%1").arg(v);
        for (const double v : bigBlinds)
            parts << QString("%1 BB").arg(v);
        return parts.join(", ") + QString(" (%1 bets%2)").arg(bets).arg(potShown ? ", pot" : "");
    }
};

// Orion's big blind ($0.05/$0.10), as the room deals it.
constexpr double kOrionBigBlind = 0.10;

// Waits for a turn offering a bet and clicks Bet until its amount box shows. Under load the
// room's clock may play a turn before the click lands; the next turn with a bet is taken then.
bool betBoxOpened() {
    if (betBoxOffered())
        return true;
    if (!betOffered()) {
        turnWhere(&betOffered);  // passes the turns that offer no bet
        return false;
    }
    static CPace clicks(1000);
    if (!messageBox() && clicks.due()) {
        note("Bet is clicked at: " + shownText(actionButton(3)).simplified());
        clickApart(actionButton(3));
    }
    return false;
}

// What the table's scene draws at the player's own seat: the action told on its balloon and the
// hand named on its bar; and how many other seats' bars name a hand. Each text goes to the seat
// whose base (the largest item carrying the seat's tooltip) lies nearest.
struct COwnSeatTexts {
    bool found = false;
    QString action;
    QString hand;
    int otherHands = 0;

    static COwnSeatTexts look() {
        COwnSeatTexts out;
        QWidget* table = shownWindow(kTable);
        const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
        if (!view || !view->scene())
            return out;
        const QList<QGraphicsItem*> items = view->scene()->items();
        std::vector<QString> tips;
        std::vector<QRectF> bases;
        int own = -1;
        for (QGraphicsItem* item : items) {
            const QString tip = item->toolTip();
            if (!item->isVisible() || !tip.startsWith(kNickTip))
                continue;
            const QRectF rect = item->sceneBoundingRect();
            const auto known = std::find(tips.begin(), tips.end(), tip);
            if (known == tips.end()) {
                if (tip.startsWith(kNickTip + kOwnNick + "<") || tip == kNickTip + kOwnNick)
                    own = static_cast<int>(tips.size());
                tips.push_back(tip);
                bases.push_back(rect);
                continue;
            }
            QRectF& base = bases[static_cast<std::size_t>(known - tips.begin())];
            if (rect.width() * rect.height() > base.width() * base.height())
                base = rect;
        }
        if (own < 0)
            return out;
        out.found = true;
        const auto seatOf = [&bases](const QRectF& rect) {
            int nearest = -1;
            double best = std::numeric_limits<double>::max();
            for (std::size_t i = 0; i < bases.size(); ++i) {
                const double d = QLineF(bases[i].center(), rect.center()).length();
                if (d < best) {
                    best = d;
                    nearest = static_cast<int>(i);
                }
            }
            return nearest;
        };
        for (QGraphicsItem* item : items) {
            const auto* text = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
            if (!text || !text->isVisible())
                continue;
            kel::base::CStringUtf8 raw;
            text->text().getText(raw);
            const QString shown = QString::fromUtf8(raw.c_str()).simplified();
            if (shown.isEmpty())
                continue;
            const bool mine = seatOf(text->sceneBoundingRect()) == own;
            // The seats' action balloons, and the hands named on the showdown's bars.
            if (text->zValue() == 7102 && mine) {
                out.action = shown;
            } else if (text->zValue() == 7113) {
                if (mine)
                    out.hand = shown;
                else
                    ++out.otherHands;
            }
        }
        return out;
    }

    QString toString() const {
        return QString("own seat %1, action \"%2\", hand \"%3\", other hands named %4")
            .arg(found ? "found" : "not found")
            .arg(action)
            .arg(hand)
            .arg(otherHands);
    }
};

// The show and muck buttons the table offers a hand that lost at the showdown.
QWidget* showButton() {
    QWidget* button = actionButton(5);
    return actionWord(button) == "Show" ? button : nullptr;
}

QWidget* muckButton() {
    QWidget* button = actionButton(6);
    return actionWord(button) == "Muck" ? button : nullptr;
}

// Plays to showdowns at the table, his chips lasting: a check when free, a call of at most half
// a dollar, a fold otherwise (an all-in call among them); out of chips, the most the buy-in
// offers again. Asked to show or muck, it leaves the answer to the journey.
class CShowdownPlayer {
public:
    // One look at the table, acting when it is the player's turn to bet.
    void play() {
        if (QWidget* box = messageBox()) {
            if (QWidget* no = boxButton(box, "No"))
                clickApart(no);
            return;
        }
        if (m_acting)
            return;
        if (shownWindow("/seat_cash")) {
            if (QWidget* ok = usableControl("/btn_ok", "/seat_cash")) {
                note("buy-in again");
                if (QWidget* most = usableControl("/btn_money_max", "/seat_cash"))
                    click(most);
                clickApart(ok, &m_acting);
            }
            return;
        }
        QWidget* passive = actionButton(2);
        QWidget* fold = actionButton(1);
        if (!passive && !fold)
            return;
        const QString word = actionWord(passive);
        // "Call $0.35" → 0.35.
        bool isAmount = false;
        const double amount =
            shownText(passive).simplified().section(' ', 1).remove('$').remove(',').toDouble(
                &isAmount);
        QWidget* chosen = passive;
        if (word != "Check" && !(word == "Call" && isAmount && amount <= 0.5))
            chosen = fold;
        if (!chosen)
            return;
        note("action " + shownText(chosen).simplified());
        clickApart(chosen, &m_acting);
    }

private:
    bool m_acting = false;
};

// Logged in, the player sets Muck losing hands in the options window as wanted and OK takes it;
// then Play seats him at Orion, a table opened after.
void setMuckThenSitAtOrion(CJourney& j, bool muck) {
    startToLobby(j);
    logIn(j, "demo", true);
    openOptionsOn(j, "/btn-table-settings");
    j.step(
         muck ? "Muck losing hands is ticked" : "Muck losing hands is left clear",
         [] { return usableControl("/chk-automuck", kOptions) != nullptr; },
         [muck] { setTicked(usableControl("/chk-automuck", kOptions), muck); })
        .step(
            "the box shows it as set, and OK is clicked",
            [muck] {
                QWidget* box = usableControl("/chk-automuck", kOptions);
                return box && isTicked(box) == muck && usableControl("/btn_ok", kOptions);
            },
            [] { click(usableControl("/btn_ok", kOptions)); })
        .step("OK takes it: the options window closes with no box",
              [] { return !shownWindow(kOptions) && !messageBox(); });
    openTableByPlay(j, "Orion");
    takeTheOfferedSeat(j);
    j.step("seated: the table shows the player's sit-out box", [] {
         return shownControl("/chksitoutnextbb", kTable) != nullptr;
     }).shot("seated");
}

// Where the player chose: the table settings' boxes after his clicks.
struct CChosen {
    bool muck = false;
    bool dealerChatHidden = false;
};

// The action buttons of one table, when its player must act there: check or call, fold, or,
// for a hand lost at a showdown, muck.
QWidget* turnButton(QWidget* table) {
    for (const char* path : {"/btnaction2", "/btnaction1", "/btnaction6"}) {
        if (QWidget* button = controlIn(table, path); button && button->isEnabled())
            return button;
    }
    return nullptr;
}

// The turn's cheapest way on, for a player only playing along: Check where it is offered, else
// Fold. Calling along could cost him his stack, and with no chips left his turn never comes.
QWidget* passingButton(QWidget* table) {
    if (QWidget* check = controlIn(table, "/btnaction2");
        check && check->isEnabled() && actionWord(check) == "Check")
        return check;
    if (QWidget* fold = controlIn(table, "/btnaction1"); fold && fold->isEnabled())
        return fold;
    return turnButton(table);
}

// Plays at two tables at once, checking or calling (folding when neither is offered), and
// puts the other table forward after each action: a turn that comes at the table behind must
// bring it forward by itself.
class CTwoTables {
public:
    bool cameForward() {
        const std::vector<QWidget*> tables = tableWindows();
        if (tables.size() != 2 || messageBox() || m_acting)
            return false;
        QWidget* active = QApplication::activeWindow();
        if (active && active == m_putForward)
            m_seenInFront = true;
        for (QWidget* table : tables) {
            QWidget* button = turnButton(table);
            if (!button || table != active)
                continue;
            // The player's turn at the window in front: came forward if the other one was
            // seen in front since the player put it there.
            if (m_putForward && m_putForward != table && m_seenInFront) {
                note("the table where the player must act came forward: " + table->windowTitle());
                return true;
            }
            act(button, tables[0] == table ? tables[1] : tables[0]);
            return false;
        }
        // Nothing to do in front: the other table is put there, so the next turn must move.
        if (!m_putForward && active) {
            for (QWidget* table : tables)
                if (table != active && !turnButton(table))
                    putForward(table);
        }
        return false;
    }

private:
    void act(QWidget* button, QWidget* other) {
        note("action " + shownText(button).simplified());
        m_acting = true;
        QPointer<QWidget> target = button;
        QPointer<QWidget> next = other;
        // Clicked apart, as a box the click may open runs its own loop.
        QTimer::singleShot(0, [this, target, next] {
            if (target)
                click(target);
            m_acting = false;
            if (next)
                putForward(next);
        });
    }

    void putForward(QWidget* table) {
        m_putForward = table;
        m_seenInFront = false;
        table->raise();
        table->activateWindow();
    }

    QPointer<QWidget> m_putForward;
    bool m_seenInFront = false;
    bool m_acting = false;
};

// A click the player makes just as the table comes forward by itself at his turn, over the
// window he was at: made the moment the table is activated, as a click meant for the window in
// front lands on the table that came up under the pointer.
class CClickAsItComesForward : public QObject {
public:
    // Watches the table; false until a click was made as it came forward.
    bool clicked(QWidget* table) {
        if (!m_watched) {
            m_watched = table;
            table->installEventFilter(this);
        }
        return m_button != nullptr;
    }
    QWidget* table() const { return m_watched; }
    QWidget* button() const { return m_button; }
    // The turn was still offered right after the click.
    bool stillOffered() const { return m_stillOffered; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_watched || event->type() != QEvent::WindowActivate || m_button)
            return false;
        QWidget* button = turnButton(m_watched);
        if (!button)
            return false;
        note("the table came forward offering " + shownText(button).simplified() +
             ": clicked at once");
        m_button = button;
        click(button);
        m_stillOffered = m_button && m_button->isVisible() && m_button->isEnabled();
        return false;
    }

private:
    QPointer<QWidget> m_watched;
    QPointer<QWidget> m_button;
    bool m_stillOffered = false;
};

// Whether both tables show the player sitting out (their I'm back button) or playing (their
// sit-out box, clear). Meanwhile the player checks or calls where asked, so that the hands he
// is in end soon: he sits out once his hand is over.
bool bothTablesShow(bool sittingOut) {
    const std::vector<QWidget*> tables = tableWindows();
    if (tables.size() != 2)
        return false;
    if (QWidget* box = messageBox()) {
        if (QWidget* no = boxButton(box, "No"))
            click(no);
        return false;
    }
    // One click a while: the buttons go only once the room took the action.
    static CPace clicks(1000);
    bool shown = true;
    for (QWidget* table : tables) {
        QWidget* button = turnButton(table);
        if (button && clicks.due())
            clickApart(button);
        QWidget* back = controlIn(table, "/btnback");
        QWidget* box = controlIn(table, "/chksitout");
        shown = shown && (sittingOut ? back != nullptr : !back && box && !isTicked(box));
    }
    return shown;
}

// The lobby's top row (the login button among it) is shown wholly below the menu
// bar, as the window is built at the start and again when the language changes.
bool topRowBelowMenuBar() {
    QWidget* window = lobby();
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    const int barBottom = bar->mapTo(window, QPoint(0, bar->height())).y();
    QWidget* login = shownControl("/btn_login", kLobby);
    return login && login->mapTo(window, QPoint(0, 0)).y() >= barBottom;
}

// The logged-in player's part of the lobby's top row: his buttons, the balance panel, his nick
// and money.
const char* const kAccountRow[] = {"/btn_logout",  "/btn-cashier-ex",    "/lbl-balance",
                                   "/player-nick", "/player-real-money", "/player-play-money"};

// Where each of them stands in the lobby, or an empty list while one is not shown.
std::vector<QRect> accountRowPlaces() {
    std::vector<QRect> places;
    QWidget* window = lobby();
    for (const char* path : kAccountRow) {
        QWidget* control = window ? shownControl(path, kLobby) : nullptr;
        if (!control)
            return {};
        places.emplace_back(control->mapTo(window, QPoint(0, 0)), control->size());
    }
    // The status bar closes the window, below the bar as much as the rest.
    QStatusBar* status = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!status || !status->isVisible())
        return {};
    places.emplace_back(status->mapTo(window, QPoint(0, 0)), status->size());
    return places;
}

// The account row shows the player's nick and balance wholly below the menu bar.
bool accountRowBelowMenuBar() {
    QWidget* window = lobby();
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    const std::vector<QRect> places = accountRowPlaces();
    if (!bar || !bar->isVisible() || places.empty())
        return false;
    const int barBottom = bar->mapTo(window, QPoint(0, bar->height())).y();
    for (const QRect& place : places)
        if (place.top() < barBottom || place.height() <= 0 || place.width() <= 0)
            return false;
    return shownText(shownControl("/player-nick", kLobby)) == "demo" &&
           !shownText(shownControl("/lbl-balance", kLobby)).isEmpty() &&
           !shownText(shownControl("/player-real-money", kLobby)).isEmpty() &&
           !shownText(shownControl("/player-play-money", kLobby)).isEmpty();
}

const bool registered = [] {
    // Logged in, the player picks German from the lobby's menu: the lobby built again keeps
    // its top row below the menu bar, where it stood, with his nick and balance, the room
    // naming its currencies in German.
    registerJourney("german-logged-in", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        struct CBefore {
            std::vector<QRect> places;
            QPointer<QWidget> nick;
            bool differenceNoted = false;
        };
        auto before = std::make_shared<CBefore>();
        j.step("the account row shows below the menu bar", [] {
             return accountRowBelowMenuBar();
         }).shot("logged in, in English");
        j.step("its places are noted", [before] {
            before->places = accountRowPlaces();
            before->nick = shownControl("/player-nick", kLobby);
            return !before->places.empty();
        });
        chooseFromLobbyMenu(j, {"Language", "Program language", "Deutsch"});
        j.step("the lobby is built again: its nick label is made anew",
               [before] {
                   QWidget* nick = shownControl("/player-nick", kLobby);
                   return lobby() && !messageBox() && nick && nick != before->nick.data();
               })
            .step("the account row shows below the menu bar again, nick and balance filled",
                  [] { return accountRowBelowMenuBar(); })
            .step("the money tabs the lobby hid stay hidden",
                  [] { return !shownControl("/money_type_tabs/real_money", kLobby); })
            .step("the balances' captions name the room's currencies in German",
                  [] {
                      QWidget* real = shownControl("/player-real-money-label", kLobby);
                      QWidget* play = shownControl("/player-play-money-label", kLobby);
                      return real && play && shownText(real) == "US-Dollar:" &&
                             shownText(play) == "Spielgeld:";
                  })
            .shot("logged in, in German")
            .step("every control of the row stands where it stood before the switch", [before] {
                const std::vector<QRect> now = accountRowPlaces();
                if (now != before->places && !before->differenceNoted) {
                    before->differenceNoted = true;
                    for (std::size_t i = 0; i < now.size() && i < before->places.size(); ++i)
                        note(
                            QString("%1: %2,%3 %4x%5 before, %6,%7 %8x%9 now")
                                .arg(i < std::size(kAccountRow) ? kAccountRow[i] : "the status bar")
                                .arg(before->places[i].x())
                                .arg(before->places[i].y())
                                .arg(before->places[i].width())
                                .arg(before->places[i].height())
                                .arg(now[i].x())
                                .arg(now[i].y())
                                .arg(now[i].width())
                                .arg(now[i].height()));
                }
                return now == before->places;
            });
        // A panel opened after the rebuild is moved down by the bar once, as at the first
        // build: right under what lies below its button.
        j.step(
             "Wallet opens the wallet panel",
             [] { return usableControl("/btn_wallet", kLobby) != nullptr; },
             [] { click(usableControl("/btn_wallet", kLobby)); })
            .step(
                "the wallet panel opens in its button's column, right under the banner there, "
                "all of it in the window",
                [] {
                    QWidget* window = lobby();
                    QWidget* button = usableControl("/btn_wallet", kLobby);
                    QWidget* caption = shownControl("/wallet_panel/st-caption", kLobby);
                    QWidget* panel = caption ? caption->parentWidget() : nullptr;
                    if (!window || !button || !panel)
                        return false;
                    const QRect place(panel->mapTo(window, QPoint(0, 0)), panel->size());
                    const int column = button->mapTo(window, button->rect().center()).x();
                    // A web page draws over what lies on it: the wallet goes below the
                    // game-type banner under the button.
                    int above = button->mapTo(window, QPoint(0, button->height())).y();
                    if (QWidget* page =
                            shownControl("/gametype_banner[type=common]/banner", kLobby))
                        above = std::max(above, page->mapTo(window, QPoint(0, page->height())).y());
                    const bool right =
                        place.top() >= above && place.top() - above <= 8 &&
                        place.left() <= column && place.right() >= column &&
                        window->rect().contains(place) &&
                        place.contains(caption->geometry().translated(place.topLeft()));
                    static bool noted = false;
                    if (!right && !noted) {
                        noted = true;
                        note(QString("wallet panel at %1,%2 %3x%4, its caption at %5,%6; below %7")
                                 .arg(place.x())
                                 .arg(place.y())
                                 .arg(place.width())
                                 .arg(place.height())
                                 .arg(caption->x())
                                 .arg(caption->y())
                                 .arg(above));
                    }
                    return right;
                })
            .shot("wallet under its button");
        closeProgram(j);
    });
    // The hot keys page names the keys in the player's language: after a live switch to German
    // the raise and lower keys read Hoch and Runter, a key pressed there shows by its German
    // name and is kept by OK.
    // The hot keys page names its keys in the page's bright text while the hot keys are on,
    // and dims them while they are off.
    registerJourney("hot-key-labels", [](CJourney& j) {
        // The brightest grey the label draws (its text), 0 to 255.
        const auto brightest = [](const char* label) {
            QWidget* control = shownControl(QString("/hot-keys-panel/%1").arg(label), kOptions);
            if (!control)
                return -1;
            const QImage drawn = control->grab().toImage();
            int most = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    most = std::max(most, qGray(drawn.pixel(x, y)));
            return most;
        };
        const QStringList labels = {"st-check", "st-fold", "st-bet", "st-call", "st-allin"};
        const auto allDrawn = [brightest, labels](bool bright) {
            return [brightest, labels, bright] {
                QStringList seen;
                bool all = true;
                for (const QString& label : labels) {
                    const int grey = brightest(label.toUtf8().constData());
                    seen << QString("%1 %2").arg(label).arg(grey);
                    all = all && grey >= 0 && (bright ? grey >= 200 : grey < 180);
                }
                static QString told;
                if (!all && seen.join(", ") != told)
                    note(told = seen.join(", "));
                return all;
            };
        };
        startToLobby(j);
        logIn(j, "demo", true);
        openOptionsOn(j, "/btn-hotkeys");
        for (const bool on : {true, false})
            j.step(
                 on ? "Use hot keys is ticked" : "Use hot keys is cleared",
                 [] { return usableControl("/chk-use-hot-keys", kOptions) != nullptr; },
                 [on] { setTicked(usableControl("/chk-use-hot-keys", kOptions), on); })
                .step(on ? "the keys' names read bright, as the page's other texts"
                         : "the keys' names are dimmed",
                      allDrawn(on))
                .shot(on ? "hot keys on" : "hot keys off");
        j.step(
             "Cancel closes the options window",
             [] { return usableControl("/btn_cancel", kOptions) != nullptr; },
             [] { click(usableControl("/btn_cancel", kOptions)); })
            .step("the options window is closed", [] { return !shownWindow(kOptions); });
        closeProgram(j);
    });
    registerJourney("hot-keys-german", [](CJourney& j) {
        const auto keyShown = [](const char* edit) {
            return shownText(shownControl(QString("/hot-keys-panel/%1").arg(edit), kOptions));
        };
        const auto keysRead = [keyShown](const QString& raise, const QString& lower) {
            return [keyShown, raise, lower] {
                return keyShown("ed-increment-bet-amount-hot-key") == raise &&
                       keyShown("ed-decrement-bet-amount-hot-key") == lower &&
                       keyShown("ed-check-hot-key") == "C";
            };
        };
        const auto closeWith = [](CJourney& journey, const char* button, const char* name) {
            journey
                .step(
                    QString("%1 closes the options window").arg(name),
                    [button] { return usableControl(button, kOptions) != nullptr; },
                    [button] { click(usableControl(button, kOptions)); })
                .step("the options window is closed",
                      [] { return !shownWindow(kOptions) && !messageBox(); });
        };
        startToLobby(j);
        logIn(j, "demo", true);
        openOptionsOn(j, "/btn-hotkeys");
        j.step("in English the raise and lower keys read Up and Down", keysRead("Up", "Down"))
            .shot("hot keys in English");
        closeWith(j, "/btn_cancel", "Cancel");
        chooseFromLobbyMenu(j, {"Language", "Program language", "Deutsch"});
        j.step("the lobby speaks German",
               [] { return lobby() && !messageBox() && inShownLanguage("Options") != "Options"; });
        openOptionsOn(j, "/btn-hotkeys");
        j.step("in German they read Hoch and Runter", keysRead("Hoch", "Runter"))
            .shot("hot keys in German")
            .step(
                "the table settings tab is clicked",
                [] { return usableControl("/btn-table-settings", kOptions) != nullptr; },
                [] { click(usableControl("/btn-table-settings", kOptions)); })
            .step("every text of the table settings reads whole in German",
                  [] {
                      QWidget* window = shownWindow(kOptions);
                      if (!window || !shownControl("/chk-chinese-display-full-deck", kOptions))
                          return false;
                      const QStringList cut = vztest::cutTexts(window);
                      static bool noted = false;
                      if (!cut.isEmpty() && !noted) {
                          noted = true;
                          note("cut: " + cut.join("; "));
                      }
                      return cut.isEmpty();
                  })
            .shot("table settings in German")
            .step(
                "the hot keys tab is clicked again",
                [] { return usableControl("/btn-hotkeys", kOptions) != nullptr; },
                [] { click(usableControl("/btn-hotkeys", kOptions)); })
            .step(
                "Use hot keys is ticked",
                [] { return usableControl("/chk-use-hot-keys", kOptions) != nullptr; },
                [] { setTicked(usableControl("/chk-use-hot-keys", kOptions), true); })
            .step(
                "Page Down is pressed in the raise key's field",
                [] { return usableControl("/ed-increment-bet-amount-hot-key", kOptions); },
                [] {
                    QWidget* edit = usableControl("/ed-increment-bet-amount-hot-key", kOptions);
                    edit->setFocus(Qt::MouseFocusReason);
                    pressKey(edit, Qt::Key_PageDown);
                })
            .step("the field shows Bild ab", keysRead("Bild ab", "Runter"))
            .shot("raise key pressed");
        closeWith(j, "/btn_ok", "OK");
        openOptionsOn(j, "/btn-hotkeys");
        j.step("opened again, the page shows the key kept", keysRead("Bild ab", "Runter"))
            .step(
                "the raise key is given Up again",
                [] { return usableControl("/ed-increment-bet-amount-hot-key", kOptions); },
                [] {
                    QWidget* edit = usableControl("/ed-increment-bet-amount-hot-key", kOptions);
                    edit->setFocus(Qt::MouseFocusReason);
                    pressKey(edit, Qt::Key_Up);
                })
            .step("the field shows Hoch", keysRead("Hoch", "Runter"));
        closeWith(j, "/btn_ok", "OK");
        closeProgram(j);
    });
    // Set in the options window, in German: the table window opened after it follows the
    // muck and dealer chat choices, and the bet presets take a decimal comma.
    // The player picks German for the program; it speaks German from its next start.
    registerJourney("choose-german", [](CJourney& j) {
        startToLobby(j);
        j.step(
            "the login window offered at the start is cancelled",
            [] { return usableControl("/btn_cancel", kLogin) != nullptr; },
            [] { click(usableControl("/btn_cancel", kLogin)); });
        j.step("the lobby's top row lies below its menu bar", [] { return topRowBelowMenuBar(); });
        // Only the languages the program has texts for are offered.
        j.step("Language > Program language offers English and Deutsch alone", [] {
            QWidget* window = lobby();
            QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
            QAction* language = bar ? entryOf(bar, "Language") : nullptr;
            QAction* program = language && language->menu()
                                   ? entryOf(language->menu(), "Program language")
                                   : nullptr;
            if (!program || !program->menu())
                return false;
            QStringList offered;
            for (QAction* entry : program->menu()->actions())
                offered << entry->text().remove('&');
            static bool noted = false;
            if (!noted) {
                noted = true;
                note("offered: " + offered.join(", "));
            }
            return offered == QStringList{"English", "Deutsch"};
        });
        chooseFromLobbyMenu(j, {"Language", "Program language", "Deutsch"});
        j.step("the lobby is shown again, its top row still below its menu bar", [] {
             return lobby() && !messageBox() && topRowBelowMenuBar();
         }).shot("lobby in German");
        closeProgram(j);
    });
    registerJourney("table-options", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openOptionsOn(j, "/btn-table-settings");
        auto chosen = std::make_shared<CChosen>();
        j.step(
             "Muck losing hands and Hide dealer chat messages are switched",
             [] {
                 return usableControl("/chk-automuck", kOptions) &&
                        usableControl("/chk-disable-dealer-chat-messages", kOptions);
             },
             [] {
                 tick(usableControl("/chk-automuck", kOptions));
                 tick(usableControl("/chk-disable-dealer-chat-messages", kOptions));
             })
            .step(
                "Bet on Enter is ticked and Don't confirm fold is cleared",
                [] {
                    return usableControl("/chk-bet-on-enter-pressed", kOptions) &&
                           usableControl("/chk-dont-confirm-fold", kOptions);
                },
                [] {
                    setTicked(usableControl("/chk-bet-on-enter-pressed", kOptions), true);
                    setTicked(usableControl("/chk-dont-confirm-fold", kOptions), false);
                })
            .step("the page shows Bet on Enter ticked and Don't confirm fold clear",
                  [] {
                      return isTicked(shownControl("/chk-bet-on-enter-pressed", kOptions)) &&
                             !isTicked(shownControl("/chk-dont-confirm-fold", kOptions));
                  })
            .step(
                "the page shows the switched boxes",
                [] { return usableControl("/chk-automuck", kOptions) != nullptr; },
                [chosen] {
                    chosen->muck = isTicked(shownControl("/chk-automuck", kOptions));
                    chosen->dealerChatHidden =
                        isTicked(shownControl("/chk-disable-dealer-chat-messages", kOptions));
                    note(QString("muck %1, dealer chat hidden %2")
                             .arg(chosen->muck)
                             .arg(chosen->dealerChatHidden));
                })
            .shot("table settings")
            .step(
                "the bet slider tab opens",
                [] { return usableControl("/btn-rates-slider", kOptions); },
                [] { click(usableControl("/btn-rates-slider", kOptions)); })
            .step(
                "the second preset in big blinds is typed with a comma",
                [] { return usableControl("/cmb_pre_val_2", kOptions); },
                [] { typeInto(usableControl("/cmb_pre_val_2", kOptions), kPresetTyped); })
            .step(
                "the box shows it as typed",
                [] { return shownText(shownControl("/cmb_pre_val_2", kOptions)) == kPresetTyped; },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .shot("preset typed")
            .step("OK takes it: the options window closes with no box",
                  [] { return !shownWindow(kOptions) && !messageBox(); });
        openOptionsOn(j, "/btn-rates-slider");
        j.step("the preset shows again as typed",
               [] { return shownText(shownControl("/cmb_pre_val_2", kOptions)) == kPresetTyped; })
            .shot("preset kept")
            .step(
                "Cancel closes the options window",
                [] { return usableControl("/btn_cancel", kOptions); },
                [] { click(usableControl("/btn_cancel", kOptions)); })
            .step("the options window is closed", [] { return !shownWindow(kOptions); });
        openTableByPlay(j, "Orion");
        j.step("the buy-in dialog reads whole in German, \"Restzeit:\" beside its countdown", [] {
            QWidget* dialog = shownWindow("/seat_cash");
            if (!dialog || shownText(shownControl("/label-timeout", "/seat_cash")) != "Restzeit:")
                return false;
            const QStringList cut = vztest::cutTexts(dialog);
            static bool noted = false;
            if (!cut.isEmpty() && !noted) {
                noted = true;
                note("cut: " + cut.join("; "));
            }
            return cut.isEmpty();
        });
        takeTheOfferedSeat(j);
        j.step("seated: the table shows the player's sit-out box",
               [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; });
        // Bet on Enter: the amount typed in the bet box and Enter make the bet; the turn goes
        // well before the room's clock would play it for him.
        j.step(
             "at the player's turn Bet opens the bet box", [] { return betBoxOpened(); }, {},
             3 * 60 * 1000)
            .step(
                "the amount offered is typed in the bet box", [] { return betBoxOffered(); },
                [] {
                    // The least bet, as the box offers it, typed again as the player would.
                    QWidget* amount = shownControl("/cash_edit", kTable);
                    const QString least = shownText(amount).simplified();
                    note("offered: " + shownText(actionButton(3)).simplified() + ", amount " +
                         least);
                    typeInto(amount, least);
                })
            .shot("bet typed")
            .step(
                "Enter is pressed in the bet box", [] { return betBoxOffered(); },
                [] { pressKey(shownControl("/cash_edit", kTable), Qt::Key_Return); })
            .step(
                "the bet is made: the turn's buttons go, with no box",
                [] { return !actionButton(2) && !actionButton(3) && !messageBox(); }, {}, 15 * 1000)
            .shot("bet made");
        // Confirm fold, cleared in the options: a fold while checking is free asks first. One
        // click on Fold; "Do not ask again" ticked, Yes folds.
        // Turns that ask for chips are folded on the way, so a free check comes at the big
        // blind of a hand nobody raised or after a flop checked to him: minutes under load.
        // The turn may have brought the table forward: a click just then does nothing, and the
        // player clicks again a moment later.
        auto foldAgain = std::make_shared<CPace>(1500);
        j.step(
             "the player's turn offers a free check", [] { return turnWhere(&freeCheckOffered); },
             {}, 6 * 60 * 1000)
            .step(
                "in German the turn's buttons read Passen and Checken, and Fold is clicked once",
                [] {
                    return freeCheckOffered() && !messageBox() &&
                           actionWord(actionButton(1)) == "Passen" &&
                           actionWord(actionButton(2)) == "Checken";
                },
                [foldAgain] {
                    note("fold at: " + shownText(actionButton(2)).simplified());
                    foldAgain->due();
                    clickApart(actionButton(1));
                })
            .step(
                "the question asks before folding, with its Do not ask again box",
                [foldAgain] {
                    if (!messageBox() && freeCheckOffered() && foldAgain->due())
                        clickApart(actionButton(1));
                    return dontAskAgainBox() != nullptr;
                },
                [] { tick(dontAskAgainBox()); })
            .step("Do not ask again is ticked", [] { return isTicked(dontAskAgainBox()); })
            .shot("fold question")
            .step(
                "Yes is clicked", [] { return messageBox() && boxButton(messageBox(), "Yes"); },
                [] { clickApart(boxButton(messageBox(), "Yes")); })
            .step(
                "Yes folds: the question and the turn's buttons go",
                [] { return !messageBox() && !actionButton(1) && !actionButton(2); }, {}, 15 * 1000)
            .shot("folded");
        j.step(
             "Menu opens the table menu",
             [] { return usableControl("/btnmenu", kTable) != nullptr; },
             [] { click(usableControl("/btnmenu", kTable)); })
            .step(
                "the table menu shows the muck and dealer chat as chosen",
                [chosen] {
                    QWidget* muck = shownControl("/popupmenu/chkmuck", kTable);
                    QWidget* dealer = shownControl("/popupmenu/chk-dealer-chat", kTable);
                    return muck && dealer && isTicked(muck) == chosen->muck &&
                           isTicked(dealer) == !chosen->dealerChatHidden;
                },
                {}, 30 * 1000)
            .shot("table menu");
        leaveTable(j);
        closeProgram(j);
    });

    // The table menu's Show bet amounts is the options window's box: cleared in the menu, the
    // options window shows it clear; ticked there again, the menu shows it ticked. No box says
    // that the menu found no handler.
    registerJourney("bet-amounts-menu-options", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openTableByPlay(j, "Orion");
        const auto menuBox = [] { return shownControl("/popupmenu/chk-bet-amounts", kTable); };
        j.step(
             "Menu opens the table menu",
             [] { return usableControl("/btnmenu", kTable) != nullptr; },
             [] { click(usableControl("/btnmenu", kTable)); })
            .step(
                "Show bet amounts is ticked, and is clicked",
                [menuBox] { return menuBox() && isTicked(menuBox()); },
                [menuBox] { tick(menuBox()); }, 30 * 1000)
            .step("the menu shows it clear, with no box over the table",
                  [menuBox] { return menuBox() && !isTicked(menuBox()) && !messageBox(); })
            .shot("bet amounts cleared in the menu");
        openOptionsOn(j, "/btn-table-settings");
        j.step(
             "the options window shows Show bet amounts clear, and it is ticked there",
             [] {
                 QWidget* box = usableControl("/chk-bet-amounts", kOptions);
                 return box && !isTicked(box);
             },
             [] { tick(usableControl("/chk-bet-amounts", kOptions)); })
            .step(
                "the box shows it ticked, and OK is clicked",
                [] {
                    QWidget* box = usableControl("/chk-bet-amounts", kOptions);
                    return box && isTicked(box) && usableControl("/btn_ok", kOptions);
                },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .step("the options window closes", [] { return !shownWindow(kOptions); })
            .step(
                "Menu opens the table menu again (unless it stayed open)",
                [] { return usableControl("/btnmenu", kTable) != nullptr; },
                [menuBox] {
                    if (!menuBox())
                        click(usableControl("/btnmenu", kTable));
                })
            .step(
                "the menu shows Show bet amounts ticked",
                [menuBox, sinceClick = std::make_shared<QElapsedTimer>()] {
                    if (menuBox())
                        return isTicked(menuBox());
                    // The menu went as the options window closed, or the click came while
                    // the table was just coming forward: he clicks Menu again, as a player
                    // would, once the menu had time to open from the last click.
                    if (!sinceClick->isValid())
                        sinceClick->start();
                    QWidget* menu = usableControl("/btnmenu", kTable);
                    if (menu && sinceClick->elapsed() > 3000) {
                        sinceClick->start();
                        click(menu);
                    }
                    return false;
                },
                {}, 30 * 1000)
            .shot("bet amounts ticked in the options");
        closeProgram(j);
    });

    // Muck losing hands set in the options window holds at a table opened after: a hand the
    // player loses at a showdown is mucked for him, unasked, and nobody sees it.
    registerJourney("muck-losing-hands", [](CJourney& j) {
        setMuckThenSitAtOrion(j, true);
        auto player = std::make_shared<CShowdownPlayer>();
        auto asked = std::make_shared<bool>(false);
        j.step(
            "at a showdown he lost, his hand is mucked for him: his seat says Muck and its bar "
            "names no hand, beside a named winner's",
            [player, asked] {
                if (showButton() || muckButton()) {
                    if (!*asked) {
                        *asked = true;
                        note("FAIL asked to show or muck with Muck losing hands set: " +
                             COwnSeatTexts::look().toString());
                        shotNow("asked");
                    }
                    return false;
                }
                player->play();
                const COwnSeatTexts seat = COwnSeatTexts::look();
                if (seat.action.compare("Muck", Qt::CaseInsensitive) != 0)
                    return false;
                note("mucked: " + seat.toString());
                shotNow("mucked");
                if (!seat.hand.isEmpty() || seat.otherHands == 0)
                    note("FAIL his mucked hand is named, or no winner's is");
                return true;
            },
            {}, 10 * 60 * 1000);
        leaveTable(j);
        closeProgram(j);
    });

    // Without Muck losing hands, a hand the player loses at a showdown is his to show or muck:
    // the table asks, his hand hidden meanwhile, and Show Cards opens it, named on his bar.
    registerJourney("show-or-muck-asked", [](CJourney& j) {
        setMuckThenSitAtOrion(j, false);
        auto player = std::make_shared<CShowdownPlayer>();
        // The question may have brought the table forward: a click just then does nothing, and
        // the player clicks again a moment later.
        auto again = std::make_shared<CPace>(1500);
        j.step(
             "at a showdown he lost, the table asks: Show Cards and Muck are offered, his bar "
             "naming no hand yet",
             [player] {
                 if (!showButton() || !muckButton()) {
                     player->play();
                     return false;
                 }
                 const COwnSeatTexts seat = COwnSeatTexts::look();
                 note("asked: " + seat.toString());
                 shotNow("asked");
                 if (!seat.hand.isEmpty())
                     note("FAIL his hand is named before he chose");
                 return true;
             },
             {}, 10 * 60 * 1000)
            .step(
                "Show Cards is clicked", [] { return showButton() != nullptr; },
                [again] {
                    again->due();
                    clickApart(showButton());
                });
        j.step(
            "his seat says Show Cards and its bar names his hand",
            [again] {
                if (QWidget* show = showButton(); show && again->due())
                    clickApart(show);
                const COwnSeatTexts seat = COwnSeatTexts::look();
                if (!seat.action.startsWith("Show", Qt::CaseInsensitive) || seat.hand.isEmpty())
                    return false;
                note("shown: " + seat.toString());
                shotNow("shown");
                return true;
            },
            {}, 30 * 1000);
        leaveTable(j);
        closeProgram(j);
    });

    // "Show table funds in big blinds" chosen at the player's turn, while nothing moves at the
    // table: every amount it shows, the bets as well as the stacks, turns into big blinds at
    // once, the same amounts; later the pot shows in big blinds too.
    registerJourney("big-blind-amounts", [](CJourney& j) {
        sitDownAtOrion(j);
        auto before = std::make_shared<CTableAmounts>();
        j.step(
             "at the player's turn the table shows its stacks and bets in money",
             [] {
                 if (messageBox() || (!actionButton(1) && !actionButton(2)))
                     return false;
                 const CTableAmounts now = CTableAmounts::look();
                 return now.bets > 0 && now.money.size() >= 3;
             },
             [before] {
                 *before = CTableAmounts::look();
                 note("in money: " + before->toString());
             },
             3 * 60 * 1000)
            .shot("amounts in money");
        chooseFromLobbyMenu(j, {"Options", "Show table funds in big blinds"});
        j.step(
             "at once, his turn still waiting, every amount shows in big blinds: the same "
             "amounts",
             [before] {
                 const CTableAmounts now = CTableAmounts::look();
                 const bool turn = actionButton(1) || actionButton(2);
                 // Each amount shown in money before is shown in big blinds now.
                 QList<double> left = now.bigBlinds;
                 bool same = now.money.isEmpty();
                 for (const double money : before->money) {
                     const auto found =
                         std::find_if(left.begin(), left.end(), [money](double bigBlinds) {
                             return std::abs(bigBlinds * kOrionBigBlind - money) < 0.005;
                         });
                     same = same && found != left.end();
                     if (found != left.end())
                         left.erase(found);
                 }
                 if (same)
                     return true;
                 if (!turn) {
                     note("FAIL his turn ended before the amounts turned: " + now.toString());
                     return true;
                 }
                 return false;
             },
             [] { note("in big blinds: " + CTableAmounts::look().toString()); }, 20 * 1000)
            .shot("amounts in big blinds")
            .step(
                "a pot shows in big blinds too, and no amount in money",
                [] {
                    // His turns meanwhile are passed, so that the hands go on.
                    if (actionButton(1) || actionButton(2) || messageBox())
                        turnWhere([] { return false; });
                    const CTableAmounts now = CTableAmounts::look();
                    return now.potShown && now.money.isEmpty() && now.bigBlinds.size() >= 2;
                },
                [] { note("with the pot: " + CTableAmounts::look().toString()); }, 5 * 60 * 1000)
            .shot("pot in big blinds");
        closeProgram(j);
    });

    // "Show table funds in big blinds" chosen in the lobby's menu, logged in; the next run
    // ("big-blind-amounts-kept") watches a table.
    registerJourney("big-blind-amounts-chosen", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        chooseFromLobbyMenu(j, {"Options", "Show table funds in big blinds"});
        closeProgram(j);
    });
    // The same choice ticked on the options window's table page and taken by OK.
    registerJourney("big-blind-amounts-ticked", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openOptionsOn(j, "/btn-table-settings");
        j.step(
             "Show table funds in big blinds is ticked",
             [] { return usableControl("/chk-convert-table-funds-in-bb", kOptions) != nullptr; },
             [] { setTicked(usableControl("/chk-convert-table-funds-in-bb", kOptions), true); })
            .step(
                "the box shows it as set, and OK is clicked",
                [] {
                    QWidget* box = usableControl("/chk-convert-table-funds-in-bb", kOptions);
                    return box && isTicked(box) && usableControl("/btn_ok", kOptions);
                },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .step("OK takes it: the options window closes with no box",
                  [] { return !shownWindow(kOptions) && !messageBox(); });
        closeProgram(j);
    });
    // Started again: the choice is the player's, kept by the room, so a table he opens shows
    // its stacks in big blinds from the start.
    registerJourney("big-blind-amounts-kept", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        // A mark left off would have the player's next click turn the choice off.
        j.step("the lobby's menu shows the choice marked", [] {
            QAction* entry = lobbyMenuEntry("Show table funds in big blinds");
            return entry && entry->isCheckable() && entry->isChecked();
        });
        openTableByDoubleClick(j, "Orion");
        j.step(
             "the table shows its stacks in big blinds and no amount in money",
             [] {
                 const CTableAmounts now = CTableAmounts::look();
                 return now.money.isEmpty() && now.bigBlinds.size() >= 2;
             },
             [] { note("after the restart: " + CTableAmounts::look().toString()); }, 60 * 1000)
            .shot("amounts in big blinds after a restart");
        closeProgram(j);
    });

    // Seated at two tables: the one where the player must act comes forward; the table's menu
    // sits him out on both (once his hands there are over), and in again on both.
    // Coloured table frames ticked in the options window: while the table waits for the
    // player, a frame in the colour the page shows for the active table rings its felt.
    registerJourney("coloured-frames", [](CJourney& j) {
        sitDownAtOrion(j);
        openOptionsOn(j, "/btn-table-settings");
        auto chosen = std::make_shared<QColor>();
        j.step(
             "Coloured table frames is ticked",
             [] { return usableControl("/chk-use-colored-frames", kOptions) != nullptr; },
             [] { setTicked(usableControl("/chk-use-colored-frames", kOptions), true); })
            .step(
                "the page shows it ticked and the active table's colour",
                [] {
                    return isTicked(shownControl("/chk-use-colored-frames", kOptions)) &&
                           shownControl("/st-active-table-colored-frame", kOptions);
                },
                [chosen] {
                    QWidget* swatch = shownControl("/st-active-table-colored-frame", kOptions);
                    const QImage drawn = swatch->grab().toImage();
                    *chosen = drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
                    note("active table colour " + chosen->name());
                })
            .shot("coloured frames ticked")
            .step(
                "OK closes the options window", [] { return usableControl("/btn_ok", kOptions); },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .step("the options window is closed", [] { return !shownWindow(kOptions); });
        // The felt's left edge, halfway down, as the window shows it.
        const auto edgeColour = [] {
            QWidget* table = shownWindow(kTable);
            auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
            if (!view || !view->scene())
                return QColor();
            const QPoint at = view->viewport()->mapTo(
                table, view->mapFromScene(QPointF(3, view->scene()->height() / 4)));
            const QImage drawn = table->grab().toImage();
            const qreal ratio = drawn.devicePixelRatio();
            return drawn.pixelColor(static_cast<int>(at.x() * ratio),
                                    static_cast<int>(at.y() * ratio));
        };
        const auto near = [](const QColor& a, const QColor& b) {
            return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) < 24 &&
                   std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
        };
        j.step(
             "on his turn the table's felt is ringed in the active table's colour",
             [chosen, edgeColour, near] {
                 if (answerAnyBoxYes())
                     return false;
                 const bool turn = usableControl("/btnaction1", kTable) != nullptr;
                 return turn && near(edgeColour(), *chosen);
             },
             [edgeColour] { note("frame colour " + edgeColour().name()); }, 3 * 60 * 1000)
            .shot("coloured frame on his turn");
        closeProgram(j);
    });
    registerJourney("two-tables-seated", [](CJourney& j) {
        sitDownAtOrion(j);
        j.step(
             "the lobby is brought forward again", [] { return lobby() != nullptr; },
             [] { lobby()->activateWindow(); })
            .step(
                "the table Vega is listed with its Play button",
                [] { return rowButton("Vega", "/btn-play"); },
                [] { click(rowButton("Vega", "/btn-play")); })
            .step(
                "Play offers a seat at Vega: the buy-in dialog",
                [] { return tableWindows().size() == 2 && shownWindow("/seat_cash"); },
                [] { click(usableControl("/btn_money_max", "/seat_cash")); })
            .step(
                "OK takes the seat at Vega", [] { return usableControl("/btn_ok", "/seat_cash"); },
                [] { click(usableControl("/btn_ok", "/seat_cash")); })
            .step("seated at both: each table shows the player's sit-out box", [] {
                const std::vector<QWidget*> tables = tableWindows();
                return tables.size() == 2 && !shownWindow("/seat_cash") &&
                       controlIn(tables[0], "/chksitoutnextbb") &&
                       controlIn(tables[1], "/chksitoutnextbb");
            });
        auto play = std::make_shared<CTwoTables>();
        j.step(
             "the table where the player must act comes forward by itself",
             [play] { return play->cameForward(); }, {}, 5 * 60 * 1000)
            .shot("came forward");
        chooseFromTableMenu(j, "Sit out on all tables");
        j.step(
             "the player sits out at both tables: each offers I'm back",
             [] { return bothTablesShow(true); }, {}, 3 * 60 * 1000)
            .shot("sitting out");
        chooseFromTableMenu(j, "Sit in on all tables");
        j.step("the player is back at both tables: each offers its sit-out box, clear", [] {
             return bothTablesShow(false);
         }).shot("sitting in");
        closeProgram(j);
    });

    // The table comes forward by itself at the player's turn while he is at the lobby: a click
    // as it comes forward does nothing, the same click a moment later acts.
    registerJourney("came-forward-guard", [](CJourney& j) {
        sitDownAtOrion(j);
        auto watch = std::make_shared<CClickAsItComesForward>();
        auto pace = std::make_shared<CPace>(1000);
        j.step(
             "with the lobby in front, the table comes forward by itself at the player's turn "
             "and a click lands on it at once",
             [watch, pace] {
                 QWidget* table = tableWindow();
                 if (!table || shownWindow("/seat_cash"))
                     return false;
                 if (watch->clicked(table))
                     return true;
                 if (answerAnyBoxYes())
                     return false;
                 // A turn at the table in front is played, so that the next one finds the
                 // lobby in front.
                 if (QWidget* button = passingButton(table);
                     button && QApplication::activeWindow() == table) {
                     if (pace->due())
                         clickApart(button);
                     return false;
                 }
                 if (!turnButton(table) && lobby() && QApplication::activeWindow() != lobby() &&
                     pace->due())
                     lobby()->activateWindow();
                 return false;
             },
             {}, 5 * 60 * 1000)
            .step("the click just as it came forward did nothing: the turn is still offered",
                  [watch] {
                      if (!watch->stillOffered())
                          note("FAIL the click as the table came forward acted");
                      return true;
                  })
            .shot("came forward")
            .step("a moment later the same button is clicked", after(700),
                  [watch] {
                      if (!watch->button() || !watch->button()->isVisible())
                          note("FAIL the turn went before the second click");
                      else
                          click(watch->button());
                  })
            .step(
                "the click acts: the turn's buttons go",
                [watch] { return !watch->button() || !watch->button()->isVisible(); }, {},
                10 * 1000)
            .shot("acted");
        leaveTable(j);
        closeProgram(j);
    });
    // The player looks at a hand's replay, over his table: his turn brings the table forward
    // and makes it the active window, as over the lobby.
    registerJourney("turn-over-replay", [](CJourney& j) {
        sitDownAtOrion(j);
        auto pace = std::make_shared<CPace>(1000);
        j.step(
             "the table shows the previous hand's link, the player playing his turns meanwhile",
             [pace] {
                 QWidget* table = liveTable();
                 if (!table || answerAnyBoxYes())
                     return false;
                 const QString value = shownText(shownControl("/lblprevhandval", kTable));
                 if (QRegularExpression("[0-9]+").match(value).hasMatch())
                     return true;
                 if (QWidget* button = passingButton(table); button && pace->due())
                     clickApart(button);
                 return false;
             },
             [] { click(shownControl("/lblprevhandval", kTable)); }, 3 * 60 * 1000)
            .step("the link opens the hand's replay", [] { return replayWindow() && liveTable(); });
        auto replayInFront = std::make_shared<bool>(false);
        j.step(
             "with the replay in front, the player's turn brings the table forward: it is the "
             "active window",
             [pace, replayInFront] {
                 QWidget* table = liveTable();
                 QWidget* replay = replayWindow();
                 if (!table || !replay || answerAnyBoxYes())
                     return false;
                 QWidget* active = QApplication::activeWindow();
                 QWidget* button = turnButton(table);
                 if (!button) {
                     // Between turns the replay is put in front, as the player looks at it.
                     *replayInFront = active == replay;
                     if (!*replayInFront && pace->due())
                         replay->activateWindow();
                     return false;
                 }
                 if (active != table)
                     return false;  // the turn is up behind the replay: it must come forward
                 if (*replayInFront)
                     return true;
                 // A turn that came with the table in front is played; the next one is the test.
                 if (pace->due())
                     clickApart(passingButton(table));
                 return false;
             },
             [] { note("the active window at the turn: " + liveTable()->windowTitle()); },
             5 * 60 * 1000)
            .shot("came forward over the replay")
            .step(
                "the replay's close box closes it", [] { return replayWindow() != nullptr; },
                [] { closeWindow(replayWindow()); })
            .step("the replay is gone", [] { return replayWindow() == nullptr; });
        leaveTable(j);
        closeProgram(j);
    });
    // Four-colour cards chosen on the Table themes page as a player does it, a click where the
    // chooser draws an entry, on its box and on its name: the page shows the choice, and so
    // does the page opened again after OK.
    registerJourney("table-themes-four-colours", [](CJourney& j) {
        startToLobby(j);
        logIn(j, "demo", true);
        openOptionsOn(j, "/btn-table-themes");
        // The page shows one button per card face, the chosen one's; it names that face.
        const auto facesButton = [] {
            for (const char* n : {"1", "2", "3", "4"})
                if (QWidget* button =
                        usableControl(QString("/skins-manager-panel/btn_card_face") + n, kOptions))
                    return button;
            return static_cast<QWidget*>(nullptr);
        };
        const QString chooser = "/select_card_face_skin_panel";
        // An entry's control once it lies where the chooser draws it, its slide over.
        const auto placed = [chooser](const QString& control) -> QWidget* {
            QWidget* widget = shownControl(chooser + control, kOptions);
            if (!widget)
                return nullptr;
            const QPoint centre = widget->mapTo(widget->window(), widget->rect().center());
            return widget->window()->rect().contains(centre) &&
                           widget->window()->childAt(centre) == widget
                       ? widget
                       : nullptr;
        };
        const auto choose = [&j, facesButton, placed, chooser](const QString& control,
                                                               const QString& face) {
            // A click while the last choice still slides away only ends it: clicked again.
            auto since = std::make_shared<QElapsedTimer>();
            j.step(
                 "the card faces' button opens their choice",
                 [facesButton] { return facesButton(); }, [facesButton] { click(facesButton()); })
                .step(
                    "the choice shows its entries where it draws them",
                    [placed, control, facesButton, chooser, since] {
                        if (placed(control))
                            return true;
                        if (!since->isValid() || shownControl(chooser + "/st_skin1", kOptions))
                            since->start();
                        else if (since->elapsed() > 2000 && facesButton()) {
                            click(facesButton());
                            since->start();
                        }
                        return false;
                    },
                    [placed, control] {
                        QWidget* entry = placed(control);
                        clickThroughWindow(entry, entry->rect().center());
                    })
                .step("the choice closes and the page's button shows " + face, [facesButton, face] {
                    QWidget* button = facesButton();
                    return button && shownText(button) == face &&
                           !shownControl("/select_card_face_skin_panel/st_skin2", kOptions);
                });
        };
        j.step(
             "the card faces show two colours; their button opens the choice",
             [facesButton] { return facesButton() && shownText(facesButton()) == "Two colours"; },
             [facesButton] { click(facesButton()); })
            .step("the choice, slid into place, offers Four colours by name",
                  [placed] {
                      QWidget* name = placed("/st_skin2");
                      return name && shownText(name) == "Four colours";
                  })
            .shot("card faces offered")
            .step(
                "the button closes the choice again", [facesButton] { return facesButton(); },
                [facesButton] { click(facesButton()); })
            .step("closed", [chooser] { return !shownControl(chooser + "/st_skin2", kOptions); });
        choose("/chk_skin2", "Four colours");
        j.shot("four colours by the box");
        choose("/st_skin1", "Two colours");
        choose("/st_skin2", "Four colours");
        j.shot("four colours by the name")
            .step(
                "OK keeps it", [] { return usableControl("/btn_ok", kOptions); },
                [] { click(usableControl("/btn_ok", kOptions)); })
            .step("the options window closes", [] { return !shownWindow(kOptions); });
        openOptionsOn(j, "/btn-table-themes");
        j.step(
             "opened again, the page shows Four colours",
             [facesButton] { return facesButton() && shownText(facesButton()) == "Four colours"; })
            .shot("four colours kept")
            .step(
                "Cancel closes it", [] { return usableControl("/btn_cancel", kOptions); },
                [] { click(usableControl("/btn_cancel", kOptions)); })
            .step("closed", [] { return !shownWindow(kOptions); });
        closeProgram(j);
    });
    return true;
}();

}  // namespace tableoptionsjourneys
}  // namespace vzjourney
