/*
 * Brings the enabled states and ticks of an already built lobby menu bar into line with the
 * session, the account, the game options and the stored settings. refresh() recomputes everything
 * from those sources on each call and keeps nothing between calls, so it can run after any change.
 * It addresses items purely by id, which must match the ids the bar was built with.
 */
#include "lobby/menu/LobbyMenuStates.h"

#include <cstdint>
#include <utility>

#include "app/manager/GameOptions.h"
#include "controls/menu/Menu.h"
#include "datamodel/account/AccountQueries.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/dispatch/PendingRequests.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "lobby/shared/GameOptionCommands.h"
#include "services/settings/AppSettings.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Must equal the first notification language id of CLobbyMenuBar, since the language ticks below
// are addressed from this base.
constexpr int kFirstMailLanguageItem = 42000;

// Message types whose pending request keeps its command greyed.
constexpr std::int32_t kLoginRequest = 4;
constexpr std::int32_t kLogoutRequest = 5;
constexpr std::int32_t kGameReportRequest = 43;
constexpr std::int32_t kHandsHistoryRequest = 138;

// English is the empty code; the account may name it "en" or nothing.
CStringUtf8 languageOrEnglish(const CStringUtf8& code) {
    // Applied to both sides of the comparison in refresh(), so "" and "en" count as the same
    // language whichever side uses which.
    return code.isEmpty() ? CStringUtf8("en") : code;
}

}  // namespace

// The stores and options are held by reference and must outlive this object. The command list is
// copied into a vector, because an initializer_list's storage does not last beyond the call.
CLobbyMenuStates::CLobbyMenuStates(scl::CWidgetMenu& bar, const cdm::IDataModelBasics& basics,
                                   const cdm::CPlayerAccountStore& account,
                                   const cdm::CAccountQueries& queries,
                                   const cc::CGameOptions& options,
                                   std::initializer_list<int> ownAccountCommands)
    : m_bar(bar),
      m_basics(basics),
      m_account(account),
      m_queries(queries),
      m_options(options),
      m_ownAccountCommands(ownAccountCommands) {}

void CLobbyMenuStates::refresh() {
    if (m_bar.isEmpty())
        return;
    const bool ready = m_basics.isConfigured();
    // `loggedIn` and `guest` are both false until the model is configured, so neither login nor
    // logout is offered then. The && also keeps session() from being asked too early.
    const bool loggedIn = ready && m_basics.session().loggedIn;
    const bool guest = ready && !m_basics.session().loggedIn;
    // Called below only after loggedIn or guest has been found true, so the pending requests are
    // not queried on an unconfigured model.
    const auto pending = [this](std::int32_t type) {
        return m_basics.pendingRequests().isRequestPending(type, 0);
    };
    const cdm::CUserDetails account = m_account.details();
    const bool statisticsOff = m_options.option(gui::goDisableStatistics);
    const bool avatars = loggedIn && m_queries.getPlayerLevelInfo().allowChangeAvatar();
    // Commands missing from this table and from the own account commands, such as exit or about,
    // keep the state they were built with. While a logout is pending, 40111 is off because of the
    // request and 40101 is off because the player still counts as logged in.
    const std::pair<int, bool> enabled[] = {
        {40111, loggedIn && !pending(kLogoutRequest)},
        {40101, guest && !pending(kLoginRequest)},
        {40105, ready},
        {40102, guest},
        {40108, loggedIn},
        {40109, loggedIn},
        {40110, loggedIn},
        {40121, avatars},
        {40169, loggedIn},
        {40193, loggedIn},
        {40115, loggedIn && !pending(kGameReportRequest)},
        {40118, loggedIn && !pending(kHandsHistoryRequest)},
        {40122, loggedIn},
        {40147, loggedIn},
        {40148, loggedIn},
        {40157, loggedIn},
        {40119, ready},
        {40120, ready},
        {40178, loggedIn && !statisticsOff},
        {40172, loggedIn},
        {40194, loggedIn},
        {40152, loggedIn},
        {40164, loggedIn},
        {40165, loggedIn},
        {40168, loggedIn},
        {40170, loggedIn},
        {40175, loggedIn},
    };
    for (const auto& [id, on] : enabled)
        m_bar.setItemEnabled(id, on);
    for (const int id : m_ownAccountCommands)
        m_bar.setItemEnabled(id, loggedIn);

    for (const auto& [id, option] : kGameOptionCommands)
        m_bar.checkItem(id, m_options.option(option));
    m_bar.checkItem(40172, m_options.isFastTournamentRegistration());
    m_bar.checkItem(40178, m_options.isDailyResetStatistics());
    m_bar.checkItem(40194, m_options.isConsiderReRegisterInSpin());
    m_bar.checkItem(40176, m_options.chineseLeavedCardsDisplayOption() == 1);
    // The item shows the bounty notices as enabled while the setting is off.
    m_bar.checkItem(40183, !cc::CAppSettings().getBool("BountyMsgBox", false));
    m_bar.checkItem(40164, account.sendSystemNotifications);
    m_bar.checkItem(40165, account.sendInfoNotifications);

    // The notification language is the account's: it follows a login or a change made
    // elsewhere, and is chosen only while logged in.
    const auto& languages = gui::languageNameKeys();
    // Below two languages the bar has no language menu, so there is nothing left to update.
    if (languages.size() < 2)
        return;
    const CStringUtf8 mail = languageOrEnglish(account.notificationLang);
    for (std::size_t i = 0; i < languages.size(); ++i)
        m_bar.checkItem(kFirstMailLanguageItem + static_cast<int>(i),
                        languageOrEnglish(languages[i].second) == mail);
    m_bar.setItemEnabled(40167, loggedIn);
}

}  // namespace Zevaz::forms
