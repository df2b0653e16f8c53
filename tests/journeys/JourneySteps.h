#pragma once

// The steps the journeys share, built on the driver's waits and acts. The local room's
// account is "demo" with the password "demo".

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "tests/journeys/JourneyDriver.h"

namespace vzjourney {

// The layout paths of the windows the journeys meet.
inline const QString kLobby = "/mainlobby";
inline const QString kLogin = "/login";
inline const QString kTable = "/table";
// The player menu a click on a seat opens at the table.
inline const QString kPlayerMenu = "/tableplayermenupanel";
// The local room's refusal of a wrong password.
inline const QString kLoginRefused = "The user name or the password is not correct.";
// A table's word to a player the room no longer seats after a lost connection.
inline const QString kSeatLost =
    "Your seat was lost when the connection was interrupted; your chips are back in your account";

QWidget* lobby();
// The text of the lobby's status bar pane that starts with the words ("Lobby server"), or "".
QString statusPane(const QString& words);
bool paneSays(const QString& server, const QString& state);
// Some pane of the lobby's status bar says that the player is logged out, in any of its words.
bool toldLoggedOut();
// The lobby shows the demo player logged in: his name, Log out in Log in's place.
bool loggedInLook();
// True when no window shows text containing any of the words.
bool nothingShows(const QStringList& words);
// A message box: the skinned one, or a plain one.
QWidget* messageBox();
// Every message box shown, the first as messageBox() finds it.
std::vector<QWidget*> messageBoxes();
// The words as the program shows them in its current language ("Yes" is "Ja" in German): the
// client's own text for the key whose English text they are; the words themselves otherwise.
QString inShownLanguage(const QString& english);
// The box's button with the text (or its "&" form), in English or the shown language.
QWidget* boxButton(QWidget* box, const QString& text);
// Answers a shown message box Yes (its Yes clicked when it has one); true when a box was shown,
// so that a step waits for the next turn before it acts.
bool answerAnyBoxYes();
// The shown box that offers the button, or nullptr: another box (a server's error, say) may
// stand beside the one that asks.
QWidget* boxOffering(const QString& text);
// The program's own box, held over the window given (the lobby by default) until it is
// answered, that names the room's page at the path because it finds no browser to show it in;
// the address goes to the report ("page: ..."), where a test reads the page the room serves
// there. Its OK then closes it.
void expectPageNamed(CJourney& j, const QString& entry, const QString& path,
                     std::function<QWidget*()> over = lobby);
// The table windows open: any shown window that is not the lobby, the login window nor a box.
QWidget* tableWindow();
// The button that opens the table's chat: its plain form, or the one that marks lines that
// came while the chat was closed.
QWidget* expandChatButton();
// The lobby's game-type tab whose text holds the word.
QWidget* gameTypeTab(const QString& word);
// The row's own button (Play, Watch) in the lobby's list of tables.
QWidget* rowButton(const QString& name, const QString& buttonPath,
                   const QString& grid = "/game-tables-all-grid");

// The lobby's menu entry whose text starts with the words (its "&" left out), or nullptr.
QAction* lobbyMenuEntry(const QString& words);

// A step that holds when nothing was kept in said by the steps before (a refusal, a box telling
// him out), which it notes otherwise.
void nothingWasSaid(CJourney& j, const QString& what, std::shared_ptr<QString> said);
void startToLobby(CJourney& j);
// Logs in as "demo" with the password; accepted tells whether the room takes it.
void logIn(CJourney& j, const QString& password, bool accepted);
// Leaves the table by its Leave button, answering its question Yes.
void leaveTable(CJourney& j);
// Closes the program by the lobby's close box, answering its question Yes.
void closeProgram(CJourney& j);
void openTableByPlay(CJourney& j, const QString& name);
void openTableByDoubleClick(CJourney& j, const QString& name);
// Plays hands at the table with every kind of action.
void playHands(CJourney& j, int hands);
// As playHands, and on until the felt shows a hand's rake (the step's shot shows it). Each rake the
// felt shows goes to the report once a hand: "felt rake <hand> <previous hand>: <text>" (the hands
// as the table numbers them then), for the test to hold against the room's account of the hand.
void playHandsUntilARakeShows(CJourney& j, int hands);
// The figure the felt shows after "Rake:" now, or empty.
QString feltRake();
// In the buy-in dialog: the button of the largest amount.
void chooseTheMostChips();
// The buy-in dialog that Play opened: its largest amount, then OK.
void takeTheOfferedSeat(CJourney& j);
// From the start to a seat at the table with that name, the most chips bought in.
void sitDownAt(CJourney& j, const QString& name);
// From the start to a seat at the hold'em table Orion.
void sitDownAtOrion(CJourney& j);
// The entry of the menu (or bar) whose text, without its "&", is text.
QAction* entryOf(QWidget* menu, const QString& text);
// The pop-up menu shown now that offers the entry, or nullptr.
QMenu* shownMenuWith(const QString& text);
// The menu, bar or panel is drawn in the skin's dark ground at its right edge, not in the
// platform's light look.
bool drawnDark(QWidget* widget);
// Opens the lobby's menu bar title path[0], then each entry down the path, and clicks the last.
void chooseFromLobbyMenu(CJourney& j, const QStringList& path);
// Game > Hand history options...: saving on into the folder, noted as "history folder ...".
void saveHandHistoriesInto(CJourney& j, const QString& folder);
// The shown menu that offers the entry, enabled (the entry in found); nullptr when none does.
QMenu* menuOffering(const QString& entry, QAction** found);
// A step that clicks the entry of a pop-up menu a turn after the menu showed, shot as shotName
// then (unless empty); open() opens the menu when none offers the entry (at most every 2 s, no box
// shown), so that a menu closed meanwhile (a window coming forward closes it, as it would under the
// player's pointer) is opened again.
void chooseFromMenu(CJourney& j, const QString& stepName, const QString& entry,
                    const QString& shotName, std::function<void()> open);
// The table menu opened by a right click beside the seats of the table in front, and its entry
// clicked.
void chooseFromTableMenu(CJourney& j, const QString& entry);
// The rummy table's question whether he plays the next game, answered Yes; true while any box is
// up, which the caller waits to go.
bool answerNextGame();
// A right click beside the seats of the table window at the layout path, where its menu opens.
void rightClickBesideSeats(const QString& layout);
// A step that opens the menu of the table at the layout path by a right click beside its seats
// (again at most every 2 s, while boxUp(), which may answer a box, tells of none) until the menu
// that offers anchor holds what shows() asks; each menu's entries are noted, and one that does
// not hold yet is closed so that the next opens anew. Shot as shotName, then the menu is closed.
void checkTableMenu(CJourney& j, const QString& stepName, const QString& layout,
                    const QString& anchor, std::function<bool(QMenu&)> shows,
                    const QString& shotName, std::function<bool()> boxUp);
// The table's chat lines as the player sees them: in the strip below the table (landed, not on
// their slide in from the window's top), inside the window and on top there, not under the
// option boxes the strip covers; nullptr otherwise.
QWidget* tableChatInStrip();
// The visible controls inside one top-level window whose skin path ends with pathSuffix.
QWidget* controlIn(QWidget* topLevel, const QString& pathSuffix);
// The table windows shown now, in the order they were opened.
std::vector<QWidget*> tableWindows();
// Maximized for the window system, whatever the widget's own state says.
bool maximized(QWidget* table);
// The texts the table's scene shows now, each simplified.
QStringList sceneTexts();
// The table window made larger: maximized on a display, as the player's maximize does;
// offscreen, where the screen is the window's own size, stretched to a larger size.
void enlargeTheTable(CJourney& j);
// The Tile button of a table clicked (with one table open, Tile maximizes it).
CJourney& clickTile(CJourney& j, const QString& what);
// The replay window: a table window whose title says it replays.
QWidget* replayWindow();
// The live table window: the table window that replays nothing.
QWidget* liveTable();
// Clicks target on the next turn of the event loop, apart from the step that chose it: the
// click may open a box with a loop of its own, which would otherwise run inside the step. busy,
// when given, is true until the click is done.
void clickApart(QWidget* target, bool* busy = nullptr);
// The name the table's player menu shows now, or an empty text.
QString playerMenuName();
// The lobby's balance in cents ("$2,489.50" gives 248950); -1 when not shown.
qint64 shownBalanceCents();
// Holds once condition has held for ms without a break. A table that came forward takes no
// action for a moment (a click or key meant for the window it came over): a player acting at
// once on a window just brought forward, by the program or by the journeys sharing the display,
// would see his click do nothing.
Ready heldFor(Ready condition, qint64 ms);
// The first amount a text shows ("$7.44", "$2,500", "300") in cents; -1 when it shows none.
// Whole dollars show no cents.
qint64 shownCents(const QString& text);
// The player's own stack as his seat's tooltip tells it ("$7.44", or a tournament's chips
// "300"); empty when it is not shown.
QString ownStackText();
// The word an action button starts with ("Raise 40", "All-in\n300" → "Raise", "All-in"); empty
// for none.
QString actionWord(QWidget* button);

// Why the table's drawn felt does not fill its window (empty when it does): the view holding
// the drawing reaches the window's right and bottom edges, the drawing fills the view in one
// direction at one scale, centred in the other, and its parts (seats, cards, texts) lie across
// the whole drawing, not in a corner of it.
QString feltMisfit(QWidget* table);
// Where each shown control of the table window lies in it, by skin path.
QMap<QString, QRect> controlPlaces(QWidget* table);
// The controls of both that lie elsewhere in after than in before, as "path: from -> to".
QStringList controlsMoved(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after);

// Goes all in at each of the player's turns at the table in front until a box shows whose
// texts ends() takes (the table telling him he is out, or that he won): the bet slider to its
// top, then the bet or raise button; with no raise left, the call.
class CAllIn {
public:
    explicit CAllIn(std::function<bool(const QString& boxTexts)> ends) : m_ends(std::move(ends)) {}
    // True once such a box shows.
    bool play();

private:
    std::function<bool(const QString&)> m_ends;
    bool m_slid = false;
    bool m_acting = false;
};

}  // namespace vzjourney
