#pragma once

#include <cstdint>

#include "dialogs/framework/ZevazPanelImpl.h"
#include "table/gamedata/TableModelParts.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::gui {
class CGameDataHelperBase;
class CGameOptionsHolder;
class CTableDialogBase;
}  // namespace Zevaz::gui

namespace Zevaz::cc {
class CAppWebServices;
class CTournamentNavigation;
}  // namespace Zevaz::cc

namespace Zevaz::forms {

// What a panel of a table window needs of its window: the data model's parts, the table, the
// window's game data and form orientation, and the application's web services,
// tournaments and the player's game options when there is an application.
// The game data's copy of the table record follows the game each hand deals, so what means
// the table itself (a mixed table or not) is read from the table's own game letter.
struct TablePanelContext {
    gui::CTableModelParts parts;  // the window's (all null without a model)
    cc::CNotificationPump* pump = nullptr;
    gui::CZevazDialogsHolder* registry = nullptr;  // where the panel registers (may be null)
    gui::IZevazDialog* window = nullptr;
    std::uint32_t tableId = 0;
    std::int32_t tableGameType = 0;  // the table record's own letter ('#' for a mixed table)
    gui::CGameDataHelperBase* gameData = nullptr;
    int orientation = 0;
    // The application's, when the window has one.
    cc::CAppWebServices* webServices = nullptr;
    cc::CTournamentNavigation* tournaments = nullptr;
    gui::CGameOptionsHolder* gameOptions = nullptr;
};
// window: the table window the panel shows in, with the table it is bound to and the
// application's parts it took.
TablePanelContext tablePanelContext(gui::CTableDialogBase& window,
                                    gui::CZevazDialogsHolder* registry = nullptr);

// A widget panel laid out and worded by its table's skin, never by the client skin.
class CTablePanelBase : public CTableSkinned<gui::CWidgetZevazPanel> {
public:
    explicit CTablePanelBase(const TablePanelContext& context);
    ~CTablePanelBase() override;

    const TablePanelContext& context() const { return m_context; }

protected:
    // base, with "_vertical" before the suffix when the window stands upright and the skin
    // has that variant.
    kel::base::CStringUtf8 orientedPath(const kel::base::CStringUtf8& base,
                                        const kel::base::CStringUtf8& suffix) const;
    // The phone layouts: the program's choice (never made on the desktop), and the table
    // window's own (its game data's phone flag, set only with the program's choice).
    virtual bool programPhoneLayouts() const;
    bool tablePhoneLayout() const;
    static kel::base::CStringUtf8 phoneSuffix(bool phone) { return phone ? "_xphone" : ""; }
    // A poker table laid out as Chinese poker whose skin has base + "_chinese" (+ "_xphone"
    // with the table's phone layout).
    bool hasChineseVariant(const kel::base::CStringUtf8& base) const;
    // The text with "%1" replaced (a "%" before any other character keeps that character).
    kel::base::CStringUtf8 withArg(const kel::base::CStringUtf8& key,
                                   const kel::base::CStringUtf8& arg) const;
    void closePanel(int result);
    std::uint32_t skinTableId() const override { return m_context.tableId; }

    TablePanelContext m_context;
};

}  // namespace Zevaz::forms
