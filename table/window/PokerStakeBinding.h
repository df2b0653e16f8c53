#pragma once

#include <cstdint>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::cc {
class CNotificationPump;
}  // namespace Zevaz::cc

namespace Zevaz::scl {
class IForm;
}  // namespace Zevaz::scl

namespace Zevaz::gui {
class CGameOptionsHolder;
class CResLoader;
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CPokerActionButtons;
class CPokerBetAmount;

// What the stake binding needs of its table window beside the table it is bound to.
class IPokerStakeBindingHost {
public:
    virtual ~IPokerStakeBindingHost() = default;
    virtual cc::CNotificationPump* pump() const = 0;
    // The window's form, where the inline controls are made.
    virtual scl::IForm* form() = 0;
    virtual gui::CResLoader& loader() = 0;
    virtual kel::base::CStringUtf8 layoutPath() const = 0;
    // The form's orientation (1 portrait), which the skin's stake panel follows.
    virtual int orientation() const = 0;
    // The stake controls go into their own form for the skin's panel nodes.
    virtual bool ownForm(bool hasNode, bool hasVertical) const = 0;
};

// The poker window's side of the bet amount's stake controls: bound inline in the table form
// or in the skin's own stake panel, reading the table's money and big blind and the decision's
// stake facts, the panel's confirm playing the action as its button would; and the amounts
// written as the table writes them (in big blinds where the player chose it). GUI thread only.
class CPokerStakeBinding {
public:
    // binding: the table whose amounts they are; texts and options: the window's; the bet
    // amount owns the controls; the action buttons play the panel's confirm.
    CPokerStakeBinding(std::unique_ptr<IPokerStakeBindingHost> host,
                       const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                       const gui::CGameOptionsHolder& options, CPokerBetAmount& betAmount,
                       CPokerActionButtons& actionButtons);
    ~CPokerStakeBinding();
    CPokerStakeBinding(const CPokerStakeBinding&) = delete;
    CPokerStakeBinding& operator=(const CPokerStakeBinding&) = delete;

    // The stake controls made again, inline or in their own form as the skin and host say.
    void bind();
    // An amount of the table's money as the table shows it.
    kel::base::CStringUtf8 amountText(std::int64_t amount) const;

private:
    std::int64_t bigBlindNow() const;

    std::unique_ptr<IPokerStakeBindingHost> m_host;
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    const gui::CGameOptionsHolder& m_options;
    CPokerBetAmount& m_betAmount;
    CPokerActionButtons& m_actionButtons;
};

}  // namespace Zevaz::forms
