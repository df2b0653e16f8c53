#pragma once

#include <cstddef>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cc {
class CAppSettings;
}
namespace gui {

// A block of options that travels as a whole: the table hot keys and the change-cash buttons.
// Each field has one key, used in the settings store (copies of earlier versions) and as the
// server-stored user option.
class COptionBlock {
public:
    enum class EKind { Flag, Text, Color, UInt, Double };
    struct CField {
        const char* key;
        EKind kind;
        const char* defaultValue;  // in the block's own form (below)
    };

    // Values are kept as texts: flags "1"/"0", colours and numbers in decimal (a colour with
    // red in its lowest byte), doubles as "%0.13g".
    explicit COptionBlock(const std::vector<CField>& fields);

    std::size_t size() const { return m_fields->size(); }
    const CField& field(std::size_t i) const { return (*m_fields)[i]; }
    // -1 when the block has no such key.
    int indexOf(const kel::base::CStringUtf8& key) const;
    const kel::base::CStringUtf8& value(std::size_t i) const { return m_values[i]; }
    kel::base::CStringUtf8 value(const char* key) const;
    void setValue(std::size_t i, const kel::base::CStringUtf8& value) { m_values[i] = value; }
    // Texts byte by byte, doubles by value (NaN never equal).
    bool differs(std::size_t i, const COptionBlock& other) const;
    bool operator==(const COptionBlock& other) const;

    // As a user option: flags "1"/"0", colours "#RRGGBB", numbers in decimal.
    kel::base::CStringUtf8 wireText(std::size_t i) const;
    // From a user option: flags are true for "1" only; colours "#" and six or eight
    // hexadecimal digits, or a bare hexadecimal number. False when the text does not fit.
    bool setFromWire(std::size_t i, const kel::base::CStringUtf8& text);
    // The stored copy of the field, when the settings store has one.
    bool readStored(std::size_t i, const cc::CAppSettings& settings);

private:
    const std::vector<CField>* m_fields;
    std::vector<kel::base::CStringUtf8> m_values;
};

using CTableHotKeysOptions = COptionBlock;
using CChangeCashButtonsOptions = COptionBlock;

// The blocks with their defaults.
CTableHotKeysOptions tableHotKeysDefaults();
CChangeCashButtonsOptions changeCashButtonsDefaults();

}  // namespace gui
}  // namespace Zevaz
