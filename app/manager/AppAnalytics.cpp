/*
 * Forwards usage events to one CGoogleAnalytics service that exists between create() and drop().
 * Each hit checks for that service first, so a call before, after or without it does nothing. Hits
 * also need a logged-in player, except trackException, which needs a non-empty client id instead.
 * The id is read at the moment of the hit, so it must be set before the first hit meant to carry
 * it.
 */
#include "app/manager/AppAnalytics.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include "config/MiniConfig.h"
#include "services/analytics/GoogleAnalytics.h"

namespace Zevaz {
namespace cc {

using kel::base::CStringUtf8;

CAppAnalytics::CAppAnalytics(IAppAnalyticsHost& host) : m_host(host) {}

CAppAnalytics::~CAppAnalytics() = default;

// Without a configuration nothing is made and a later call can still succeed; once the service
// exists, further calls change nothing. The endpoint is read only here, so setEndpoint has to come
// first.
void CAppAnalytics::create() {
    const CMiniConfig* config = m_host.clientConfig();
    if (m_analytics || !config)
        return;
    const CStringUtf8 endpoint =
        m_endpoint.isEmpty() ? CStringUtf8(CGoogleAnalytics::defaultEndpoint) : m_endpoint;
    CGoogleAnalytics::ScreenSize screenSize;
    // The screen is known only to a program with the GUI side of Qt.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        // Asked at each call, not once here; without a primary screen the size is 0 x 0.
        screenSize = [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            const QSize size = screen != nullptr ? screen->size() : QSize(0, 0);
            return std::pair<std::int32_t, std::int32_t>(size.width(), size.height());
        };
    }
    m_analytics =
        std::make_unique<CGoogleAnalytics>(config->getString("GoogleAnalyticsTID"),
                                           m_host.networkClient(), std::move(screenSize), endpoint);
}

void CAppAnalytics::endSession() {
    if (m_analytics) {
        trackSessionEnd();
        // Runs even when no player is logged in and the session end above was skipped.
        m_analytics->flush();
    }
}

bool CAppAnalytics::isSending() const {
    return m_analytics && m_analytics->isSending();
}

void CAppAnalytics::drop() {
    m_analytics.reset();
}

void CAppAnalytics::trackSessionEnd() {
    if (m_analytics && m_host.isLoggedIn())
        m_analytics->trackSessionEnd(m_clientId);
}

void CAppAnalytics::trackLogin() {
    if (!m_analytics || !m_host.isLoggedIn())
        return;
    m_analytics->trackLogin(m_clientId);
    if (m_crashDetected) {
        m_analytics->trackException(m_clientId, "Crash detected", true);
        // Cleared so that a second login in the same run does not tell the crash again. The early
        // return above leaves the flag set for a later login.
        m_crashDetected = false;
    }
}

// The hits that need only the player's id: one forward each, sent while a player is logged in.
void CAppAnalytics::trackHit(void (CGoogleAnalytics::*hit)(const CStringUtf8&)) {
    if (m_analytics && m_host.isLoggedIn())
        (m_analytics.get()->*hit)(m_clientId);
}

void CAppAnalytics::trackCashierClick() {
    trackHit(&CGoogleAnalytics::trackCashierClick);
}

void CAppAnalytics::trackChatSent() {
    trackHit(&CGoogleAnalytics::trackChatSent);
}

void CAppAnalytics::trackOpenAccountClick() {
    trackHit(&CGoogleAnalytics::trackOpenAccountClick);
}

void CAppAnalytics::trackSignupComplete() {
    trackHit(&CGoogleAnalytics::trackSignUpComplete);
}

void CAppAnalytics::trackSitToTableClick() {
    trackHit(&CGoogleAnalytics::trackSitToTableClick);
}

void CAppAnalytics::trackScreenView(const CStringUtf8& screen) {
    if (m_analytics && m_host.isLoggedIn())
        m_analytics->trackScreenView(m_clientId, screen);
}

void CAppAnalytics::trackException(const CStringUtf8& text, bool fatal) {
    if (m_analytics && !m_clientId.isEmpty())
        m_analytics->trackException(m_clientId, text, fatal);
}

}  // namespace cc
}  // namespace Zevaz
