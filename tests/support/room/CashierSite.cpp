/*
 * Answers the web requests of a client under test from an in-process server, with HTML pages,
 * plain-text replies and canned JSON. The constructor registers the routes; each handler picks
 * German or English where its page has both and joins constant HTML with figures worked out on the
 * spot. Balances and nicks come from callbacks set after construction, so the pages that need them
 * answer 503 or 404 until then. One mutex guards these callbacks and the documents' review states,
 * which handlers and setters share. With a certificate file, a second server takes the support
 * messages.
 */
#include "tests/support/room/CashierSite.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

#include "base/text/HtmlText.h"
#include "tests/support/room/RoomScript.h"
#include "tests/support/room/UpdateServer.h"
#include "tests/support/web/TestWebServer.h"

namespace vztest {

namespace {

// Cents as "1,234.56".
std::string amount(std::int64_t cents) {
    // The sign is split off first, so that the digits below are worked out on a value without one:
    // -5 gives whole "0" and fraction 5, hence "-0.05".
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic is defined for the lowest std::int64_t too, whose positive
    // counterpart does not fit the signed type.
    const std::uint64_t value =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string whole = std::to_string(value / 100);
    // Commas go in from the right, so an insertion does not shift the places still to come.
    // 123456789 cents give "1234567": at 4 it becomes "1234,567", at 1 "1,234,567". Three digits
    // or fewer start at 0 or below and take no comma.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    const std::uint64_t fraction = value % 100;
    // A fraction under 10 needs its leading zero: 1205 cents are "12.05", where the bare number
    // would read "12.5".
    return (negative ? "-" : "") + whole + "." + (fraction < 10 ? "0" : "") +
           std::to_string(fraction);
}

// Starts inside the head that page() opens, and itself ends the head and opens the body. Each name
// in "pages" needs an element of that id and a "tab-" one in the markup that follows; with one
// missing, show() fails on null partway through its loop. The first calls wait for
// DOMContentLoaded, as the script runs before the sections exist. A reload fetches the balances
// anew, but returns to the page the address names and not to the one switched to since.
const char* const kHead = R"HTML(<style>
body { margin: 0; background: #1E2329; color: #E8ECEF; font: 14px "Liberation Sans", Arial, sans-serif; }
nav { display: flex; gap: 4px; padding: 12px 16px 0 16px; background: #2A3038; }
nav a { padding: 8px 14px; color: #9AA4AE; text-decoration: none; border-radius: 4px 4px 0 0; }
nav a.shown { background: #1E2329; color: #F2A900; }
section { display: none; padding: 16px 24px; }
section.shown { display: block; }
h1 { font-size: 20px; margin: 0 0 16px 0; }
table { border-collapse: collapse; min-width: 360px; }
td { padding: 8px 12px; border-bottom: 1px solid #3A424C; }
td.amount { text-align: right; color: #F2A900; font-weight: bold; }
p { color: #9AA4AE; }
</style><script>
// The client switches the page ('change-page'), names the player to transfer to
// ('change-transfer-nick') and asks for fresh figures ('refresh-content').
var pages = ['status', 'deposit', 'cashout', 'transfer', 'exchange', 'history', 'redeem-codes'];
function show(page) {
  if (pages.indexOf(page) < 0) page = 'status';
  pages.forEach(function (name) {
    document.getElementById(name).className = name === page ? 'shown' : '';
    document.getElementById('tab-' + name).className = name === page ? 'shown' : '';
  });
}
function setNick(nick) {
  document.getElementById('nick').textContent = nick || document.getElementById('nick').dataset.anyone;
}
window.zevazWidgets = { send: function (name, message) {
  var data = (message && message.data) || {};
  if (name === 'change-page') show(data.page);
  else if (name === 'change-transfer-nick') setNick(data.nick);
  else if (name === 'refresh-content') location.reload();
} };
window.addEventListener('DOMContentLoaded', function () {
  var query = new URLSearchParams(location.search);
  setNick(query.get('widget-cashier[transferNick]'));
  show(query.get('widget-cashier[defaultPage]') || 'status');
});
</script></head><body>
)HTML";

// The ids are "tab-" plus the names in the script's "pages" list, and the links pass the same
// names to show(), so a new page needs an entry here, in kNavDe and in that list.
const char* const kNav =
    R"HTML(<nav><a id="tab-status" href="javascript:show('status')">Balance</a><a id="tab-deposit" href="javascript:show('deposit')">Deposit</a><a id="tab-cashout" href="javascript:show('cashout')">Cash-out</a><a id="tab-transfer" href="javascript:show('transfer')">Transfer</a><a id="tab-exchange" href="javascript:show('exchange')">Exchange</a><a id="tab-history" href="javascript:show('history')">History</a><a id="tab-redeem-codes" href="javascript:show('redeem-codes')">Redeem codes</a></nav>
)HTML";
// Differs from kNav in its labels alone: ids and show() names stay English, because the script is
// shared by both languages.
const char* const kNavDe =
    R"HTML(<nav><a id="tab-status" href="javascript:show('status')">Guthaben</a><a id="tab-deposit" href="javascript:show('deposit')">Einzahlung</a><a id="tab-cashout" href="javascript:show('cashout')">Auszahlung</a><a id="tab-transfer" href="javascript:show('transfer')">Überweisung</a><a id="tab-exchange" href="javascript:show('exchange')">Umtausch</a><a id="tab-history" href="javascript:show('history')">Verlauf</a><a id="tab-redeem-codes" href="javascript:show('redeem-codes')">Codes einlösen</a></nav>
)HTML";

// Holds the sections for each page name but "status", which page() writes itself because it
// carries the balances. The span's data-anyone is the text setNick() goes back to when the client
// names no player.
const char* const kTail =
    R"HTML(<section id="deposit"><h1>Deposit</h1><p>The local room takes no payments: its money is for play only.</p></section>
<section id="cashout"><h1>Cash-out</h1><p>The local room pays nothing out: its money is for play only.</p></section>
<section id="transfer"><h1>Transfer</h1><p>Transfers to <span id="nick" data-anyone="another player">another player</span> are not offered in the local room.</p></section>
<section id="exchange"><h1>Exchange</h1><p>The local room has one real money: nothing to exchange.</p></section>
<section id="history"><h1>History</h1><p>No deposits or cash-outs yet.</p></section>
<section id="redeem-codes"><h1>Redeem codes</h1><p>The local room has no codes to redeem.</p></section>
</body></html>
)HTML";
// Must keep the section ids and the "nick" span of kTail. Its data-anyone is in the case the
// German sentence needs, so the wording still fits after a nick is cleared.
const char* const kTailDe =
    R"HTML(<section id="deposit"><h1>Einzahlung</h1><p>Der lokale Raum nimmt keine Zahlungen an: sein Geld ist nur zum Spielen.</p></section>
<section id="cashout"><h1>Auszahlung</h1><p>Der lokale Raum zahlt nichts aus: sein Geld ist nur zum Spielen.</p></section>
<section id="transfer"><h1>Überweisung</h1><p>Überweisungen an <span id="nick" data-anyone="einen anderen Spieler">einen anderen Spieler</span> bietet der lokale Raum nicht an.</p></section>
<section id="exchange"><h1>Umtausch</h1><p>Der lokale Raum hat ein einziges Echtgeld: es gibt nichts umzutauschen.</p></section>
<section id="history"><h1>Verlauf</h1><p>Noch keine Einzahlungen oder Auszahlungen.</p></section>
<section id="redeem-codes"><h1>Codes einlösen</h1><p>Der lokale Raum hat keine Codes zum Einlösen.</p></section>
</body></html>
)HTML";

// The room answers in the player's language where it has the page in it (German), else in
// English, as the client's "locale" asks ("de", "de_DE" or "de-DE").
bool asksGerman(const CRecordedRequest& request) {
    // With a start position of 0, rfind tests the prefix alone and does not search further along,
    // so "en_de" stays English. An empty value gives English too.
    return request.queryItem("locale").rfind("de", 0) == 0;
}

// The casino's games list: it names its categories to the client once loaded (each a key and
// a display name, as a room's page does) and lists the games of the category the client's
// address asks for by key ("casinoCategories", -1 for all); a game's tile tells the client the
// game the player picked.
// The places of the room's pages that the client's skin names besides the casino's list (none
// for changing a picture: the room's levels do not allow it).
const char* const kBannerPlaces[] = {"gametype",        "promotions",   "rewards",
                                     "registration",    "change-phone", "user-verification",
                                     "user-activation", "mini-games",   "change-display-name"};

// A template: casinoPage() fills the marks between @ signs. A category's key is what the client
// sends back as casinoCategories, so it stays the same in both languages while the name is
// translated. A key that no game has leaves the list empty. The categories are announced from a
// zero time-out, that is, after the handler that builds the tiles has returned.
const char* const kCasinoPage = R"HTML(<!DOCTYPE html>
<html@LANG@><head><meta charset="utf-8"><title>Casino</title><style>
body { margin: 0; background: #1E2329; color: #E8ECEF; font: 14px "Liberation Sans", Arial, sans-serif; }
h1 { font-size: 18px; margin: 12px 16px; }
#games { display: flex; flex-wrap: wrap; gap: 12px; padding: 0 16px; }
a.game { display: block; width: 150px; height: 96px; padding: 10px; box-sizing: border-box;
  background: #2A3038; border-left: 4px solid #F2A900; color: #E8ECEF; text-decoration: none; }
a.game span { display: block; color: #9AA4AE; font-size: 12px; margin-top: 8px; }
</style><script>
var categories = [{key: 'slots', name: '@SLOTS@'}, {key: 'table_games', name: '@TABLE_GAMES@'}];
var games = [
  {id: 'lucky-sevens', title: 'Lucky Sevens', category: 'slots'},
  {id: 'fruit-reels', title: 'Fruit Reels', category: 'slots'},
  {id: 'blackjack', title: 'Blackjack', category: 'table_games'},
  {id: 'roulette', title: 'Roulette', category: 'table_games'}];
window.addEventListener('DOMContentLoaded', function () {
  var chosen = new URLSearchParams(location.search).get('casinoCategories') || '-1';
  var list = document.getElementById('games');
  games.forEach(function (game) {
    if (chosen !== '-1' && chosen !== game.category) return;
    var tile = document.createElement('a');
    tile.className = 'game';
    tile.id = 'game-' + game.id;
    tile.href = 'zevaz://on-casino-game-selected?id=' + encodeURIComponent(game.id) +
        '&title=' + encodeURIComponent(game.title) + '&isDemo=true';
    tile.textContent = game.title;
    var kind = document.createElement('span');
    kind.textContent = game.category === 'slots' ? '@SLOT@' : '@TABLE_GAME@';
    tile.appendChild(kind);
    list.appendChild(tile);
  });
  setTimeout(function () {
    location.href = 'zevaz://on-casino-categories-changed?data=' +
        encodeURIComponent(JSON.stringify(categories));
  }, 0);
});
</script></head><body><h1>@HEADLINE@</h1><div id="games"></div></body></html>
)HTML";

// The casino's games list in German or in English.
std::string casinoPage(bool german) {
    std::string page = kCasinoPage;
    // Words for the script land inside single-quoted strings, so none may hold an apostrophe. A
    // category's name and a tile's kind have marks of their own because German tells them apart:
    // "Spielautomaten" over the list, "Spielautomat" on a game.
    const std::pair<const char*, const char*> words[] = {
        {"@LANG@", german ? " lang=\"de\"" : ""},
        {"@SLOTS@", german ? "Spielautomaten" : "Slots"},
        {"@TABLE_GAMES@", german ? "Tischspiele" : "Table games"},
        {"@SLOT@", german ? "Spielautomat" : "Slots"},
        {"@TABLE_GAME@", german ? "Tischspiel" : "Table game"},
        {"@HEADLINE@", german ? "Casinospiele" : "Casino games"}};
    // Replaces the first occurrence of each mark, so a mark may stand in the template once. One
    // that is not there makes find return npos, and replace then throws std::out_of_range.
    // "@SLOT@" cannot hit "@SLOTS@" by mistake, since the closing sign is part of the mark.
    for (const auto& [mark, word] : words)
        page.replace(page.find(mark), std::string(mark).size(), word);
    return page;
}

// Every other place the client shows a page of the room in: a headline, and the two calls the
// lobby's game-type banner makes (its panel type and the jackpot), each answered.
const char* const kPlacePage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>
body { margin: 0; background: #2A3038; color: #E8ECEF; font: 13px "Liberation Sans", Arial, sans-serif; }
div { padding: 12px; border-left: 4px solid #F2A900; }
p { margin: 0 0 6px 0; }
#jackpot { color: #F2A900; font-weight: bold; }
</style><script>
function SetPanelType(type) { return 'ok'; }
function SetJackPot(amount) {
  var cents = parseInt(amount, 10);
  document.getElementById('jackpot').textContent = isNaN(cents) ? '' :
      'Jackpot ' + (cents / 100).toFixed(2);
  return 'ok';
}
</script></head><body><div><p>The local room</p><p id="jackpot"></p></div></body></html>
)HTML";

// The room's own pages the lobby opens in the player's browser, and the pages of its windows:
// each a headline over its lines, in the site's look.
std::string roomPage(const std::string& title, const std::string& body, bool german = false) {
    // Title and body go in as they are, as markup. A caller that passes on text from a request or
    // from the room has to escape or filter it first, as the profile page and casinoGamePage() do.
    // The title is used twice, for the window and for the headline.
    return std::string(german ? "<!DOCTYPE html>\n<html lang=\"de\">" : "<!DOCTYPE html>\n<html>") +
           R"HTML(<head><meta charset="utf-8"><title>)HTML" + title + R"HTML(</title><style>
body { margin: 0; padding: 16px 24px; background: #1E2329; color: #E8ECEF; font: 14px "Liberation Sans", Arial, sans-serif; }
h1 { font-size: 20px; margin: 0 0 16px 0; }
h2 { font-size: 15px; margin: 16px 0 6px 0; color: #F2A900; }
p, li { color: #9AA4AE; }
td { padding: 6px 12px 6px 0; border-bottom: 1px solid #3A424C; }
button { background: #2FA84F; color: #E8ECEF; border: 0; border-radius: 4px; padding: 8px 16px; }
</style></head><body><h1>)HTML" +
           title + "</h1>\n" + body + "</body></html>\n";
}

// Begins at h2, since roomPage() puts the h1 above it. Each of these bodies has a German twin
// whose name ends in De; bilingual() picks between the two, so a change of content belongs in
// both.
const char* const kOffersBody =
    "<h2>Welcome offer</h2><p>Play 100 hands at any cash table this week and get a ticket to "
    "the Sunday sit-and-go.</p><h2>Rake race</h2><p>The ten players with the most hands at the "
    "local room's tables share 100.00 in play money each Monday.</p>";
const char* const kPromotionsBody =
    "<h2>Sit-and-go week</h2><p>Every sit-and-go at the local room pays its winner a second "
    "ticket.</p><h2>Bad beat jackpot</h2><p>Four of a kind or better beaten at a hold'em table "
    "wins the jackpot shown in the lobby.</p>";
const char* const kHelpBody =
    "<h2>Getting started</h2><ul><li>Log in with the account demo.</li><li>Pick a table in the "
    "lobby and press Play.</li></ul><h2>Your account</h2><ul><li>Limits on stakes, buy-ins and "
    "deposits: Account, Responsible gaming.</li><li>Write to support: Help, Support.</li></ul>";
const char* const kOffersBodyDe =
    "<h2>Willkommensangebot</h2><p>Spielen Sie diese Woche 100 Hände an einem beliebigen "
    "Cash-Tisch und erhalten Sie ein Ticket für das Sit-and-Go am Sonntag.</p><h2>Rake-Rennen"
    "</h2><p>Die zehn Spieler mit den meisten Händen an den Tischen des lokalen Raums teilen "
    "sich jeden Montag 100.00 in Spielgeld.</p>";
const char* const kPromotionsBodyDe =
    "<h2>Sit-and-Go-Woche</h2><p>Jedes Sit-and-Go im lokalen Raum gibt seinem Sieger ein "
    "zweites Ticket.</p><h2>Bad-Beat-Jackpot</h2><p>Wer an einem Hold'em-Tisch mit einem "
    "Vierling oder besser verliert, gewinnt den Jackpot aus der Lobby.</p>";
const char* const kHelpBodyDe =
    "<h2>Erste Schritte</h2><ul><li>Melden Sie sich mit dem Konto demo an.</li><li>Wählen Sie "
    "in der Lobby einen Tisch und drücken Sie Spielen.</li></ul><h2>Ihr Konto</h2><ul><li>"
    "Limits für Einsätze, Buy-ins und Einzahlungen: Konto, Verantwortungsvolles Spielen.</li>"
    "<li>An den Support schreiben: Hilfe, Support.</li></ul>";
// The rake page: the room's rate and cap as its tables take them, with the cap at two stakes.
std::string rakeBody(bool german) {
    // Adding 0.5 before the cast rounds to the nearest whole percent. A part of 0.29, for
    // instance, times 100 is slightly below 29 in floating point, and the cast alone would cut it
    // to 28.
    const std::string percent = std::to_string(static_cast<int>(kRoomRakePart * 100 + 0.5));
    const std::string bigBlinds = std::to_string(kRoomRakeCapBigBlinds);
    const char* const at = german ? " bei $" : " at $";
    // Writes the cap in money for one pair of blinds, given in cents. Were the cap 3 big blinds,
    // capAt(5, 10) would give "$0.30 at $0.05/$0.10" and capAt(100, 200) "$6.00 at $1.00/$2.00".
    const auto capAt = [at](std::int64_t smallBlind, std::int64_t bigBlind) {
        return "$" + amount(kRoomRakeCapBigBlinds * bigBlind) + at + amount(smallBlind) + "/$" +
               amount(bigBlind);
    };
    if (german)
        return "<h2>Cash-Tische</h2><p>Der Raum nimmt an seinen Echtgeld-Cash-Tischen " + percent +
               " % jedes Pots als Rake, höchstens " + bigBlinds +
               " Big Blinds pro Hand: höchstens " + capAt(5, 10) + ", " + capAt(100, 200) +
               ". Er wird genommen, wenn der Pot ausgezahlt wird; der Tisch zeigt ihn neben "
               "„Rake:“.</p><h2>Kein Flop, kein Rake</h2><p>Eine Hand, die vor dem Flop "
               "gewonnen wird, zahlt keinen Rake, bei Draw- und Stud-Spielen eine Hand, die in "
               "der ersten Setzrunde gewonnen wird. Ein nicht gecallter Einsatz geht ganz "
               "zurück.</p><h2>Ohne Rake</h2><p>Spielgeld-Tische, Turniere, Sit-and-Go, Chinese "
               "Poker und Rommé zahlen keinen Rake.</p>";
    // Rate, cap and both examples follow the room's constants, so they change with them. The rules
    // on which hands and games pay no rake are plain text here and in the German branch, and have
    // to be edited by hand if the tables' rules change.
    return "<h2>Cash tables</h2><p>The room takes " + percent +
           "% of every pot at its real-money cash tables, at most " + bigBlinds +
           " big blinds a hand: at most " + capAt(5, 10) + ", " + capAt(100, 200) +
           ". It is taken when the pot is paid, and the table shows it beside \"Rake:\".</p>"
           "<h2>No flop, no drop</h2><p>A hand won before the flop pays no rake; at the draw "
           "and stud games, a hand won in its first betting round. A bet nobody called goes "
           "back whole.</p><h2>No rake</h2><p>Play-money tables, tournaments, sit-and-go, "
           "Chinese poker and rummy pay no rake.</p>";
}
// The two-factor page: its state and the button that turns it on and off, in the page.
const char* const kVerificationRulesBody =
    "<p>Send a picture of each document: the room reviews it within two working days.</p>"
    "<p>Your documents serve only to confirm who you are.</p>";
const char* const kVerificationRulesBodyDe =
    "<p>Senden Sie ein Bild jedes Dokuments: der Raum prüft es innerhalb von zwei Werktagen.</p>"
    "<p>Ihre Dokumente dienen nur dazu, Ihre Identität zu bestätigen.</p>";

std::string twoFactorBody(bool german) {
    // This and the words below are pasted into single-quoted script strings inside a double-quoted
    // onclick attribute, so they may hold neither kind of quote. State, on or off, and tail join
    // to one sentence, which is why German has its "für dieses Konto" before the word and English
    // after it.
    const char* const state = german ? "Die Zwei-Faktor-Authentifizierung ist für dieses Konto "
                                     : "Two-factor authentication is ";
    const std::string on = german ? "ein" : "on";
    const std::string off = german ? "aus" : "off";
    const std::string turnOn = german ? "Einschalten" : "Turn on";
    const std::string turnOff = german ? "Ausschalten" : "Turn off";
    const std::string tail = german ? "." : " for this account.";
    // The button's own label is the state: while it reads "Turn on", a click sets the sentence to
    // on and the label to "Turn off", and the next click goes back. Nothing is sent to the server,
    // so a reload shows the page as off again.
    return std::string("<p id=\"state\">") + state + off + tail + "</p><p>" +
           (german ? "Ist sie eingeschaltet, fragt jede Anmeldung nach dem Code, den Ihre "
                     "Authenticator-App zeigt."
                   : "Once it is on, each login asks for the code your authenticator app "
                     "shows.") +
           "</p><button id=\"turn\" onclick=\"var on = this.textContent === '" + turnOn +
           "';document.getElementById('state').textContent = '" + state + "' + (on ? '" + on +
           "' : '" + off + "') + '" + tail + "'; this.textContent = on ? '" + turnOff + "' : '" +
           turnOn + "';\">" + turnOn + "</button>";
}

// A casino game's table: the game the client names, in demo or real play, in German or in
// English.
std::string casinoGamePage(const CRecordedRequest& request) {
    const bool de = asksGerman(request);
    // Keeps letters, digits and hyphens alone, because an id without a game is written back into
    // the page below: "no<b>game" becomes "nobgame". The cast to unsigned char is needed since
    // std::isalnum is undefined for negative values, which bytes of UTF-8 text can be.
    std::string id;
    for (const char c : request.queryItem("casinoGameId"))
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-')
            id += c;
    // The ids repeat those of the tiles in kCasinoPage. A game added there and not here would open
    // the page that says the room has no such game.
    const struct {
        const char* id;
        const char* title;
    } games[] = {{"lucky-sevens", "Lucky Sevens"},
                 {"fruit-reels", "Fruit Reels"},
                 {"blackjack", "Blackjack"},
                 {"roulette", "Roulette"}};
    // Real play needs exactly "false" here; an empty or any other value shows the demo wording.
    const bool real = request.queryItem("casinoIsDemoGame") == "false";
    const char* const mode = real ? (de ? "Spiel um Echtgeld" : "Real money play")
                                  : (de ? "Demospiel: die Credits sind kein Geld"
                                        : "Demo play: the credits are not money");
    for (const auto& game : games)
        if (id == game.id)
            return roomPage(game.title,
                            std::string("<p id=\"mode\">") + mode +
                                "</p><p id=\"credits\">Credits: " + (de ? "1.000" : "1,000") +
                                "</p><button onclick=\"var c = document.getElementById('credits');"
                                "c.textContent = 'Credits: ' + (900 + "
                                "Math.floor(Math.random() * 200)).toLocaleString('" +
                                (de ? "de" : "en") + "');\">" +
                                (de ? "Eine Runde spielen" : "Play a round") + "</button>",
                            de);
    // Reached when no id matched, an empty one included. It is an ordinary page with a sentence in
    // it, not an error status.
    return roomPage("Casino",
                    std::string("<p>") +
                        (de ? "Der Raum hat kein Spiel " : "The room has no game ") + id + ".</p>",
                    de);
}

// The support desk: a message with words in it is taken ("ok:0:success", as the client reads
// a success); an empty one is refused with the reason.
CScriptedReply supportMessageReply(const CRecordedRequest& request) {
    // Stays empty when the form has no such field, which is then refused like a blank message. If
    // the field comes more than once, the last one counts.
    std::string message;
    for (const auto& [name, value] : request.formFields)
        if (name == "message")
            message = value;
    // npos covers both an empty message and one of blanks and line breaks alone. The refusal goes
    // out through the same text() call as the success, so the body is what tells the two apart.
    if (message.find_first_not_of(" \t\r\n") == std::string::npos)
        return CScriptedReply::text("The message holds no words.");
    return CScriptedReply::text("ok:0:success");
}

// The web API's answers: the rates of the amounts' tooltips from the room's dollar, and no
// release notes for the version (a note would open its window at every login).
const char* const kTooltipRates =
    R"({"code":0,"data":{"rates":{"BTC":0.00001,"EUR":0.92,"USD":1}}})";
const char* const kNoReleaseNotes = R"({"code":0,"data":[]})";

// A web API answer for requests that name the client, as the room's services know their
// clients; refused with the reason otherwise.
CTestWebServer::Responder webApiReply(const char* body) {
    // The handler keeps the pointer and not a copy of the text, so body must outlive the server.
    // The constants passed in are string literals, which last as long as the program.
    return [body](const CRecordedRequest& request) {
        if (request.queryItem("clientId").empty())
            return CScriptedReply::json(R"({"errors":[{"detail":"Unknown client."}]})", 400);
        return CScriptedReply::json(body);
    };
}

}  // namespace

std::string CRoomCashierSite::page(std::int64_t realMoney, std::int64_t playMoney, bool german) {
    // The order matters: kHead closes the head and opens the body, so the title has to come before
    // it and the tabs after it. The balance section is written here, between the tabs and the
    // constant sections, as its figures differ from call to call. Amounts are written as
    // "1,234.56" in both languages.
    return std::string(german ? "<!DOCTYPE html>\n<html lang=\"de\">" : "<!DOCTYPE html>\n<html>") +
           "<head><meta charset=\"utf-8\"><title>" + (german ? "Kasse" : "Cashier") + "</title>" +
           kHead + (german ? kNavDe : kNav) + "<section id=\"status\"><h1>" +
           (german ? "Ihr Guthaben" : "Your balance") + "</h1><table><tr><td>" +
           (german ? "Echtgeld" : "Real money") + "</td><td class=\"amount\" id=\"real-money\">$" +
           amount(realMoney) + "</td></tr><tr><td>" + (german ? "Spielgeld" : "Play money") +
           "</td><td class=\"amount\" id=\"play-money\">" + amount(playMoney) +
           "</td></tr></table></section>\n" + (german ? kTailDe : kTail);
}

// Handlers that capture this may run on requests until the servers stop, so whatever they read has
// to be declared before m_server in the class.
CRoomCashierSite::CRoomCashierSite(const std::string& serverPemFile)
    : m_server(std::make_unique<CTestWebServer>(CTestWebServer::EScheme::http)) {
    // Without a file m_desk stays null, which supportDeskAddress() takes as the sign to name the
    // plain site. The message route is registered on the plain site in either case.
    if (!serverPemFile.empty()) {
        m_desk = std::make_unique<CTestWebServer>(serverPemFile);
        m_desk->route("POST", "/support/message", supportMessageReply);
    }
    // The constructor's last statement requests this path, so the route has to be in place by
    // then.
    m_server->route("GET", "/ping", CScriptedReply::text("ok"));
    m_server->route("GET", "/cashier", [this](const CRecordedRequest& request) {
        // Read under the lock: the room cannot go while its figures are read.
        std::lock_guard<std::mutex> lock(m_mutex);
        // No source is set before the room exists or after it went; 503 tells the client that the
        // page is not there for now, where zero balances would look like real figures.
        if (!m_balance)
            return CScriptedReply::statusOnly(503);
        // The source is called with the mutex held, so it must not call setBalance() or setNicks()
        // on this site: std::mutex is not recursive and the call would block for good. The money
        // type is passed as a character code, 'R' for the real-money row and 'P' for the
        // play-money row.
        return CScriptedReply::bytes(page(m_balance('R'), m_balance('P'), asksGerman(request)),
                                     "text/html; charset=utf-8");
    });
    // Handlers take this helper by value. It is a local of the constructor, and a reference to it
    // would dangle by the time a request comes in.
    const auto html = [](std::string body) {
        return CScriptedReply::bytes(std::move(body), "text/html; charset=utf-8");
    };
    m_server->route("GET", "/casino", [html](const CRecordedRequest& request) {
        return html(casinoPage(asksGerman(request)));
    });
    m_server->route("GET", "/account", [this, html](const CRecordedRequest& request) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Same rule as for the cashier page: the lock is held until the reply is built, so both
        // balances come from one source even if setBalance() is called meanwhile.
        if (!m_balance)
            return CScriptedReply::statusOnly(503);
        const bool de = asksGerman(request);
        return html(roomPage(de ? "Kontoinformationen" : "Account information",
                             std::string("<table><tr><td>") + (de ? "Spieler" : "Player") +
                                 "</td><td id=\"login\">demo</td></tr><tr><td>" +
                                 (de ? "Echtgeld" : "Real money") + "</td><td id=\"real-money\">$" +
                                 amount(m_balance('R')) + "</td></tr><tr><td>" +
                                 (de ? "Spielgeld" : "Play money") + "</td><td id=\"play-money\">" +
                                 amount(m_balance('P')) + "</td></tr></table>",
                             de));
    });
    // A page the room has in English and in German.
    const auto bilingual = [html](const char* title, const char* body, const char* titleDe,
                                  const char* bodyDe) {
        // Copies the helper and the four pointers into the handler, not the texts, so titles and
        // bodies have to be literals or constants that last as long as the server.
        return [=](const CRecordedRequest& request) {
            const bool de = asksGerman(request);
            return html(roomPage(de ? titleDe : title, de ? bodyDe : body, de));
        };
    };
    m_server->route("GET", "/offers", bilingual("Offers", kOffersBody, "Angebote", kOffersBodyDe));
    m_server->route("GET", "/promotions/current",
                    bilingual("Promotions", kPromotionsBody, "Aktionen", kPromotionsBodyDe));
    m_server->route("GET", "/rake", [html](const CRecordedRequest& request) {
        const bool de = asksGerman(request);
        return html(roomPage("Rake", rakeBody(de), de));
    });
    m_server->route("GET", "/help",
                    bilingual("Help centre", kHelpBody, "Hilfecenter", kHelpBodyDe));
    // A player's profile, as the player search's Profile opens it.
    m_server->route("GET", "/players/profile", [this, html](const CRecordedRequest& request) {
        // An empty id, one that is no number, an unset source and an id no player has all leave
        // nick empty and end in the same 404.
        const std::string id = request.queryItem("playerId");
        std::string nick;
        {
            // The lock covers the look-up alone; nick is a local copy, so the page is built
            // without holding up other requests.
            std::lock_guard<std::mutex> lock(m_mutex);
            char* end = nullptr;
            // An empty id skips the call and leaves end null, which the next test checks before it
            // reads through it. For "12x" end stops at the x, so *end is not 0 and the id is
            // refused instead of being read as 12.
            const unsigned long value = id.empty() ? 0 : std::strtoul(id.c_str(), &end, 10);
            if (m_nick && end && *end == 0 && value != 0 && value <= UINT32_MAX)
                nick = m_nick(static_cast<std::uint32_t>(value));
        }
        if (nick.empty())
            return CScriptedReply::statusOnly(404);
        const bool de = asksGerman(request);
        // The nick is escaped because roomPage() takes its body as markup: a nick with "<" in it
        // would otherwise be read as a tag.
        return html(roomPage(
            de ? "Spielerprofil" : "Player profile",
            std::string("<table><tr><td>") + (de ? "Spieler" : "Player") + "</td><td id=\"nick\">" +
                kel::base::htmlEscaped(nick.c_str()).c_str() + "</td></tr></table>",
            de));
    });
    m_server->route("GET", "/tfa-settings", [html](const CRecordedRequest& request) {
        const bool de = asksGerman(request);
        return html(roomPage(de ? "Zwei-Faktor-Authentifizierung" : "Two-factor authentication",
                             twoFactorBody(de), de));
    });
    // Identity verification: each document may be sent; one sent waits for the room's review.
    m_server->route("GET", "/verification/documents", [this](const CRecordedRequest&) {
        // An upload may change the string from another request, so the reply is built with the
        // lock held.
        std::lock_guard<std::mutex> lock(m_mutex);
        return CScriptedReply::text(m_documents);
    });
    // Takes a form with the document's number in docnum and its picture in docimg; other fields
    // are ignored. The picture's content is not looked at beyond its being there.
    m_server->route("POST", "/verification/upload", [this](const CRecordedRequest& request) {
        std::string number;
        bool picture = false;
        for (const auto& [name, content] : request.formFields) {
            if (name == "docnum")
                number = content;
            picture = picture || (name == "docimg" && !content.empty());
        }
        // The number becomes an index into the four characters of m_documents, so it has to be one
        // digit from 0 to 3. The size is tested first, as an empty number has no first character
        // to compare.
        if (!picture || number.size() != 1 || number[0] < '0' || number[0] > '3')
            return CScriptedReply::text("No picture of a document came with the upload.");
        std::lock_guard<std::mutex> lock(m_mutex);
        // Document 2 turns "1111" into "1121". Sending it again leaves the same state, and no
        // route sets one back, so it stays for the life of this site.
        m_documents[static_cast<std::size_t>(number[0] - '0')] = '2';
        return CScriptedReply::text("ok:0:success");
    });
    m_server->route("GET", "/verification/rules",
                    bilingual("Rules and policies", kVerificationRulesBody,
                              "Regeln und Richtlinien", kVerificationRulesBodyDe));
    // The phone number's confirmation: the room sends no text message; its code is 123456.
    const std::string services = std::string("/") + kRoomServicesPath + "clientapi/player/";
    // This group keeps no state: set-data stores nothing, and the number reads as unverified here
    // even after the right code was confirmed. A test can therefore go through the confirmation
    // again on the same site.
    m_server->route("GET", services + "account-data",
                    CScriptedReply::json(R"({"code":0,"data":{"phoneNumberVerified":"false"}})"));
    m_server->route("POST", services + "set-data", CScriptedReply::json(R"({"code":0})"));
    m_server->route("GET", services + "resend-phone-number-confirmation-code",
                    CScriptedReply::json(R"({"code":0,"success":true,"messages":{}})"));
    m_server->route("POST", services + "confirm-phone-number", [](const CRecordedRequest& request) {
        // Searches the raw body, so the code is found whichever fields stand before or after it. A
        // wrong code is also answered with "code":0; success and messages carry the outcome.
        const bool right = request.body.find("code=123456") != std::string::npos;
        return CScriptedReply::json(
            right ? R"({"code":0,"success":true,"messages":{}})"
                  : R"({"code":0,"success":false,"messages":{"not_match":"1"}})");
    });
    m_server->route("GET", "/casino-game", [html](const CRecordedRequest& request) {
        return html(casinoGamePage(request));
    });
    m_server->route("POST", "/support/message", supportMessageReply);
    // All of these places share one constant page, and the name in the list is the path itself, so
    // a further place needs just another entry there.
    for (const char* place : kBannerPlaces)
        m_server->route("GET", std::string("/") + place,
                        CScriptedReply::bytes(kPlacePage, "text/html; charset=utf-8"));
    // The web API the client asks at its start, at each login and with the lobby's figures.
    m_server->route("GET", std::string("/") + kRoomWebApiPath + "money/tooltip/rates",
                    webApiReply(kTooltipRates));
    m_server->route("POST", std::string("/") + kRoomWebApiPath + "users/me/release-notes",
                    webApiReply(kNoReleaseNotes));
    // Answered once before anyone is told of it: the web server cannot stop before its accept
    // loop has started.
    plainHttpGet(address(), "/ping");
}

CRoomCashierSite::~CRoomCashierSite() {
    // Takes the mutex, so it waits for a reply that is reading balances, and later requests get
    // 503. The servers are still up at this point; they go after this body, when the members are
    // destroyed in reverse order, before the mutex and the strings their handlers use.
    setBalance(nullptr);
}

std::string CRoomCashierSite::address() const {
    // Ends in a slash, so a path is added without one of its own: "cashier", not "/cashier".
    return m_server->baseUrl() + "/";
}

std::string CRoomCashierSite::supportDeskAddress() const {
    // The path must match the route the constructor registers on both servers. Where there is a
    // desk of its own, that one is named although the plain site would answer as well.
    return (m_desk ? m_desk->baseUrl() + "/" : address()) + "support/message";
}

void CRoomCashierSite::setBalance(Balance balance) {
    // Once this returns, no request is still using the former source, so after setBalance(nullptr)
    // the caller may destroy what that source reads from.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_balance = std::move(balance);
}

void CRoomCashierSite::setNicks(Nick nick) {
    // The same wait applies here: a profile request in progress finishes with the former source,
    // and the next one sees the new one.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nick = std::move(nick);
}

}  // namespace vztest
