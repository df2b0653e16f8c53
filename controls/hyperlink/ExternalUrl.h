#pragma once

#include <QUrl>
#include <chrono>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

// Whether an address may leave the client for the system browser: an absolute
// "http" or "https" address with a host. Anything else could start a local
// program or open a file.
bool isOpenableExternalUrl(const QUrl& url);

// Opens an address in the system browser, showing the wait cursor for a moment
// while the browser starts. Addresses that are not openable are logged and dropped.
void openExternalUrl(const kel::base::CStringUtf8& text);
void openExternalUrl(const QUrl& url);
// The name the rest of the application uses; the same function.
inline void openUrlInBrowser(const kel::base::CStringUtf8& text) {
    openExternalUrl(text);
}

// How long the wait cursor stays after an address was handed to the browser.
std::chrono::milliseconds externalUrlCursorTime();
void setExternalUrlCursorTime(std::chrono::milliseconds time);

}  // namespace Zevaz::scl
