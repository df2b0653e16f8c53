#pragma once

#include <array>
#include <memory>

#include "app/manager/OptionBlocks.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"
#include "settings/pages/FrameColorRows.h"

namespace Zevaz::forms {

// The table options and three table hot-key settings with their frame colours: the page shows
// the application manager's values and hands them back through its setters on OK.
class CTableSettingsPanel : public CHotKeyFramesPage {
public:
    static constexpr int kBoxCount = 13;

    CTableSettingsPanel(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CTableSettingsPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    bool applySettings() override;

    // The option check box of a control id, null when the page has none.
    scl::ICheckBox* box(int id);

private:
    IOptionsPageHost& m_host;
    std::array<std::unique_ptr<scl::ICheckBox>, kBoxCount> m_boxes;
};

}  // namespace Zevaz::forms
