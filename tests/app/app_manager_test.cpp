// The application manager started headless against a test room: configuration, login
// through its sink, account data, server-stored options and limits, ordered stop; a second
// manager in the same folders exits as a second instance.

#include <gtest/gtest.h>

#include <QColor>
#include <QColorDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "app/manager/GameOptions.h"
#include "app/manager/PlayerLimits.h"
#include "app/manager/PlayerNotesService.h"
#include "app/manager/TableWindows.h"
#include "app/manager/TextArgs.h"
#include "app/manager/TournamentNavigation.h"
#include "app_test_support.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/account/AccountRequests.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/session/SessionRequests.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/records/LobbyRecords.h"
#include "services/account/SavedCredentials.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"
#include "skins/managers/SkinsManagers.h"
#include "skins/services/Sounds.h"

namespace {

using vztest::CTestRoom;
using Zevaz::CMessage;
namespace keys = Zevaz::keys;

// The numbers work in both directions. The room builds the configuration, authorisation, user
// details, options list and limits messages itself, answers the two queries for options and
// limits, and waits for the closing message without answering it. An id that differs from the
// manager's leaves a handler silent, which shows up as a wait that runs out rather than as a clear
// error.
constexpr int mtConfigureClient = 7;
constexpr int mtAuthState = 58;
constexpr int mtUserDetails = 51;
constexpr int mtGetFullPlayerOptionsList = 387;
constexpr int mtCustomOptionsList = 386;
constexpr int mtGetPlayerLimits = 413;
constexpr int mtPlayerLimits = 414;
constexpr int mtAppWillBeClosed = 369;

// gtest builds a new fixture for each TEST_F, so handlers set by one test do not reach the next.
// SetUp installs answers that are enough for a full login, and a test that needs other answers
// sets its own handler for the same message type before the client asks.
class AppManagerTest : public ::testing::Test {
protected:
    // The room answers the options query with these stored key and value pairs, in order.
    void serveOptions(std::vector<std::pair<std::string, std::string>> options) {
        // The pairs are captured by value because the room calls the handler long after
        // serveOptions has returned. Calling this again before the login, as several tests do
        // after SetUp, makes the later list the one the client gets.
        lobby.setHandler(
            mtGetFullPlayerOptionsList,
            [options](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                auto list = CTestRoom::make(mtCustomOptionsList);
                // The answer carries the id of the query in srcMsgId. That is how it is tied to
                // its request, so a list built without it would not count as the answer.
                list->set(keys::CustomOptionsList::srcMsgId, request.id());
                // Repeated keys are sent as they stand, neither merged nor sorted.
                // UnreadableStoredNumbersAreSkipped depends on this: it sends one key several
                // times and expects the entries to be read one after the other.
                for (const auto& [key, value] : options) {
                    Zevaz::CPlayerOptionInfo option;
                    option.key = key.c_str();
                    option.value = value.c_str();
                    list->holder(keys::CustomOptionsList::optionsList).add(option);
                }
                room.send(session, *list);
            });
    }

    // The handlers must be in place before a test calls startApp, because the client's version
    // message is answered with the configuration, and the tests wait for that before they go on.
    // SetUp runs before each test body, so a body can still replace single handlers.
    void SetUp() override {
        lobby.setHandler(
            Zevaz::cdm::mtClientVersion,
            [](CTestRoom& room, CTestRoom::Session session, const CMessage&) {
                auto configure = CTestRoom::make(mtConfigureClient);
                configure->set(keys::ConfigureClient::convertersXML,
                               vztest::emptyConvertersXml().c_str());
                // ShowTableOnYourTurn is false on purpose. The built-in default of goAutoOpenTable
                // is true, so the switch to false proves that the configuration was taken in. With
                // true here the first test could not tell the two states apart.
                configure->set(keys::ConfigureClient::miniConfigXML,
                               "<mini-config><property-bool name=\"ShowTableOnYourTurn\" "
                               "value=\"false\"/><custom-options/><rate-table/>"
                               "<spin-prize-table/></mini-config>");
                configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
                room.send(session, *configure);
            });
        lobby.setHandler(Zevaz::cdm::mtLogin,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& login) {
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, login.id());
                             // The password chooses the branch. "secret" logs in and is followed
                             // by the authorisation and the user details; any other password gets
                             // a single refusal with code 7 and nothing after it.
                             if (login.get(keys::Login::password) == "secret") {
                                 result->set(keys::Result::resultCode, 2);
                                 // The text of an accepted login carries the player's id. The
                                 // first test builds its legacy settings key from the same number,
                                 // 12345, so the two have to be changed together.
                                 result->set(keys::Result::text, "12345");
                                 room.send(session, *result);
                                 // The result goes out first, then the authorisation, then the
                                 // details. The first test later finds "session-auth-1" in the
                                 // settings under LastSessionAuth, which shows that this message
                                 // was taken in.
                                 auto auth = CTestRoom::make(mtAuthState);
                                 auth->set(keys::AuthState::auth, "session-auth-1");
                                 room.send(session, *auth);
                                 auto details = CTestRoom::make(mtUserDetails);
                                 details->set(keys::UserDetails::nickName, "alice");
                                 room.send(session, *details);
                             } else {
                                 result->set(keys::Result::resultCode, 7);  // not activated
                                 room.send(session, *result);
                             }
                         });
        // Each value differs from what the client would show by itself or changes form on the way:
        // HideLoginMessage "1" turns isShowLoginMessage false, "X" replaces a hot key, and the
        // colour text "#FF0000" is held as a decimal number. FoldHotKeySequence is left out so
        // that its built-in "F" can be checked.
        serveOptions({{"RunItTwice", "1"},
                      {"HideLoginMessage", "1"},
                      {"FavoriteSeat", "6:2"},
                      {"TableHotKeys_CheckHotKeySequence", "X"},
                      {"TableHotKeys_ActiveFrameColor", "#FF0000"}});
        // Limit and password changes are accepted.
        lobby.setHandler(39,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             // Code 0 with the request's id is the acceptance. The first test
                             // waits for what follows from it: the new limit held by the manager,
                             // and the message box after the password change.
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, request.id());
                             result->set(keys::Result::resultCode, 0);
                             room.send(session, *result);
                         });
        lobby.setHandler(412,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, request.id());
                             result->set(keys::Result::resultCode, 0);
                             room.send(session, *result);
                         });
        // Stores are confirmed.
        lobby.setHandler(385,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             // Other operations get no result at all, so a test must not wait for
                             // a confirmation of anything but an 'I' request.
                             if (request.get(keys::CustomOptionsQuery::operation) != 'I')
                                 return;
                             // This confirmation matters beyond the protocol: the first test
                             // expects local copies of options to disappear once their upload is
                             // confirmed. Without the answer, its wait for the legacy key to go
                             // would run out.
                             auto result = CTestRoom::make(Zevaz::cdm::mtResult);
                             result->set(keys::Result::srcMsgId, request.id());
                             result->set(keys::Result::resultCode, 0);
                             room.send(session, *result);
                         });
        lobby.setHandler(mtGetPlayerLimits,
                         [](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
                             auto limits = CTestRoom::make(mtPlayerLimits);
                             limits->set(keys::PlayerLimits::srcMsgId, request.id());
                             // Just the tournament buy-in limit is filled in; the other fields
                             // keep their defaults. The first test relies on both: asking for 5000
                             // again is no change, and neither is switching off a sit-and-go limit
                             // that is already off.
                             Zevaz::CPlayerLimitsInfo info;
                             info.mttBuyinLimitActive = true;
                             info.mttBuyinLimitAmount = 5000;
                             limits->set(keys::PlayerLimits::playerLimits, info);
                             room.send(session, *limits);
                         });
    }

    // The order of these members counts. The installation takes the room's port in its
    // initialiser, so the room has to be constructed before it, and members are destroyed in
    // reverse, so the room outlives both the installation and the windows.
    CTestRoom lobby;
    vztest::Installation installation{lobby.port()};
    vztest::RecordingWindows windows;
};

TEST_F(AppManagerTest, StartsConnectsLogsInAndStopsInOrder) {
    // Three bytes under InfoData act as a marker. The configuration names no update servers, so
    // the key disappears when it has been processed, and the test can wait for that.
    Zevaz::cc::CAppSettings().setByteArray("InfoData", "old", 3);
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    // The data model exists from a successful startApp until stopApp, which sets the pointer back
    // to null; the end of this test checks that. Code that uses dataModel() has to stay between
    // the two calls.
    ASSERT_NE(manager.dataModel(), nullptr);
    EXPECT_TRUE(
        manager.gameOptions().option(Zevaz::gui::goAutoOpenTable));  // the built-in default so far
    // The built-in default is read above, before the pump is resumed, because the configuration
    // that arrives afterwards changes that very option.
    manager.notificationPump()->resume();

    // The configuration arrives: the options are loaded again with its defaults.
    ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    // A configuration without update servers leaves the loader no list.
    ASSERT_TRUE(
        vztest::processUntil([&] { return !Zevaz::cc::CAppSettings().contains("InfoData"); }));
    // goAutoOpenTable goes from true to false because the configuration's ShowTableOnYourTurn is
    // false. If the wait runs out, the message prints the configured value, which tells a
    // configuration that was read wrongly from options that were not reloaded.
    ASSERT_TRUE(vztest::processUntil([&] {
        return !manager.gameOptions().option(Zevaz::gui::goAutoOpenTable);
    })) << manager.dataModel()->clientConfig().get(&Zevaz::CMiniConfigValues::ShowTableOnYourTurn);

    // A login the room refuses until the account is activated reaches the session's own check
    // through the manager's sink.
    manager.dataModel()->sessionRequests().requestLogin("alice", "wrong", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return windows.activations == 1; }));

    // Colour labels an earlier version kept under a key made of the id's character.
    const kel::base::CStringUtf8 legacyKey =
        Zevaz::cc::concatCodePoint("PlayerSpecificOptions/", 12345) + "/AvatarsBacklight";
    // Labels are separated by semicolons, and a label is a player id, a comma and a colour as a
    // decimal number. "17,4278190335" is uploaded as the label of player 17; "broken" has no comma
    // and yields nothing, without stopping the entry before it.
    Zevaz::cc::CAppSettings().setString(legacyKey, "17,4278190335;broken");
    // Option blocks an earlier version kept locally go to the server at the login.
    {
        // The values are stored as a bool, a string and a double, and reach the server as the
        // texts "1", "cbt.bb" and "3.5". Button 1 is given the type "cbt.bb" together with its
        // amount, since an amount goes along only when the button's type uses it.
        Zevaz::cc::CAppSettings settings;
        settings.setBool("TableHotKeys_UseHotKeys", true);
        settings.setString("ChangeCashBtn1PreKey", "cbt.bb");
        settings.setDouble("ChangeCashBBValue1", 3.5);
    }

    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    // Uploaded, confirmed, and the old key removed.
    ASSERT_TRUE(
        vztest::processUntil([&] { return !Zevaz::cc::CAppSettings().contains(legacyKey); }));
    EXPECT_TRUE(manager.session().isLoggedIn());
    // Options and limits come from separate requests whose answers may arrive in either order, so
    // one wait covers both before the plain checks below read the values.
    ASSERT_TRUE(vztest::processUntil([&] {
        return manager.gameOptions().option(Zevaz::gui::goRunItTwice) &&
               manager.limits().playerLimits().mttBuyinLimitAmount == 5000;
    }));
    EXPECT_FALSE(manager.gameOptions().isShowLoginMessage());
    EXPECT_EQ(manager.gameOptions().favoriteSeats().toText(), "6:2");
    EXPECT_EQ(manager.gameOptions().tableHotKeys().value("TableHotKeys_CheckHotKeySequence"), "X");
    // "#FF0000" becomes 4278190335, which is 0xFF0000FF: full alpha in the top byte and red in the
    // lowest. The held number therefore has red and blue the other way round from the text.
    EXPECT_EQ(manager.gameOptions().tableHotKeys().value("TableHotKeys_ActiveFrameColor"),
              "4278190335");
    // The server's list does not mention this key, so the built-in value stays: a stored list
    // changes the keys it names and leaves the others alone.
    EXPECT_EQ(manager.gameOptions().tableHotKeys().value("TableHotKeys_FoldHotKeySequence"), "F");
    EXPECT_EQ(Zevaz::cc::CAppSettings().getString("LastSessionAuth", ""), "session-auth-1");
    // After the login: the balance, the player's tables (once) and then his tournaments.
    constexpr int kGetBalance = 37;
    const int tablesType = keys::GetPlayerTablesByPlayerId::playerId.typeId;
    const int tournamentsType = keys::GetPlayerTournaments::playerId.typeId;
    // The tournaments request is the last of the three, so waiting for it is enough: the other two
    // are already among the received messages when it arrives.
    ASSERT_EQ(lobby.waitForType(tournamentsType).size(), 1u);
    std::vector<int> loginRequests;
    for (const auto& received : lobby.received()) {
        const int type = received.message->typeId();
        // Requests of other types may lie between these three and are passed over. Comparing the
        // whole list afterwards checks order and number together: a second tables request would
        // make it four entries long and fail.
        if (type == kGetBalance || type == tablesType || type == tournamentsType)
            loginRequests.push_back(type);
    }
    EXPECT_EQ(loginRequests, (std::vector<int>{kGetBalance, tablesType, tournamentsType}));

    // Logged in, a server switch and a changed hot key go to the server-stored copy.
    manager.gameOptions().setOption(Zevaz::gui::goAutoStraddle, true);
    // tableHotKeys() is copied, the copy is changed, and setTableHotKeys takes the whole set back.
    // Although the complete set is handed over, the list checked below contains just the one hot
    // key that differs.
    Zevaz::gui::CTableHotKeysOptions hotKeys = manager.gameOptions().tableHotKeys();
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_FoldHotKeySequence")),
                     "G");
    manager.gameOptions().setTableHotKeys(hotKeys);
    EXPECT_TRUE(manager.gameOptions().option(Zevaz::gui::goAutoStraddle));
    std::vector<std::string> sent;
    bool sessionStartSent = false;
    ASSERT_TRUE(lobby.waitFor([&] {
        // received() returns the whole history each time and the condition runs repeatedly, so the
        // list is rebuilt on every pass. Without the clear, the same options would be counted
        // again and the size reached too early.
        sent.clear();
        for (const auto& received : lobby.received()) {
            if (received.message->typeId() != 385)
                continue;
            for (const auto& [given, option] :
                 received.message->get(keys::CustomOptionsQuery::optionsList)) {
                // The session-duration manager's own: the list held no session start.
                if (option.key == "SessionStartingTime")
                    sessionStartSent = true;
                else
                    sent.push_back(std::string(option.key.c_str()) + "=" + option.value.c_str());
            }
        }
        // The wait accepts six or more entries rather than exactly six. A surplus upload then ends
        // the wait and is shown by the comparison below, instead of hiding behind a wait that runs
        // out.
        return sent.size() >= 6 && sessionStartSent;
    }));
    // Only what changed goes: the hot key the server gave and the others stay unsent.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "ChangeCashBtn1PreKey=cbt.bb", "ChangeCashBBValue1=3.5",
                        "TableHotKeys_UseHotKeys=1", "player_avatar_backlight_17=#FFFF0000",
                        "AutoStraddle=1", "TableHotKeys_FoldHotKeySequence=G"}));
    // Confirmed by the server: the local copies are gone.
    EXPECT_FALSE(Zevaz::cc::CAppSettings().contains("TableHotKeys_UseHotKeys"));
    EXPECT_FALSE(Zevaz::cc::CAppSettings().contains("ChangeCashBBValue1"));

    // Responsible-gaming limits: only a change goes out; the accepted one is held.
    EXPECT_FALSE(manager.limits().setMttBuyinLimit(true, 5000, nullptr));
    EXPECT_FALSE(manager.limits().setSngBuyinLimit(false, 100, nullptr));
    EXPECT_TRUE(manager.limits().setMttBuyinLimit(true, 6000, nullptr));
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.limits().playerLimits().mttBuyinLimitAmount == 6000; }));

    // A changed password replaces the saved one.
    Zevaz::cc::CSavedCredentials saved;
    saved.nick = "alice";
    saved.password = "secret";
    // The nick, the old password and both save flags are stored first, so that there is a saved
    // password for the change to replace. The object is reused below: load() overwrites its fields
    // with what is in the settings by then.
    saved.saveNick = saved.savePassword = true;
    saved.save();
    manager.dataModel()->accountRequests().requestChangePassword("secret", "newer-secret",
                                                                 manager.requester());
    // The box appears when the answer to the password change has been handled. Reading the saved
    // credentials before that could still find "secret".
    ASSERT_TRUE(vztest::processUntil([&] { return windows.boxes.size() == 1; }));
    saved.load();
    EXPECT_EQ(saved.password, "newer-secret");

    manager.stopApp();
    EXPECT_EQ(manager.dataModel(), nullptr);
    EXPECT_EQ(lobby.waitForType(mtAppWillBeClosed).size(), 1u);
}

// The close waits for the lobby's last messages only while it can send them: behind a login
// the room has not answered yet, they still go out once it answers during the wait; with the
// lobby down the close does not wait at all (no event runs inside it).
TEST_F(AppManagerTest, TheCloseWaitsOnlyWhileTheLobbyHasMessagesToWrite) {
    {
        int port = 0;
        {
            // The room lives just long enough to give a port number. When the inner scope ends the
            // room is gone and nothing listens on that port, so the manager has a valid address
            // with no lobby behind it.
            CTestRoom gone;
            port = gone.port();
        }
        vztest::Installation down(port);
        Zevaz::cc::CAppManager manager(&windows, down.folders());
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        QObject context;
        bool ran = false;
        // A zero timer fires as soon as an event loop runs. If stopApp waited by running events,
        // ran would become true. The context object cancels the timer when the scope ends, so the
        // lambda cannot run later and touch a local that no longer exists.
        QTimer::singleShot(0, &context, [&] { ran = true; });
        manager.stopApp();
        EXPECT_FALSE(ran) << "the close waited for a lobby that is down";
    }

    std::mutex mutex;
    std::optional<std::pair<CTestRoom::Session, std::uint32_t>> login;
    // The handler captures mutex and login by reference. It is declared after them and therefore
    // destroyed before them, so the room cannot call it once they are gone; the room itself is a
    // fixture member and outlives this test's locals.
    const vztest::CScopedHandler answering(
        lobby, Zevaz::cdm::mtLogin,
        [&](CTestRoom&, CTestRoom::Session session, const CMessage& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // The session and the request id are kept and no answer is sent. The login stays open
            // until the timer below answers it, which is the state the close has to cope with.
            login.emplace(session, request.id());
        });
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    // The login must have reached the room before stopApp is called; otherwise the timer could
    // find no stored session to answer.
    ASSERT_EQ(lobby.waitForType(Zevaz::cdm::mtLogin).size(), 1u);
    QObject context;
    // Runs only if the close lets events run, that is while it waits.
    QTimer::singleShot(0, &context, [&] {
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        std::lock_guard<std::mutex> lock(mutex);
        result->set(keys::Result::srcMsgId, login->second);
        result->set(keys::Result::resultCode, 2);
        result->set(keys::Result::text, "12345");
        lobby.send(login->first, *result);
    });
    manager.stopApp();
    EXPECT_EQ(lobby.waitForType(mtAppWillBeClosed).size(), 1u);
}

// A note saved through the manager is stamped and stored on the server; the next start gets
// it back from there.
TEST_F(AppManagerTest, ASavedNoteGoesToTheServerAndComesBackAfterARestart) {
    // The room keeps what is stored and lists it again.
    auto stored = std::make_shared<std::vector<Zevaz::CPlayerOptionInfo>>();
    auto guard = std::make_shared<std::mutex>();
    lobby.setHandler(385, [stored, guard](CTestRoom& room, CTestRoom::Session session,
                                          const CMessage& request) {
        if (request.get(keys::CustomOptionsQuery::operation) != 'I')
            return;
        {
            // The options are stored before the confirmation goes out, and the lock ends before
            // sending. A client that has its confirmation can thus rely on the option being in the
            // next list.
            std::lock_guard<std::mutex> lock(*guard);
            for (const auto& [given, option] : request.get(keys::CustomOptionsQuery::optionsList))
                stored->push_back(option);
        }
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, request.id());
        result->set(keys::Result::resultCode, 0);
        room.send(session, *result);
    });
    lobby.setHandler(
        mtGetFullPlayerOptionsList,
        [stored, guard](CTestRoom& room, CTestRoom::Session session, const CMessage& request) {
            auto list = CTestRoom::make(mtCustomOptionsList);
            list->set(keys::CustomOptionsList::srcMsgId, request.id());
            std::lock_guard<std::mutex> lock(*guard);
            // Stored options are appended and never replaced, so a key saved twice is listed
            // twice, the newer one last.
            for (const auto& option : *stored)
                list->holder(keys::CustomOptionsList::optionsList).add(option);
            room.send(session, *list);
        });
    // An ASSERT that fails in here leaves just the lambda, not the test that called it. The
    // failure is still recorded, but the lines after the call run on.
    const auto startAndLogIn = [&](Zevaz::cc::CAppManager& manager) {
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(vztest::processUntil([&] { return manager.dataModel()->isConfigured(); }));
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    };
    {
        Zevaz::cc::CAppManager manager(&windows, installation.folders());
        startAndLogIn(manager);
        // The first save is a change and returns true. The second has the same player, name and
        // text, so there is nothing to store and it returns false.
        EXPECT_TRUE(manager.notes().savePlayerNote(777, "Villain", "bluffs the river"));
        EXPECT_FALSE(manager.notes().savePlayerNote(777, "Villain", "bluffs the river"));
        const Zevaz::cc::CPlayerNote* note = manager.notes().findPlayerNote(777);
        ASSERT_NE(note, nullptr);
        // The note is found and stamped straight after the save, with no wait in between: the
        // manager holds it locally before the server has confirmed anything.
        EXPECT_FALSE(note->modified().isEmpty());
        // The note must have reached the room before the manager stops, otherwise the restart
        // would have nothing to fetch. It travels as an ordinary option whose key is
        // "player_note_" and the player's id, here player_note_777.
        ASSERT_TRUE(vztest::processUntil([&] {
            std::lock_guard<std::mutex> lock(*guard);
            return std::any_of(stored->begin(), stored->end(),
                               [](const auto& option) { return option.key == "player_note_777"; });
        }));
        manager.stopApp();
    }
    // The first manager is stopped and destroyed by now. That order is needed, because a manager
    // started in folders that another one still uses refuses to start.
    Zevaz::cc::CAppManager restarted(&windows, installation.folders());
    startAndLogIn(restarted);
    // Seeing the account does not mean that the option list is in, so the note gets its own wait.
    // The pointer is null for an unknown player, which also makes this the guard for the access
    // below.
    ASSERT_TRUE(
        vztest::processUntil([&] { return restarted.notes().findPlayerNote(777) != nullptr; }));
    EXPECT_EQ(restarted.notes().findPlayerNote(777)->note(), "bluffs the river");
    restarted.stopApp();
}

// The device label that greets the lobby lists the screens' sizes.
TEST_F(AppManagerTest, TheDeviceLabelNamesTheScreens) {
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    const auto labels = lobby.waitForType(keys::SetDeviceLabel::deviceLabel.typeId);
    ASSERT_EQ(labels.size(), 1u);
    std::string screens;
    // The expected text starts with "res=" once and joins the sizes with commas. Two screens of
    // 800x600 and 1024x768, for example, give "res=800x600,1024x768". The order is that of
    // QGuiApplication::screens(), so the label has to list them in the same order.
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens += screens.empty() ? "res=" : ",";
        screens +=
            std::to_string(screen->size().width()) + "x" + std::to_string(screen->size().height());
    }
    ASSERT_FALSE(screens.empty());
    const std::string label = labels[0].message->get(keys::SetDeviceLabel::deviceLabel).c_str();
    // The sizes are searched for inside the label rather than compared with the whole of it, so
    // the label may carry other text around them.
    EXPECT_NE(label.find(screens), std::string::npos) << label;
    manager.stopApp();
}

// Id 0 names no tournament: nothing is asked about it, so no refusal of the room tells the
// player of a tournament he never asked about. A real id is asked about as before.
TEST_F(AppManagerTest, NothingIsAskedAboutTournamentZero) {
    Zevaz::cc::CAppSettings().setByteArray("InfoData", "old", 3);
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    // The configuration has been taken in: its empty update-server list removed the old one.
    ASSERT_TRUE(
        vztest::processUntil([&] { return !Zevaz::cc::CAppSettings().contains("InfoData"); }));
    const int info = keys::GetLobbyTournamentInfo::tournamentId.typeId;
    const int prizes = keys::TournamentPrizeDistributionRequest::tournamentId.typeId;
    // 0 comes before 7 on purpose. If a request for 0 went out, it would reach the room ahead of
    // the one for 7, and the checks below would find the wrong id or a second message.
    for (const std::uint32_t id : {0u, 7u}) {
        manager.tournaments().requestTournamentInfo(id, manager.requester());
        manager.tournaments().requestTournamentPrizes(id, manager.requester());
    }
    ASSERT_EQ(lobby.waitForType(info).size(), 1u);
    ASSERT_EQ(lobby.waitForType(prizes).size(), 1u);
    EXPECT_EQ(lobby.waitForType(info)[0].message->get(keys::GetLobbyTournamentInfo::tournamentId),
              7u);
    EXPECT_EQ(lobby.waitForType(prizes)[0].message->get(
                  keys::TournamentPrizeDistributionRequest::tournamentId),
              7u);
    manager.stopApp();
}

TEST_F(AppManagerTest, ASecondManagerInTheSameFoldersIsASecondInstance) {
    Zevaz::cc::CAppManager first(&windows, installation.folders());
    ASSERT_TRUE(first.startApp(false, true));
    // The first manager is still running here, which is what makes the second one refuse. A
    // refused start returns false and leaves no data model, so there is nothing on the second
    // manager to stop.
    Zevaz::cc::CAppManager second(&windows, installation.folders());
    EXPECT_FALSE(second.startApp(false, true));
    EXPECT_EQ(second.dataModel(), nullptr);
    first.stopApp();
}

// Turning the coloured frames on while a table waits for the player shows them at once, not
// only at the next change of the waiting tables.
TEST_F(AppManagerTest, NewHotKeysRecolourTheFramesAtOnce) {
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] { return manager.session().accountSeen(); }));
    Zevaz::CTableInfoPermanent table;
    table.tableId = 7;
    // The window is created through the recording windows with the manager's dialogs, and table(0)
    // is the first one made. Its table id 7 is what setActionTableTime uses below to reach it.
    windows.createTableWindow(nullptr, nullptr, table, 0, &manager.appDialogs());
    vztest::StandInTableWindow* window = windows.table(0);
    window->createTopLevel(nullptr);
    // This makes table 7 wait for the player before any frame colour is switched on, so the later
    // colour change can come from the new options alone.
    manager.tableWindows().setActionTableTime(7, 5000);
    EXPECT_EQ(window->frameColour, 0u);  // frames are off

    Zevaz::gui::CTableHotKeysOptions hotKeys = manager.gameOptions().tableHotKeys();
    // The copy gets both values before it is handed back in one call. indexOf is cast to an
    // unsigned index, so the keys must be ones the hot-key set knows.
    for (const auto& [key, value] :
         {std::pair{"TableHotKeys_UseColoredFrames", "1"}, {"TableHotKeys_NextFrameColor", "255"}})
        hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf(key)), value);
    manager.gameOptions().setTableHotKeys(hotKeys);
    // There is no wait between setting the options and this check: the frame is repainted within
    // setTableHotKeys. Table 7 is the only one waiting, and it takes the NextFrameColor value,
    // 255.
    EXPECT_EQ(window->frameColour, 255u);
    hotKeys.setValue(static_cast<std::size_t>(hotKeys.indexOf("TableHotKeys_UseColoredFrames")),
                     "0");
    manager.gameOptions().setTableHotKeys(hotKeys);
    EXPECT_EQ(window->frameColour, 0u);
    // The window was given the manager's dialogs, while the windows object belongs to the fixture
    // and outlives the manager. The tables are therefore closed before the manager stops and goes
    // away.
    windows.closeAll();
    manager.stopApp();
}

// The server's options switch the coloured frames on: a table already waiting shows its frame.
TEST_F(AppManagerTest, TheServersHotKeysRecolourTheFrames) {
    // This replaces the list from SetUp before the manager starts, so the login brings these two
    // options and none of the others.
    serveOptions(
        {{"TableHotKeys_UseColoredFrames", "1"}, {"TableHotKeys_NextFrameColor", "#0000FF"}});
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    Zevaz::CTableInfoPermanent table;
    table.tableId = 7;
    // The table is opened and set waiting before the login, so it is already there when the
    // server's options arrive and has to be recoloured rather than created with the colour.
    windows.createTableWindow(nullptr, nullptr, table, 0, &manager.appDialogs());
    windows.table(0)->createTopLevel(nullptr);
    manager.tableWindows().setActionTableTime(7, 5000);
    EXPECT_EQ(windows.table(0)->frameColour, 0u);  // frames are off
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil([&] {
        return manager.gameOptions().tableHotKeys().value("TableHotKeys_UseColoredFrames") == "1";
    }));
    std::uint32_t blue = 0;
    // The expected number comes from parseColor, not from a literal, because the held number
    // orders the colour channels differently from the text.
    ASSERT_TRUE(Zevaz::gui::parseColor("#0000FF", blue));
    EXPECT_EQ(windows.table(0)->frameColour, blue);
    windows.closeAll();
    manager.stopApp();
}

// The colour labels the server keeps reach a table already open, as a label the player sets
// does; a label whose colour does not read is dropped everywhere.
TEST_F(AppManagerTest, TheServersColourLabelsReachTheOpenTables) {
    // RunItTwice stands last for a reason: the test waits for it, and the list is read in order,
    // so both labels have been dealt with by then. The label of player 18 is the word "green",
    // which is not a colour the options can read.
    serveOptions({{"player_avatar_backlight_17", "#FF00FF00"},
                  {"player_avatar_backlight_18", "green"},
                  {"RunItTwice", "1"}});
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    Zevaz::CTableInfoPermanent table;
    table.tableId = 7;
    windows.createTableWindow(nullptr, nullptr, table, 0, &manager.appDialogs());
    windows.table(0)->createTopLevel(nullptr);
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.gameOptions().option(Zevaz::gui::goRunItTwice); }));
    std::uint32_t green = 0;
    ASSERT_TRUE(Zevaz::gui::parseColor("#FF00FF00", green));
    // The manager's options and the table window both derive from CGameOptionsHolder, so one loop
    // puts the same questions to both. The casts give the two pointers the common type that the
    // braced list needs.
    for (const Zevaz::gui::CGameOptionsHolder* holder :
         {static_cast<const Zevaz::gui::CGameOptionsHolder*>(&manager.gameOptions()),
          static_cast<const Zevaz::gui::CGameOptionsHolder*>(windows.table(0))}) {
        std::uint32_t shown = 0;
        EXPECT_TRUE(holder->findPlayerOption(17, shown));
        EXPECT_EQ(shown, green);
        EXPECT_FALSE(holder->findPlayerOption(18, shown));
    }
    windows.closeAll();
    manager.stopApp();
}

// The change-cash buttons an earlier version kept locally: a button's amount is taken by the
// type the button has once the stored types are in, its built-in type included, and an amount
// its type does not use stays unread.
TEST_F(AppManagerTest, LocalChangeCashAmountsFollowTheButtonsTypes) {
    {
        // Stored types are applied before amounts are judged. Button 4 becomes a percentage
        // button, so its 35 is taken; button 1 becomes "cbt.allin", so its 9 is not; button 2
        // keeps its built-in "cbt.bb" and takes 4.
        Zevaz::cc::CAppSettings settings;
        settings.setString("ChangeCashBtn1PreKey", "cbt.allin");
        settings.setDouble("ChangeCashBBValue2", 4);  // button 2 is "cbt.bb" from the start
        settings.setDouble("ChangeCashBBValue1", 9);  // button 1 is no longer "cbt.bb"
        settings.setInt("ChangeCashPercent3", 70);    // button 3 post-flop is no percentage
        settings.setString("ChangeCashBtn4PostKey", "cbt.percent");
        settings.setInt("ChangeCashPercent4", 35);
    }
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    // The type of button 1 is the signal that the local blocks were read. The amounts are checked
    // right after it without another wait, so types and amounts have to be taken over in the same
    // step.
    ASSERT_TRUE(vztest::processUntil([&] {
        return manager.gameOptions().changeCashButtons().value("ChangeCashBtn1PreKey") ==
               "cbt.allin";
    }));
    // 4 and 35 are the stored amounts that were accepted. 2.5 and 60 are built-in values, still
    // there because the stored 9 and 70 did not fit their buttons' types.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"ChangeCashBtn4PostKey", "cbt.percent"},
                 {"ChangeCashBBValue2", "4"},
                 {"ChangeCashBBValue1", "2.5"},
                 {"ChangeCashPercent3", "60"},
                 {"ChangeCashPercent4", "35"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(manager.gameOptions().changeCashButtons().value(c.key).c_str()),
                  c.value)
            << c.key;
    manager.stopApp();
}

// A stored number that does not read as one (or is out of its range) is skipped: the value
// before it stays.
TEST_F(AppManagerTest, UnreadableStoredNumbersAreSkipped) {
    // The good value comes first in two of the groups, so a bad one that was wrongly accepted
    // would overwrite it. "x7" is no number and 4294967296 is 2 to the power of 32, one more than
    // 32 bits hold, so 7 stays. " 30 " is read despite its blanks. -100 survives a number too long
    // for 64 bits and a fraction.
    serveOptions({{"PlayerCustomSubRate", "7"},
                  {"PlayerCustomSubRate", "x7"},
                  {"PlayerCustomSubRate", "4294967296"},
                  {"AutoRebuyMinLimitInBb", " 30 "},
                  {"AutoRebuyMinLimitInBb", ""},
                  {"AutoRebuyAmountInBb", "-100"},
                  {"AutoRebuyAmountInBb", "99999999999999999999"},
                  {"AutoRebuyAmountInBb", "12.5"},
                  {"RunItTwice", "1"}});
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    manager.notificationPump()->resume();
    manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                        manager.requester());
    // The marker option is last in the list, so once it is on, the entries before it have been
    // read and the three numbers are final.
    ASSERT_TRUE(vztest::processUntil(
        [&] { return manager.gameOptions().option(Zevaz::gui::goRunItTwice); }));
    EXPECT_EQ(manager.gameOptions().playerCustomSubRate(), 7);
    EXPECT_EQ(manager.gameOptions().autoRebuyMinLimitInBb(), 30);
    EXPECT_EQ(manager.gameOptions().autoRebuyAmountInBb(), -100);
    manager.stopApp();
}

// Settings that only the start reads: the master volume and the colour chooser's own colours
// come back as the last run left them.
TEST(AppManagerStart, TheMasterVolumeAndTheChoosersColoursComeBack) {
    vztest::RecordingWindows windows;
    // This test needs no room: it neither resumes the pump nor waits for a connection, because
    // startApp itself reads these settings.
    vztest::Installation installation(1);
    {
        Zevaz::cc::CAppSettings settings;
        settings.setInt("Sounds/MasterVolume", 40);
        settings.setString("CustomColors/Color3", "#123456");
    }
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    ASSERT_TRUE(manager.startApp(false, true));
    // Both values are checked directly after startApp. They live outside the manager, the volume
    // in the sound functions and the colours in Qt's static list, so they can be read without
    // asking it.
    EXPECT_EQ(Zevaz::cc::masterVolume(), 40);
    EXPECT_EQ(QColorDialog::customColor(3), QColor("#123456"));
    manager.stopApp();
    // The stored settings and the volume are process-wide as far as later tests are concerned, so
    // the groups are removed and the volume goes back to 100.
    Zevaz::cc::CAppSettings settings;
    settings.remove("Sounds");
    settings.remove("CustomColors");
    Zevaz::cc::setMasterVolume(100);
}

// Started with German stored, the program speaks German and offers English and German alone;
// a table opened after the start reads its table skin's German texts. A stored language whose
// texts are gone starts in English.
TEST(AppManagerStart, AStartInGermanGivesTheTablesOpenedAfterTheirGermanTexts) {
    const struct {
        const char* stored;
        const char* language;
        const char* leave;
    } cases[] = {{"de", "de", "Verlassen"}, {"ru", "", "Leave"}};
    // Each case gets its own windows, installation and manager, so the second start reads the
    // locale stored for it and nothing left by the first.
    for (const auto& c : cases) {
        vztest::RecordingWindows windows;
        vztest::Installation installation(1, true);
        const auto folders = installation.folders();
        {
            // The inner scope matters: QSettings writes its changes to the file at the latest when
            // it is destroyed, so the locale is on disk before the manager starts and reads it.
            QSettings ini(Zevaz::cc::toQString(folders.dataFolder + "content/Client.ini"),
                          QSettings::IniFormat);
            ini.setValue("Settings/locale", c.stored);
        }
        Zevaz::cc::CAppManager manager(&windows, folders);
        ASSERT_TRUE(manager.startApp(false, true));
        EXPECT_EQ(globalStrings().currentQualifier(), c.language) << c.stored;
        std::vector<kel::base::CStringUtf8> offered;
        // The offer is the same in both cases. It follows from the texts that are installed, not
        // from the stored language, so "ru" does not appear even when it was stored.
        for (const auto& row : Zevaz::gui::languageNameKeys())
            offered.push_back(row.second);
        EXPECT_EQ(offered, (std::vector<kel::base::CStringUtf8>{"", "de"}));
        // The skin is fetched after the start, so its texts are read with the language already
        // chosen: "Verlassen" in the first case, "Leave" in the second.
        Zevaz::gui::CTableSkinsManager* tableSkin =
            Zevaz::gui::tableSkinsManagers().getTableSkinsManager(4711);
        ASSERT_NE(tableSkin, nullptr);
        EXPECT_EQ(tableSkin->strings().text("dlg.table.btn-leave-table"), c.leave) << c.stored;
        manager.stopApp();
        // The strings are global and outlive the manager. Without the reset, the German chosen in
        // the first case would still be set when the next case or test begins.
        globalStrings().setQualifier("");
    }
}

TEST(AppManagerStart, AMissingManifestRefusesTheStart) {
    vztest::RecordingWindows windows;
    vztest::Installation installation(1);
    const auto folders = installation.folders();
    // The file is removed after the installation has been laid out and before the manager is
    // created, so a complete installation lacks just this one file.
    QFile::remove(Zevaz::cc::toQString(folders.dataFolder + "content/Loader.ini"));
    Zevaz::cc::CAppManager manager(&windows, folders);
    // A missing manifest is reported by an exception, unlike a second instance, for which startApp
    // returns false. A caller has to handle both.
    EXPECT_THROW(manager.startApp(false, true), kel::base::EIncorrectVersionError);
}

TEST(AppManagerClosedWindows, ClosedTableWindowsAreRememberedForAMinute) {
    vztest::RecordingWindows windows;
    vztest::Installation installation(1);
    // startApp is not called: the memory of closed windows works on a manager that was only
    // constructed, and the times are passed in, so the test needs neither a clock nor a wait.
    Zevaz::cc::CAppManager manager(&windows, installation.folders());
    const std::int64_t limit = Zevaz::cc::CTableWindows::kClosedWindowMemoryMs;
    manager.tableWindows().rememberClosedWindow("77_e", 1000);
    // The limit is inclusive. Closed at 1000, the window still counts at exactly 1000 + limit and
    // no longer one millisecond later.
    EXPECT_TRUE(manager.tableWindows().wasClosedRecently("77_e", 1000 + limit));
    EXPECT_FALSE(manager.tableWindows().wasClosedRecently("77_e", 1001 + limit));
    // At the very time 77_e was closed, another key is still unknown: the memory is kept per key.
    EXPECT_FALSE(manager.tableWindows().wasClosedRecently("78_e", 1000));
    // Closed again: the newer time counts.
    manager.tableWindows().rememberClosedWindow("77_e", 5000);
    // The same moment that was one millisecond too late above now counts, because the limit runs
    // from 5000 and not from 1000.
    EXPECT_TRUE(manager.tableWindows().wasClosedRecently("77_e", 1001 + limit));
}

}  // namespace
