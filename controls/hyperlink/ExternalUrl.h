#pragma once

#include <QUrl>
#include <chrono>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {

// Whether an address may leave the client for the system browser (or mail program): an
// absolute "http" or "https" address with a host, or a "mailto" address with a recipient.
// Anything else could start a local program or open a file.
bool isOpenableExternalUrl(const QUrl& url);

// The program's one way to the system browser: opens an address there, showing the wait
// cursor for a moment while the browser starts. Addresses that are not openable are logged
// and dropped. Answers whether a browser took the address.
bool openExternalUrl(const kel::base::CStringUtf8& text);
bool openExternalUrl(const QUrl& url);

// How long the wait cursor stays after an address was handed to the browser.
std::chrono::milliseconds externalUrlCursorTime();
void setExternalUrlCursorTime(std::chrono::milliseconds time);

}  // namespace Zevaz::scl
