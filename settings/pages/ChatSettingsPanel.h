#pragma once

#include <map>
#include <memory>
#include <vector>

#include "controls/checkbox/CheckBox.h"
#include "controls/combobox/ComboBox.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"

namespace Zevaz::cdm {
class CAccountQueries;
}

namespace Zevaz::forms {

// How the chats behave and look: the two message switches go to the game options on OK, the
// three chat switches to the settings store on OK; the text size and weight are stored when
// chosen, and the player's chat colour is handed to the application manager when chosen. A
// ticked box means the option it names is on.
class CChatSettingsPanel : public COptionsDialogPage,
                           public scl::ICheckBoxEvents,
                           public scl::IComboBoxEvents,
                           public scl::IEditEvents {
public:
    enum : int {
        kPopUpMessages = 40173,
        kChatOption = 40174,
        kSizeList = 11006,
        kWeightList = 11011,
        kExample = 11016,
        kColorList = 11021,
        kFirstColorBox = 12201,
        kLastColorBox = 12299,
    };
    static constexpr const char* kShowTimeKey = "Settings/Chat/ShowChatTime";
    static constexpr const char* kEmoticonsKey = "Settings/Chat/UseEmoticons";
    static constexpr const char* kHideMessagesKey = "Settings/Chat/HidePlayersMessage";
    static constexpr const char* kTextSizeKey = "Settings/Chat/Player/TextSize";
    static constexpr const char* kTextWeightKey = "Settings/Chat/Player/TextWeight";
    static constexpr const char* kExampleText = "AaBbCc";

    // queries: the player's level, which allows the colour choice (null without a model).
    CChatSettingsPanel(IOptionsPageHost& host, const cdm::CAccountQueries* queries,
                       const kel::base::CStringUtf8& layoutPath);
    ~CChatSettingsPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void createControls() override;
    void loadLayout() override;
    void refresh() override;
    bool applySettings() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onComboSelChanged(scl::IComboBox* combo, int index) override;

    scl::ICheckBox& popUpBox() { return *m_popUp; }
    scl::ICheckBox& dealerBox() { return *m_dealer; }
    scl::ICheckBox& showTimeBox() { return *m_showTime; }
    scl::ICheckBox& emoticonsBox() { return *m_emoticons; }
    scl::ICheckBox& hideMessagesBox() { return *m_hideMessages; }
    scl::IComboBox& sizeList() { return *m_size; }
    scl::IComboBox& weightList() { return *m_weight; }
    scl::IComboBox& colorList() { return *m_color; }
    scl::IEdit& example() { return *m_example; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& colorBoxes() const { return m_colorBoxes; }

private:
    void loadPlayerTextStyle();
    void showExample(const scl::CFontInfo& font);
    void applyChatColor(std::uint32_t color);
    void chooseCustomChatColor(int index);

    IOptionsPageHost& m_host;
    const cdm::CAccountQueries* m_queries;
    std::unique_ptr<scl::ICheckBox> m_popUp;
    std::unique_ptr<scl::ICheckBox> m_dealer;
    std::unique_ptr<scl::ICheckBox> m_showTime;
    std::unique_ptr<scl::ICheckBox> m_emoticons;
    std::unique_ptr<scl::ICheckBox> m_hideMessages;
    std::unique_ptr<scl::IComboBox> m_size;
    std::unique_ptr<scl::IComboBox> m_weight;
    std::unique_ptr<scl::IEdit> m_example;
    std::unique_ptr<scl::IStatic> m_playerLabel;
    std::unique_ptr<scl::IComboBox> m_color;
    std::unique_ptr<scl::IStatic> m_colorLabel;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_colorBoxes;
};

}  // namespace Zevaz::forms
