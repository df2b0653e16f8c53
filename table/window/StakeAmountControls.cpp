/*
 * Holds the panel for choosing a stake and hides from its callers whether that panel sits inline
 * in the table layout or opens as a form of its own. bind() builds the panel; after that a
 * decision sets the slider's minimum and the amount, and enables the controls. The last minimum
 * and total are kept here, outside the panel, so they can be applied again when the panel or its
 * form is made anew. Without a panel the calls change no controls, and the getters return zero,
 * null, false or empty text.
 */
#include "table/window/StakeAmountControls.h"

#include "skins/loader/ResLoader.h"
#include "table/panels/money/AmountEdit.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CStakeAmountControls::CStakeAmountControls() = default;

CStakeAmountControls::~CStakeAmountControls() {
    dropPanel();
}

// Without a node there is never an own form. With one, only orientation 1 without a vertical
// layout stays inline: (true, false, 1) gives false, while (true, false, 0) and (true, true, 1)
// give true.
bool CStakeAmountControls::wantsOwnForm(bool hasNode, bool hasVertical, int orientation) {
    return hasNode && (hasVertical || orientation != 1);
}

// The panel is moved to a local first, so anything that calls back while the form closes already
// finds no panel here. The local then destroys it on return. An inline panel has no form to close.
void CStakeAmountControls::dropPanel() {
    if (!m_panel)
        return;
    std::unique_ptr<CTableStakeControlsPanel> doomed = std::move(m_panel);
    if (m_ownForm && doomed->isCreated())
        doomed->closeForm(7);
}

// Can be called again to rebuild. The loader is kept by pointer for later placing of the own form,
// so it must outlive this object or the next bind().
void CStakeAmountControls::bind(const Binding& binding, gui::CResLoader& loader,
                                const CStringUtf8& tableLayoutPath, bool ownForm) {
    // A typed amount survives the rebuild.
    const std::int64_t saved = isShown() ? amount() : 0;
    dropPanel();
    m_binding = binding;
    m_loader = &loader;
    m_ownForm = ownForm;
    m_panel = std::make_unique<CTableStakeControlsPanel>(
        binding.model, binding.pump, ownForm, binding.window, binding.tableId, binding.options,
        binding.facts, binding.money, binding.confirm);
    // The unique_ptr owns the panel; if the panel also deleted itself on finishing, it would be
    // freed twice.
    m_panel->setDeleteWhenFinished(false);
    if (ownForm) {
        placeOwnForm();
    } else if (binding.texts) {
        m_panel->container().bindControls(loader, tableLayoutPath, *binding.texts);
    }
    if (CTableStakeControlsContainer* c = container())
        c->applyChangeCashSettings();
    // Zero means the controls were not shown or held no amount, and then the new panel stays as
    // built. With 500 saved, the slider gets its old minimum, then the amount 500, then its
    // position from that amount.
    if (saved != 0) {
        setupSlider(m_sliderMinimum);
        setAmount(saved, 0);
        syncSlider();
        setControlsEnabled(true);
    }
}

void CStakeAmountControls::applyPresets() {
    CTableStakeControlsContainer* c = container();
    if (!c)
        return;
    c->applyChangeCashSettings();
    c->updateChangeCashButtons();
    // A preset switched to or from none shows or goes with the controls shown.
    if (isShown())
        c->showControls(true);
}

// Creates the form under the table window and hides it at once; showForAction brings it up.
void CStakeAmountControls::placeOwnForm() {
    if (!m_panel || !m_loader || !m_binding.window)
        return;
    m_loader->createPanel(m_binding.window->formWindow(), -1, 0, m_panel.get());
    if (m_panel->isCreated())
        m_panel->show(false);
}

// The pointer belongs to the panel and is dead after the next bind() or dropPanel(), so fetch it
// afresh for each use.
CTableStakeControlsContainer* CStakeAmountControls::container() const {
    return m_panel ? &m_panel->container() : nullptr;
}

// Null also while the edit exists without a window, so callers may use the window of a non-null
// result directly.
scl::IEdit* CStakeAmountControls::edit() const {
    CTableStakeControlsContainer* c = container();
    return c && c->edit().window().isCreated() ? &c->edit() : nullptr;
}

scl::IWindow* CStakeAmountControls::sliderWindow() const {
    CTableStakeControlsContainer* c = container();
    return c && trackWindow(c->slider()).isCreated() ? &trackWindow(c->slider()) : nullptr;
}

// An own form must be created and hidden in neither of two ways, as a window or as a panel; inline
// controls answer for themselves.
bool CStakeAmountControls::isShown() const {
    if (!m_panel)
        return false;
    if (m_ownForm)
        return m_panel->isCreated() && !m_panel->isHidden() && !m_panel->isPanelHidden();
    return m_panel->container().isShown();
}

bool CStakeAmountControls::hasEdit() const {
    return edit() != nullptr;
}

bool CStakeAmountControls::editHasFocus() const {
    scl::IEdit* e = edit();
    return e && e->window().hasFocus();
}

// Inline controls count only while the edit has the focus, but an own form counts for as long as
// it is shown.
bool CStakeAmountControls::isAmountActive() const {
    return editHasFocus() || (m_ownForm && isShown());
}

std::int64_t CStakeAmountControls::amount() const {
    return m_panel ? m_panel->container().amountFromEdit() : 0;
}

// The total is kept even without a panel. An amount of 300 over a current bet of 100 stores 400,
// and showForAction later sets that 400 with a bet of 0.
void CStakeAmountControls::setAmount(std::int64_t amount, std::int64_t currentBet) {
    m_lastTotal = amount + currentBet;
    if (CTableStakeControlsContainer* c = container())
        c->setAmount(amount, currentBet);
}

void CStakeAmountControls::setEditText(const CStringUtf8& text) {
    if (CTableStakeControlsContainer* c = container())
        c->setEditText(text);
}

CStringUtf8 CStakeAmountControls::editText() const {
    scl::IEdit* e = edit();
    return e ? e->window().text() : CStringUtf8();
}

// The minimum is stored first, so a panel built later can still be given it.
void CStakeAmountControls::setupSlider(std::int64_t minimumIncrement) {
    m_sliderMinimum = minimumIncrement;
    if (CTableStakeControlsContainer* c = container())
        c->setupSlider(minimumIncrement);
}

void CStakeAmountControls::syncSlider() {
    if (CTableStakeControlsContainer* c = container())
        c->updateSliderFromAmount();
}

void CStakeAmountControls::stepUp() {
    if (CTableStakeControlsContainer* c = container())
        c->stepSliderUp(1);
}

void CStakeAmountControls::stepDown() {
    if (CTableStakeControlsContainer* c = container())
        c->stepSliderDown(1);
}

// For inline controls, disabling also hides them. For an own form only the edit and slider change,
// and its visibility is left alone.
void CStakeAmountControls::setControlsEnabled(bool enabled) {
    CTableStakeControlsContainer* c = container();
    if (!c)
        return;
    if (scl::IEdit* e = edit())
        e->window().setEnabled(enabled);
    if (scl::IWindow* slider = sliderWindow())
        slider->setEnabled(enabled);
    // Inline controls show only while an amount can be chosen; the own form opens on demand.
    if (!m_ownForm)
        c->showControls(enabled);
}

void CStakeAmountControls::hideControls() {
    if (!m_panel)
        return;
    if (m_ownForm)
        m_panel->hideStakeControls();
    else
        m_panel->container().hideControls();
}

void CStakeAmountControls::focusAmount() {
    if (CTableStakeControlsContainer* c = container())
        c->focusEdit();
}

void CStakeAmountControls::selectAmountText() {
    if (scl::IEdit* e = edit())
        e->selectAll();
}

void CStakeAmountControls::setBetButton(scl::IButton* button) {
    if (CTableStakeControlsContainer* c = container())
        c->setActionButton(button);
}

// Does nothing for inline controls, which setControlsEnabled already shows.
void CStakeAmountControls::showForAction(std::int32_t action) {
    if (!m_panel || !m_ownForm)
        return;
    // A confirmed or cancelled panel closed its form: it is placed again with the decision's
    // slider and amount.
    if (!m_panel->isCreated()) {
        placeOwnForm();
        // Minimum before amount, and the slider's position last, because it is taken from the
        // amount.
        setupSlider(m_sliderMinimum);
        setAmount(m_lastTotal, 0);
        syncSlider();
    }
    setControlsEnabled(true);
    // Needed here because setControlsEnabled does not show the controls of an own form.
    m_panel->container().showControls(true);
    m_panel->showForAction(action);
}

// The container saves its state under the game and round, while the amount is kept here to tell
// whether there was one.
void CStakeAmountControls::rememberAmount(std::uint32_t gameId, std::uint32_t round) {
    if (CTableStakeControlsContainer* c = container()) {
        c->saveState(gameId, round);
        m_rememberedAmount = amount();
    }
}

// A remembered amount of 0 counts as none, and a saved state for another game or round does not
// match.
bool CStakeAmountControls::hasRememberedAmount(std::uint32_t gameId, std::uint32_t round) const {
    return m_panel && m_rememberedAmount != 0 && m_panel->container().hasSavedState(gameId, round);
}

// Checks neither game nor round, so hasRememberedAmount is the test to make first. The slider is
// moved afterwards to match the restored amount.
void CStakeAmountControls::restoreRememberedAmount() {
    if (CTableStakeControlsContainer* c = container()) {
        c->restoreState();
        syncSlider();
    }
}

// The amount is reset even without a panel, so hasRememberedAmount answers false from here on
// until a new amount is remembered.
void CStakeAmountControls::clearRememberedAmount() {
    m_rememberedAmount = 0;
    if (CTableStakeControlsContainer* c = container())
        c->clearSavedState();
}

}  // namespace Zevaz::forms
