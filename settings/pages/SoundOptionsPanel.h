#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "controls/trackbar/TrackBar.h"
#include "settings/options/OptionsDialogPage.h"
#include "settings/options/OptionsPageHost.h"
#include "skins/services/Sounds.h"

namespace Zevaz::forms {

// One table sound: on or off, its own volume, the player's file in place of the skin's, and a
// play button. It edits a record of the sound page's provider; the page stores it on OK.
class CCustomSoundOptionsPanel : public gui::CWidgetZevazPanel,
                                 public scl::ICheckBoxEvents,
                                 public scl::IButtonEvents,
                                 public scl::ITrackBarEvents {
public:
    enum : int {
        kEnabled = 10001,
        kVolume = 10002,
        kPlay = 10003,
        kBrowse = 10004,
        kResetCustom = 10005,
    };

    CCustomSoundOptionsPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             cc::CustomSoundSetting& record, cc::CSoundProviderBase& provider,
                             const kel::base::CStringUtf8& layoutPath);
    ~CCustomSoundOptionsPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    kel::base::CStringUtf8 getDialogType() const override { return m_layoutPath; }
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onButtonClicked(scl::IButton* button) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;

    void reloadFromEntry();
    void browse();
    void resetCustom();
    bool playSound();
    void updateCustomFileHint();

    cc::CustomSoundSetting& record() { return m_record; }
    scl::ICheckBox& enabledBox() { return *m_enabled; }
    scl::ITrackBar& volume() { return *m_volume; }
    scl::IButton& playButton() { return *m_play; }
    scl::IButton& browseButton() { return *m_browse; }
    scl::IButton& markedBrowseButton() { return *m_browseMarked; }
    scl::IButton& resetCustomButton() { return *m_resetCustom; }

private:
    cc::CustomSoundSetting& m_record;
    cc::CSoundProviderBase& m_provider;
    kel::base::CStringUtf8 m_layoutPath;
    std::unique_ptr<scl::ICheckBox> m_enabled;
    std::unique_ptr<scl::ITrackBar> m_volume;
    std::unique_ptr<scl::IButton> m_play;
    std::unique_ptr<scl::IButton> m_browse;
    std::unique_ptr<scl::IButton> m_browseMarked;
    std::unique_ptr<scl::IButton> m_resetCustom;
};

// The sound page: all sounds on or off and the master volume, both live (Cancel brings them
// back), and one row per table sound in a scrolling container. OK stores everything and tells
// the table windows to re-read it; the reset stores at once.
class CSoundOptionsPanel : public COptionsDialogPage,
                           public scl::ICheckBoxEvents,
                           public scl::IButtonEvents,
                           public scl::ITrackBarEvents {
public:
    enum : int {
        kResetButton = 10101,
        kEnabled = 10102,
        kMasterVolume = 10103,
    };
    // Tells every table window to re-read its per-sound settings.
    static constexpr std::int32_t kSoundsChanged = 76;

    // The scrolling container the rows go into (a panel of a higher layer, handed in by the
    // program); without one the rows sit on the page.
    using ContainerFactory = std::function<gui::IZevazPanel*(
        int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
        const kel::base::CStringUtf8& layoutPath)>;
    static void setContainerFactory(ContainerFactory factory);
    // The window whose rows' parent is the container's content.
    using ContentWindow = std::function<scl::IWindow*(gui::IZevazPanel& container)>;
    static void setContainerContent(ContentWindow content);
    // The reset's question; true for Yes.
    using Question = std::function<bool(const kel::base::CStringUtf8& text,
                                        const kel::base::CStringUtf8& title)>;

    CSoundOptionsPanel(IOptionsPageHost& host, const kel::base::CStringUtf8& layoutPath);
    ~CSoundOptionsPanel() override;

    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    void refresh() override;
    void onClose(int code) override;
    bool applySettings() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onButtonClicked(scl::IButton* button) override;
    void onTrackBarChanged(scl::ITrackBar* bar, int value) override;

    int resetToDefaults(bool ask);
    void setQuestion(Question question) { m_question = std::move(question); }

    cc::CTableSoundProvider& provider() { return m_provider; }
    const std::vector<gui::CPanelRef<gui::IZevazPanel>>& rows() const { return m_rows; }
    CCustomSoundOptionsPanel* row(std::size_t i) const;
    gui::IZevazPanel* container() const { return m_container; }
    scl::ICheckBox& enabledBox() { return *m_enabled; }
    scl::ITrackBar& masterVolume() { return *m_master; }
    scl::IStatic& masterCaption() { return *m_masterCaption; }
    scl::IButton& resetButton() { return *m_reset; }

private:
    void deleteRows();
    void refreshRows();

    IOptionsPageHost& m_host;
    cc::CTableSoundProvider m_provider;
    bool m_savedMuted;
    std::int32_t m_savedVolume;
    std::unique_ptr<scl::ICheckBox> m_enabled;
    std::unique_ptr<scl::IStatic> m_masterCaption;
    std::unique_ptr<scl::ITrackBar> m_master;
    std::unique_ptr<scl::IStatic> m_customCaption;
    std::vector<gui::CPanelRef<gui::IZevazPanel>> m_rows;  // deleted through deletePanel
    std::unique_ptr<scl::IButton> m_reset;
    gui::CPanelRef<gui::IZevazPanel> m_container;
    Question m_question;
};

}  // namespace Zevaz::forms
