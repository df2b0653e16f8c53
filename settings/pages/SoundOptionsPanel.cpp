/*
 * Lets the player mute all sounds, set the master volume and adjust each sound in a row of its
 * own. The page's provider owns the sound records, and each row edits its record in place through
 * a reference, so rows must go before the provider does. Mute and master volume change the running
 * application at once. applySettings() makes everything permanent and renews the saved pair of
 * mute and volume, while onClose() puts that pair back unless the code is 1. Rows read the mute
 * state themselves, so the page has to refresh them whenever it changes.
 */
#include "settings/pages/SoundOptionsPanel.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

#include "app/manager/GameOptions.h"
#include "datamodel/model/ModelBasics.h"
#include "dialogs/utils/DateUtils.h"
#include "services/common/QtText.h"
#include "services/settings/AppSettings.h"
#include "settings/SettingsControls.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kBrowseStyle = 75;

// A function-local static is built on first use, so the setter works even during the start-up of
// other static objects. The factory is shared by all pages and stays empty until set.
CSoundOptionsPanel::ContainerFactory& containerFactory() {
    static CSoundOptionsPanel::ContainerFactory factory;
    return factory;
}

CSoundOptionsPanel::ContentWindow& containerContent() {
    static CSoundOptionsPanel::ContentWindow content;
    return content;
}

// A button the skin draws without text says what it does in its tool tip.
void textAsToolTip(scl::IButton& button, const CStringUtf8& text) {
    if (button.window().isCreated() && button.window().text().isEmpty())
        button.control().setToolTip(text);
}

}  // namespace

// ---- one sound ----

CCustomSoundOptionsPanel::CCustomSoundOptionsPanel(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump,
                                                   cc::CustomSoundSetting& record,
                                                   cc::CSoundProviderBase& provider,
                                                   const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, nullptr, false),
      m_record(record),
      m_provider(provider),
      m_layoutPath(layoutPath),
      m_enabled(scl::ICheckBox::create(kind(), this)),
      m_volume(scl::ITrackBar::create(kind(), this)),
      m_play(scl::IButton::create(kind(), this)),
      m_browse(scl::IButton::create(kind(), this)),
      m_browseMarked(scl::IButton::create(kind(), this)),
      m_resetCustom(scl::IButton::create(kind(), this)) {
    setDeleteWhenFinished(false);  // the page deletes its rows
}

CCustomSoundOptionsPanel::~CCustomSoundOptionsPanel() = default;

void CCustomSoundOptionsPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(this, kEnabled, nodePath("/chk-enabled"), 0,
                          getString("dlg.options.sound.chk-" + m_record.name), m_enabled.get());
    loader.createTrackBar(this, kVolume, nodePath("/slider-volume"), 0, m_volume.get());
    const CStringUtf8 play = getString("dlg.options.sound.btn-play");
    const CStringUtf8 browse = getString("dlg.options.sound.btn-browse");
    const CStringUtf8 reset = getString("dlg.options.sound.btn-reset-custom");
    loader.createButton(this, kPlay, nodePath("/btn-play"), kSettingsButtonStyle, play,
                        m_play.get());
    loader.createButton(this, kBrowse, nodePath("/btn-browse"), kBrowseStyle, browse,
                        m_browse.get());
    // Both browse buttons carry the id kBrowse, so one case in onButtonClicked() serves them;
    // refresh() shows one or the other.
    loader.createButton(this, kBrowse, nodePath("/btn-browse-marked"), kBrowseStyle, browse,
                        m_browseMarked.get());
    loader.createButton(this, kResetCustom, nodePath("/btn-reset-custom"), kSettingsButtonStyle,
                        reset, m_resetCustom.get());
    textAsToolTip(*m_play, play);
    textAsToolTip(*m_browse, browse);
    textAsToolTip(*m_resetCustom, reset);
}

void CCustomSoundOptionsPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    if (!isCreated())
        return;
    m_enabled->setChecked(m_record.enabled, false);
    // The range goes in before the value, so that the value is placed on the 1 to 100 scale and
    // not on the control's initial one.
    m_volume->setMinimum(1);
    m_volume->setMaximum(100);
    m_volume->setValue(m_record.volume);
    updateCustomFileHint();
    refresh();
}

void CCustomSoundOptionsPanel::refresh() {
    CWidgetZevazPanel::refresh();
    if (!isCreated())
        return;
    // The row's own check box depends only on the global mute, otherwise a sound switched off
    // could never be switched on again. Everything that plays or changes the sound needs both:
    // with sounds on but this record off, only the box and possibly the reset button stay enabled.
    const bool on = !cc::soundsMuted();
    const bool playable = on && m_record.enabled;
    enableIfCreated(m_enabled->window(), on);
    enableIfCreated(*m_volume->control().controlWindow(), playable);
    enableIfCreated(m_play->window(), playable);
    enableIfCreated(m_browse->window(), playable);
    enableIfCreated(m_browseMarked->window(), playable);
    // The two browse buttons swap places: the marked one, bearing the file name, appears only
    // while a custom file is in use.
    if (m_browse->window().isCreated())
        m_browse->window().show(!m_record.custom);
    if (m_browseMarked->window().isCreated())
        m_browseMarked->window().show(m_record.custom);
    // Depends on the custom flag alone, so a custom file can be dropped even while sounds are
    // muted.
    enableIfCreated(m_resetCustom->window(), m_record.custom);
}

void CCustomSoundOptionsPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != m_enabled.get())
        return;
    // Only the record in memory changes; it is saved when the page applies its settings.
    m_record.enabled = box->isChecked();
    refresh();
}

void CCustomSoundOptionsPanel::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar == m_volume.get())
        m_record.volume = value;
}

void CCustomSoundOptionsPanel::onButtonClicked(scl::IButton* button) {
    switch (button->window().controlId()) {
        case kPlay:
            playSound();
            break;
        case kBrowse:
            // Browsing and resetting go through postTask() instead of running inside the button's
            // click handler.
            postTask([this] { browse(); }, true);
            break;
        case kResetCustom:
            postTask([this] { resetCustom(); }, true);
            break;
        default:
            break;
    }
}

bool CCustomSoundOptionsPanel::playSound() {
    return m_provider.play(m_record.id);
}

// The current path is handed to the chooser. An empty result means no choice, and the record stays
// as it was.
void CCustomSoundOptionsPanel::browse() {
    const CStringUtf8 chosen = utils::chooseSoundFile(this, *this, m_record.path);
    if (chosen.isEmpty())
        return;
    m_record.path = chosen;
    m_record.custom = true;
    // The name is updated before refresh() brings the marked button into view.
    updateCustomFileHint();
    refresh();
}

// The marked button keeps its old text, but refresh() hides it now that the custom flag is off,
// and browse() renews the text before it is shown again.
void CCustomSoundOptionsPanel::resetCustom() {
    m_record.custom = false;  // the path stays for a later choice
    refresh();
}

void CCustomSoundOptionsPanel::updateCustomFileHint() {
    if (!m_browseMarked->window().isCreated())
        return;
    const QString name =
        m_record.custom ? QFileInfo(cc::toQString(m_record.path)).fileName() : QString();
    m_browseMarked->control().setToolTip(cc::fromQString(name));
    // The button names the chosen file, cut to its width: a tool tip alone showed nothing of it.
    QString shown = cc::toQString(getString("dlg.options.sound.btn-browse"));
    // Without a custom file the button keeps its ordinary caption and an empty tool tip. A name is
    // shortened to the widget's width less 4 pixels, held at 0 for a widget narrower than that.
    if (!name.isEmpty()) {
        const QWidget* widget = m_browseMarked->window().qtWidget();
        shown = widget ? widget->fontMetrics().elidedText(name, Qt::ElideRight,
                                                          std::max(0, widget->width() - 4))
                       : name;
    }
    m_browseMarked->window().setText(cc::fromQString(shown));
}

// Brings the controls in line with a record that was changed from outside, as the page's reset
// does. It relies on the record still living at the same address.
void CCustomSoundOptionsPanel::reloadFromEntry() {
    if (!isCreated())
        return;
    m_enabled->setChecked(m_record.enabled, false);
    m_volume->setValue(m_record.volume);
    refresh();
}

// ---- the page ----

void CSoundOptionsPanel::setContainerFactory(ContainerFactory factory) {
    containerFactory() = std::move(factory);
}

void CSoundOptionsPanel::setContainerContent(ContentWindow content) {
    containerContent() = std::move(content);
}

// The mute state and volume are noted at construction, before any control can change them, so that
// onClose() can bring them back.
CSoundOptionsPanel::CSoundOptionsPanel(IOptionsPageHost& host, const CStringUtf8& layoutPath)
    : COptionsDialogPage(host.dataModel(), host.notificationPump(), layoutPath),
      m_host(host),
      m_provider(0, 'H'),
      m_savedMuted(cc::soundsMuted()),
      m_savedVolume(cc::masterVolume()),
      m_enabled(scl::ICheckBox::create(kind(), this)),
      m_masterCaption(scl::IStatic::create(kind())),
      m_master(scl::ITrackBar::create(kind(), this)),
      m_customCaption(scl::IStatic::create(kind())),
      m_reset(scl::IButton::create(kind(), this)) {
    m_question = [this](const CStringUtf8& text, const CStringUtf8& title) {
        return questionBox(text, title);
    };
}

CSoundOptionsPanel::~CSoundOptionsPanel() {
    deleteRows();
}

CStringUtf8 CSoundOptionsPanel::getCaption() const {
    return getString("dlg.options.sound.caption");
}

// Null for an index past the end or an entry that holds no sound row, so callers test the result.
CCustomSoundOptionsPanel* CSoundOptionsPanel::row(std::size_t i) const {
    return i < m_rows.size() ? dynamic_cast<CCustomSoundOptionsPanel*>(m_rows[i].get()) : nullptr;
}

// Rows go before the container because their windows may lie inside its content. Safe to repeat:
// the destructor, onClose() and createControls() all call it.
void CSoundOptionsPanel::deleteRows() {
    for (gui::CPanelRef<gui::IZevazPanel>& row : m_rows)
        deletePanel(row);
    m_rows.clear();
    deletePanel(m_container);
}

void CSoundOptionsPanel::loadLayout() {
    try {
        // The sound files are loaded first, because createControls() builds its rows from the
        // provider's records.
        m_provider.loadSoundFiles();
        COptionsDialogPage::loadLayout();
    } catch (const std::exception& e) {
        showPageError(e);
        closeForm(0);
        return;
    }
    if (!isCreated())
        return;
    m_enabled->setChecked(!cc::soundsMuted(), false);
    m_master->setMinimum(1);
    m_master->setMaximum(100);
    m_master->setValue(cc::masterVolume());
    refresh();
}

void CSoundOptionsPanel::createControls() {
    COptionsDialogPage::createControls();
    gui::CResLoader& loader = getResLoader();
    loader.createCheckBox(this, kEnabled, nodePath("/chk-enabled"), 0,
                          getString("dlg.options.sound.enabled"), m_enabled.get());
    loader.createStatic(this, -1, nodePath("/st-master-volume"), 0,
                        getString("dlg.options.sound.master-volume"), m_masterCaption.get());
    loader.createTrackBar(this, kMasterVolume, nodePath("/slider-master-volume"), 0,
                          m_master.get());
    loader.createStatic(this, -1, nodePath("/st-custom-sounds-caption"), 0,
                        getString("dlg.options.sound.st-custom-sounds"), m_customCaption.get());
    // Clears the rows of an earlier call, so that creating the controls again doesn't double them.
    deleteRows();
    const CStringUtf8 containerPath = nodePath("/custom_sounds_container_panel");
    if (containerFactory() && loader.hasNode(containerPath)) {
        const int windowKind = kind();
        m_container = createPanel(
            this,
            [&, windowKind] {
                return containerFactory()(windowKind, dataModel(), pump(), containerPath);
            },
            true, true);
        if (m_container)
            m_container->panelForm().formWindow()->show(true);
    }
    // Rows sit directly on the page unless a container exists and the content hook names a window
    // inside it.
    scl::IWindow* parent = this;
    if (m_container && containerContent())
        if (scl::IWindow* content = containerContent()(*m_container))
            parent = content;
    const CStringUtf8 rowPath = nodePath("/sound_panel");
    int stacked = 0;
    for (cc::CustomSoundSetting& record : m_provider.customSettings()) {
        // applySettings() skips the same two ids, so a sound without a row isn't saved from here
        // either.
        if (record.id == 0 || record.id == 1)
            continue;  // the lobby's error sound has no row
        gui::IZevazPanel* row = createPanel(
            parent,
            [&] {
                return new CCustomSoundOptionsPanel(dataModel(), pump(), record, m_provider,
                                                    rowPath);
            },
            true, true);
        if (!row)
            continue;
        m_rows.push_back(row);
        // All rows use the same layout node and start at the same place, so each is moved down by
        // the heights of those before it. With y = 10 and h = 30 the rows land at 10, 40 and 70.
        scl::CPosition place = row->position();
        if (stacked != 0) {
            place.y += stacked;
            row->setPosition(place);
        }
        row->panelForm().formWindow()->show(true);
        stacked += place.h;
    }
    if (m_container) {
        // The content holds every row; it scrolls when the rows overflow the container.
        if (parent != this && !m_rows.empty())
            parent->resizeTo(m_rows.front()->position().w, stacked);
        // Called after the content has its final size, which is the first row's width and the sum
        // of all heights.
        m_container->panelHook();
    }
    loader.createButton(this, kResetButton, nodePath("/btn-reset-default"), 11,
                        getString("dlg.options.sound.btn-reset"), m_reset.get());
}

void CSoundOptionsPanel::refresh() {
    COptionsDialogPage::refresh();
    if (!isCreated())
        return;
    // The page's own check box is left out, as it is the way back from mute.
    const bool on = !cc::soundsMuted();
    enableIfCreated(m_masterCaption->window(), on);
    enableIfCreated(*m_master->control().controlWindow(), on);
    enableIfCreated(m_customCaption->window(), on);
}

void CSoundOptionsPanel::refreshRows() {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (CCustomSoundOptionsPanel* r = row(i))
            r->refresh();
}

void CSoundOptionsPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box != m_enabled.get())
        return;
    // The box says "on" while the stored state says "muted", hence the negation. The new state
    // must be set before both refreshes, which read it.
    cc::setSoundsMuted(!box->isChecked());
    refresh();
    refreshRows();
}

void CSoundOptionsPanel::onTrackBarChanged(scl::ITrackBar* bar, int value) {
    if (bar == m_master.get())
        cc::setMasterVolume(value);
}

void CSoundOptionsPanel::onButtonClicked(scl::IButton* button) {
    if (button->window().controlId() == kResetButton)
        resetToDefaults(true);
}

// The return value is 0 whether the player declined or the reset was done.
int CSoundOptionsPanel::resetToDefaults(bool ask) {
    if (ask && !m_question(getString("dlg.options.reset-to-defaults-question"), "Vostra Zevaz"))
        return 0;
    m_provider.resetSettings();
    // The defaults become the state to return to, so closing the page without confirming doesn't
    // undo the reset's mute and volume.
    m_savedMuted = cc::soundsMuted();
    m_savedVolume = cc::masterVolume();
    if (isCreated()) {
        m_enabled->setChecked(true, false);
        m_master->setValue(m_savedVolume);
        refresh();
        // resetSettings() changed the records behind the rows' backs, so each row has to reload
        // its controls, not just refresh their enabling.
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (CCustomSoundOptionsPanel* r = row(i))
                r->reloadFromEntry();
    }
    if (modelBasics())
        modelBasics()->postNotification(kSoundsChanged);
    return 0;
}

bool CSoundOptionsPanel::applySettings() {
    try {
        for (const cc::CustomSoundSetting& record : m_provider.customSettings())
            if (record.id != 0 && record.id != 1)
                record.save();
        cc::saveMasterVolume();
        const bool on = !cc::soundsMuted();
        // The on/off state is kept in two places, the application settings and the game options,
        // and both must be written together.
        cc::CAppSettings().setBool("Sound", on);
        m_host.gameOptions().setOption(gui::goSound, on);
        // From here on a close with another code returns to the applied values. If a save throws
        // before this point, the older pair stays in force.
        m_savedMuted = cc::soundsMuted();
        m_savedVolume = cc::masterVolume();
        if (modelBasics())
            modelBasics()->postNotification(kSoundsChanged);
        return true;
    } catch (const std::exception& e) {
        showPageError(e);
        return false;
    }
}

void CSoundOptionsPanel::onClose(int code) {
    // The rows are removed whatever the code, while the provider with their records is still
    // alive.
    deleteRows();
    // Moving the controls has already changed the running mute state and volume, so a close
    // without confirmation must set them back. With code 1 they stay, but saving them is left to
    // applySettings().
    if (code != 1) {
        cc::setSoundsMuted(m_savedMuted);
        cc::setMasterVolume(m_savedVolume);
    }
    COptionsDialogPage::onClose(code);
}

}  // namespace Zevaz::forms
