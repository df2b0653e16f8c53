#pragma once

#include "app/manager/OptionBlocks.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::forms {

class COptionsDialog;

// One page of the options window: a panel at its own layout path that applies its values when
// the window is accepted. A page first answers whether it can apply (validateSettings, every
// page is asked before any applies), then applies (applySettings).
class COptionsDialogPage : public gui::CWidgetZevazPanel {
public:
    COptionsDialogPage(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                       const kel::base::CStringUtf8& layoutPath);
    ~COptionsDialogPage() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }

    // The framework's load, then the controls from the data and a refresh; a failure shows an
    // error box and closes the page with 0.
    void loadLayout() override;

    // False keeps the window open and nothing is applied; the page tells the player why.
    virtual bool validateSettings() { return true; }
    // False when the page refused (after telling the player why).
    virtual bool applySettings() = 0;

    // The window that holds the page; changes the page makes at once through the application
    // manager are its own and rebuild nothing.
    void setOwnerWindow(COptionsDialog* window) { m_owner = window; }
    COptionsDialog* ownerWindow() const { return m_owner; }

    // The table hot-key block the page edits: the window's one copy that all its pages share
    // (so that the page applied last cannot undo another's edits), else the page's own.
    gui::CTableHotKeysOptions& hotKeysCopy();

protected:
    // Without a window, the page's own copy from the host's game options; the window keeps its
    // shared copy itself.
    void loadHotKeys(const IOptionsPageHost& host);
    // Runs an option change the page makes outside the OK walk.
    void ownChange(const std::function<void()>& change);
    // The usual error box of the pages, not blocking.
    void showPageError(const std::exception& e);

private:
    kel::base::CStringUtf8 m_layoutPath;
    COptionsDialog* m_owner = nullptr;
    gui::CTableHotKeysOptions m_hotKeys = gui::tableHotKeysDefaults();
};

}  // namespace Zevaz::forms
