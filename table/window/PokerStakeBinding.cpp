/*
 * Connects the bet amount's stake controls to one table. bind() gathers the table's identity,
 * money settings and a set of callbacks into one binding and hands it to the controls, which ask
 * back through them for the big blind, amount texts and stake facts, and to play a confirmed
 * action. The callbacks capture this object, so it must outlive their use by the controls.
 * amountText() also serves callers directly, with the same format the controls get.
 */
#include "table/window/PokerStakeBinding.h"

#include "base/logging/Logger.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/TableInfo.h"
#include "table/gamedata/GameDataHelper.h"
#include "table/window/PokerActionButtons.h"
#include "table/window/PokerBetAmount.h"
#include "table/window/StakeAmountControls.h"
#include "table/window/TableBinding.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.Table");

}  // namespace

CPokerStakeBinding::CPokerStakeBinding(std::unique_ptr<IPokerStakeBindingHost> host,
                                       const gui::CTableBinding& binding,
                                       const ILocalizedTexts& texts,
                                       const gui::CGameOptionsHolder& options,
                                       CPokerBetAmount& betAmount,
                                       CPokerActionButtons& actionButtons)
    : m_host(std::move(host)),
      m_binding(binding),
      m_texts(texts),
      m_options(options),
      m_betAmount(betAmount),
      m_actionButtons(actionButtons) {}

CPokerStakeBinding::~CPokerStakeBinding() = default;

void CPokerStakeBinding::bind() {
    gui::CResLoader& loader = m_host->loader();
    const CTableInfoPermanent& table = m_binding.table();
    // Only the two flags are wanted from this call; they tell the host which panel nodes the skin
    // has, and so whether the controls get a form of their own. The path itself comes from the
    // host.
    bool hasNode = false;
    bool hasVertical = false;
    CTableStakeControlsPanel::layoutPathFor(loader, m_host->orientation(), &hasNode, &hasVertical);
    CStakeAmountControls::Binding binding;
    binding.model = m_binding.modelParts().model;
    binding.pump = m_host->pump();
    binding.window = m_host->form();
    binding.texts = &m_texts;
    binding.tableId = table.tableId;
    binding.options = &m_options;
    binding.money.moneyType = table.MT;
    // Amounts are shown in big blinds only if the player chose so and the table is not ante-only.
    binding.money.bigBlindDisplay = m_options.option(gui::goConvertTableFundsToBB) &&
                                    (table.tableFlags & table_flags::kAnteOnly) == 0;
    binding.money.bigBlind = bigBlindNow();
    // The value above is a snapshot from binding time; this callback gives the current big blind
    // when asked.
    binding.money.bigBlindNow = [this] { return bigBlindNow(); };
    binding.money.tableAmount = [this](std::int64_t amount) { return amountText(amount); };
    binding.facts = [this] {
        // The facts are read afresh on each call. Without poker game data or a drawn state,
        // default facts are returned instead of dereferencing null.
        const auto* helper = dynamic_cast<const gui::CGameDataHelper*>(m_binding.gameData());
        return helper && helper->drawingState ? stakeFactsOf(*helper, m_options) : CStakeFacts();
    };
    // The stake panel's confirm plays the action as its button would.
    binding.confirm = [this](std::int32_t action) {
        // An exception from playing the action stops here: it is logged and reported as not
        // played, rather than passing into the controls that called.
        try {
            return m_actionButtons.playAction(action, true, false);
        } catch (const std::exception& e) {
            KEL_LOG_ERROR(s_log, "stake confirm: ", e.what());
            return false;
        }
    };
    m_betAmount.controls().bind(binding, loader, m_host->layoutPath(),
                                m_host->ownForm(hasNode, hasVertical));
}

CStringUtf8 CPokerStakeBinding::amountText(std::int64_t amount) const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    // The option is read on each call, so a changed display setting shows in the next text without
    // binding again.
    return gui::formatTableAmount(amount, m_binding.table(), helper ? helper->currentBigBlind() : 0,
                                  true, m_options.option(gui::goConvertTableFundsToBB));
}

std::int64_t CPokerStakeBinding::bigBlindNow() const {
    const gui::CGameDataHelperBase* helper = m_binding.gameData();
    // The table record's big blind serves only until there is game data with a current one.
    return helper ? helper->currentBigBlind() : m_binding.table().bigBlind;
}

}  // namespace Zevaz::forms
