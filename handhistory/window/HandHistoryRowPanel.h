#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/button/Button.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::forms {

// The replay button the hand history window puts into the "control" cell of a hand's row.
class CHandHistoryCashTablesListItemBuiltInPanel : public gui::CWidgetZevazPanel,
                                                   public scl::IButtonEvents {
public:
    using ReplayCallback = std::function<void(std::uint32_t gameId)>;
    static constexpr int kReplayId = 10801;

    // layoutPath: empty for "/hand_history_cash_tables_list_builtin_panel".
    CHandHistoryCashTablesListItemBuiltInPanel(cdm::CClientDataModel* dataModel,
                                               cc::CNotificationPump* pump,
                                               gui::CZevazDialogsHolder* owner,
                                               const kel::base::CStringUtf8& layoutPath,
                                               std::uint32_t gameId, ReplayCallback onReplay);
    ~CHandHistoryCashTablesListItemBuiltInPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    // Each row's panel under its own name in the owner's registry.
    kel::base::CStringUtf8 getDialogType() const override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    std::uint32_t gameId() const { return m_gameId; }
    scl::IButton& replayButton() { return *m_replay; }

private:
    kel::base::CStringUtf8 m_layoutPath;
    std::uint32_t m_gameId;
    ReplayCallback m_onReplay;
    std::unique_ptr<scl::IButton> m_replay;
};

}  // namespace Zevaz::forms
