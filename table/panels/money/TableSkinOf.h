#pragma once

#include <cstdint>
#include <exception>

#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// A table's dialogs take their look and texts from the table's skin; null when the table has
// no skin manager (the dialog then falls back to the client skin).
gui::CResLoader* tableSkinLoader(std::uint32_t tableId);
CGlobalStrings* tableSkinStrings(std::uint32_t tableId);

// A dialog or panel laid out and worded by its table's skin (the client skin's when the table
// has none).
template <class Base>
class CTableSkinned : public Base {
public:
    using Base::Base;

    gui::CResLoader& getResLoader() const override {
        gui::CResLoader* loader = tableSkinLoader(skinTableId());
        return loader ? *loader : Base::getResLoader();
    }
    CGlobalStrings* skinStrings() const override {
        CGlobalStrings* strings = tableSkinStrings(skinTableId());
        return strings ? strings : Base::skinStrings();
    }

protected:
    // The table whose skin applies; 0 for none.
    virtual std::uint32_t skinTableId() const = 0;
    // The base's layout; one the skin cannot give is told in a warning box and closes the
    // dialog, unless the table took the dialog away while the box ran. True when the form stands.
    bool loadLayoutOrWarn() {
        try {
            Base::loadLayout();
        } catch (const std::exception& e) {
            if (this->survives(
                    [&] { this->warningBox(this->getString(e.what()), "Vostra Zevaz"); }))
                this->closeForm(0);
            return false;
        }
        return this->isCreated();
    }
};

}  // namespace Zevaz::forms
