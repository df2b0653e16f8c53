// localroom: a room on this machine for the client to play in. Lobby and game servers on
// 127.0.0.1 over TLS with a throwaway authority made at the first start, the demo account,
// tables dealt by the room's own players, sit-and-gos of poker and rummy (rebuy ones and a
// heads-up among them), a scheduled tournament and a freeroll, spin-and-go games, and the demo
// player's club with its table. Runs until interrupted; a SIGUSR1 mutes it (SIGUSR2 lets it
// speak again) and a SIGRTMIN makes its game server drop every connection at the next table
// selection, unanswered; a SIGRTMIN+1 makes it drop every connection at once, as a pulled cable.

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "game/catalogue/ProtocolSetup.h"
#include "tests/support/room/LocalRoom.h"
#include "tests/support/room/RoomCertificates.h"
#ifdef VZ_LOCALROOM_UPDATE_SERVER
#include "tests/support/room/CashierSite.h"
#include "tests/support/room/UpdateServer.h"
#endif

namespace {

// Printed with plain fputs, or passed as an argument to a %s, so a percent sign added here needs
// no escaping. It goes to stdout with exit code 0 for --help, and to stderr with exit code 2 when
// an option lacks its value or is not accepted.
const char* const kUsage =
    "usage: localroom [--folder DIR] [--lobby-port N] [--game-port N] [--seed N]\n"
    "                 [--pace-ms N] [--turn-seconds N] [--password TEXT] [--hands N]\n"
    "                 [--content DIR] [--programs DIR] [--program-revision N]\n"
    "                 [--plain-update] [--clock-offset S] [--certificates-only]\n"
    "                 [--state-before-sit-result] [--lobby-chat N] [--full-table ID]\n"
    "                 [--rebuy-tournament PRICE] [--reentry-tournament] [--bot-chat]\n"
    "                 [--level-seconds N] [--spin-seat-ms N] [--player-wins-sit-and-go]\n"
    "                 [--game-certificates DIR] [--unreadable-answers TYPE,...] [--muted]\n"
    "                 [--unreadable-after-drop TYPE,...]\n"
    "  --folder        where the room keeps its certificates, the update manifest it serves and\n"
    "                  the demo player's stored options\n"
    "                  (default: the user's data folder)\n"
    "  --lobby-port    the lobby server's port (default 20001, the client's default)\n"
    "  --game-port     the game server's port (default 20002)\n"
    "  --seed          deal and players' decisions repeat under the same seed (default 1)\n"
    "  --pace-ms       time between two steps of a hand (default 900)\n"
    "  --turn-seconds  the demo player's time to act (default 30)\n"
    "  --password      the demo account's password (default \"demo\")\n"
    "  --hands         hands each table deals at most (default: no limit)\n"
    "  --content       the content files its update server offers (default: none)\n"
    "  --programs      the program files (right in that folder) its update server offers\n"
    "                  (default: none)\n"
    "  --program-revision  the revision the program files are offered at (default 1)\n"
    "  --plain-update  the update server speaks plain http instead of https with the room's\n"
    "                  certificate (the loader then installs plain content files only: no\n"
    "                  program file, authority, Client.ini or update address)\n"
    "  --clock-offset  seconds the room's clock is set wrong by, may be negative (default 0)\n"
    "  --state-before-sit-result  a sit-down's table state goes out before its result\n"
    "  --lobby-chat    lobby chat lines sent at a login, then a new line every second\n"
    "                  (default 0: no lobby chat)\n"
    "  --full-table    the table whose room players fill every seat; one leaves once the\n"
    "                  demo player waits for a seat there, the seat held for him\n"
    "  --rebuy-tournament  the sit-and-go is a rebuy tournament whose add-on, offered in a\n"
    "                  break after its first hand, costs PRICE in cents, as it does at the\n"
    "                  room's own rebuy tournaments (default: theirs costs 500)\n"
    "  --reentry-tournament  the sit-and-go lets a player who is out enter it once more while\n"
    "                  it runs; its table waits for him within the re-entry period\n"
    "  --player-wins-sit-and-go  the demo player holds four aces in every hand at the\n"
    "                  sit-and-go's table, and its room players call whatever he bets\n"
    "  --bot-chat      the room's players chat: each says his own short line after a hand\n"
    "  --unreadable-answers  the answers to the requests of these message types (numbers,\n"
    "                  comma-separated) go out cut short, as over a damaged link\n"
    "  --unreadable-after-drop  as --unreadable-answers, from the room's first drop of its\n"
    "                  connections on (SIGRTMIN+1): the client's login again after it, say\n"
    "  --level-seconds the length of a tournament level on the room's clock (default 300)\n"
    "  --spin-seat-ms  at a spin-and-go the player registered in, the time each of the room's\n"
    "                  players takes to sit down after the one before (default 2000)\n"
    "  --game-certificates  the game server shows the server certificate of the certificates in\n"
    "                  DIR (made there when missing, under an authority of their own) instead\n"
    "                  of the lobby's: a room whose game server the client refuses\n"
    "  --muted         starts muted, as after a SIGUSR1: a room that accepts the client's\n"
    "                  first connection and never says a word until a SIGUSR2\n"
    "  --certificates-only  makes the room's certificates in its folder (when missing) and ends,\n"
    "                  so that the content it serves can carry the authority\n"
    "A SIGUSR1 mutes the room (it accepts and reads, sending nothing), a SIGUSR2 lets it speak\n"
    "again, a SIGRTMIN makes the game server drop every connection at the next table\n"
    "selection, and a SIGRTMIN+1 makes the lobby and the game server drop every connection\n"
    "at once (the client connects and logs in again by itself).\n";

// Picks the data folder when no --folder is given: XDG_DATA_HOME first, then HOME with
// /.local/share, then the current directory. With HOME=/home/demo and no XDG_DATA_HOME the room
// lives in "/home/demo/.local/share/Vostra Zevaz local room". The name holds spaces, so a shell
// script must quote it.
std::string defaultFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An XDG_DATA_HOME that is set but empty counts as unset; without the test of its first
    // character the folder would land at the root of the file system.
    std::string base = data != nullptr && *data != 0 ? data
                       : home != nullptr             ? std::string(home) + "/.local/share"
                                                     : ".";
    return base + "/Vostra Zevaz local room";
}

// Each start of the room in its folder is counted there: a room started again deals games with
// ids it never gave before (hands per table and run before they could meet a later run's: 2000).
std::uint32_t countStart(const std::string& folder) {
    // An ofstream creates no directories, so the folder must exist before this runs; main makes
    // the certificates in it first.
    const std::string file = folder + "/starts";
    std::uint32_t starts = 0;
    if (std::ifstream in(file); !(in >> starts))
        starts = 0;
    // The temporary stream is closed at the end of this statement, so the new count is written out
    // before the room starts dealing.
    std::ofstream(file, std::ios::trunc) << starts + 1 << "\n";
    // The count before this start is returned, not the one just written: a fresh folder gives 0
    // and leaves 1 in the file, the next start gives 1 and leaves 2. A missing or unreadable count
    // is taken as 0.
    return starts;
}

// Accepts a whole decimal text of zero or more: "12" passes, while "", "12x" and "-3" fail. The
// value parsed is written to out even when the answer is false, so out may be read only after a
// true. A text too large for long long comes out as the largest long long, which a caller's upper
// bound then turns away.
bool number(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == 0 && out >= 0;
}

// "191,11": message type numbers; false for anything else.
bool unreadableTypes(const char* text, std::set<int>& out) {
    std::string list(text);
    // An option given twice thus keeps its last list instead of joining the two.
    out.clear();
    // The bound is <= so that an empty last item is still looked at and refused: in "191," the
    // second pass starts at 4, the text's length, reads "" and fails, as an empty text does at
    // once. For "191,11" the passes start at 0 and 4, then at is 7 and the loop ends.
    for (std::size_t at = 0; at <= list.size();) {
        // With no comma left, find gives npos, and the minimum turns that into the end of the
        // text, so the last item needs no case of its own.
        const std::size_t comma = std::min(list.find(',', at), list.size());
        long long n = 0;
        if (!number(list.substr(at, comma - at).c_str(), n) || n > 100000)
            return false;
        out.insert(static_cast<int>(n));
        at = comma + 1;
    }
    // The numbers are already stored in out, which is why the branches in main that call this in
    // their condition have empty bodies. After a false, out may hold the items before the bad one;
    // main ends then.
    return true;
}

}  // namespace

// Runs in a fixed order: read the arguments, block the signals, make the certificates, build the
// room and what is served beside it, print the addresses and "ready", then wait for signals until
// one of them stops it. Exit code 0 is an ordinary end, 1 an exception while starting or running,
// 2 a wrong command line.
int main(int argc, char** argv) {
    std::string folder = defaultFolder();
    vztest::CLocalRoomOptions options;
    options.lobbyPort = 20001;
    options.gamePort = 20002;
    options.pace = std::chrono::milliseconds(900);
    bool passwordGiven = false;
    std::string content;
    std::string gameCertificates;
    bool certificatesOnly = false;
    bool plainUpdate = false;
    std::string programs;
    int programRevision = 1;
    bool startMuted = false;
    // Switches without a value are matched first and go on to the next argument. Whatever is left
    // is taken as an option with a value, so a new switch must be tested above the check for a
    // following argument, or it would swallow the next one.
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (name == "--certificates-only") {
            certificatesOnly = true;
            continue;
        }
        if (name == "--plain-update") {
            plainUpdate = true;
            continue;
        }
        if (name == "--state-before-sit-result") {
            options.stateBeforeSitResult = true;
            continue;
        }
        if (name == "--reentry-tournament") {
            options.reEntry = true;
            continue;
        }
        if (name == "--player-wins-sit-and-go") {
            options.playerWinsSitAndGo = true;
            continue;
        }
        if (name == "--bot-chat") {
            options.botChat = true;
            continue;
        }
        if (name == "--muted") {
            startMuted = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const char* value = argv[++i];
        long long n = 0;
        // Parsed before the option is known, as most of the options take a number. Each branch
        // tests isNumber and its own range in its condition, so a value out of range matches no
        // branch and ends in the "bad argument" case.
        const bool isNumber = number(value, n);
        if (name == "--folder") {
            folder = value;
        } else if (name == "--clock-offset" &&
                   (isNumber || (value[0] == '-' && number(value + 1, n))) && n <= 86400 * 365) {
            // The sign is read from the text because n holds the size alone by now: for "-3600"
            // the first parse fails, the second one reads "3600" after the minus, and the offset
            // becomes -3600. The limit of a year, 31536000 seconds, fits the 32-bit field.
            options.clockOffsetSeconds = static_cast<std::int32_t>(value[0] == '-' ? -n : n);
        } else if (name == "--content") {
            content = value;
        } else if (name == "--game-certificates") {
            gameCertificates = value;
        } else if (name == "--programs") {
            programs = value;
        } else if (name == "--program-revision" && isNumber && n > 0 && n < 1000000) {
            programRevision = static_cast<int>(n);
        } else if (name == "--password") {
            options.demoPassword = value;
            // Remembered so that the login line at the start does not print a password chosen by
            // the caller; the default one is printed.
            passwordGiven = true;
        } else if (name == "--lobby-port" && isNumber && n < 65536) {
            // Port 0 is accepted: the system then picks a free one, and the address line printed
            // after the start tells which. The play test starts the program this way.
            options.lobbyPort = static_cast<int>(n);
        } else if (name == "--game-port" && isNumber && n < 65536) {
            options.gamePort = static_cast<int>(n);
        } else if (name == "--seed" && isNumber) {
            options.seed = static_cast<std::uint64_t>(n);
        } else if (name == "--pace-ms" && isNumber) {
            options.pace = std::chrono::milliseconds(n);
        } else if (name == "--turn-seconds" && isNumber) {
            options.turnTime = std::chrono::seconds(n);
        } else if (name == "--lobby-chat" && isNumber && n <= 100000) {
            options.lobbyChatLines = static_cast<std::uint32_t>(n);
        } else if (name == "--full-table" && isNumber && n <= 0xFFFFFFFF) {
            // The bound is checked on the wide number before the cast, so an id beyond 32 bits is
            // refused instead of wrapping round to another table's.
            options.fullTableId = static_cast<std::uint32_t>(n);
        } else if (name == "--rebuy-tournament" && isNumber && n > 0 && n < (1LL << 40)) {
            // Zero is refused because an add-on price of 0 stands for a sit-and-go without rebuys,
            // which is what the room runs when the option is absent.
            options.addOnPrice = n;
        } else if (name == "--level-seconds" && isNumber && n > 0 && n <= 86400) {
            options.levelTime = std::chrono::seconds(n);
        } else if (name == "--spin-seat-ms" && isNumber && n <= 3600000) {
            options.spinSeatTime = std::chrono::milliseconds(n);
        } else if (name == "--unreadable-answers" &&
                   unreadableTypes(value, options.unreadableAnswers)) {
        } else if (name == "--unreadable-after-drop" &&
                   unreadableTypes(value, options.unreadableAfterDrop)) {
        } else if (name == "--hands" && isNumber) {
            options.handLimit = static_cast<std::uint32_t>(n);
        } else {
            std::fprintf(stderr, "localroom: bad argument %s %s\n%s", name.c_str(), value, kUsage);
            return 2;
        }
    }

    // The servers' threads inherit the blocked signals; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // SIGUSR1 mutes the room: it accepts and reads but holds back all it sends, as a server
    // whose sending hangs past the handshake; SIGUSR2 lets it speak again. SIGRTMIN is no stop
    // either: the game server cuts its connections at the next table selection; nor
    // SIGRTMIN+1: both servers drop every connection at once.
    sigaddset(&stopSignals, SIGUSR1);
    sigaddset(&stopSignals, SIGUSR2);
    sigaddset(&stopSignals, SIGRTMIN);
    sigaddset(&stopSignals, SIGRTMIN + 1);
    // Must come before the room or any other object that starts threads: a thread started earlier
    // would keep these signals unblocked, and a SIGUSR1 delivered to it would end the process by
    // default. A signal sent while the room is still starting stays pending and is taken by the
    // first sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        Zevaz::setUpProtocol();
        // Made at the first start and read back at later ones, so a client given the authority
        // once keeps accepting the room.
        const vztest::CRoomCertificates certificates = vztest::ensureRoomCertificates(folder);
        // Ends before the start is counted and before any port is opened, so making certificates
        // does not shift the game ids of the next run.
        if (certificatesOnly) {
            std::printf("localroom: certificate authority %s\n", certificates.caFile.c_str());
            return 0;
        }
        options.serverPem = certificates.serverPem.c_str();
        if (!gameCertificates.empty())
            options.gameServerPem =
                vztest::ensureRoomCertificates(gameCertificates).serverPem.c_str();
        // The count is reduced to 0 to 49 and gives each run a block of 2000 ids: a count of 3
        // gives an offset of 6000, and the largest offset is 98000.
        options.firstGameOffset = countStart(folder) % 50 * 2000;
        // A player's stored options outlive the room's run, as a room's do.
        options.playerOptionsFile = folder + "/player-options";
        // Seconds since the start go with each line: a table's pace can be read off the log.
        options.say = [started = std::chrono::steady_clock::now()](const std::string& line) {
            // The start time is captured when this function is made, before the room is built, so
            // the seconds include the room's own start.
            const std::chrono::duration<double> since = std::chrono::steady_clock::now() - started;
            std::printf("localroom: %.1f s: %s\n", since.count(), line.c_str());
            std::fflush(stdout);
        };
#ifdef VZ_LOCALROOM_UPDATE_SERVER
        // The cashier's site shows the demo account's balances as the room holds them.
        auto cashier = std::make_unique<vztest::CRoomCashierSite>(certificates.serverFile);
        // The site and the room need each other: the room takes the site's addresses in its
        // options, so the site is made first and is handed its callbacks into the room once that
        // exists.
        options.cashierSite = cashier->address();
        options.supportDesk = cashier->supportDeskAddress();
#endif
        // Passed on without a move, because demoPassword is still read from options for the login
        // line below.
        vztest::CLocalRoom room(options);
        if (startMuted) {
            room.lobby().setMuted(true);
            room.game().setMuted(true);
            std::printf("localroom: muted\n");
        }
        // The ports are asked of the room, not read from the options, since they differ when port
        // 0 was given. The play test scans this line for the lobby's port, so its wording is part
        // of how the program is used.
        std::printf("localroom: lobby 127.0.0.1:%d, game server 127.0.0.1:%d\n", room.lobbyPort(),
                    room.gamePort());
#ifdef VZ_LOCALROOM_UPDATE_SERVER
        cashier->setBalance([&room](std::int32_t moneyType) { return room.balance(moneyType); });
        cashier->setNicks([&room](std::uint32_t playerId) { return room.nickOf(playerId); });
        // Leaves the room before the room goes, however this block ends.
        const std::unique_ptr<vztest::CRoomCashierSite, void (*)(vztest::CRoomCashierSite*)>
            leaveRoom(cashier.get(), [](vztest::CRoomCashierSite* site) {
                // Locals are destroyed in reverse order, so this runs while both the site and the
                // room still exist. The callbacks hold a reference to the room; left in place,
                // they could be called by the site after the room is gone.
                site->setBalance({});
                site->setNicks({});
            });
        std::printf("localroom: cashier site %scashier\n", cashier->address().c_str());
#endif
        std::printf("localroom: certificate authority %s\n", certificates.caFile.c_str());
#ifdef VZ_LOCALROOM_UPDATE_SERVER
        // The manifest it serves lies beside the certificates: installed as the client's own,
        // the loader's pass finds nothing new.
        const vztest::CRoomUpdateServer updates(vztest::CRoomUpdateOptions{
            content, plainUpdate ? std::string() : certificates.serverFile, programs,
            programRevision});
        // Written anew at each start and closed within this statement, so the manifest is complete
        // before "ready" is printed. Binary mode keeps its bytes exactly as the update server
        // gives them.
        std::ofstream(folder + "/Loader.ini", std::ios::binary | std::ios::trunc)
            << updates.manifest();
        std::printf("localroom: update server %s, ping %s, manifest %s/Loader.ini\n",
                    updates.address().c_str(), updates.pingAddress().c_str(), folder.c_str());
#else
        (void)content;
        (void)plainUpdate;
        (void)programs;
        (void)programRevision;
#endif
        if (passwordGiven)
            std::printf("localroom: log in as \"demo\" with the password given\n");
        else
            std::printf("localroom: log in as \"demo\" with the password \"%s\"\n",
                        options.demoPassword.c_str());
        std::printf("localroom: ready\n");
        // Into a file or a pipe, stdout is buffered in blocks, and without the flush "ready" could
        // stay unseen while the room runs. The play test polls the output file for exactly that
        // line before it connects.
        std::fflush(stdout);
        for (;;) {
            int received = 0;
            // Takes one pending signal and returns it as a value, so the code below is ordinary
            // code on the main thread, free to print and call the room, unlike a signal handler.
            sigwait(&stopSignals, &received);
            // SIGRTMIN is a value asked of the C library at run time with glibc, so it could not
            // be a case label of a switch.
            if (received == SIGRTMIN) {
                // This only arms the cut: the connections stay up until a table is selected.
                room.cutGameAtNextSelection();
                std::printf(
                    "localroom: the game server cuts its connections at the next table "
                    "selection\n");
                std::fflush(stdout);
                continue;
            }
            if (received == SIGRTMIN + 1) {
                room.dropConnections();
                std::printf("localroom: every connection dropped\n");
                std::fflush(stdout);
                continue;
            }
            // Whatever is not handled by now stops the room, that is SIGINT and SIGTERM. A signal
            // newly added to the blocked set needs its own branch above this line, or it would end
            // the program.
            if (received != SIGUSR1 && received != SIGUSR2)
                break;
            const bool muted = received == SIGUSR1;
            // The lobby and the game server are muted separately, and both must follow the same
            // signal, or the client would still hear one of them.
            room.lobby().setMuted(muted);
            room.game().setMuted(muted);
            std::printf("localroom: %s\n", muted ? "muted" : "speaking again");
            std::fflush(stdout);
        }
        // Leaving the block after this destroys the servers, then the program returns 0; the play
        // test stops it with SIGTERM and expects that exit code.
        std::printf("localroom: stopping\n");
    } catch (const std::exception& e) {
        // By now the objects built in the block are already destroyed, so a failure halfway
        // through the start leaves no server running behind the message.
        std::fprintf(stderr, "localroom: %s\n", e.what());
        return 1;
    }
    return 0;
}
