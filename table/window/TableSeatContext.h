#pragma once

#include <cstdint>

namespace Zevaz {
class CTableInfoPermanent;
}

namespace Zevaz::cdm {
class CClientDataModel;
}

namespace Zevaz::gui {
class CGameDataHelperBase;
class CTableBinding;
class IZevazDialog;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

// The table a playing window is bound to and the player's place at it, as the seating and
// sitting-out rules read it; the window owns it (it changes with each entry the window opens).
class ITableSeatContext {
public:
    virtual ~ITableSeatContext() = default;
    virtual cdm::CClientDataModel* model() const = 0;
    // The model's parts the window is bound to (its common questions, the tables' requests, ...).
    virtual const gui::CTableBinding& binding() const = 0;
    virtual const CTableInfoPermanent& table() const = 0;
    virtual std::uint32_t entry() const = 0;
    // Null before the window is bound to its table.
    virtual gui::CGameDataHelperBase* gameData() const = 0;
    // The window's dialog side: the requester of every request, the owner of the dialogs.
    virtual gui::IZevazDialog& requester() = 0;
    virtual bool isClientSeated() const = 0;
};

// The player may run this club table: its creator, or where it belongs to a union an owner or
// manager (the creator too unless the union keeps it to them). A club's pause and its buy-in
// confirmation spare him.
bool hasClubPausePrivilege(const ITableSeatContext& context);
// The player may resume this club table: its club's owner or manager (or, where it belongs to
// a union, the union's, the club's manager too unless the union keeps it to its owners).
bool hasClubManagerPrivilege(const ITableSeatContext& context);
// The money the table plays for: the tournament's at a tournament table once bound.
std::int32_t playedMoneyType(const ITableSeatContext& context);

}  // namespace Zevaz::forms
