/*
 * Registers the spy for each scheme in kSchemes while it lives, and unregisters them afterwards.
 */
#include "url_spy.h"

namespace vztest {

UrlSpy::UrlSpy() {
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlSpy::~UrlSpy() {
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace vztest
