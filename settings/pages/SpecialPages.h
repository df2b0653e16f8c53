/*
 * Declares two option pages that share one pattern: the page owns its check boxes, reads the
 * host's options in loadLayout and writes them back in applySettings. They differ in their base,
 * since the first inherits the table hot-key handling and the second builds directly on the plain
 * options page.
 */
#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"
#include "settings/pages/FrameColorRows.h"

namespace Zevaz::forms {

// Run it twice, no fold confirmation and the table hot-key switches with the frame colours;
// applied on OK.
class CSpecialCapabilitiesPanel : public CHotKeyFramesPage {
public:
    // The table settings page gives its boxes for the same two options these same ids.
    enum : int { kRunItTwice = 40152, kDontConfirmFold = 40179 };

    CSpecialCapabilitiesPanel(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CSpecialCapabilitiesPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void refresh() override;
    bool applySettings() override;

    scl::ICheckBox& runItTwiceBox() { return *m_runItTwice; }
    scl::ICheckBox& dontConfirmFoldBox() { return *m_dontConfirmFold; }

private:
    // Held by reference and used by loadLayout, refresh and applySettings, so the host must
    // outlive the page.
    IOptionsPageHost& m_host;
    // Set in the constructor, before any window exists, so the accessors above can dereference it
    // from the start.
    std::unique_ptr<scl::ICheckBox> m_runItTwice;
    std::unique_ptr<scl::ICheckBox> m_dontConfirmFold;
};

// Keeping the tournament lobby closed at start, and fast tournament registration.
class CTournamentsSettingsPanel : public COptionsDialogPage, public scl::ICheckBoxEvents {
public:
    enum : int { kDontOpenLobby = 40171, kFastRegistration = 40172 };

    CTournamentsSettingsPanel(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CTournamentsSettingsPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void refresh() override;
    // Left empty because applySettings reads both boxes itself; a click needs no action of its
    // own.
    void onCheckBoxClicked(scl::ICheckBox* /*box*/) override {}
    bool applySettings() override;

    scl::ICheckBox& dontOpenLobbyBox() { return *m_dontOpenLobby; }
    scl::ICheckBox& fastRegistrationBox() { return *m_fastRegistration; }

private:
    IOptionsPageHost& m_host;
    std::unique_ptr<scl::ICheckBox> m_dontOpenLobby;
    std::unique_ptr<scl::ICheckBox> m_fastRegistration;
};

}  // namespace Zevaz::forms
