#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "controls/form/Form.h"

namespace Zevaz::scl {

// A window's boxes without a loop of their own, at most one per cause at a time: a cause told
// again while its box stands (a server failing over and over) opens no second box, and once
// the box is gone the next telling opens one again. Nothing of the caller is reached after its
// form is gone. GUI thread only.
class CBoxPerCause {
public:
    enum class EIcon : int { Information = 1, Warning = 2, Error = 3 };

    // The box on the form, unless one of the cause stands: false then, and nothing opens.
    // closed runs once when the player answers or the form closes the box, never after the
    // form or this is gone.
    bool show(IForm& form, EIcon icon, const std::string& cause, const CStringUtf8& text,
              const CStringUtf8& title, std::function<void()> closed = {});
    bool isShown(const std::string& cause) const { return m_shown->count(cause) != 0; }

private:
    std::shared_ptr<std::set<std::string>> m_shown = std::make_shared<std::set<std::string>>();
};

}  // namespace Zevaz::scl
