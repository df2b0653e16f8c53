#pragma once

#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz::scl {
class IButton;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CPokerControlBinder;

// What the bank-up information needs of its table window.
class IPokerBankUpInfoHost {
public:
    virtual ~IPokerBankUpInfoHost() = default;
    // The room's page about the bank-up as its configuration names it; empty when it names
    // none or the window has no application behind it.
    virtual kel::base::CStringUtf8 pageAddress() const = 0;
    // The page opened in the browser.
    virtual void openPage(const kel::base::CStringUtf8& address) = 0;
};

// The bank-up information button ("/btn_bank_up_info") beside the bank-up box: a link-like
// button that opens the room's page about the bank-up. The option box rules show it with the
// box. GUI thread only.
class CPokerBankUpInfo {
public:
    CPokerBankUpInfo(std::unique_ptr<IPokerBankUpInfoHost> host,
                     std::unique_ptr<scl::IButton> button);
    ~CPokerBankUpInfo();
    CPokerBankUpInfo(const CPokerBankUpInfo&) = delete;
    CPokerBankUpInfo& operator=(const CPokerBankUpInfo&) = delete;

    // The button made again from the skin, with the pointing hand over it.
    void bind(CPokerControlBinder& binder);
    // The room's page, where it names one.
    void open();
    scl::IButton& button() { return *m_button; }

private:
    std::unique_ptr<IPokerBankUpInfoHost> m_host;
    std::unique_ptr<scl::IButton> m_button;
};

}  // namespace Zevaz::forms
