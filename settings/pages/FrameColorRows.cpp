/*
 * Manages three check boxes and three rows of label, swatch and button for the table frame
 * colours, and joins them to a block of hot key options. Two tables drive everything: a row's
 * index picks the control, its control id and the field of the block. CFrameColorRows keeps no
 * copy of the options; callers pass the block in on each call. CHotKeyFramesPage passes its
 * hotKeysCopy(), so a click changes that copy at once.
 */
#include "settings/pages/FrameColorRows.h"

#include "settings/options/OptionsDialogPage.h"
#include "settings/pages/FrameColors.h"
#include "settings/pages/HotKeyCopy.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

namespace {

// Joins a box's place in the layout, control id and text to the option field that load reads and
// store writes.
struct CHotKeyBoxRow {
    const char* path;
    int id;
    const char* textKey;
    const char* field;
};

// Entry i describes m_boxes[i]. The loops count to a fixed 3, so a new row also needs the arrays
// and the loops changed.
const CHotKeyBoxRow kBoxes[3] = {
    {"/chk-use-move-cursor-on-active-table", CFrameColorRows::kUseMoveCursor,
     "dlg.hot-keys.chk-use-move-cursor-on-active-table", hotkeys::kUseMoveCursorOnActiveTable},
    {"/chk-activate-table-on-mouse-move", CFrameColorRows::kActivateOnMouseMove,
     "dlg.hot-keys.chk-activate-table-on-mouse-move", hotkeys::kActivateTableOnMouseMove},
    {"/chk-use-colored-frames", CFrameColorRows::kUseColoredFrames,
     "dlg.hot-keys.chk-use-colored-frames", hotkeys::kUseColoredFrames},
};

// One row of the page: the label with its text, the swatch and button that both open the colour
// choice, and the field that holds the colour.
struct CFrameRow {
    const char* label;
    const char* labelKey;
    const char* swatch;
    const char* button;
    const char* field;
};

// The index here is also the offset of the control ids: row 1 has swatch kFirstSwatch + 1 and
// button kFirstColorButton + 1, which choose turns back into 1.
const CFrameRow kFrames[3] = {
    {"/st-table-frame-active", "dlg.hot-keys.st-table-frame-active",
     "/st-active-table-colored-frame", "/btn-active-table-colored-frame",
     hotkeys::kActiveFrameColor},
    {"/st-table-frame-first-in-queue", "dlg.hot-keys.st-table-frame-first-in-queue",
     "/st-next-table-colored-frame", "/btn-next-table-colored-frame", hotkeys::kNextFrameColor},
    {"/st-table-frame-insistent", "dlg.hot-keys.st-table-frame-insistent",
     "/st-insistent-table-colored-frame", "/btn-insistent-table-colored-frame",
     hotkeys::kInsistentFrameColor},
};

constexpr std::uint32_t kColorButtonStyle = 3;

}  // namespace

// Only the objects are made here; their windows come with createBoxes and createFrames. Swatches
// are given the static events so that a click on one reaches the owner, while the labels get none.
CFrameColorRows::CFrameColorRows(int kind, scl::ICheckBoxEvents* boxEvents,
                                 scl::IButtonEvents* buttonEvents,
                                 scl::IStaticEvents* staticEvents) {
    for (std::size_t i = 0; i < 3; ++i) {
        m_boxes[i] = scl::ICheckBox::create(kind, boxEvents);
        m_labels[i] = scl::IStatic::create(kind);
        m_swatches[i] = scl::IStatic::create(kind);
        m_swatches[i]->setEvents(staticEvents);
        m_buttons[i] = scl::IButton::create(kind, buttonEvents);
    }
}

CFrameColorRows::~CFrameColorRows() = default;

void CFrameColorRows::createBoxes(COptionsDialogPage& page, gui::CResLoader& loader) {
    for (std::size_t i = 0; i < 3; ++i)
        loader.createCheckBox(&page, kBoxes[i].id, page.nodePath(kBoxes[i].path), 0,
                              page.getString(kBoxes[i].textKey), m_boxes[i].get());
}

void CFrameColorRows::createFrames(COptionsDialogPage& page, gui::CResLoader& loader) {
    for (std::size_t i = 0; i < 3; ++i) {
        const CFrameRow& frame = kFrames[i];
        loader.createStatic(&page, -1, page.nodePath(frame.label), 0,
                            page.getString(frame.labelKey), m_labels[i].get());
        // A layout may do without a swatch. If the controls are built again from such a layout,
        // the window left from the earlier one is destroyed.
        if (loader.hasNode(page.nodePath(frame.swatch)))
            loader.createStatic(&page, kFirstSwatch + static_cast<int>(i),
                                page.nodePath(frame.swatch), 0, {}, m_swatches[i].get());
        else if (m_swatches[i]->window().isCreated())
            m_swatches[i]->window().destroyWindow();
    }
    // A second pass, so the three buttons are created after the labels and swatches.
    for (std::size_t i = 0; i < 3; ++i)
        loader.createButton(&page, kFirstColorButton + static_cast<int>(i),
                            page.nodePath(kFrames[i].button), kColorButtonStyle, {},
                            m_buttons[i].get());
}

// Boxes the layout did not create are passed over.
void CFrameColorRows::load(const gui::CTableHotKeysOptions& block) {
    for (std::size_t i = 0; i < 3; ++i)
        if (m_boxes[i]->window().isCreated())
            m_boxes[i]->setChecked(hotkeys::flag(block, kBoxes[i].field), false);
}

// Finds the box by its address and writes its state to the block. False means the box is not one
// of these three and the block is unchanged, so a page with other boxes can go on looking.
bool CFrameColorRows::store(scl::ICheckBox* box, gui::CTableHotKeysOptions& block) {
    for (std::size_t i = 0; i < 3; ++i)
        if (box == m_boxes[i].get()) {
            hotkeys::setFlag(block, kBoxes[i].field, box->isChecked());
            return true;
        }
    return false;
}

void CFrameColorRows::paint(const gui::CTableHotKeysOptions& block) {
    for (std::size_t i = 0; i < 3; ++i)
        paintColorSwatch(hotkeys::color(block, kFrames[i].field), *m_swatches[i]);
}

// Goes by the flag in the block, not by the box on screen. After a click, store must therefore run
// first, or the rows would follow the old state.
void CFrameColorRows::refresh(const gui::CTableHotKeysOptions& block) {
    const bool colored = hotkeys::flag(block, hotkeys::kUseColoredFrames);
    for (std::size_t i = 0; i < 3; ++i)
        for (scl::IWindow* w :
             {&m_buttons[i]->window(), &m_swatches[i]->window(), &m_labels[i]->window()})
            if (w->isCreated())
                w->setEnabled(colored);
}

bool CFrameColorRows::choose(int controlId, QWidget* parent, gui::CTableHotKeysOptions& block) {
    // A button and its swatch lead to the same row. The id is tried as a button first; if that
    // falls outside 0 to 2, it is tried as a swatch, so kFirstSwatch + 2 ends as index 2. The two
    // id ranges must not overlap.
    int index = controlId - kFirstColorButton;
    if (index < 0 || index >= 3)
        index = controlId - kFirstSwatch;
    // The id belongs to neither range: the block is untouched and the caller learns that the click
    // was not for these rows.
    if (index < 0 || index >= 3)
        return false;
    const char* field = kFrames[index].field;
    // Starts from the colour in the block, so if the choice leaves it alone, the same value is
    // written back.
    std::uint32_t color = hotkeys::color(block, field);
    chooseFrameColor(parent, *m_swatches[static_cast<std::size_t>(index)], color);
    hotkeys::setColor(block, field, color);
    return true;
}

// The page itself receives the events of the boxes, buttons and swatches. The base class is built
// before m_frames, so kind() can be used here.
CHotKeyFramesPage::CHotKeyFramesPage(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     const kel::base::CStringUtf8& layoutPath)
    : COptionsDialogPage(dataModel, pump, layoutPath), m_frames(kind(), this, this, this) {}

CHotKeyFramesPage::~CHotKeyFramesPage() = default;

// Only loading does any work: clicks have already written to the copy, so there is nothing left to
// collect on saving. The answer is true in both directions.
bool CHotKeyFramesPage::updateData(bool save) {
    if (isCreated() && !save)
        m_frames.load(hotKeysCopy());
    return true;
}

void CHotKeyFramesPage::onCheckBoxClicked(scl::ICheckBox* box) {
    // Stored before the refresh, so that the page is brought up to date from the new flag.
    m_frames.store(box, hotKeysCopy());
    refresh();
}

void CHotKeyFramesPage::onButtonClicked(scl::IButton* button) {
    m_frames.choose(button->window().controlId(), qtWidget(), hotKeysCopy());
}

// Takes the same path as a button click; choose tells the two apart by the control id.
void CHotKeyFramesPage::onStaticClicked(scl::IStatic* control) {
    m_frames.choose(control->window().controlId(), qtWidget(), hotKeysCopy());
}

}  // namespace Zevaz::forms
