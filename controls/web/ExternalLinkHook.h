#pragma once

#include <QUrl>
#include <functional>

namespace Zevaz::scl {

// Where rich edits and web views send addresses that leave the client for the system
// browser: the external address opener, unless a handler is set in its place.
using ExternalLinkHandler = std::function<void(const QUrl&)>;
void setExternalLinkHandler(ExternalLinkHandler handler);
void openExternalLink(const QUrl& url);

}  // namespace Zevaz::scl
