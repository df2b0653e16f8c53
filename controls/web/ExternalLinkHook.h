#pragma once

#include <QUrl>
#include <functional>

namespace Zevaz::scl {

// Where rich edits and web views send addresses that leave the client for the system
// browser. The application connects the library's external address opener here; while
// nothing is connected, such addresses are logged and dropped.
using ExternalLinkHandler = std::function<void(const QUrl&)>;
void setExternalLinkHandler(ExternalLinkHandler handler);
void openExternalLink(const QUrl& url);

}  // namespace Zevaz::scl
