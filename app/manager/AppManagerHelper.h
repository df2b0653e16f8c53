#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {

// The windows the application manager opens, reached through the window factory. The GUI
// issues implement it over the real windows; tests put a double in its place. GUI thread only.
class IAppManagerHelper {
public:
    enum class EBox { Information, Warning, Error };

    virtual ~IAppManagerHelper() = default;

    // A box over the main window when there is one, else over the active window. Modal boxes
    // return when closed; the others at once.
    virtual void showBox(EBox kind, const kel::base::CStringUtf8& caption,
                         const kel::base::CStringUtf8& text, bool modal) = 0;
    // A non-blocking Yes/No question; answered calls back with true for Yes.
    virtual void askYesNo(const kel::base::CStringUtf8& caption, const kel::base::CStringUtf8& text,
                          std::function<void(bool)> answered) = 0;
    virtual bool hasMainWindow() const = 0;
    virtual void closeMainWindow(int result) = 0;
    virtual void openInBrowser(const kel::base::CStringUtf8& address) = 0;
    virtual void showActivateAccountDialog() = 0;
    // False when the skin has a two-factor code dialog and it was opened.
    virtual bool showTfaCodeDialog() = 0;
    virtual void showForgotPasswordPage(const kel::base::CStringUtf8& login) = 0;
    virtual void setBusyCursor(bool busy) = 0;
};

}  // namespace cc
}  // namespace Zevaz
