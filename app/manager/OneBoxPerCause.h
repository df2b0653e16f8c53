#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"

class QObject;

namespace Zevaz {
namespace scl {
class IForm;
}

namespace cc {

// The error boxes of failed requests that stand open now, one per cause (its caption and text)
// and window: boxes stand at one place, so a second box of the same cause hid under the first
// (three were open where one showed). A cause may be shown again once its box is answered or
// its window has gone.
class COneBoxPerCause {
public:
    // The box over the form, unless one of the cause stands open over it.
    void showErrorBox(scl::IForm& form, const kel::base::CStringUtf8& text,
                      const kel::base::CStringUtf8& caption);

private:
    struct COpen {
        QPointer<QObject> window;
        std::string cause;
    };
    // Shared with the boxes' answers, which may come after the holder has gone.
    std::shared_ptr<std::vector<COpen>> m_open = std::make_shared<std::vector<COpen>>();
};

}  // namespace cc
}  // namespace Zevaz
