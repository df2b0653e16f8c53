#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/text/StringUtf8.h"
#include "protocol/records/LobbyRecords.h"
#include "protocol/records/TournamentInfo.h"

namespace Zevaz::cc {
struct CTournamentEntryParts;
}
namespace Zevaz::cdm {
class CNotification;
class CPlayerAccountStore;
class CTournamentsStore;
class IDataModelBasics;
}  // namespace Zevaz::cdm
namespace Zevaz::gui {
class CSkinLS;
class IZevazDialog;
}  // namespace Zevaz::gui
namespace Zevaz::scl {
class IButton;
class IForm;
}  // namespace Zevaz::scl

namespace Zevaz::forms {

class CRegisterForTournamentDialog;
struct CLobbyAction;
struct CLobbyActionInputs;
struct CTournamentPanelParts;

// The steps the tournament lobby windows share. window is the lobby (the requester of what it
// sends, the parent of what it opens); form is the same object's form.

// Runs the register dialog modally; its result.
using AskRegister = std::function<int(CRegisterForTournamentDialog& dialog)>;

// The period of the lobby's refresh timer from the room's configuration, in milliseconds.
int tournamentTablesRefreshMs(const cdm::IDataModelBasics* model);
// The caption: the tournament's name, id and type, and who is logged in. Any of the model's
// parts may be null.
kel::base::CStringUtf8 tournamentLobbyCaption(const cdm::IDataModelBasics* model,
                                              const cdm::CTournamentsStore* tournaments,
                                              const cdm::CPlayerAccountStore* account,
                                              std::uint32_t tournamentId,
                                              const gui::CSkinLS& texts);
// What decides the registration buttons, read from the tournaments and the model's basics; the
// tournaments' parts are of a model.
CLobbyActionInputs readLobbyActionInputs(const CTournamentPanelParts& tournaments,
                                         const cdm::IDataModelBasics& model,
                                         std::uint32_t tournamentId, bool reEntryButtonExists);
// The take-seat button reads "Go to table" while every entry in play already sits at a table
// (the button then only brings that table forward), else "Take seat".
void labelTakeSeatButton(scl::IButton& button, const CLobbyAction& action,
                         const gui::CSkinLS& texts);

// The checks before a registration: nothing while registration is closed; the login first
// (retry then runs once it completed); the already-registered note. True when the registration
// may go on; raise brings the window forward before the note.
bool mayRegisterInTournament(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                             scl::IForm& form, std::uint32_t tournamentId,
                             std::function<void()> retry, bool raise);
// A registration: nothing while registration is closed; the login first (retry then runs
// once it completed); the already-registered note; else the register dialog, at once with
// money, or the ticket list asked first (pendingTicketEntries set, see takeTicketListReply).
void startTournamentRegistration(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                                 scl::IForm& form, std::uint32_t tournamentId,
                                 const AskRegister& ask, std::uint32_t& pendingTicketEntries,
                                 std::function<void()> retry);
// The reply to the window's own ticket-list request while a registration waits for it: the
// tickets cheapest first, and the entries to register. Only the request names the
// tournament. False (and nothing changed) for any other reply.
bool takeTicketListReply(const cdm::CNotification& n, std::uint32_t tournamentId,
                         std::uint32_t& pendingTicketEntries,
                         std::vector<CGrantTicketInfo>& tickets, std::uint32_t& count);
// Each entry still in play goes to its table: an open table window is brought forward, a
// known table opened, and an entry without a known table is confirmed.
void seatPlayerEntries(const cc::CTournamentEntryParts& parts, gui::IZevazDialog& window,
                       std::uint32_t tournamentId, const void* requester);

}  // namespace Zevaz::forms
