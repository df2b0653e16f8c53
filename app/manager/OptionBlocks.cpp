#include "app/manager/OptionBlocks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/manager/GameOptionsHolder.h"
#include "services/settings/AppSettings.h"

namespace Zevaz {
namespace gui {

using kel::base::CStringUtf8;
using Kind = COptionBlock::EKind;

namespace {

// Three frames the player tells apart at a glance, in the room's own colours (opaque, red in
// the low byte): the active table amber, the next in the queue green, the one waiting too long
// red.
constexpr const char* kActiveFrameAmber = "4278233586";   // #F2A900
constexpr const char* kNextFrameGreen = "4283410479";     // #2FA84F
constexpr const char* kInsistentFrameRed = "4282729942";  // #D64545

// In the order the fields are sent.
const std::vector<COptionBlock::CField> kHotKeyFields = {
    {"TableHotKeys_UseHotKeys", Kind::Flag, "0"},
    {"TableHotKeys_UseAutoBet", Kind::Flag, "0"},
    {"TableHotKeys_UseMoveCursorOnActiveTable", Kind::Flag, "0"},
    {"TableHotKeys_UseColoredFrames", Kind::Flag, "0"},
    {"TableHotKeys_ActivateTableOnMouseMove", Kind::Flag, "0"},
    {"TableHotKeys_CheckHotKeySequence", Kind::Text, "C"},
    {"TableHotKeys_FoldHotKeySequence", Kind::Text, "F"},
    {"TableHotKeys_BetHotKeySequence", Kind::Text, "R"},
    {"TableHotKeys_CallHotKeySequence", Kind::Text, "K"},
    {"TableHotKeys_AllInHotKeySequence", Kind::Text, "A"},
    {"TableHotKeys_IncrementBetAmountHotKeySequence", Kind::Text, "Up"},
    {"TableHotKeys_DecrementBetAmountHotKeySequence", Kind::Text, "Down"},
    {"TableHotKeys_TableTileHotKeySequence", Kind::Text, "T"},
    {"TableHotKeys_TableCascadeHotKeySequence", Kind::Text, "Q"},
    {"TableHotKeys_ActiveFrameColor", Kind::Color, kActiveFrameAmber},
    {"TableHotKeys_NextFrameColor", Kind::Color, kNextFrameGreen},
    {"TableHotKeys_InsistentFrameColor", Kind::Color, kInsistentFrameRed},
    {"TableHotKeys_ExtraEntryHotKeySequence", Kind::Text, "S"},
};

const std::vector<COptionBlock::CField> kChangeCashFields = {
    {"ChangeCashBtn1PreKey", Kind::Text, "cbt.min"},
    {"ChangeCashBtn2PreKey", Kind::Text, "cbt.bb"},
    {"ChangeCashBtn3PreKey", Kind::Text, "cbt.bank"},
    {"ChangeCashBtn4PreKey", Kind::Text, "cbt.allin"},
    {"ChangeCashBtn1PostKey", Kind::Text, "cbt.min"},
    {"ChangeCashBtn2PostKey", Kind::Text, "cbt.12"},
    {"ChangeCashBtn3PostKey", Kind::Text, "cbt.bank"},
    {"ChangeCashBtn4PostKey", Kind::Text, "cbt.allin"},
    {"ChangeCashPercent1", Kind::UInt, "60"},
    {"ChangeCashPercent2", Kind::UInt, "60"},
    {"ChangeCashPercent3", Kind::UInt, "60"},
    {"ChangeCashPercent4", Kind::UInt, "60"},
    {"ChangeCashBBValue1", Kind::Double, "2.5"},
    {"ChangeCashBBValue2", Kind::Double, "2.5"},
    {"ChangeCashBBValue3", Kind::Double, "2.5"},
    {"ChangeCashBBValue4", Kind::Double, "2.5"},
};

CStringUtf8 doubleText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%0.13g", value);
    return text;
}

}  // namespace

COptionBlock::COptionBlock(const std::vector<CField>& fields) : m_fields(&fields) {
    for (const CField& field : fields)
        m_values.emplace_back(field.defaultValue);
}

int COptionBlock::indexOf(const CStringUtf8& key) const {
    for (std::size_t i = 0; i < size(); ++i) {
        if (key == field(i).key)
            return static_cast<int>(i);
    }
    return -1;
}

CStringUtf8 COptionBlock::value(const char* key) const {
    const int i = indexOf(key);
    return i < 0 ? CStringUtf8() : m_values[static_cast<std::size_t>(i)];
}

bool COptionBlock::differs(std::size_t i, const COptionBlock& other) const {
    if (field(i).kind == Kind::Double) {
        const double a = std::strtod(m_values[i].c_str(), nullptr);
        const double b = std::strtod(other.m_values[i].c_str(), nullptr);
        return std::isnan(a) || std::isnan(b) || a != b;
    }
    return !(m_values[i] == other.m_values[i]);
}

bool COptionBlock::operator==(const COptionBlock& other) const {
    if (m_fields != other.m_fields)
        return false;
    for (std::size_t i = 0; i < size(); ++i) {
        if (differs(i, other))
            return false;
    }
    return true;
}

CStringUtf8 COptionBlock::wireText(std::size_t i) const {
    if (field(i).kind != Kind::Color)
        return m_values[i];
    const auto color = static_cast<std::uint32_t>(std::strtoul(m_values[i].c_str(), nullptr, 10));
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

bool COptionBlock::setFromWire(std::size_t i, const CStringUtf8& text) {
    const std::string value = text.trimmed().c_str();
    switch (field(i).kind) {
        case Kind::Flag:
            m_values[i] = value == "1" ? "1" : "0";
            return true;
        case Kind::Text:
            m_values[i] = text;
            return true;
        case Kind::UInt:
            m_values[i] = std::to_string(std::strtoul(value.c_str(), nullptr, 10)).c_str();
            return true;
        case Kind::Double:
            m_values[i] = doubleText(std::strtod(value.c_str(), nullptr));
            return true;
        case Kind::Color: {
            std::uint32_t color = 0;
            if (!value.empty() && value[0] == '#') {
                if (!parseColor(value.c_str(), color))
                    return false;
            } else {
                // A bare hexadecimal number is already in the block's layout.
                if (value.empty() ||
                    value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    return false;
                color = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 16));
            }
            m_values[i] = std::to_string(color).c_str();
            return true;
        }
    }
    return false;
}

bool COptionBlock::readStored(std::size_t i, const cc::CAppSettings& settings) {
    const char* key = field(i).key;
    if (!settings.contains(key))
        return false;
    switch (field(i).kind) {
        case Kind::Flag:
            m_values[i] = settings.getBool(key, false) ? "1" : "0";
            break;
        case Kind::Text:
            m_values[i] = settings.getString(key, "");
            break;
        case Kind::Color:
        case Kind::UInt:
            m_values[i] = std::to_string(settings.getUInt(key, 0)).c_str();
            break;
        case Kind::Double:
            m_values[i] = doubleText(settings.getDouble(key, 0));
            break;
    }
    return true;
}

CTableHotKeysOptions tableHotKeysDefaults() {
    return COptionBlock(kHotKeyFields);
}

CChangeCashButtonsOptions changeCashButtonsDefaults() {
    return COptionBlock(kChangeCashFields);
}

}  // namespace gui
}  // namespace Zevaz
