// The session-duration limit with an injected clock: counting, storing, the day's restart at
// midnight, the limit reached exactly at its length, and the rules for changing the limit.

#include <gtest/gtest.h>

#include <map>

#include "base/system/DateTime.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/LobbyRecords.h"
#include "services/common/MainWindowAccess.h"
#include "services/session/SessionDurationManager.h"
#include "web_test_support.h"

using kel::base::CStringUtf8;
using vztest::str;
using Zevaz::cc::CSessionDurationManager;

namespace {

// Stands in for the server's player options. The sets list keeps each call as it was made, while
// stored holds the resulting state, where a later value replaces an earlier one and a removed key
// disappears.
class CFakeServer : public Zevaz::cc::ISessionDurationServer {
public:
    void setCustomOptions(const std::vector<Zevaz::CPlayerOptionInfo>& options,
                          const void* requester) override {
        std::vector<std::pair<std::string, std::string>> list;
        for (const auto& option : options) {
            list.emplace_back(str(option.key), str(option.value));
            stored[str(option.key)] = str(option.value);
        }
        sets.push_back(list);
        requesters.push_back(requester);
    }
    void removeCustomOptions(const std::vector<CStringUtf8>& keys, const void*) override {
        for (const auto& key : keys) {
            // The order of the removed keys is kept, and ChangingTheLimit checks it.
            removed.push_back(str(key));
            stored.erase(str(key));
        }
    }
    void logout(const void* requester) override {
        ++logouts;
        logoutRequester = requester;
    }
    CStringUtf8 playerName() override { return "Ann"; }

    std::vector<std::vector<std::pair<std::string, std::string>>> sets;
    std::vector<const void*> requesters;
    std::vector<std::string> removed;
    std::map<std::string, std::string> stored;
    int logouts = 0;
    const void* logoutRequester = nullptr;
};

// Gives a real text for the logout message alone, so that the player's name can be seen in the
// box; other keys come back as they are.
class CTexts : public Zevaz::ILocalizedTexts {
public:
    CStringUtf8 getString(const CStringUtf8& key) const override {
        if (key == "dlg.responsible-gaming.session-duration-limit.auto-logged-out")
            return "%1, your %2 are over";
        return key;
    }
    bool hasString(const CStringUtf8&) const override { return false; }
    CStringUtf8 formatSpecialDateTime(const CStringUtf8& text) const override { return text; }
};

// A main window that can be missing: with present set to false, both the requester and the texts
// are null.
class CWindow : public Zevaz::cc::IMainWindowAccess {
public:
    const void* mainWindowRequester() override { return present ? this : nullptr; }
    const Zevaz::ILocalizedTexts* mainWindowTexts() override { return present ? &texts : nullptr; }
    void showInfoBox(const CStringUtf8& text, const CStringUtf8& caption) override {
        boxes.push_back(str(caption) + ": " + str(text));
    }
    void showErrorBox(const CStringUtf8& text, const CStringUtf8&) override {
        boxes.push_back("error: " + str(text));
    }
    void trackException(const CStringUtf8&, bool) override {}
    bool present = true;
    CTexts texts;
    std::vector<std::string> boxes;
};

// Time stands still unless a test moves it, and the tests call onTimer() themselves, so each tick
// falls on an exact second.
class SessionLimitTest : public ::testing::Test {
protected:
    // Moves the clock alone. The manager notices the new time at its next onTimer() or other call
    // that reads the clock.
    void advance(std::int32_t seconds) { now = Zevaz::addSecondsToDateTime(now, seconds); }
    Zevaz::CPlayerOptionInfo option(const char* key, const char* value) {
        Zevaz::CPlayerOptionInfo info;
        info.key = key;
        info.value = value;
        return info;
    }

    // The clock, the server and the window come before the manager, which is given access to all
    // three and so must be destroyed first.
    CStringUtf8 now{"2026-05-10 20:00:00"};
    CFakeServer server;
    CWindow window;
    CSessionDurationManager manager{&server, &window, [this] { return now; }};
};

TEST_F(SessionLimitTest, SettersAndQueries) {
    // A positive limit below 300 seconds is raised to 300, while zero and negative values become
    // -1, which means no limit.
    manager.setMaxSessionSeconds(120);
    EXPECT_EQ(manager.maxSessionSeconds(), 300);
    manager.setMaxSessionSeconds(0);
    EXPECT_EQ(manager.maxSessionSeconds(), -1);
    manager.setMaxSessionSeconds(-5);
    EXPECT_EQ(manager.maxSessionSeconds(), -1);
    // The scheduled value is stored as given, without the minimum of 300. Without a time for the
    // change it does not count as a schedule, as the last check shows.
    manager.setScheduledMaxSessionSeconds(120);
    EXPECT_EQ(manager.scheduledMaxSessionSeconds(), 120);
    // A limit that was never changed reports the largest 32-bit value, so it looks older than any
    // waiting period.
    EXPECT_EQ(manager.secondsSinceLimitChange(), 0xFFFFFFFFu);
    manager.setMaxSessionSecondsChangeTime("2026-05-10 19:59:00");
    EXPECT_EQ(manager.secondsSinceLimitChange(), 60u);
    EXPECT_FALSE(manager.isChangeScheduled());
}

TEST_F(SessionLimitTest, CountsStoresAndLogsOutExactlyAtTheLimit) {
    // The count resumes from the stored 3000 seconds. It is not worked out from the starting time,
    // which is two hours, or 7200 seconds, before now.
    manager.applyStoredOptions({option("MaxSessionSeconds", "3600"),
                                option("SessionSeconds", "3000"),
                                option("SessionStartingTime", "2026-05-10 18:00:00")});
    EXPECT_TRUE(manager.isCounting());
    EXPECT_EQ(manager.sessionSeconds(), 3000u);
    EXPECT_EQ(server.logouts, 0);

    // 3000 + 599 = 3599, one second short of both the limit and the 600 seconds after which the
    // count is stored.
    advance(599);
    manager.onTimer();
    EXPECT_EQ(manager.sessionSeconds(), 3599u);
    EXPECT_TRUE(server.sets.empty()) << "no store before 600 s";
    EXPECT_EQ(server.logouts, 0);

    advance(1);  // exactly 3600: the limit is reached
    manager.onTimer();
    EXPECT_EQ(manager.sessionSeconds(), 3600u);
    ASSERT_FALSE(server.sets.empty());
    EXPECT_EQ(server.stored["SessionSeconds"], "3600");
    EXPECT_EQ(server.logouts, 1);
    EXPECT_EQ(server.logoutRequester, &window);
    ASSERT_EQ(window.boxes.size(), 1u);
    // The caption takes 12 characters and ": " two more, so the first 20 end with "Ann, y", which
    // shows that the player's name was filled in.
    EXPECT_EQ(window.boxes[0].substr(0, 20), "Vostra Zevaz: Ann, y");

    // Every tick at the limit asks again until the manager is reset.
    advance(15);
    manager.onTimer();
    EXPECT_EQ(server.logouts, 2);
    // The reset drops the limit and stops the counting, so the tick after it adds no third logout.
    manager.reset();
    EXPECT_FALSE(manager.isCounting());
    EXPECT_EQ(manager.maxSessionSeconds(), -1);
    manager.onTimer();
    EXPECT_EQ(server.logouts, 2);
}

TEST_F(SessionLimitTest, ALoginAlreadyOverTheLimitEndsAtOnce) {
    window.present = false;
    // 700 seconds are already over the limit of 600, so the logout comes from applyStoredOptions()
    // itself, without a tick. No starting time was stored, and the current time is used.
    manager.applyStoredOptions(
        {option("MaxSessionSeconds", "600"), option("SessionSeconds", "700")});
    EXPECT_EQ(server.stored["SessionStartingTime"], str(now)) << "the start is written back";
    EXPECT_EQ(server.stored["SessionSeconds"], "700");
    EXPECT_EQ(server.logouts, 1) << "logged out even without a main window";
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(SessionLimitTest, TheCountRestartsAtMidnight) {
    // The clock is set before the options are applied, because the manager compares the stored
    // start with the current day.
    now = "2026-05-10 23:50:00";
    manager.applyStoredOptions({option("MaxSessionSeconds", "7200"),
                                option("SessionSeconds", "5000"),
                                option("SessionStartingTime", "2026-05-10 10:00:00")});
    advance(585);  // 23:59:45
    manager.onTimer();
    EXPECT_EQ(manager.sessionSeconds(), 5585u);
    // Of these 30 seconds, 15 belong to the old day. The new count holds the 15 after midnight,
    // and the 5585 from before are gone.
    advance(30);  // 00:00:15 the next day
    manager.onTimer();
    EXPECT_EQ(str(manager.sessionStartingTime()), "2026-05-11 00:00:00");
    EXPECT_EQ(manager.sessionSeconds(), 15u) << "counted from midnight, not from the login";
    EXPECT_EQ(server.stored["SessionStartingTime"], "2026-05-11 00:00:00");
    EXPECT_EQ(server.stored["SessionSeconds"], "15");
    advance(60);
    manager.onTimer();
    EXPECT_EQ(manager.sessionSeconds(), 75u);
    EXPECT_EQ(server.logouts, 0);

    // A login after midnight with yesterday's start restarts from the login.
    CSessionDurationManager later(&server, &window, [this] { return now; });
    // The clock now reads 00:01:15. The stored 9000 seconds belong to the day before and are
    // dropped, but here the start is the login time, not midnight as for a session that runs
    // through it.
    later.applyStoredOptions(
        {option("SessionSeconds", "9000"), option("SessionStartingTime", "2026-05-10 10:00:00")});
    EXPECT_EQ(str(later.sessionStartingTime()), str(now));
    EXPECT_EQ(later.sessionSeconds(), 0u);
}

TEST_F(SessionLimitTest, ChangingTheLimit) {
    const std::int32_t day = 86400;
    manager.setMaxSessionSeconds(7200);
    // The setters apply no waiting rule, so they can prepare any age of the last change for
    // changeLimit() to judge.
    manager.setMaxSessionSecondsChangeTime("2026-05-01 20:00:00");  // nine days ago

    // Lower: at once, changed now.
    EXPECT_EQ(manager.changeLimit(3600, true), 0);
    EXPECT_EQ(manager.maxSessionSeconds(), 3600);
    EXPECT_EQ(str(manager.maxSessionSecondsChangeTime()), str(now));
    EXPECT_EQ(server.stored["MaxSessionSeconds"], "3600");
    EXPECT_EQ(server.requesters.back(), &window);

    // The age of the last change in seconds, and what changeLimit() returns for a raise at that
    // age.
    struct Case {
        std::int32_t sinceChange;
        std::int32_t expected;
    };
    // A raise needs a last change at least seven days old. Too early, the result is the time left
    // as a negative number: after five days, -2 * 86400 = -172800. Once allowed, it is the delay
    // of one day until the raise takes effect. That case must come last, since a waiting change
    // would block the others.
    const Case cases[] = {
        {5 * day, -2 * day}, {7 * day - 1, -1}, {7 * day, day},  // exactly seven days old: allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceChange);
        manager.setMaxSessionSecondsChangeTime(Zevaz::addSecondsToDateTime(now, -c.sinceChange));
        EXPECT_EQ(manager.changeLimit(7200, true), c.expected);
    }
    EXPECT_TRUE(manager.isChangeScheduled());
    // The raise is only waiting: the old limit of 3600 applies until the scheduled time, one day
    // after now.
    EXPECT_EQ(manager.maxSessionSeconds(), 3600);
    EXPECT_EQ(str(manager.scheduledChangeTime()), "2026-05-11 20:00:00");
    EXPECT_EQ(server.stored["ScheduledMaxSessionSeconds"], "7200");
    EXPECT_EQ(manager.changeLimit(0, true), CSessionDurationManager::alreadyScheduled);
    // Zero is also the result of a lowering that took effect, so the limit has to be checked as
    // well to see that nothing changed.
    EXPECT_EQ(manager.changeLimit(1800, false), 0) << "nothing without a player";
    EXPECT_EQ(manager.maxSessionSeconds(), 3600);

    // The schedule comes due at its time.
    manager.startCounting();
    // The clock stands exactly at the scheduled time, and that is enough for the tick to apply the
    // change.
    now = "2026-05-11 20:00:00";
    manager.onTimer();
    EXPECT_EQ(manager.maxSessionSeconds(), 7200);
    // The time of the change is the scheduled one, and with the change made, both of its options
    // are removed from the server.
    EXPECT_EQ(str(manager.maxSessionSecondsChangeTime()), "2026-05-11 20:00:00");
    EXPECT_FALSE(manager.isChangeScheduled());
    EXPECT_EQ(server.removed, (std::vector<std::string>{"ScheduledMaxSessionSeconds",
                                                        "ScheduledMaxSessionSecondsChangeTime"}));
}

TEST_F(SessionLimitTest, ANeverChangedLimitCanBeRaisedIntoASchedule) {
    manager.setMaxSessionSeconds(3600);
    // The limit was set without a change time, so its age is the largest value, well beyond seven
    // days, and the raise is accepted with the usual delay of one day.
    EXPECT_EQ(manager.changeLimit(7200, true), 86400);
    // Lowering while a change waits replaces the waiting value and commits it at once.
    EXPECT_EQ(manager.changeLimit(1800, true), 0);
    EXPECT_EQ(manager.maxSessionSeconds(), 1800);
    EXPECT_FALSE(manager.isChangeScheduled());
    // The change keeps the time of the one that was waiting, a day ahead of now, while the plain
    // lowering in ChangingTheLimit is stamped with the current time.
    EXPECT_EQ(str(manager.maxSessionSecondsChangeTime()), "2026-05-11 20:00:00");
}

}  // namespace
