#include "controls/hyperlink/ExternalUrl.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>

#include "base/logging/Logger.h"
#include "controls/text/QtText.h"

namespace Zevaz::scl {

namespace {
kel::base::logging::CLogger s_log("SCL.ExternalUrl");
std::chrono::milliseconds g_cursorTime{1000};
}  // namespace

std::chrono::milliseconds externalUrlCursorTime() {
    return g_cursorTime;
}

void setExternalUrlCursorTime(std::chrono::milliseconds time) {
    g_cursorTime = time;
}

bool isOpenableExternalUrl(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto")) {
        return !url.path().isEmpty();
    }
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openExternalUrl(const kel::base::CStringUtf8& text) {
    return openExternalUrl(QUrl(toQString(text), QUrl::TolerantMode));
}

bool openExternalUrl(const QUrl& url) {
    if (!isOpenableExternalUrl(url)) {
        // The scheme alone: the rest may carry a session or a player's text.
        KEL_LOG_WARN(s_log, "openExternalUrl refused an address with the scheme: ",
                     url.scheme().toStdString());
        return false;
    }
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool opened = QDesktopServices::openUrl(url);
    // A timer instead of a sleep: the GUI keeps running while the browser starts.
    QTimer::singleShot(g_cursorTime, qApp, [] { QApplication::restoreOverrideCursor(); });
    return opened;
}

}  // namespace Zevaz::scl
