/*
 * Ties a skin button to a web page whose address the host supplies. The address is read afresh on
 * each open(), so nothing is cached between presses, and an empty one makes the press do nothing.
 */
#include "table/window/PokerBankUpInfo.h"

#include <QWidget>

#include "controls/button/Button.h"
#include "table/window/PokerActionAreaIds.h"
#include "table/window/PokerControlBinder.h"

namespace Zevaz::forms {

namespace {

constexpr std::uint32_t kBankUpInfoStyle = 0x4a;

}  // namespace

CPokerBankUpInfo::CPokerBankUpInfo(std::unique_ptr<IPokerBankUpInfoHost> host,
                                   std::unique_ptr<scl::IButton> button)
    : m_host(std::move(host)), m_button(std::move(button)) {}

CPokerBankUpInfo::~CPokerBankUpInfo() = default;

void CPokerBankUpInfo::bind(CPokerControlBinder& binder) {
    binder.button(*m_button, "/btn_bank_up_info", CPokerActionAreaIds::kBankUpInfo,
                  kBankUpInfoStyle, nullptr);
    // Set on every bind, after the binder has handled the button; without a Qt widget the cursor
    // is left alone.
    if (QWidget* widget = m_button->window().qtWidget())
        widget->setCursor(Qt::PointingHandCursor);
}

void CPokerBankUpInfo::open() {
    const kel::base::CStringUtf8 address = m_host->pageAddress();
    if (!address.isEmpty())
        m_host->openPage(address);
}

}  // namespace Zevaz::forms
