#pragma once

#include <map>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::scl {
class IRichEdit;
}
namespace Zevaz::gui {
class CGameDataHelperBase;
}

namespace Zevaz::forms {

// The emoticon picker of the table chat: one button per emoticon the skin declares. A click
// puts the emoticon's code into the chat input at its cursor and closes the picker; a press
// anywhere else closes it too.
class CEmoticonsPanel : public gui::CWidgetZevazPanel, public scl::IButtonEvents {
public:
    static constexpr int kCloseId = 7;
    static constexpr int kFirstEmoticonId = 1000;

    // owner gives the table skin (resources and texts); layoutPrefix is its layout path.
    CEmoticonsPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                    gui::CZevazDialogsHolder* parentHolder, gui::CGameDataHelperBase* gameData,
                    gui::IZevazDialog* owner, const kel::base::CStringUtf8& layoutPrefix,
                    scl::IRichEdit* target);
    ~CEmoticonsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    gui::CResLoader& getResLoader() const override;
    CGlobalStrings* skinStrings() const override;
    void createControls() override;
    void onClose(int code) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onButtonClicked(scl::IButton* button) override;

    const std::map<std::int32_t, kel::base::CStringUtf8>& emoticonIds() const {
        return m_emoticonIds;
    }
    std::size_t buttonCount() const { return m_buttons.size(); }
    scl::IButton* button(std::size_t index) const { return m_buttons.at(index).get(); }

private:
    void clearButtons();

    gui::CResLoader* m_ownerResLoader;
    CGlobalStrings* m_ownerStrings;
    kel::base::CStringUtf8 m_layoutPrefix;
    std::map<std::int32_t, kel::base::CStringUtf8> m_emoticonIds;
    scl::IRichEdit* m_target;
    std::unique_ptr<scl::CWidgetButton> m_closeButton;
    std::vector<std::unique_ptr<scl::IButton>> m_buttons;
};

}  // namespace Zevaz::forms
