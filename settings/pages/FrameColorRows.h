#pragma once

#include <array>
#include <memory>

#include "app/manager/OptionBlocks.h"
#include "controls/button/Button.h"
#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "settings/options/OptionsDialogPage.h"

namespace Zevaz::gui {
class CResLoader;
}

namespace Zevaz::forms {

// The three table hot-key switches and the three frame colours (label, swatch, colour button)
// that the table settings and special capabilities pages both show over the window's shared
// hot-key block.
class CFrameColorRows {
public:
    enum : int {
        kUseMoveCursor = 500001,
        kActivateOnMouseMove = 500002,
        kUseColoredFrames = 500003,
        kFirstColorButton = 500004,
        kFirstSwatch = 500007,
    };

    CFrameColorRows(int kind, scl::ICheckBoxEvents* boxEvents, scl::IButtonEvents* buttonEvents,
                    scl::IStaticEvents* staticEvents);
    ~CFrameColorRows();

    // The switches always; the swatches only when the skin has their nodes.
    void createBoxes(COptionsDialogPage& page, gui::CResLoader& loader);
    void createFrames(COptionsDialogPage& page, gui::CResLoader& loader);
    // The switches from the block.
    void load(const gui::CTableHotKeysOptions& block);
    // A clicked switch into the block: only its own field, so that the other pages' edits of
    // the shared block stay. False when the box is none of the switches.
    bool store(scl::ICheckBox* box, gui::CTableHotKeysOptions& block);
    void paint(const gui::CTableHotKeysOptions& block);
    // The frame controls follow the coloured-frames switch of the block.
    void refresh(const gui::CTableHotKeysOptions& block);
    // A colour button or swatch of the rows: picks that colour into the block. False for any
    // other control id.
    bool choose(int controlId, QWidget* parent, gui::CTableHotKeysOptions& block);

    scl::ICheckBox& box(int index) { return *m_boxes[static_cast<std::size_t>(index)]; }
    scl::IStatic& swatch(int index) { return *m_swatches[static_cast<std::size_t>(index)]; }
    scl::IButton& colorButton(int index) { return *m_buttons[static_cast<std::size_t>(index)]; }
    scl::IStatic& label(int index) { return *m_labels[static_cast<std::size_t>(index)]; }

private:
    std::array<std::unique_ptr<scl::ICheckBox>, 3> m_boxes;
    std::array<std::unique_ptr<scl::IStatic>, 3> m_labels;
    std::array<std::unique_ptr<scl::IStatic>, 3> m_swatches;
    std::array<std::unique_ptr<scl::IButton>, 3> m_buttons;
};

// A page that shows the frame rows over the window's shared hot-key block: its switches go to
// the block on every click, the colour buttons and swatches pick the colours.
class CHotKeyFramesPage : public COptionsDialogPage,
                          public scl::ICheckBoxEvents,
                          public scl::IButtonEvents,
                          public scl::IStaticEvents {
public:
    CHotKeyFramesPage(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      const kel::base::CStringUtf8& layoutPath);
    ~CHotKeyFramesPage() override;

    // The switches follow the shared block; a click has already stored its own.
    bool updateData(bool save) override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onButtonClicked(scl::IButton* button) override;
    void onStaticClicked(scl::IStatic* control) override;
    CFrameColorRows& frames() { return m_frames; }

protected:
    CFrameColorRows m_frames;
};

}  // namespace Zevaz::forms
