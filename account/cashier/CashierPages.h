#pragma once

#include <cstdint>

#include "base/text/StringUtf8.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// The cashier site's pages: 0 its default page, 1 status, 2 deposit, 3 cash-out, 4 transfer
// (with a player's nick), 5 exchange, 6 history, 7 redeem codes.
enum : std::int32_t { kCashierTransferPage = 4 };

// The page's name in the site; empty for page 0 and unknown pages.
CStringUtf8 cashierPageName(std::int32_t page);
// The page of a name ("transfer" ...); 0 for an empty or unknown name.
std::int32_t cashierPageId(const CStringUtf8& name);
// The name under which the page takes a nick: in the address ("transferNick") or as a script
// command ("change-transfer-nick"); empty for every page but the transfer page.
CStringUtf8 cashierNickCommand(std::int32_t page, bool scriptForm);
// The cashier's address opened on a page: widget-cashier[defaultPage] and, with a nick,
// widget-cashier[<nick command>] as percent-encoded query items. Page 0 leaves it as it is.
CStringUtf8 cashierPageAddress(const CStringUtf8& address, std::int32_t page,
                               const CStringUtf8& nick);
// The script that switches an open cashier to the page (and hands it the nick); every
// argument a script string literal. Empty for page 0.
CStringUtf8 cashierPageScript(std::int32_t page, const CStringUtf8& nick);
// The address without its "auth" query item: what may be handed to the system browser or
// written to a log.
CStringUtf8 withoutAuth(const CStringUtf8& address);

}  // namespace Zevaz::forms
