#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobbydialogs/tablecreation/TableCreationParts.h"

namespace Zevaz::forms {

class CTableCreationDesktopPanel;

// The window around the desktop table creation panel: the panel in its place (scrolling when
// the skin gives it an area), and Create and Close buttons of its own. Closes with 7 once the
// table is created, with 0 when the player closes it.
class CTableCreationDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    CTableCreationDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const CTableCreationParts& parts, std::int32_t gameType,
                         std::uint32_t clubId);
    ~CTableCreationDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/createtabledialog"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool canClose(int result) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* button) override;
    void endWithCode(int code);

    CTableCreationDesktopPanel* panel() { return m_panel; }
    scl::IButton& createButton() { return *m_create; }
    scl::IButton& closeButton() { return *m_close; }

private:
    void dropPanels();

    const CTableCreationParts m_parts;
    std::int32_t m_gameType;
    bool m_ownsPanel = true;
    gui::CPanelRef<gui::IZevazPanel> m_container;
    gui::CPanelRef<CTableCreationDesktopPanel> m_panel;
    std::unique_ptr<scl::IButton> m_create;
    std::unique_ptr<scl::IButton> m_close;
};

}  // namespace Zevaz::forms
