#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {

class ILocalizedTexts;

namespace cc {

// The application's main window as the services see it (the application manager implements
// it over the main lobby): the requester of their server requests, the source of localized
// texts, the owner of their non-blocking message boxes, and the usage analytics. GUI thread
// only; nothing here throws.
class IMainWindowAccess {
public:
    virtual ~IMainWindowAccess() = default;
    // The main window as a requester; null while there is none.
    virtual const void* mainWindowRequester() = 0;
    // Its localized texts; null while there is no main window.
    virtual const ILocalizedTexts* mainWindowTexts() = 0;
    // Non-blocking boxes on the main window; nothing while there is none.
    virtual void showInfoBox(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption) = 0;
    virtual void showErrorBox(const kel::base::CStringUtf8& text,
                              const kel::base::CStringUtf8& caption) = 0;
    // An exception hit for the analytics (sent only while the analytics user id is known).
    virtual void trackException(const kel::base::CStringUtf8& text, bool fatal) = 0;
};

// The caption of the services' boxes.
constexpr const char* kServicesBoxCaption = "Vostra Zevaz";

}  // namespace cc
}  // namespace Zevaz
