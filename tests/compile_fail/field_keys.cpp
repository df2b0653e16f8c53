// Built by the compile-fail check, once per case: case 0 must compile; every other case must
// fail on the line that carries its marker.

#include "base/text/StringUtf8.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/messages/MessageFactory.h"

using namespace Zevaz;

void useKeys(CMessage& message) {
    message.set(keys::SitDown::cash, 5LL);
    const kel::base::CStringUtf8 text = message.get(keys::Login::password);
    (void)text;
#if VZ_CASE == 1
    message.set(keys::SitDown::cash, text);  // wrong-case-1: a text into a Funds field
#elif VZ_CASE == 2
    kel::base::CStringUtf8 funds = message.get(keys::SitDown::cash);  // wrong-case-2: Funds as text
#elif VZ_CASE == 3
    message.set(keys::SitDown::amount, 5LL);  // wrong-case-3: no such field
#elif VZ_CASE == 4
    message.set(keys::PlayerTables::playerEntryIdxs, 3u);  // wrong-case-4: a list set as a number
#elif VZ_CASE == 5
    CMessageFactory::instance().clear();  // wrong-case-5: the shared factory is read-only
#endif
}
