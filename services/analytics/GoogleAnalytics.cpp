/*
 * Turns client events into encoded hits and posts them in batches from a timer. The track methods
 * name the event and hand it to queueHit(), which adds the common parameters and appends the
 * encoded text to m_pendingHits; flush() empties that queue into POST requests. Exceptions inside
 * queueHit() and flush() are logged there and do not reach the caller.
 */
#include "services/analytics/GoogleAnalytics.h"

#include <QSysInfo>
#include <QUrl>

#include <exception>

#include "base/logging/Logger.h"
#include "config/strings/GlobalStrings.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "services/system/Version.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.GoogleAnalytics");

CStringUtf8 osText() {
    return fromQString(QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion());
}

// A value as it travels: "?" dropped, then every byte but the unreserved ones percent-encoded,
// so that no text of a hit can add or change a parameter ("/" arrives as "%2F").
QByteArray encodedValue(const CStringUtf8& value) {
    // For example "a/b?c&d" becomes "a%2Fbc%26d".
    QString text = toQString(value);
    text.remove(QLatin1Char('?'));
    return QUrl::toPercentEncoding(text);
}

}  // namespace

// Paths that differ just in where their slashes stand share a name: "a/bc" and "ab/c" both give
// "dlg_abc".
CStringUtf8 analyticsScreenName(const CStringUtf8& layoutPath) {
    CStringUtf8 name("dlg_");
    for (const char* p = layoutPath.begin(); p != layoutPath.end(); ++p) {
        if (*p != '/')
            name.appendRange(p, p + 1);
    }
    return name;
}

CGoogleAnalytics::CGoogleAnalytics(const CStringUtf8& trackingId, CNetworkClient* client,
                                   ScreenSize screenSize, CStringUtf8 endpoint)
    : m_trackingId(trackingId),
      m_client(client),
      m_screenSize(std::move(screenSize)),
      m_endpoint(std::move(endpoint)),
      m_timer(std::make_unique<QTimer>()) {
    if (!m_endpoint.toLower().startsWith("https://")) {
        KEL_LOG_WARN(s_log, "The analytics endpoint is not https; nothing will be sent");
        m_endpoint.clear();
    }
    m_timer->setInterval(flushPeriodMs);
    // The lambda holds a bare this. The timer belongs to this object, so the connection ends with
    // it.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { onTimer(); });
    m_timer->start();
}

CGoogleAnalytics::~CGoogleAnalytics() {
    m_timer->stop();
}

// Describes the machine for the login and exception hits. A 1920 by 1080 screen gives "sr" the
// value "1920x1080", and an empty language qualifier is reported as "en-us".
CGoogleAnalytics::Parameters CGoogleAnalytics::environment() const {
    Parameters parameters;
    if (m_screenSize) {
        const auto [width, height] = m_screenSize();
        parameters.emplace_back(
            "sr", CStringUtf8::fromInt32(width) + "x" + CStringUtf8::fromInt32(height));
    }
    const CStringUtf8 language = globalStrings().currentQualifier();
    parameters.emplace_back("ul", language.isEmpty() ? CStringUtf8("en-us") : language);
    parameters.emplace_back("ua", osText());
    return parameters;
}

void CGoogleAnalytics::queueHit(const CStringUtf8& uid, const char* hitType,
                                Parameters parameters) {
    if (m_trackingId.isEmpty())
        return;
    try {
        // The common parameters come first, then the event's own. A cashier click of uid "7" reads
        // "v=1&t=event&tid=...&uid=7&av=...&an=VostraZevaz&ec=cashier&ea=click".
        Parameters all{{"v", "1"},
                       {"t", hitType},
                       {"tid", m_trackingId},
                       {"uid", uid},
                       {"av", formatWithStrings("%1 (%2)", getBuildVersion(), osText())},
                       {"an", applicationName}};
        all.insert(all.end(), parameters.begin(), parameters.end());
        QByteArray hit;
        for (const auto& [name, value] : all) {
            // An empty value drops the whole parameter: without a user the hit has no "uid" at all
            // rather than "uid=".
            if (name[0] == '\0' || value.isEmpty())
                continue;
            if (!hit.isEmpty())
                hit.append('&');
            hit.append(name).append('=').append(encodedValue(value));
        }
        // Trimmed before the new hit is added: with 101 waiting, one is dropped, and the new hit
        // brings the count back to 101.
        while (m_pendingHits.size() > queueLimit)
            m_pendingHits.pop_front();
        m_pendingHits.emplace_back(hit.constData(), static_cast<std::size_t>(hit.size()));
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "CGoogleAnalytics::queueHit Exception ", typeid(e).name(),
                      " caught. Message: ", e.what());
    } catch (...) {
        KEL_LOG_ERROR(s_log, "CGoogleAnalytics::queueHit Unknown exception caught.");
    }
}

void CGoogleAnalytics::flush() {
    if (m_pendingHits.empty() || m_client == nullptr || m_endpoint.isEmpty())
        return;
    try {
        while (!m_pendingHits.empty()) {
            QByteArray body;
            // 45 waiting hits leave as three requests of 20, 20 and 5, with one hit per line.
            for (std::size_t count = 0; count < hitsPerBatch && !m_pendingHits.empty(); ++count) {
                // A reference into the queue, so its bytes must be copied before pop_front()
                // destroys the string. Once popped, a hit is not put back if its post fails.
                const CStringUtf8& hit = m_pendingHits.front();
                body.append(hit.c_str(), static_cast<int>(hit.byteSize()));
                m_pendingHits.pop_front();
                if (!m_pendingHits.empty())
                    body.append('\n');
            }
            auto request = std::make_unique<CNetworkRequest>(CNetworkRequest::kindPost, m_endpoint);
            request->body = body;
            // Counted before the hand-over, so that a completion reported during executeRequest()
            // cannot take the count below zero.
            ++m_sending;
            // Ownership is given up here; the request must not be touched after this call.
            m_client->executeRequest(request.release(), this, false);
        }
    } catch (const std::exception& e) {
        KEL_LOG_ERROR(s_log, "CGoogleAnalytics::flush Exception ", typeid(e).name(),
                      " caught. Message: ", e.what());
    } catch (...) {
        KEL_LOG_ERROR(s_log, "CGoogleAnalytics::flush Unknown exception caught.");
    }
}

// In the measurement protocol "ec" is the event's category and "ea" its action.
void CGoogleAnalytics::trackCashierClick(const CStringUtf8& uid) {
    queueHit(uid, "event", {{"ec", "cashier"}, {"ea", "click"}});
}

void CGoogleAnalytics::trackChatSent(const CStringUtf8& uid) {
    // One chat hit per session: the first message disarms the flag, later ones return here, and
    // trackSessionEnd() arms it again.
    if (!m_chatEventArmed)
        return;
    m_chatEventArmed = false;
    queueHit(uid, "event", {{"ec", "chat"}, {"ea", "sent"}});
}

void CGoogleAnalytics::trackSessionEnd(const CStringUtf8& uid) {
    queueHit(uid, "event", {{"sc", "end"}});
    m_chatEventArmed = true;
}

void CGoogleAnalytics::trackException(const CStringUtf8& uid, const CStringUtf8& description,
                                      bool fatal) {
    // The protocol takes the fatal flag as "1" or "0". Being text, "0" is not empty and so is not
    // dropped by queueHit().
    Parameters parameters{{"exd", description}, {"exf", fatal ? "1" : "0"}};
    const Parameters env = environment();
    parameters.insert(parameters.end(), env.begin(), env.end());
    queueHit(uid, "exception", std::move(parameters));
}

void CGoogleAnalytics::trackLogin(const CStringUtf8& uid) {
    Parameters parameters{{"ec", "Authentication"}, {"ea", "Login"}};
    const Parameters env = environment();
    parameters.insert(parameters.end(), env.begin(), env.end());
    queueHit(uid, "event", std::move(parameters));
}

void CGoogleAnalytics::trackOpenAccountClick(const CStringUtf8& uid) {
    queueHit(uid, "event", {{"ec", "openaccount"}, {"ea", "click"}});
}

void CGoogleAnalytics::trackScreenView(const CStringUtf8& uid, const CStringUtf8& screen) {
    queueHit(uid, "screenview", {{"cd", screen}});
}

void CGoogleAnalytics::trackSignUpComplete(const CStringUtf8& uid) {
    queueHit(uid, "event", {{"ec", "signup"}, {"ea", "complete"}});
}

void CGoogleAnalytics::trackSitToTableClick(const CStringUtf8& uid) {
    queueHit(uid, "event", {{"ec", "sit2table"}, {"ea", "click"}});
}

}  // namespace cc
}  // namespace Zevaz
