#include "controls/web/ExternalLinkHook.h"

#include <QDebug>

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
    // The scheme only: addresses may carry tokens in their query.
    qDebug() << "openExternalLink: no opener connected, dropped an address of scheme"
             << url.scheme();
}

}  // namespace Zevaz::scl
