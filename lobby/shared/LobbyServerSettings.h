#pragma once

#include "base/text/StringUtf8.h"

namespace Zevaz {
class CMiniConfig;
}
namespace Zevaz::cdm {
class CAccountRequests;
class CPlayerAccountStore;
}  // namespace Zevaz::cdm

namespace Zevaz::forms {

// A list's refresh interval as the server configures it ("TablesListUpdateInterval" and the
// like), in milliseconds: whole seconds from one to a day; an unreadable value keeps 30.
int listUpdateIntervalMs(const CMiniConfig& config, const char* name);

// Asks the server to write to the player in another language ("en" for the empty code, the
// default language), keeping his notification choices; nothing when it is his language already.
void requestNotificationLanguage(const cdm::CPlayerAccountStore& account,
                                 cdm::CAccountRequests& requests, kel::base::CStringUtf8 code,
                                 const void* requester);

// The two kinds of the room's notices the player may switch on and off.
enum class ENotices { System, Info };

// Asks the server to send one kind of notices or not, keeping his language and the other kind
// as his account has them (sent even when the switch does not change).
void requestNoticesSwitch(const cdm::CPlayerAccountStore& account, cdm::CAccountRequests& requests,
                          ENotices kind, bool on, const void* requester);

}  // namespace Zevaz::forms
