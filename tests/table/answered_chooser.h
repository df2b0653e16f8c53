#pragma once
// The colour chooser of a table window's player menu, answered by the test.

#include <cstdint>
#include <optional>

#include "table/window/TablePlayerMenu.h"

namespace tabletest {

// Where the chooser was started, and its answer: none (cancelled) or this label. The real
// chooser instead when asked for (it must not block the table).
struct AnsweredChooser {
    std::optional<std::uint32_t> pickedLabel;
    std::uint32_t chooserStart = 0;
    void answerChooser(Zevaz::forms::CTablePlayerMenu& menu, bool real) {
        if (real) {
            menu.setChooser({});
            return;
        }
        menu.setChooser(
            [this](std::uint32_t label, Zevaz::forms::CTablePlayerMenu::LabelPicked done) {
                chooserStart = label;
                done(pickedLabel);
            });
    }
};

}  // namespace tabletest
