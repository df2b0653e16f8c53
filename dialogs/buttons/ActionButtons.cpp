/*
 * Keeps what a table button stands for: one of the player actions it serves, or one of two preset
 * bet types chosen by the stage of the hand. Code 0 means nothing in both cases and clears the
 * button's text. For any other code the text is left alone, so setting it is up to the caller.
 */
#include "dialogs/buttons/ActionButtons.h"

#include <algorithm>

#include "base/text/Exceptions.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

namespace {

struct ChangeCashType {
    std::int32_t code;
    const char* key;
};
// In the order the keys are compared.
constexpr ChangeCashType kChangeCashTypes[] = {
    {1, "cbt.min"},     {5, "cbt.12"}, {6, "cbt.23"},   {7, "cbt.34"},
    {8, "cbt.percent"}, {4, "cbt.bb"}, {2, "cbt.bank"}, {3, "cbt.allin"},
};

// Keeps the order of first insertion. Names and codes are filtered separately, so equal positions
// in the two lists need not belong together.
template <class T>
void appendOnce(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

}  // namespace

std::unique_ptr<IActionButton> IActionButton::create(int kind, scl::IButtonEvents* events) {
    if (kind != scl::IWindow::Widget)
        return nullptr;
    return std::make_unique<CWidgetActionButton>(events);
}

// Leaves m_action alone; the next setAction decides it against the new codes.
void IActionButton::clearActions() {
    m_codes.clear();
    m_names.clear();
}

void IActionButton::addActionName(const CStringUtf8& name) {
    appendOnce(m_names, name);
}

bool IActionButton::hasActionName(const CStringUtf8& name) const {
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

void IActionButton::addActionCode(std::int32_t code) {
    appendOnce(m_codes, code);
}

bool IActionButton::hasActionCode(std::int32_t code) const {
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

// With codes 3 and 5, setAction(5) returns true and action() is 5; setAction(7) then returns
// false, resets the action to 0 and empties the text.
bool IActionButton::setAction(std::int32_t code) {
    if (hasActionCode(code)) {
        m_action = code;
        return true;
    }
    m_action = 0;
    clearButtonText();
    return false;
}

std::map<std::int32_t, CStringUtf8> changeCashButtonTypeNames() {
    // Code 0 is added by hand because the table lacks it, which is also why
    // changeCashTypeToText(0) is empty.
    std::map<std::int32_t, CStringUtf8> names{{0, "cbt.none"}};
    for (const ChangeCashType& type : kChangeCashTypes)
        names.emplace(type.code, type.key);
    return names;
}

std::int32_t changeCashTypeFromText(const CStringUtf8& text) {
    for (const ChangeCashType& type : kChangeCashTypes)
        if (text == type.key)
            return type.code;
    return 0;
}

CStringUtf8 changeCashTypeToText(std::int32_t code) {
    for (const ChangeCashType& type : kChangeCashTypes)
        if (type.code == code)
            return type.key;
    return {};
}

// setPreFlopType and setPostFlopType repeat these limits in their own tests, so a new type has to
// be allowed in both places.
bool isValidPreFlopType(std::int32_t code) {
    return code < 5;
}

bool isValidPostFlopType(std::int32_t code) {
    return code != 4;
}

bool isBigBlindType(std::int32_t code) {
    return code == 4;
}

std::unique_ptr<IChangeCashButton> IChangeCashButton::create(int kind, scl::IButtonEvents* events) {
    if (kind != scl::IWindow::Widget)
        return nullptr;
    return std::make_unique<CWidgetChangeCashButton>(events);
}

// Only stores the type. The one in use, type(), changes at the next switchToPreFlop or selectType.
void IChangeCashButton::setPreFlopType(std::int32_t type) {
    if (type > 4)
        throw kel::base::ELogicError("IChangeCashButton::setPreFlopType: Wrong pre-flop type");
    m_preFlopType = type;
}

void IChangeCashButton::setPostFlopType(std::int32_t type) {
    if (type == 4)
        throw kel::base::ELogicError("IChangeCashButton::setPostFlopType: Wrong post-flop type");
    m_postFlopType = type;
}

void IChangeCashButton::takeType(std::int32_t type) {
    m_type = type;
    if (type == 0)
        clearButtonText();
}

bool IChangeCashButton::switchToPreFlop() {
    m_preFlopMode = true;
    takeType(m_preFlopType);
    return true;
}

bool IChangeCashButton::switchToPostFlop() {
    m_preFlopMode = false;
    takeType(m_postFlopType);
    return true;
}

// Either stage's type is accepted whatever the current mode, and the mode stays as it is. Type 0
// passes while one of the two is still unset, and clears the text.
bool IChangeCashButton::selectType(std::int32_t type) {
    if (type != m_preFlopType && type != m_postFlopType)
        return false;
    takeType(type);
    return true;
}

}  // namespace Zevaz::gui
