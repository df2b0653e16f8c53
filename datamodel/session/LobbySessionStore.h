#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "base/system/CriticalSection.h"
#include "base/text/StringUtf8.h"
#include "datamodel/session/SecretText.h"
#include "protocol/records/LobbyRecords.h"

namespace Zevaz::cdm {

// The room's figures from the lobby state message.
struct CLobbyStats {
    std::int32_t upTime = 0;
    std::int32_t sessions = 0;
    std::int32_t activePlayers = 0;
    std::int32_t activeTables = 0;
    std::int32_t activeTournaments = 0;
    bool softPaused = false;
    bool chatDisabled = false;
    std::int64_t badBeatJackpot = 0;
    std::int64_t monteCarloBoardJackpot = 0;
    std::int64_t smartJackpot = 0;
    std::int32_t tablesEffective = 0;
    std::int32_t sessionsEffective = 0;
    std::int32_t playingPlayersEffective = 0;
};

// Why a login that the client made by itself ended without the player logged in, as the windows
// tell it: the room's words of a refusal (may be empty), or its answer could not be read.
struct CLoginLoss {
    kel::base::CStringUtf8 roomText;
    bool answerUnreadable = false;
};

// The current session with the lobby: configuration and login marks, the session's start and
// first balances, the credentials the game servers are given, and the room's statistics. The
// credentials and the session text live in memory only and are wiped when dropped.
class CLobbySessionStore {
public:
    // The current UTC date-time text; tests put a clock of their own in its place.
    using UtcNow = std::function<kel::base::CStringUtf8()>;

    explicit CLobbySessionStore(UtcNow utcNow = nullptr);
    CLobbySessionStore(const CLobbySessionStore&) = delete;
    CLobbySessionStore& operator=(const CLobbySessionStore&) = delete;

    std::atomic<bool> configured{false};
    std::atomic<bool> loggedIn{false};
    // Some receiver has already been told that authorization is required; cleared by each
    // login request so that the next such answer is handled once again.
    std::atomic<bool> authorizationPromptShown{false};
    // The login went with the lobby connection and the kept credentials log the player in again
    // on the next one: the windows keep his look meanwhile. Ends with that login's answer, or
    // with a login or logout of the player's own.
    std::atomic<bool> loginResumes{false};
    // Switches the windows read: user ids limited to the strict text set, the alternative
    // texts of layouts, and a login under way (login prompts then start none).
    std::atomic<bool> strictUserIds{false};
    std::atomic<bool> alternativeTexts{false};
    std::atomic<bool> loginInProgress{false};

    // A lost lobby connection: configured and the statistics go, the session stays.
    void reset();
    void markLoggedIn();
    // Ends the session: its start time and first balances are forgotten.
    void clearLogin();

    void setLoginName(const kel::base::CStringUtf8& name);
    void setLoginPassword(const kel::base::CStringUtf8& password);
    kel::base::CStringUtf8 getLoginName() const;
    kel::base::CStringUtf8 getLoginPassword() const;
    // Both credentials wiped.
    void dropCredentials();

    // The server's authorization token of the session: sent as "oldAuth" by the logins that
    // the model makes by itself within a session (game servers, a reconnected lobby).
    void setSessionText(const kel::base::CStringUtf8& text);
    kel::base::CStringUtf8 sessionText() const;
    // The token of the last session that ended (or of the last run), sent as "oldAuth" by the
    // player's own login. It outlives the session text, which a logout wipes.
    void setPreviousSessionText(const kel::base::CStringUtf8& text);
    kel::base::CStringUtf8 previousSessionText() const;
    // A session ends: its token, when it has one, becomes the previous one.
    void keepSessionTextAsPrevious();

    bool hasInitialBalance(std::int32_t moneyType) const;
    void setInitialBalance(std::int32_t moneyType, std::int64_t amount);
    std::int64_t getInitialBalance(std::int32_t moneyType) const;

    kel::base::CStringUtf8 loginTime() const;
    std::uint32_t sessionSeconds() const;
    std::uint32_t serverUpTimeNow() const;

    void setStats(const CLobbyStats& stats, std::vector<CLobbyStatDetail> details,
                  std::int32_t tablesNonEmpty);
    CLobbyStats stats() const;
    std::vector<CLobbyStatDetail> statDetails() const;
    // The figures and their detail lines of one reply, copied together.
    std::pair<CLobbyStats, std::vector<CLobbyStatDetail>> statsWithDetails() const;
    std::int32_t tablesNonEmpty() const;
    kel::base::CStringUtf8 statsReceivedAt() const;

    bool relogin() const;
    void setRelogin(bool value);

    // The password's buffer, for tests that check the wipe.
    const char* passwordBuffer() const { return m_loginPassword.buffer(); }

private:
    kel::base::CStringUtf8 now() const;
    // Whole seconds from a date-time text to now; 0 for the zero date.
    std::uint32_t secondsSince(const kel::base::CStringUtf8& from) const;

    mutable kel::base::system::CCriticalSection m_lock;
    const UtcNow m_utcNow;
    kel::base::CStringUtf8 m_loginTime;
    std::map<std::int32_t, std::int64_t> m_initialBalances;
    kel::base::CStringUtf8 m_loginName;
    CSecretText m_loginPassword;
    CSecretText m_sessionText;
    CSecretText m_previousSessionText;
    CLobbyStats m_stats;
    std::vector<CLobbyStatDetail> m_statDetails;
    std::int32_t m_tablesNonEmpty = 0;
    kel::base::CStringUtf8 m_statsReceivedAt;
    bool m_relogin = false;
};

}  // namespace Zevaz::cdm
