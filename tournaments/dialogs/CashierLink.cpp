/*
 * Keeps one opener callback for the program and hands it each cashier request, or logs the page
 * while none is installed.
 */
#include "tournaments/dialogs/CashierLink.h"

#include <utility>

#include "base/logging/Logger.h"

namespace Zevaz::forms {

namespace {

kel::base::logging::CLogger s_log("Forms.Cashier");

WebCashierOpener& opener() {
    // Built on first use, so it exists even for a caller that runs during static initialisation.
    static WebCashierOpener installed;
    return installed;
}

}  // namespace

void showWebCashier(const kel::base::CStringUtf8& pageId, const kel::base::CStringUtf8& nick) {
    if (opener()) {
        opener()(pageId, nick);
        return;
    }
    KEL_LOG_INFO(s_log, "Web cashier asked for page '", pageId, "': no cashier installed.");
}

void setWebCashierOpener(WebCashierOpener opener_) {
    opener() = std::move(opener_);
}

}  // namespace Zevaz::forms
