/*
 * Passes an outgoing address to one replaceable handler shared by the whole process; while that
 * handler is empty, openExternalUrl takes the address.
 */
#include "controls/web/ExternalLinkHook.h"

#include "controls/hyperlink/ExternalUrl.h"

namespace Zevaz::scl {

namespace {
ExternalLinkHandler& handler() {
    static ExternalLinkHandler instance;
    return instance;
}
}  // namespace

void setExternalLinkHandler(ExternalLinkHandler h) {
    handler() = std::move(h);
}

void openExternalLink(const QUrl& url) {
    if (handler()) {
        handler()(url);
        return;
    }
    openExternalUrl(url);
}

}  // namespace Zevaz::scl
