/*
 * Hosts filter panels inside modal OK/Cancel dialogs. Each concrete dialog makes its panels in the
 * constructor with the filter to edit, the shared base places them when the controls are created,
 * and closing the dialog closes the panels first with the same code. The panels are deleted only
 * in the destructors, so a caller can still read their choices after the modal run. The tables
 * dialog adds a pot panel, which is grouped below the base's work and may start collapsed.
 */
#include "lobby/filterpanels/ViewFilterDialogs.h"

#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Game types whose list has no pot choice: the dialog starts with the pot panel collapsed.
bool collapsesPot(std::int32_t gameType) {
    switch (gameType) {
        case 'F':
        case 'H':
        case 'I':
        case 'L':
        case 'M':
        case 'U':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Leaves m_mainPanel to the derived constructor, which has to fill it before createControls() runs
// for the panel to be placed.
CViewFilterSkinnableDialogBase::CViewFilterSkinnableDialogBase(cdm::CClientDataModel* dataModel,
                                                               cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_ok(scl::IButton::create(scl::IWindow::Widget, this)),
      m_cancel(scl::IButton::create(scl::IWindow::Widget, this)) {}

CViewFilterSkinnableDialogBase::~CViewFilterSkinnableDialogBase() {
    deletePanel(m_mainPanel);
}

void CViewFilterSkinnableDialogBase::loadLayout() {
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

void CViewFilterSkinnableDialogBase::placePanel(gui::IZevazPanel* panel) {
    // A dialog whose panel is missing still opens, with its caption and buttons only.
    if (!panel)
        return;
    getResLoader().createPanel(this, -1, 0, panel);
    panel->panelForm().formWindow()->show(true);
}

void CViewFilterSkinnableDialogBase::createControls() {
    CWidgetZevazDialog::createControls();
    setText(getString(captionKey()));
    placePanel(m_mainPanel);
    gui::CResLoader& loader = getResLoader();
    // Either button may be absent from the layout. OK has id 1 and Cancel id 0; the lobby takes a
    // modal result of 1 as accepted.
    if (loader.hasNode(nodePath("/btn-ok")))
        loader.createButton(this, 1, nodePath("/btn-ok"), 9, getString("common-string.button.ok"),
                            m_ok.get());
    if (loader.hasNode(nodePath("/btn-cancel")))
        loader.createButton(this, 0, nodePath("/btn-cancel"), 9,
                            getString("common-string.button.cancel"), m_cancel.get());
}

void CViewFilterSkinnableDialogBase::closePanelWith(gui::IZevazPanel* panel, int code) {
    // Closing is passed on only to a panel that has a window, as the dialog may close before its
    // panel was placed.
    if (panel && panel->panelForm().formWindow()->isCreated())
        panel->panelForm().closeForm(code);
}

void CViewFilterSkinnableDialogBase::onClose(int code) {
    // The panel gets the code before the dialog's own closing runs, so it can finish its work on
    // the filter while the dialog is still there.
    closePanelWith(m_mainPanel, code);
    CWidgetZevazDialog::onClose(code);
}

// --- Tables ------------------------------------------------------------------------------------

CTablesViewFilterSkinnableDialog::CTablesViewFilterSkinnableDialog(cdm::CClientDataModel* dataModel,
                                                                   cc::CNotificationPump* pump,
                                                                   utils::TTFilterTables* filter,
                                                                   std::int32_t gameType)
    : CViewFilterSkinnableDialogBase(dataModel, pump), m_collapse(collapsesPot(gameType)) {
    // Both panels edit the same filter. Their layout nodes lie under this dialog's own path, told
    // apart by "/filters_panel" and "/pot_filters_panel".
    m_mainPanel = new CTablesViewFilterPanel(dataModel, pump, filter,
                                             CStringUtf8(getLayoutPath()) + "/filters_panel");
    m_potPanel = new CTablesViewPotFilterPanel(dataModel, pump, filter, gameType,
                                               CStringUtf8(getLayoutPath()) + "/pot_filters_panel");
}

CTablesViewFilterSkinnableDialog::~CTablesViewFilterSkinnableDialog() {
    // Runs before the base destructor, so the pot panel is deleted first and the main panel after
    // it.
    deletePanel(m_potPanel);
}

CTablesViewFilterPanel* CTablesViewFilterSkinnableDialog::filterPanel() const {
    // Gives null when there is no panel of this type, so callers have to check the result.
    return dynamic_cast<CTablesViewFilterPanel*>(m_mainPanel.get());
}

CTablesViewPotFilterPanel* CTablesViewFilterSkinnableDialog::potPanel() const {
    return dynamic_cast<CTablesViewPotFilterPanel*>(m_potPanel.get());
}

void CTablesViewFilterSkinnableDialog::createControls() {
    CViewFilterSkinnableDialogBase::createControls();
    setText(getString(captionKey()));
    // Placed after the base has made the main panel and the buttons; loadLayout() later ties it to
    // the OK button.
    placePanel(m_potPanel);
}

void CTablesViewFilterSkinnableDialog::loadLayout() {
    CViewFilterSkinnableDialogBase::loadLayout();
    // The base's layout step may have closed the window, and the group needs both the pot panel
    // and an OK button as its anchor. Without one of them the pot panel is not grouped and does
    // not start collapsed.
    if (!windowExists() || !m_potPanel || !okButton().window().isCreated())
        return;
    // The group needs its member and its anchor before the offset is computed, and the offset
    // before the group is toggled.
    addGroupControl(m_potPanel->panelForm().formWindow());
    setGroupAnchor(&okButton().window());
    recomputeGroupOffset();
    // For game type 'H' collapsesPot() gave true in the constructor, so the dialog opens with the
    // pot panel folded away; for a letter outside its list the panel stays open.
    if (m_collapse)
        toggleControlGroup(false);
}

void CTablesViewFilterSkinnableDialog::onClose(int code) {
    // The pot choice is written before the main panel announces the change.
    closePanelWith(m_potPanel, code);
    CViewFilterSkinnableDialogBase::onClose(code);
}

// --- Tournaments ---------------------------------------------------------------------------------

CTournamentsViewFilterSkinnableDialog::CTournamentsViewFilterSkinnableDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
    utils::TTFilterTournaments* filter)
    : CViewFilterSkinnableDialogBase(dataModel, pump) {
    // The panel works on the caller's filter itself, not on a copy made here, so the filter has to
    // outlive the dialog.
    m_mainPanel = new CTournamentsViewFilterPanel(
        dataModel, pump, filter, CStringUtf8(getLayoutPath()) + "/filters_panel", false);
}

CTournamentsViewFilterPanel* CTournamentsViewFilterSkinnableDialog::filterPanel() const {
    return dynamic_cast<CTournamentsViewFilterPanel*>(m_mainPanel.get());
}

CSitAndGoViewFilterSkinnableDialog::CSitAndGoViewFilterSkinnableDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, bool myTournaments,
    utils::TTFilterSitAngGoTournaments* filter)
    : CViewFilterSkinnableDialogBase(dataModel, pump) {
    // The myTournaments flag goes straight to the panel; the dialog itself behaves the same for
    // both lists.
    m_mainPanel =
        new CSitAndGoViewFilterPanel(dataModel, pump, myTournaments, filter,
                                     CStringUtf8(getLayoutPath()) + "/filters_panel", false);
}

// Returned as the tournaments panel type, which lets the lobby read the show-registering and
// hide-play-money choices of both tournament dialogs with the same code.
CTournamentsViewFilterPanel* CSitAndGoViewFilterSkinnableDialog::filterPanel() const {
    return dynamic_cast<CTournamentsViewFilterPanel*>(m_mainPanel.get());
}

}  // namespace Zevaz::forms
