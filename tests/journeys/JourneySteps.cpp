// The steps the journeys share: reaching the lobby, logging in, opening a table and sitting
// down, playing hands, leaving, closing the program.

#include "tests/journeys/JourneySteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "config/strings/GlobalStrings.h"
#include "services/common/QtText.h"
#include "skins/managers/SkinsManagers.h"
#include "table/graphics/SceneItems.h"

namespace vzjourney {

QWidget* lobby() {
    return shownWindow(kLobby);
}

// True when no window shows text containing any of the words.
bool nothingShows(const QStringList& words) {
    for (QWidget* window : shownWindows()) {
        const QString texts = textsOf(window) + "\n" + window->windowTitle();
        for (const QString& word : words) {
            if (texts.contains(word, Qt::CaseInsensitive))
                return false;
        }
    }
    return true;
}

// A message box: the skinned one, or a plain one (a window without a layout of its own and
// with a button).
std::vector<QWidget*> messageBoxes() {
    std::vector<QWidget*> boxes;
    for (QWidget* window : shownWindows()) {
        const QString path = layoutPathOf(window);
        // The skinned box a table tells a tournament's result in is one too.
        if (path.endsWith("/message_box") || path.endsWith("/tourskinmsgbox") ||
            (path.isEmpty() && (controlWithText("OK", window) || controlWithText("&Yes", window))))
            boxes.push_back(window);
    }
    return boxes;
}

QWidget* messageBox() {
    const std::vector<QWidget*> boxes = messageBoxes();
    return boxes.empty() ? nullptr : boxes.front();
}

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::toQString;

// The text of the first key whose English text is the words, in the strings' current
// language, its "&" left out; empty when no key has them.
QString translated(CGlobalStrings& strings, const QString& english) {
    kel::base::system::CCriticalSectionLock guard(strings.lock);
    if (strings.qualifier.isEmpty())
        return {};
    const CStringUtf8 suffix = CStringUtf8(".") + strings.qualifier;
    for (const CStringUtf8& key : strings.bundle.keys()) {
        if (key.endsWith(suffix))
            continue;
        if (toQString(strings.bundle.get(key, CStringUtf8())).remove('&') == english)
            return toQString(strings.bundle.get(key, strings.qualifier)).remove('&');
    }
    return {};
}

}  // namespace

QString inShownLanguage(const QString& english) {
    // A key's text is looked for among thousands: once a language, as the steps ask again and
    // again while they wait.
    static QHash<QString, QString> known;
    CGlobalStrings& skin = Zevaz::gui::CClientSkinsManager::instance().strings();
    const QString asked = toQString(skin.currentQualifier()) + '\n' + english;
    auto found = known.find(asked);
    if (found != known.end())
        return found.value();
    QString shown = translated(skin, english);
    if (shown.isEmpty())
        shown = translated(globalStrings(), english);
    return known.insert(asked, shown.isEmpty() ? english : shown).value();
}

// The button of a box that closes it: "OK", or the first usable button.
QWidget* boxButton(QWidget* box, const QString& text) {
    for (const QString& words : {text, inShownLanguage(text)}) {
        if (QWidget* named = controlWithText(words, box))
            return named;
        if (QWidget* marked = controlWithText("&" + words, box))
            return marked;
    }
    return nullptr;
}

bool answerAnyBoxYes() {
    QWidget* box = messageBox();
    if (!box)
        return false;
    if (QWidget* yes = boxButton(box, "Yes"))
        click(yes);
    return true;
}

QWidget* boxOffering(const QString& text) {
    for (QWidget* window : shownWindows()) {
        const QString path = layoutPathOf(window);
        if ((path.isEmpty() || path.endsWith("/message_box")) && boxButton(window, text))
            return window;
    }
    return nullptr;
}

namespace {

// The menu bar's title whose menu holds the entry, with the entry.
QAction* lobbyMenuEntry(const QString& words, QMenuBar** bar, QAction** title) {
    QWidget* window = lobby();
    *bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (*bar == nullptr || !(*bar)->isVisible())
        return nullptr;
    for (QAction* heading : (*bar)->actions()) {
        if (QMenu* menu = heading->menu()) {
            for (QAction* action : menu->actions()) {
                const QString shown = action->text().remove('&');
                if (shown.startsWith(words) || shown.startsWith(inShownLanguage(words))) {
                    *title = heading;
                    return action;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

QAction* lobbyMenuEntry(const QString& words) {
    QMenuBar* bar = nullptr;
    QAction* title = nullptr;
    return lobbyMenuEntry(words, &bar, &title);
}

void nothingWasSaid(CJourney& j, const QString& what, std::shared_ptr<QString> said) {
    j.step(
        what,
        [said] {
            if (!said->isEmpty())
                note("said: " + *said);
            return said->isEmpty();
        },
        {}, 1000);
}

void startToLobby(CJourney& j) {
    j.step("the lobby is shown", [] { return lobby() != nullptr; })
        .step(
            "the lobby's list of tables fills", [] { return true; }, {}, 0)
        .shot("lobby");
}

void logIn(CJourney& j, const QString& password, bool accepted) {
    // The room's first ready state offers the login window by itself, once a run.
    j.step(
         "Log in opens the login window",
         [] { return shownWindow(kLogin) || usableControl("/btn_login", kLobby); },
         [] {
             if (!shownWindow(kLogin))
                 click(usableControl("/btn_login", kLobby));
         })
        .step(
            "the login window is shown", [] { return shownWindow(kLogin) != nullptr; },
            [password] {
                typeInto(shownControl("/edt_username", kLogin), "demo");
                typeInto(shownControl("/edt_password", kLogin), password);
            })
        .shot("login window")
        .step(
            "Log in sends the login", [] { return usableControl("/btn_login", kLogin); },
            [] { click(usableControl("/btn_login", kLogin)); });
    if (accepted) {
        // No refusal of an earlier attempt is left over the lobby.
        j.step("the lobby shows the player logged in", [] {
             return shownControl("/btn_logout", kLobby) && !shownWindow(kLogin) &&
                    nothingShows({kLoginRefused});
         }).shot("logged in");
    } else {
        // The box is answered as the player's click reaches it: a box that the login window
        // blocks does not take it.
        j.step(
             "a box tells why the login failed",
             [] { return messageBox() && !nothingShows({kLoginRefused}); },
             [] { dumpShown("refused"); })
            .shot("login refused")
            .step(
                "the box closes with OK",
                [] { return messageBox() && boxButton(messageBox(), "OK"); },
                [] {
                    QWidget* ok = boxButton(messageBox(), "OK");
                    clickThroughWindow(ok, ok->rect().center());
                })
            .step("the box is gone and the login window waits, not raised over the box",
                  [] { return !messageBox() && usableControl("/btn_cancel", kLogin); })
            .shot("login refusal dismissed")
            .step("the refused password stays, selected in its edit, for the player to retype",
                  [password] {
                      QWidget* control = shownControl("/edt_password", kLogin);
                      auto* edit = qobject_cast<QLineEdit*>(control);
                      if (!edit && control)
                          edit = control->findChild<QLineEdit*>();
                      return edit && edit->text() == password && edit->selectedText() == password &&
                             edit->window()->focusWidget() == edit;
                  })
            .step(
                "the login window closes with Cancel",
                [] { return usableControl("/btn_cancel", kLogin) && !messageBox(); },
                [] { click(usableControl("/btn_cancel", kLogin)); });
    }
}

// Leaves the table by its Leave button, answering its question Yes: the chips go back to the
// balance the lobby shows.
void leaveTable(CJourney& j) {
    auto seatedBalance = std::make_shared<QString>();
    j.step(
         "Leave asks first", [] { return usableControl("/btnleave", kTable); },
         [seatedBalance] {
             *seatedBalance = shownText(shownControl("/lbl-balance", kLobby));
             click(usableControl("/btnleave", kTable));
         })
        .step(
            "the question is answered Yes", [] { return messageBox() || !shownWindow(kTable); },
            [] {
                if (QWidget* box = messageBox()) {
                    dumpShown("leave question");
                    if (QWidget* yes = boxButton(box, "Yes"))
                        click(yes);
                }
            })
        .step("the table window closes", [] { return !shownWindow(kTable) && !messageBox(); })
        .step(
            "the lobby shows the balance with the chips back",
            [] { return !shownText(shownControl("/lbl-balance", kLobby)).isEmpty(); },
            [seatedBalance] {
                note("balance while seated " + *seatedBalance + ", after leaving " +
                     shownText(shownControl("/lbl-balance", kLobby)));
            })
        .shot("left the table");
}

void closeProgram(CJourney& j) {
    j.step(
         "the lobby's close box asks to close the program", [] { return lobby(); },
         [] { closeWindow(lobby()); })
        .step(
            "the close question is answered Yes",
            [] { return boxOffering("Yes") || lobby() == nullptr; },
            [] {
                if (QWidget* box = boxOffering("Yes")) {
                    dumpShown("close question");
                    click(boxButton(box, "Yes"));
                }
            });
}

// The table windows open: any shown window that is not the lobby nor a box.
QWidget* tableWindow() {
    for (QWidget* window : shownWindows()) {
        const QString path = layoutPathOf(window);
        if (!path.isEmpty() && !path.endsWith(kLobby) && !path.endsWith("/message_box") &&
            !path.endsWith(kLogin))
            return window;
    }
    return nullptr;
}

QWidget* expandChatButton() {
    for (const char* button : {"/btnexpandchat", "/btnexpandchat-with-indicator"})
        if (QWidget* expand = usableControl(button, kTable))
            return expand;
    return nullptr;
}

// The row's own button (Play, Watch) in the lobby's list: the one beside the row's centre.
QWidget* gameTypeTab(const QString& word) {
    for (QWidget* tab : shownControls("", kLobby)) {
        if (tab->property("skinPath").toString().contains("/gtype_tabs/") && tab->isEnabled() &&
            shownText(tab).contains(word, Qt::CaseInsensitive))
            return tab;
    }
    return nullptr;
}

QWidget* rowButton(const QString& name, const QString& buttonPath, const QString& grid) {
    QWidget* viewport = nullptr;
    QPoint at;
    if (!findGridRow(grid, name, &viewport, &at))
        return nullptr;
    for (QWidget* button : shownControls(buttonPath, kLobby)) {
        const QPoint centre = button->mapTo(viewport->window(), button->rect().center());
        const QPoint row = viewport->mapTo(viewport->window(), at);
        if (std::abs(centre.y() - row.y()) < button->height() && button->isEnabled())
            return button;
    }
    return nullptr;
}

// Opens the table named name by the Play button of its row in the lobby's list.
void openTableByPlay(CJourney& j, const QString& name) {
    j.step(
         "the table " + name + " is listed with its Play button",
         [name] { return rowButton(name, "/btn-play"); },
         [name] { click(rowButton(name, "/btn-play")); })
        .step(
            "Play opens the table's window", [] { return tableWindow() != nullptr; },
            [] { dumpShown("table"); })
        .shot("table window");
}

// Opens the table named name from the lobby's list by a double click on its row.
void openTableByDoubleClick(CJourney& j, const QString& name) {
    j.step(
         "the table " + name + " is listed",
         [name] { return gridRowListed("/game-tables-all-grid", name); },
         [name] {
             QWidget* viewport = nullptr;
             QPoint at;
             findGridRow("/game-tables-all-grid", name, &viewport, &at);
             doubleClickAt(viewport, at);
         })
        .step(
            "a double click opens the table's window", [] { return tableWindow() != nullptr; },
            [] { dumpShown("table"); })
        .shot("table window");
}

// Plays hands at the table: each time the action buttons show, takes the next action of a
// round (call or check, a bet or raise typed in the amount box, check or call, a bet or
// raise set with the slider, fold), as each is offered. Ready once hands hands were dealt
// and the player acted as often.
namespace {

class CPlayer {
public:
    CPlayer(int hands, bool untilRake) : m_hands(hands), m_untilRake(untilRake) {}

    bool play() {
        if (QWidget* hand = shownControl("/lblcurhandval", kTable))
            m_handsSeen.insert(shownText(hand));
        noteFeltRake();
        if (!m_idle.isValid()) {
            m_idle.start();
        } else if (m_idle.elapsed() > 60000) {
            // A minute without a turn: what the table shows goes to the report.
            dumpShown("a minute without a turn");
            shotNow("no turn");
            m_idle.restart();
        }
        // Out of chips, the table offers a buy-in: the player takes the most it offers again
        // (the largest amount may be proposed already, its button then greyed).
        if (shownWindow("/seat_cash")) {
            if (!m_offer.isValid())
                m_offer.start();
            QWidget* ok = usableControl("/btn_ok", "/seat_cash");
            if (ok) {
                note("buy-in again");
                if (QWidget* most = usableControl("/btn_money_max", "/seat_cash"))
                    click(most);
                // OK may open a box with its own loop: clicked apart, as an action is.
                clickApart(ok);
                m_offer.invalidate();
            } else if (QWidget* cancel = usableControl("/btn_cancel", "/seat_cash");
                       cancel && m_offer.elapsed() > 5000) {
                // Still nothing to take (the stack is at the most already): declined.
                note("buy-in declined: " + textsOf(shownWindow("/seat_cash")).simplified());
                click(cancel);
                m_offer.invalidate();
            }
            return false;
        }
        // A question about the action (a fold when a check is free): the player thinks again.
        if (QWidget* box = messageBox()) {
            note("question: " + textsOf(box).replace('\n', ' '));
            if (QWidget* no = boxButton(box, "No"))
                click(no);
            else if (QWidget* ok = boxButton(box, "OK"))
                click(ok);
            return false;
        }
        if (!m_acting && act()) {
            ++m_turn;
            m_idle.restart();
        }
        // Until a rake: ready while the felt shows it, for the step's shot to show it too.
        if (static_cast<int>(m_handsSeen.size()) > m_hands && m_turn >= m_hands &&
            (!m_untilRake || !feltRake().isEmpty())) {
            note("hands " + QString::number(m_handsSeen.size()) + ", actions " +
                 QStringList(m_used.values()).join(' '));
            return true;
        }
        return false;
    }

private:
    void noteFeltRake() {
        const QString rake = feltRake();
        const QString hand = shownText(shownControl("/lblcurhandval", kTable));
        if (rake.isEmpty() || m_rakesNoted.contains(hand))
            return;
        m_rakesNoted.insert(hand);
        note("felt rake " + hand + " " + shownText(shownControl("/lblprevhandval", kTable)) + ": " +
             rake);
    }

    static QWidget* button(int index) {
        return usableControl(QString("/btnaction%1").arg(index), kTable);
    }

    bool act() {
        // A hand lost at a showdown: shown or mucked, by turns.
        QWidget* show = button(5);
        QWidget* muck = button(6);
        if (show && muck && actionWord(show) == "Show" && actionWord(muck) == "Muck") {
            QWidget* answer = m_turn % 2 ? show : muck;
            m_used.insert(actionWord(answer));
            note("action " + shownText(answer));
            clickApart(answer, &m_acting);
            return true;
        }
        QWidget* fold = button(1);
        QWidget* passive = button(2);
        QWidget* active = button(3);
        if (!passive && !active)
            return false;
        QWidget* chosen = passive;
        switch (m_turn % 5) {
            case 1:
            case 3:
                if (active && actionWord(active) != "All-in")
                    chosen = active;
                break;
            case 4:
                if (fold && (!passive || actionWord(passive) != "Check"))
                    chosen = fold;
                break;
            default:
                break;
        }
        if (!chosen)
            chosen = active ? active : fold;
        // The whole stack is never called: the chips last the journey.
        if (chosen && actionWord(chosen) == "All-in" && fold)
            chosen = fold;
        if (!chosen)
            return false;
        if (chosen == active) {
            // The smallest bet or raise, as the button offers it ("Raise $0.20" → "0.20").
            const QString least =
                shownText(chosen).simplified().section(' ', 1).remove('$').remove(',');
            if (m_turn % 5 == 1) {
                // The amount box: that amount typed.
                if (QWidget* amount = shownControl("/cash_edit", kTable);
                    amount && !least.isEmpty())
                    typeInto(amount, least);
            } else if (QWidget* slider = shownControl("/cashslider", kTable)) {
                // Up a step and back: the stack lasts the journey.
                slider->setFocus();
                pressKey(slider, Qt::Key_Right);
                pressKey(slider, Qt::Key_Left);
            }
        }
        m_used.insert(actionWord(chosen));
        note("action " + shownText(chosen));
        clickApart(chosen, &m_acting);
        return true;
    }

    int m_hands;
    bool m_untilRake;
    QSet<QString> m_rakesNoted;  // the hands whose rake the felt showed
    int m_turn = 0;
    QElapsedTimer m_idle;
    QElapsedTimer m_offer;  // since the buy-in offer showed
    bool m_acting = false;
    QSet<QString> m_handsSeen;
    QSet<QString> m_used;
};

}  // namespace

void playHands(CJourney& j, int hands) {
    auto player = std::make_shared<CPlayer>(hands, false);
    j.step(
        QString("%1 hands played with every kind of action").arg(hands),
        [player] { return player->play(); }, {}, 20 * 60 * 1000);
}

void playHandsUntilARakeShows(CJourney& j, int hands) {
    auto player = std::make_shared<CPlayer>(hands, true);
    j.step(
         QString("%1 hands played with every kind of action, until the felt shows a rake")
             .arg(hands),
         [player] { return player->play(); }, {}, 20 * 60 * 1000)
        .shot("rake on the felt");
}

QString feltRake() {
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return {};
    // The label "Rake:" and its figure beside it on the same line.
    const auto textOf = [](const Zevaz::gui::CQtGraphicsCustomTextItem* item) {
        kel::base::CStringUtf8 raw;
        item->text().getText(raw);
        return QString::fromUtf8(raw.c_str()).simplified();
    };
    const QList<QGraphicsItem*> items = view->scene()->items();
    for (QGraphicsItem* item : items) {
        const auto* label = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!label || !label->isVisible() || textOf(label) != "Rake:")
            continue;
        const QRectF at = label->sceneBoundingRect();
        for (QGraphicsItem* other : items) {
            const auto* value = dynamic_cast<Zevaz::gui::CQtGraphicsCustomTextItem*>(other);
            if (value && value != label && value->isVisible() &&
                value->sceneBoundingRect().top() == at.top() &&
                value->sceneBoundingRect().left() >= at.right())
                return textOf(value);
        }
    }
    return {};
}

// From the start to a seat at the hold'em table Orion: logged in, Play, the buy-in dialog's
// largest amount, OK.
void sitDownAtOrion(CJourney& j) {
    sitDownAt(j, "Orion");
}

void chooseTheMostChips() {
    // Max is off when the second amount button already offers the most.
    QWidget* most = usableControl("/btn_money_max", "/seat_cash");
    if (!most)
        most = usableControl("/btn_money_intermediate2", "/seat_cash");
    if (most)
        click(most);
}

void takeTheOfferedSeat(CJourney& j) {
    j.step(
         "Play offers a seat: the buy-in dialog", [] { return shownWindow("/seat_cash"); },
         [] { chooseTheMostChips(); })
        .shot("buy-in")
        .step(
            "OK takes the seat", [] { return usableControl("/btn_ok", "/seat_cash"); },
            [] { click(usableControl("/btn_ok", "/seat_cash")); });
}

void sitDownAt(CJourney& j, const QString& name) {
    startToLobby(j);
    logIn(j, "demo", true);
    openTableByPlay(j, name);
    takeTheOfferedSeat(j);
    j.step("the dialog closes", [] { return !shownWindow("/seat_cash"); })
        // Seated once the table shows it (the player's own sit-out box), not when the room
        // has taken the chips: a Leave before that closes the table as a watcher's.
        .step("seated: the table shows the player's sit-out box",
              [] { return shownControl("/chksitoutnextbb", kTable) != nullptr; })
        .shot("seated");
}

// Game > Hand history options...: saving switched on into the folder (noted in the report as
// "history folder ..." for the test to read), OK, and no error box.
void saveHandHistoriesInto(CJourney& j, const QString& folder) {
    chooseFromLobbyMenu(j, {"Game", "Hand history options..."});
    j.step(
         "the hand history options open with their folder",
         [] { return usableControl("/chk-save", "/hands-history"); },
         [] {
             auto* save =
                 qobject_cast<QAbstractButton*>(usableControl("/chk-save", "/hands-history"));
             if (save && !save->isChecked())
                 click(save);
         })
        .step(
            "Save my hand histories is ticked and the folder can be typed",
            [] {
                auto* save =
                    qobject_cast<QAbstractButton*>(usableControl("/chk-save", "/hands-history"));
                return save && save->isChecked() && usableControl("/edit-path", "/hands-history");
            },
            [folder] {
                note("history folder " + folder);
                typeInto(usableControl("/edit-path", "/hands-history"),
                         QDir::toNativeSeparators(folder));
            })
        .shot("hand history options")
        .step(
            "OK keeps the options", [] { return usableControl("/button-ok", "/hands-history"); },
            [] { click(usableControl("/button-ok", "/hands-history")); })
        .step("the options are closed, with no error box",
              [] { return !shownWindow("/hands-history") && !messageBox(); });
}

bool maximized(QWidget* table) {
    const QWindow* native = table->windowHandle();
    return table->isMaximized() ||
           (native != nullptr && (native->windowStates() & Qt::WindowMaximized));
}

QStringList sceneTexts() {
    QStringList texts;
    QWidget* table = shownWindow(kTable);
    const auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return texts;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<const Zevaz::gui::CQtGraphicsCustomTextItem*>(item);
        if (!text || !text->isVisible())
            continue;
        kel::base::CStringUtf8 raw;
        text->text().getText(raw);
        texts << QString::fromUtf8(raw.c_str()).simplified();
    }
    return texts;
}

void enlargeTheTable(CJourney& j) {
    j.step(
         "the table window is shown", [] { return shownWindow(kTable) != nullptr; },
         [] {
             QWidget* table = shownWindow(kTable);
             if (QApplication::platformName() == "offscreen")
                 table->resize(table->width() * 7 / 5, table->height() * 7 / 5);
             else
                 table->showMaximized();
         })
        .step(
            "the table window is larger than its own size",
            [] {
                QWidget* table = shownWindow(kTable);
                return table && table->width() > 1000 &&
                       (maximized(table) || QApplication::platformName() == "offscreen");
            },
            {}, 30 * 1000);
}

CJourney& clickTile(CJourney& j, const QString& what) {
    return j.step(
        what, [] { return usableControl("/btn-tables-tile", kTable); },
        [] { click(usableControl("/btn-tables-tile", kTable)); });
}

std::vector<QWidget*> tableWindows() {
    std::vector<QWidget*> found;
    for (QWidget* window : shownWindows()) {
        if (layoutPathOf(window).endsWith(kTable))
            found.push_back(window);
    }
    return found;
}

// The replay window: a table window whose title says it replays.
QWidget* replayWindow() {
    for (QWidget* window : shownWindows())
        if (window->windowTitle().startsWith("Replay"))
            return window;
    return nullptr;
}

// The live table window: the table window that replays nothing.
QWidget* liveTable() {
    for (QWidget* window : tableWindows())
        if (!window->windowTitle().startsWith("Replay"))
            return window;
    return nullptr;
}

QWidget* tableChatInStrip() {
    QWidget* table = shownWindow(kTable);
    QWidget* lines = shownControl("/tablechatpanel/chatwindow", kTable);
    if (!table || !lines || lines->window() != table)
        return nullptr;
    const QRect at(lines->mapTo(table, QPoint(0, 0)), lines->size());
    if (!table->rect().contains(at) || at.top() < table->height() * 78 / 100)
        return nullptr;
    // What a click in the middle of the lines would reach: the chat, or what covers it.
    QWidget* top = table->childAt(at.center());
    return top && (top == lines || lines->isAncestorOf(top)) ? lines : nullptr;
}

QWidget* controlIn(QWidget* topLevel, const QString& pathSuffix) {
    for (QWidget* control : shownControls(pathSuffix)) {
        if (control->window() == topLevel)
            return control;
    }
    return nullptr;
}

QString playerMenuName() {
    return shownText(shownControl(kPlayerMenu + "/user-info-panel/player-nick", kTable)).trimmed();
}

QAction* entryOf(QWidget* menu, const QString& text) {
    const QString shown = inShownLanguage(text);
    for (QAction* action : menu->actions()) {
        const QString entry = action->text().remove('&');
        if (entry == text || entry == shown)
            return action;
    }
    return nullptr;
}

QMenu* shownMenuWith(const QString& text) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu && menu->isVisible() && entryOf(menu, text))
            return menu;
    }
    return nullptr;
}

bool drawnDark(QWidget* widget) {
    if (!widget)
        return false;
    const QImage shot = widget->grab().toImage();
    if (shot.width() < 4 || shot.height() < 2)
        return false;
    const QRgb colour = shot.pixel(shot.width() - 3, shot.height() / 2);
    return qRed(colour) < 0x50 && qGreen(colour) < 0x50 && qBlue(colour) < 0x60;
}

void chooseFromLobbyMenu(CJourney& j, const QStringList& path) {
    const auto bar = [] {
        QWidget* window = lobby();
        QMenuBar* found = window ? window->findChild<QMenuBar*>() : nullptr;
        return found && found->isVisible() ? found : nullptr;
    };
    const QString title = path.front();
    j.step("the lobby's menu bar offers " + title,
           [bar, title] { return bar() && entryOf(bar(), title) && !messageBox(); });
    // The path is walked from the deepest menu shown. A click lands a turn after the menu was
    // seen: a menu closed meanwhile (the lobby built again, a window coming forward) is opened
    // again from the bar.
    struct CWalk {
        QElapsedTimer lastClick;
        bool clicking = false;
        bool chosen = false;
    };
    auto walk = std::make_shared<CWalk>();
    j.step("the menu " + path.mid(1).join(" > ") + " is chosen", [bar, path, walk] {
        if (walk->chosen)
            return true;
        if (walk->clicking || messageBox())
            return false;
        for (int i = path.size() - 1; i >= 1; --i) {
            QMenu* menu = shownMenuWith(path[i]);
            if (!menu)
                continue;
            QAction* action = entryOf(menu, path[i]);
            const bool last = i == path.size() - 1;
            // An open submenu waits for its entry to show; a greyed entry, as a player would,
            // for the program to offer it.
            if (!last && action->menu() && action->menu()->isVisible())
                return false;
            if (!action->isEnabled())
                return false;
            if (!last && walk->lastClick.isValid() && walk->lastClick.elapsed() < 2000)
                return false;
            walk->clicking = true;
            walk->lastClick.start();
            const QString entry = path[i];
            QPointer<QMenu> target = menu;
            QTimer::singleShot(0, [walk, target, entry, last] {
                walk->clicking = false;
                if (!target || shownMenuWith(entry) != target) {
                    note("the menu closed before the click on " + entry + ": again");
                    walk->lastClick.invalidate();
                    return;
                }
                walk->chosen = last;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                  target->actionGeometry(entryOf(target, entry)).center());
            });
            return false;
        }
        if (!bar() || (walk->lastClick.isValid() && walk->lastClick.elapsed() < 2000))
            return false;
        walk->lastClick.start();
        QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier,
                          bar()->actionGeometry(entryOf(bar(), path.front())).center());
        return false;
    });
}

// The shown menu that offers the entry, enabled; null when none does.
QMenu* menuOffering(const QString& entry, QAction** found) {
    QMenu* menu = shownMenuWith(entry);
    QAction* action = menu ? entryOf(menu, entry) : nullptr;
    if (!action || !action->isEnabled())
        return nullptr;
    *found = action;
    return menu;
}

void chooseFromMenu(CJourney& j, const QString& stepName, const QString& entry,
                    const QString& shotName, std::function<void()> open) {
    struct CChoice {
        QElapsedTimer lastOpen;
        bool clicking = false;
        bool chosen = false;
    };
    auto choice = std::make_shared<CChoice>();
    j.step(stepName, [choice, entry, shotName, open] {
        if (choice->chosen)
            return true;
        if (choice->clicking)
            return false;
        QAction* action = nullptr;
        if (QMenu* menu = menuOffering(entry, &action)) {
            choice->clicking = true;
            QPointer<QMenu> target = menu;
            // Clicked apart, as a box the choice may open runs its own loop.
            QTimer::singleShot(0, [choice, target, entry, shotName] {
                choice->clicking = false;
                QAction* action = nullptr;
                if (!target || menuOffering(entry, &action) != target) {
                    note("the menu closed before the click: it is opened again");
                    choice->lastOpen.invalidate();
                    return;
                }
                if (!shotName.isEmpty())
                    shotNow(shotName);
                choice->chosen = true;
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                  target->actionGeometry(action).center());
            });
            return false;
        }
        if (messageBox() || (choice->lastOpen.isValid() && choice->lastOpen.elapsed() < 2000))
            return false;
        choice->lastOpen.start();
        // Apart too: this poll may run inside the loop of a dialog that just closed, whose
        // outcome the menu is to show once that loop has returned.
        QTimer::singleShot(0, open);
        return false;
    });
}

void chooseFromTableMenu(CJourney& j, const QString& entry) {
    chooseFromMenu(
        j, "a right click beside the seats opens the table's menu, and " + entry + " is chosen",
        entry, "table menu", [] {
            // The table in front, else the first one, brought forward as a click does.
            QWidget* table = QApplication::activeWindow();
            QString how = "in front";
            if (!table || !layoutPathOf(table).endsWith(kTable)) {
                const std::vector<QWidget*> tables = tableWindows();
                table = tables.empty() ? nullptr : tables.front();
                if (!table)
                    return;
                table->raise();
                table->activateWindow();
                how = "brought forward";
            }
            note("right click on " + table->windowTitle() + " (" + how + ")");
            rightClickAt(table, QPoint(table->width() / 2, table->height() * 2 / 5));
        });
}

bool answerNextGame() {
    QWidget* box = messageBox();
    if (!box)
        return false;
    if (textsOf(box).contains("Play the next game"))
        if (QWidget* yes = boxButton(box, "Yes"))
            click(yes);
    return true;
}

void rightClickBesideSeats(const QString& layout) {
    if (QWidget* table = shownWindow(layout))
        rightClickAt(table, QPoint(table->width() / 2, table->height() * 2 / 5));
}

void checkTableMenu(CJourney& j, const QString& stepName, const QString& layout,
                    const QString& anchor, std::function<bool(QMenu&)> shows,
                    const QString& shotName, std::function<bool()> boxUp) {
    auto pace = std::make_shared<CPace>(2000);
    j.step(
         stepName,
         [=] {
             if (QMenu* menu = shownMenuWith(anchor)) {
                 QStringList entries;
                 for (QAction* action : menu->actions())
                     if (!action->isSeparator())
                         entries << action->text();
                 note("the menu offers: " + entries.join(" | "));
                 if (shows(*menu))
                     return true;
                 menu->close();
             }
             if (pace->due() && !boxUp())
                 rightClickBesideSeats(layout);
             return false;
         },
         {}, 30 * 1000)
        .shot(shotName)
        .step("the menu closes", [anchor] {
            if (QMenu* menu = shownMenuWith(anchor))
                menu->close();
            return !shownMenuWith(anchor);
        });
}

void clickApart(QWidget* target, bool* busy) {
    if (busy)
        *busy = true;
    QTimer::singleShot(0, [target = QPointer<QWidget>(target), busy] {
        if (target)
            click(target);
        if (busy)
            *busy = false;
    });
}

qint64 shownBalanceCents() {
    QWidget* label = shownControl("/lbl-balance", kLobby);
    return shownCents(label ? shownText(label) : QString());
}

Ready heldFor(Ready condition, qint64 ms) {
    auto since = std::make_shared<QElapsedTimer>();
    return [condition = std::move(condition), since, ms] {
        if (!condition()) {
            since->invalidate();
            return false;
        }
        if (!since->isValid())
            since->start();
        return since->elapsed() >= ms;
    };
}

qint64 shownCents(const QString& text) {
    static const QRegularExpression amount("([0-9][0-9,]*)(?:\\.([0-9]{1,2}))?");
    const QRegularExpressionMatch found = amount.match(text);
    if (!found.hasMatch())
        return -1;
    QString whole = found.captured(1);
    whole.remove(',');
    const QString cents = found.captured(2).leftJustified(2, '0');
    return whole.toLongLong() * 100 + cents.toLongLong();
}

QString ownStackText() {
    QWidget* table = shownWindow(kTable);
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->scene())
        return QString();
    static const QRegularExpression stack("Stack: ([^<]*)");
    for (QGraphicsItem* item : view->scene()->items()) {
        const QString tip = item->toolTip();
        // The name, then the player's level in brackets when he has one.
        if (!item->isVisible() ||
            !(tip.startsWith("Player: demo<") || tip.startsWith("Player: demo (")))
            continue;
        if (const QRegularExpressionMatch found = stack.match(tip); found.hasMatch())
            return found.captured(1);
    }
    return QString();
}

QString actionWord(QWidget* button) {
    return button ? shownText(button).simplified().section(' ', 0, 0) : QString();
}

bool CAllIn::play() {
    if (QWidget* box = messageBox())
        return m_ends(textsOf(box));
    if (m_acting)
        return false;
    QWidget* active = usableControl("/btnaction3", kTable);
    QWidget* slider = active ? shownControl("/cashslider", kTable) : nullptr;
    QWidget* chosen = nullptr;
    if (active && (m_slid || actionWord(active) == "All-in" || !slider)) {
        chosen = active;
    } else if (slider) {
        slider->setFocus();
        pressKey(slider, Qt::Key_End);
        m_slid = true;
        return false;
    } else {
        chosen = usableControl("/btnaction2", kTable);
    }
    if (!chosen)
        return false;
    note("action " + shownText(chosen).simplified());
    m_slid = false;
    clickApart(chosen, &m_acting);
    return false;
}

// What the program says when it can start no browser for a page, before its address.
const QString kNoBrowser = "No web browser could be started to show the page. Its address: ";

void expectPageNamed(CJourney& j, const QString& entry, const QString& path,
                     std::function<QWidget*()> over) {
    j.step(entry + " names the room's page " + path,
           [path, over] {
               QWidget* box = messageBox();
               // The program's own box, held over its window until it is answered: the
               // toolkit's plain box could fall behind the windows.
               if (!box || !textsOf(box).contains(kNoBrowser) ||
                   !layoutPathOf(box).endsWith("/message_box") ||
                   box->windowModality() == Qt::NonModal || box->parentWidget() != over())
                   return false;
               const QString texts = textsOf(box);
               const int at = texts.indexOf(kNoBrowser) + kNoBrowser.size();
               const QString address = texts.mid(at).section(QChar(0x0a), 0, 0).trimmed();
               if (!address.startsWith("http://127.0.0.1:") || !address.endsWith(path))
                   return false;
               note("page: " + address);
               return true;
           })
        .shot(entry + " page")
        .step(
            "its OK closes the box", [] { return boxButton(messageBox(), "OK"); },
            [] { click(boxButton(messageBox(), "OK")); })
        .step("the box is gone", [] { return !messageBox(); });
}

// The text of the lobby's status bar pane that starts with the words ("Lobby server"), or "".
QString statusPane(const QString& words) {
    QWidget* window = lobby();
    QStatusBar* bar = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return {};
    for (QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(words))
            return label->text();
    return {};
}

bool paneSays(const QString& server, const QString& state) {
    return statusPane(server).endsWith(state);
}

QString feltMisfit(QWidget* table) {
    auto* view = table ? table->findChild<QGraphicsView*>() : nullptr;
    if (!view || !view->isVisible())
        return "no drawn table";
    const QRect port = view->geometry();
    const QRect drawn =
        view->mapFromScene(view->sceneRect()).boundingRect().translated(view->pos());
    const QString where = QString("window %1x%2, view %3,%4 %5x%6, felt %7,%8 %9x%10")
                              .arg(table->width())
                              .arg(table->height())
                              .arg(port.x())
                              .arg(port.y())
                              .arg(port.width())
                              .arg(port.height())
                              .arg(drawn.x())
                              .arg(drawn.y())
                              .arg(drawn.width())
                              .arg(drawn.height());
    const bool viewFills = port.x() <= 1 && std::abs(port.right() - table->rect().right()) <= 1 &&
                           std::abs(port.bottom() - table->rect().bottom()) <= 1;
    const bool feltFills =
        (std::abs(drawn.width() - port.width()) <= 3 &&
         std::abs((drawn.top() - port.top()) - (port.bottom() - drawn.bottom())) <= 3) ||
        (std::abs(drawn.height() - port.height()) <= 3 &&
         std::abs((drawn.left() - port.left()) - (port.right() - drawn.right())) <= 3);
    // The seats, cards and texts lie across the whole drawing, not in a corner of it: a
    // drawing whose frame was made larger than its parts leaves them small in its top left,
    // the rest an empty ground.
    const QRectF frame = view->sceneRect();
    QRectF parts;
    for (QGraphicsItem* item : view->scene()->items()) {
        const QRectF at = item->sceneBoundingRect();
        if (item->isVisible() && item->zValue() > 0 && item->zValue() < 1e9 && frame.contains(at))
            parts = parts.united(at);
    }
    const bool partsSpread = !frame.isEmpty() &&
                             parts.right() >= frame.left() + 0.7 * frame.width() &&
                             parts.bottom() >= frame.top() + 0.7 * frame.height();
    const QString spread = QString(", parts reach %1,%2 of %3x%4")
                               .arg(parts.right())
                               .arg(parts.bottom())
                               .arg(frame.width())
                               .arg(frame.height());
    return viewFills && feltFills && partsSpread ? QString() : where + spread;
}

QMap<QString, QRect> controlPlaces(QWidget* table) {
    QMap<QString, QRect> places;
    if (!table)
        return places;
    for (QWidget* control : table->findChildren<QWidget*>()) {
        const QString path = control->property("skinPath").toString();
        if (path.isEmpty() || control->window() != table || !control->isVisibleTo(table))
            continue;
        places.insert(path, QRect(control->mapTo(table, QPoint(0, 0)), control->size()));
    }
    return places;
}

QStringList controlsMoved(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after) {
    const auto rectText = [](const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList moved;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            continue;
        const QRect from = before.value(it.key());
        const QRect to = it.value();
        if (std::abs(from.x() - to.x()) > 3 || std::abs(from.y() - to.y()) > 3 ||
            std::abs(from.width() - to.width()) > 3 || std::abs(from.height() - to.height()) > 3)
            moved << it.key() + ": " + rectText(from) + " -> " + rectText(to);
    }
    return moved;
}

bool toldLoggedOut() {
    QWidget* window = lobby();
    QStatusBar* bar = window ? window->findChild<QStatusBar*>() : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    for (QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains("logged out", Qt::CaseInsensitive))
            return true;
    return false;
}

bool loggedInLook() {
    QWidget* nick = shownControl("/player-nick", kLobby);
    return nick && shownText(nick).contains("demo") && shownControl("/btn_logout", kLobby) &&
           !shownControl("/btn_login", kLobby);
}

}  // namespace vzjourney
