#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/button/Button.h"
#include "skins/panels/SkinActionButton.h"

namespace Zevaz::gui {

// A table button that stands for one of the player actions it serves: the skin lists their
// names, the table turns them into codes and assigns the action on offer.
class IActionButton : public ISkinActionButton {
public:
    ~IActionButton() override = default;

    // Kind 0 (widget) only; any other kind gives null.
    static std::unique_ptr<IActionButton> create(int kind, scl::IButtonEvents* events);

    void clearActions() override;
    void addActionName(const kel::base::CStringUtf8& name) override;
    bool hasActionName(const kel::base::CStringUtf8& name) const;
    void addActionCode(std::int32_t code);
    bool hasActionCode(std::int32_t code) const;
    // The button stands for the code when it serves it; otherwise for nothing, without text.
    bool setAction(std::int32_t code);
    std::int32_t action() const { return m_action; }
    const std::vector<std::int32_t>& actionCodes() const { return m_codes; }
    const std::vector<kel::base::CStringUtf8>& actionNames() const { return m_names; }

protected:
    virtual void clearButtonText() = 0;

    std::int32_t m_action = 0;
    std::vector<std::int32_t> m_codes;
    std::vector<kel::base::CStringUtf8> m_names;
};

template <class Button>
class CActionButtonImpl : public IActionButton, public Button {
public:
    explicit CActionButtonImpl(scl::IButtonEvents* events) : Button(events, false, false) {}
    scl::IButton* actionButton() override { return this; }

protected:
    void clearButtonText() override { this->setText({}); }
};

class CWidgetActionButton : public CActionButtonImpl<scl::CWidgetButton> {
public:
    explicit CWidgetActionButton(scl::IButtonEvents* events) : CActionButtonImpl(events) {}
};

// Change-cash (preset amount) types: 0 none, 1 minimum, 2 pot, 3 all-in, 4 big blinds (before
// the flop only), 5 half pot, 6 two thirds, 7 three quarters, 8 percent of the pot (after the
// flop only).
std::map<std::int32_t, kel::base::CStringUtf8> changeCashButtonTypeNames();
// The code of an exact key; anything else, "cbt.none" included, gives 0.
std::int32_t changeCashTypeFromText(const kel::base::CStringUtf8& text);
// The key of codes 1 to 8; empty for 0 and any other code.
kel::base::CStringUtf8 changeCashTypeToText(std::int32_t code);
bool isValidPreFlopType(std::int32_t code);
bool isValidPostFlopType(std::int32_t code);
bool isBigBlindType(std::int32_t code);

// A preset-amount button next to the bet slider: one type before the flop, one after.
class IChangeCashButton {
public:
    virtual ~IChangeCashButton() = default;

    // Kind 0 (widget) only; any other kind gives null.
    static std::unique_ptr<IChangeCashButton> create(int kind, scl::IButtonEvents* events);

    // Throws ELogicError for a type not allowed at that stage; nothing changes then.
    void setPreFlopType(std::int32_t type);
    void setPostFlopType(std::int32_t type);
    void setPreFlopKey(const kel::base::CStringUtf8& key) { m_preFlopKey = key; }
    void setPostFlopKey(const kel::base::CStringUtf8& key) { m_postFlopKey = key; }
    bool switchToPreFlop();
    bool switchToPostFlop();
    // Only the pre-flop or the post-flop type is accepted.
    bool selectType(std::int32_t type);

    std::int32_t type() const { return m_type; }
    std::int32_t preFlopType() const { return m_preFlopType; }
    std::int32_t postFlopType() const { return m_postFlopType; }
    const kel::base::CStringUtf8& preFlopKey() const { return m_preFlopKey; }
    const kel::base::CStringUtf8& postFlopKey() const { return m_postFlopKey; }
    bool isPreFlopMode() const { return m_preFlopMode; }
    double bigBlindMultiple = 0.0;
    std::uint32_t percent = 0;

    virtual scl::IButton* changeCashButton() = 0;

protected:
    virtual void clearButtonText() = 0;

private:
    void takeType(std::int32_t type);

    std::int32_t m_type = 0;
    std::int32_t m_preFlopType = 0;
    std::int32_t m_postFlopType = 0;
    kel::base::CStringUtf8 m_preFlopKey = "cbt.none";
    kel::base::CStringUtf8 m_postFlopKey = "cbt.none";
    bool m_preFlopMode = true;
};

template <class Button>
class CChangeCashButtonImpl : public IChangeCashButton, public Button {
public:
    explicit CChangeCashButtonImpl(scl::IButtonEvents* events) : Button(events, false, false) {}
    scl::IButton* changeCashButton() override { return this; }

protected:
    void clearButtonText() override { this->setText({}); }
};

class CWidgetChangeCashButton : public CChangeCashButtonImpl<scl::CWidgetButton> {
public:
    explicit CWidgetChangeCashButton(scl::IButtonEvents* events) : CChangeCashButtonImpl(events) {}
};

}  // namespace Zevaz::gui
