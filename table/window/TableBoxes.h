#pragma once

#include <functional>

#include "base/text/StringUtf8.h"

class QObject;

namespace Zevaz::forms {

// The boxes a table window shows over itself that wait for the player without blocking: a
// plain box and a question (answered gets the box's code), the program's skinned box of a
// layout, the child dialogs closed, and the object whose life guards the answers.
class ITableBoxes {
public:
    virtual ~ITableBoxes() = default;
    virtual void showBox(const kel::base::CStringUtf8& text, const kel::base::CStringUtf8& caption,
                         std::function<void(int code)> answered) = 0;
    virtual void askQuestion(const kel::base::CStringUtf8& text,
                             const kel::base::CStringUtf8& caption,
                             std::function<void(int code)> answered) = 0;
    // False (nothing shown) in a run without the program's windows; closed runs once it is
    // answered.
    virtual bool showSkinnedBox(const kel::base::CStringUtf8& layout,
                                const kel::base::CStringUtf8& text,
                                const kel::base::CStringUtf8& caption,
                                std::function<void()> closed) = 0;
    // The program's skin has a box of that layout.
    virtual bool skinnedBoxExists(const kel::base::CStringUtf8& layout) const = 0;
    virtual void closeChildDialogs() = 0;
    // Null once the window is gone.
    virtual QObject* windowObject() const = 0;
};

}  // namespace Zevaz::forms
