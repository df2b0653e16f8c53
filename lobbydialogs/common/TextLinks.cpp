/*
 * Decides which links may leave the client and opens those through the desktop, with the check and
 * the opening sharing one strict parse.
 */
#include "lobbydialogs/common/TextLinks.h"

#include <QDesktopServices>
#include <QUrl>

#include "controls/text/QtText.h"

namespace Zevaz::forms {

namespace {

QUrl parsed(const kel::base::CStringUtf8& url) {
    return QUrl(scl::toQString(url), QUrl::StrictMode);
}

}  // namespace

bool isAllowedTextLink(const kel::base::CStringUtf8& url) {
    const QUrl link = parsed(url);
    if (!link.isValid() || link.isRelative())
        return false;
    const QString scheme = link.scheme().toLower();
    // A mail link has a path but no host, so "mailto:" alone fails here, while web links need a
    // host.
    if (scheme == QLatin1String("mailto"))
        return !link.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !link.host().isEmpty();
}

bool openTextLink(const kel::base::CStringUtf8& url) {
    if (!isAllowedTextLink(url))
        return false;
    QDesktopServices::openUrl(parsed(url));
    return true;
}

}  // namespace Zevaz::forms
