#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class ICheckBox;
}

namespace Zevaz::forms {

// The check boxes of the poker window's action area by control id: made once each, bound anew
// from the skin on every rebuild of the form, and read or set by id. A box the skin lacks, or
// one dropped, is absent: reads answer false and writes do nothing. GUI thread only.
class CPokerActionAreaBoxes {
public:
    using MakeBox = std::function<std::unique_ptr<scl::ICheckBox>()>;
    explicit CPokerActionAreaBoxes(MakeBox make);
    ~CPokerActionAreaBoxes();

    // The bound box of the id; null when not in the skin or not bound.
    scl::ICheckBox* box(int id) const;
    // The id's box with no window, ready to be made from the skin again.
    scl::ICheckBox& rebind(int id);
    // The id's box goes from the form (the table does not offer it).
    void drop(int id);
    void show(int id, bool show);
    bool shown(int id) const;
    bool checked(int id) const;
    // Sets the tick without a click's notice.
    void setChecked(int id, bool checked);
    // The text, ended by a line feed as the boxes' texts are.
    void setText(int id, const kel::base::CStringUtf8& text);
    void clear();

private:
    struct Slot {
        int id;
        std::unique_ptr<scl::ICheckBox> box;
    };
    MakeBox m_make;
    std::vector<Slot> m_slots;
};

}  // namespace Zevaz::forms
