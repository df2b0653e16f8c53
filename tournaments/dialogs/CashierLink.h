#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

// The one entry to the web cashier: opens it on a page (empty: its default page) for a
// player (empty: the logged-in one) and brings it forward. Until the cashier is installed it
// only logs the request.
void showWebCashier(const kel::base::CStringUtf8& pageId, const kel::base::CStringUtf8& nick);

using WebCashierOpener =
    std::function<void(const kel::base::CStringUtf8& pageId, const kel::base::CStringUtf8& nick)>;
// The cashier's windows install their opener here; an empty one takes it away.
void setWebCashierOpener(WebCashierOpener opener);

}  // namespace Zevaz::forms
