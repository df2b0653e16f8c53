/*
 * Builds the chat page from the layout, shows the stored text style and chat colour, and carries
 * changes back to the settings store and the game options. createControls makes the controls and
 * fills the lists, loadLayout then ticks the boxes from the game options, and refresh shows or
 * hides the colour choice by login and player level. Size, weight and colour take effect as soon
 * as they are picked, and the example text follows them. The check box switches wait for
 * applySettings. The colour list and the colour boxes are two ways to the same value, the game
 * options' colorOption.
 */
#include "settings/pages/ChatSettingsPanel.h"

#include <cmath>

#include "app/manager/GameOptions.h"
#include "base/text/Exceptions.h"
#include "datamodel/account/AccountQueries.h"
#include "services/settings/AppSettings.h"
#include "settings/pages/FrameColors.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// The text is what the list shows; the number is kept as item data, compared with the stored size
// on loading and stored when the item is picked.
struct CSizeItem {
    const char* text;
    int size;
};
const CSizeItem kSizes[] = {{"8", 8},   {"10", 10}, {"12", 12}, {"14", 14},
                            {"16", 16}, {"18", 18}, {"20", 20}};

// In ascending order of weight; the page stores the name.
const char* const kWeights[] = {"Light", "Normal", "DemiBold", "Bold", "Black"};

// The bytes run alpha, blue, green, red from the top, as the names show: Red is 0xFF0000FF and
// Blue is 0xFFFF0000. Orange, 0xFF00A5FF, thus has full red, green A5 and no blue. A value added
// in the usual red-first order would come out with red and blue exchanged.
struct CNamedColor {
    std::uint32_t value;
    const char* name;
};
const CNamedColor kColors[] = {
    {0xFF000000u, "Black"},     {0xFF0000FFu, "Red"},    {0xFF008000u, "Green"},
    {0xFF00A5FFu, "Orange"},    {0xFF00FFFFu, "Yellow"}, {0xFF800080u, "Purple"},
    {0xFF8B0000u, "Dark Blue"}, {0xFFFF0000u, "Blue"},
};

constexpr int kSwatchSize = 10;
// Item data is 64 bits wide and a colour fills 0 to 0xFFFFFFFF, so -1 can never equal a real
// colour's entry.
constexpr qint64 kCustomColorItem = -1;
// Taken as "nothing chosen" by applyChatColor and chooseCustomChatColor. The custom entry's -1
// also turns into this value when cut to 32 bits.
constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;

scl::CImage swatch(std::uint32_t color) {
    return scl::CImage(kSwatchSize, kSwatchSize, color);
}

// A colour box carries its colour as text in its control tag, put there by createControls, so no
// separate table from box to colour is needed.
std::uint32_t colorOfBox(const scl::ICheckBox& box) {
    return gui::colorFromString(box.window().controlTag());
}

// Runs one building step; a failure leaves that step's controls unbound.
template <class Step>
void guarded(Step step) {
    // What follows the failing call inside the same step is skipped too. If the emoticons box
    // failed with such an exception, the hide-messages box would not be made and none of the three
    // would get its stored state, while the size list would still be built.
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

// The control objects are made here without windows; createControls gives them theirs. That is why
// later code asks isCreated() and does not test the pointers.
CChatSettingsPanel::CChatSettingsPanel(IOptionsPageHost& host, const cdm::CAccountQueries* queries,
                                       const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_queries(queries),
      m_popUp(scl::ICheckBox::create(kind(), this)),
      m_dealer(scl::ICheckBox::create(kind(), this)),
      m_showTime(scl::ICheckBox::create(kind(), this)),
      m_emoticons(scl::ICheckBox::create(kind(), this)),
      m_hideMessages(scl::ICheckBox::create(kind(), this)),
      m_size(scl::IComboBox::create(kind(), this)),
      m_weight(scl::IComboBox::create(kind(), this)),
      m_example(scl::IEdit::create(kind(), this)),
      m_playerLabel(scl::IStatic::create(kind())),
      m_color(scl::IComboBox::create(kind(), this)),
      m_colorLabel(scl::IStatic::create(kind())) {}

CChatSettingsPanel::~CChatSettingsPanel() = default;

CStringUtf8 CChatSettingsPanel::getCaption() const {
    return getString("dlg.options.chat-settings.caption");
}

// The order of steps matters: the size and weight lists must be filled before the example is made,
// because loadPlayerTextStyle selects in both. The first two boxes are made outside guarded, so an
// exception from them ends the method.
void CChatSettingsPanel::createControls() {
    COptionsDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(this, kPopUpMessages, nodePath("/chk-disable-pop-up-chat-messages"), 0,
                          getString("dlg.mainlobby.menu.options.disable-pop-up-chat-messages"),
                          m_popUp.get());
    loader.createCheckBox(this, kChatOption, nodePath("/chk-disable-dealer-chat-messages"), 0,
                          getString("dlg.mainlobby.menu.options.disable-dealer-chat-messages"),
                          m_dealer.get());
    guarded([&] {
        loader.createCheckBox(
            this, kChatOption, nodePath("/chk-enable-show-time"), 0,
            getString("dlg.mainlobby.menu.options.enable-show-time-chat-messages"),
            m_showTime.get());
        loader.createCheckBox(this, kChatOption, nodePath("/chk-use-emoticons"), 0,
                              getString("dlg.mainlobby.menu.options.use-emoticons"),
                              m_emoticons.get());
        loader.createCheckBox(this, kChatOption, nodePath("/chk-hide-players-message"), 0,
                              getString("dlg.mainlobby.menu.options.hide-players-message"),
                              m_hideMessages.get());
        // With nothing stored yet, the time and hiding switches start off and emoticons start on.
        const cc::CAppSettings settings;
        m_hideMessages->setChecked(settings.getBool(kHideMessagesKey, false), false);
        m_showTime->setChecked(settings.getBool(kShowTimeKey, false), false);
        m_emoticons->setChecked(settings.getBool(kEmoticonsKey, true), false);
    });
    guarded([&] {
        loader.createComboBox(this, kSizeList, nodePath("/cmb-size-player"), 0, m_size.get());
        // Emptied first, as the other lists are, so that building the controls again does not
        // double the entries.
        m_size->clear();
        for (const CSizeItem& size : kSizes)
            m_size->addItem(size.text, size.size);
    });
    guarded([&] {
        loader.createComboBox(this, kWeightList, nodePath("/cmb-weight-player"), 0, m_weight.get());
        m_weight->clear();
        for (std::size_t i = 0; i < std::size(kWeights); ++i)
            m_weight->addItem(kWeights[i], static_cast<qint64>(i));
    });
    guarded([&] {
        loader.createEdit(this, kExample, nodePath("/ed-example-player"), 0, {}, m_example.get());
        loadPlayerTextStyle();
    });
    guarded([&] {
        loader.createStatic(this, -1, nodePath("/lbl-player"), 0,
                            getString("dlg.mainlobby.menu.options.lbl-player"),
                            m_playerLabel.get());
    });
    // The list holds the eight named colours at 0 to 7 and the custom entry at 8. An exception in
    // this step leaves the other controls alone.
    guarded([&] {
        loader.createComboBox(this, kColorList, nodePath("/cmb-color-player"), 0, m_color.get());
        m_color->clear();
        for (const CNamedColor& color : kColors) {
            m_color->addItem(color.name, static_cast<qint64>(color.value));
            m_color->setItemImage(m_color->count() - 1, swatch(color.value));
        }
        // The list starts on the player's chat colour, the one the example and the boxes show.
        const std::uint32_t preselected = m_host.gameOptions().colorOption();
        m_color->addItem(getString("dlg.options.chat-settings.select-color"), kCustomColorItem);
        m_color->setItemImage(m_color->count() - 1, swatch(preselected));
        // Starts on the custom entry, so a colour without a name lands there with its own swatch.
        // For 0xFF008000 the loop stops at index 2, Green; for 0xFF123456 nothing matches and
        // index 8 stays.
        int current = m_color->count() - 1;
        // Stops one short of the end to leave the custom entry out, since its -1 would compare as
        // 0xFFFFFFFF.
        for (int i = 0; i + 1 < m_color->count(); ++i)
            if (static_cast<std::uint32_t>(m_color->itemData(i)) == preselected) {
                current = i;
                break;
            }
        m_color->setCurrentIndex(current);
    });
    // The label is optional: a layout without the node leaves it without a window, which refresh
    // allows for.
    if (loader.hasNode(nodePath("/lbl-player-color")))
        loader.createStatic(this, -1, nodePath("/lbl-player-color"), 0,
                            getString("dlg.chat-settings.label-change-color"), m_colorLabel.get());
    // Deletes the boxes of an earlier build before new ones are collected.
    m_colorBoxes.clear();
    // The layout may hold any of 99 numbered boxes, and gaps are passed over. The number also
    // fixes the control id: box 1 gets 12201 and box 99 gets 12299, the limits onCheckBoxClicked
    // tests, so the bound and the enum must change together.
    for (int n = 1; n <= 99; ++n) {
        const CStringUtf8 path =
            nodePath("/chk-color-label-" + CStringUtf8(std::to_string(n).c_str()));
        if (!loader.hasNode(path))
            continue;
        const kel::base::xml::CXmlElem node = loader.findNode(path);
        // A box without a colour could not be matched or applied, so it ends the building; this
        // part is not guarded.
        if (!node.hasAttribute("chat-color"))
            throw kel::base::xml::EAttributeNotFound(
                "CXmlElem: Attribute chat-color not found in " + path);
        m_colorBoxes.push_back(scl::ICheckBox::create(kind(), this));
        // The reference stays good while the vector grows, because only the owning pointers move,
        // not the boxes.
        scl::ICheckBox& box = *m_colorBoxes.back();
        loader.createCheckBox(this, kFirstColorBox - 1 + n, path, 0, {}, &box);
        box.window().setControlTag(kel::base::xml::xmlNodeText(node.attribute("chat-color")));
    }
}

// Reads the stored size and weight, selects them in the lists and puts the example in that style.
// A value found in neither list selects the first item.
void CChatSettingsPanel::loadPlayerTextStyle() {
    const cc::CAppSettings settings;
    const CStringUtf8 weight = settings.getString(kTextWeightKey, "Normal");
    // The size is stored as a double but compared as a whole number: 12.7 becomes 12 and selects
    // index 2.
    const int size = static_cast<int>(std::trunc(settings.getDouble(kTextSizeKey, 12.0)));
    int sizeIndex = 0;
    for (int i = 0; i < m_size->count(); ++i)
        if (m_size->itemData(i) == size) {
            sizeIndex = i;
            break;
        }
    m_size->setCurrentIndex(sizeIndex);
    int weightIndex = 0;
    for (int i = 0; i < m_weight->count(); ++i)
        if (m_weight->itemText(i) == weight) {
            weightIndex = i;
            break;
        }
    m_weight->setCurrentIndex(weightIndex);
    scl::CFontInfo font = m_example->window().font();
    font.setFace(weight);
    font.setSize(size);
    // No chat colour yet (0): the example keeps the skin's text colour.
    if (m_host.gameOptions().colorOption() != 0)
        font.setColor(m_host.gameOptions().colorOption());
    showExample(font);
}

// Common end of the style changes. The text is put in again after the font, so it is entered under
// the new one; without an example window nothing happens.
void CChatSettingsPanel::showExample(const scl::CFontInfo& font) {
    if (!m_example->window().isCreated())
        return;
    m_example->window().setFont(font);
    m_example->clear();
    m_example->window().setText(kExampleText);
}

// The base class loads first, and the boxes are set only if the page has a window by then. An
// exception is shown on the page and goes no further.
void CChatSettingsPanel::loadLayout() {
    COptionsDialogPage::loadLayout();
    if (!isCreated())
        return;
    try {
        m_popUp->setChecked(m_host.gameOptions().option(gui::goDisablePopUpChatMessages), false);
        m_dealer->setChecked(m_host.gameOptions().option(gui::goDisableDealerChatMessages), false);
        const std::uint32_t chatColor = m_host.gameOptions().colorOption();
        // The boxes work as a single choice: one is ticked if its colour equals the chat colour,
        // and with a custom colour none may be.
        for (auto& box : m_colorBoxes)
            box->setChecked(colorOfBox(*box) == chatColor, false);
        refresh();
    } catch (const std::exception& e) {
        showPageError(e);
    }
}

void CChatSettingsPanel::refresh() {
    COptionsDialogPage::refresh();
    if (!isCreated())
        return;
    // The tests run left to right, so the player level is asked for only with a login and a
    // queries object. If one fails, the list is greyed while the label and the boxes are hidden.
    const bool allowed =
        m_host.isLoggedIn() && m_queries && m_queries->getPlayerLevelInfo().allowChangeChatColor();
    if (m_color->comboWindow()->isCreated())
        m_color->comboWindow()->setEnabled(allowed);
    if (m_colorLabel->window().isCreated())
        m_colorLabel->window().show(allowed);
    for (auto& box : m_colorBoxes)
        box->window().show(allowed);
}

void CChatSettingsPanel::onComboSelChanged(scl::IComboBox* combo, int index) {
    // Turns away an index outside the list, such as -1 for no selection, before item data is read
    // with it.
    if (index < 0 || index >= combo->count())
        return;
    if (combo == m_size.get()) {
        const double size = static_cast<double>(combo->itemData(index));
        cc::CAppSettings().setDouble(kTextSizeKey, size);
        scl::CFontInfo font = m_example->window().font();
        font.setSize(size);
        showExample(font);
    } else if (combo == m_weight.get()) {
        const CStringUtf8 weight = combo->itemText(index);
        cc::CAppSettings().setString(kTextWeightKey, weight);
        scl::CFontInfo font = m_example->window().font();
        font.setFace(weight);
        showExample(font);
    } else if (combo == m_color.get()) {
        // Compared at full width before the cast below; once cut to 32 bits, the custom entry
        // would look like a colour.
        if (combo->itemData(index) == kCustomColorItem)
            chooseCustomChatColor(index);
        else
            applyChatColor(static_cast<std::uint32_t>(combo->itemData(index)));
    }
}

void CChatSettingsPanel::applyChatColor(std::uint32_t color) {
    if (color == kNoColor)
        return;
    // Run through ownChange because the change comes from the page itself.
    ownChange([&] { m_host.gameOptions().setColorOption(color); });
    scl::CFontInfo font = m_example->window().font();
    font.setColor(color);
    showExample(font);
}

// Giving up the choice leaves both the entry's swatch and the chat colour as they were. The swatch
// is repainted first, then the colour takes the same path as a named one.
void CChatSettingsPanel::chooseCustomChatColor(int index) {
    std::uint32_t chosen = 0;
    if (!chooseColor(qtWidget(), 0xFF0000FFu, chosen) || chosen == kNoColor)
        return;
    m_color->setItemImage(index, swatch(chosen));
    applyChatColor(chosen);
}

void CChatSettingsPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    const int id = box->window().controlId();
    // The other check boxes of the page report here too, with ids 40173 and 40174; they are left
    // for applySettings to read.
    if (id < kFirstColorBox || id > kLastColorBox)
        return;
    for (auto& other : m_colorBoxes)
        if (other.get() != box)
            other->setChecked(false, false);
    applyChatColor(colorOfBox(*box));
    refresh();
}

// A control without a window is passed over, so a failed building step does not overwrite a stored
// choice with the state of a box the player never saw. On an exception the error is shown and
// false returned, but what was written before it stays.
bool CChatSettingsPanel::applySettings() {
    try {
        cc::CAppSettings settings;
        if (m_popUp->window().isCreated())
            settings.setBool("DisablePopUpChatMessages", m_popUp->isChecked());
        if (m_showTime->window().isCreated())
            settings.setBool(kShowTimeKey, m_showTime->isChecked());
        if (m_emoticons->window().isCreated())
            settings.setBool(kEmoticonsKey, m_emoticons->isChecked());
        if (m_hideMessages->window().isCreated())
            settings.setBool(kHideMessagesKey, m_hideMessages->isChecked());
        // The pop-up switch goes to both places, the store above and the game options here; the
        // dealer switch goes to the game options only.
        if (m_popUp->window().isCreated())
            m_host.gameOptions().setOption(gui::goDisablePopUpChatMessages, m_popUp->isChecked());
        if (m_dealer->window().isCreated())
            m_host.gameOptions().setOption(gui::goDisableDealerChatMessages, m_dealer->isChecked());
        // The first ticked box decides. With none ticked the colour is left alone, which keeps one
        // picked from the list.
        for (auto& box : m_colorBoxes)
            if (box->isChecked()) {
                m_host.gameOptions().setColorOption(colorOfBox(*box));
                break;
            }
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

}  // namespace Zevaz::forms
