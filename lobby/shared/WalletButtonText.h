#pragma once

#include "datamodel/account/PlayerAccountStore.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/Currency.h"

namespace Zevaz::forms {

// The wallet button's text: its key with the player's real-money balance.
inline kel::base::CStringUtf8 walletButtonText(const ILocalizedTexts& texts,
                                               const cdm::CPlayerAccountStore& account) {
    return texts.getStringWithArg1("dlg.mainlobby.btn-wallet",
                                   formatFunds(account.getBalance('R'), 'R', true, true, false));
}

}  // namespace Zevaz::forms
