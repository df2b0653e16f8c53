/*
 * Hosts the desktop table creation panel in a dialog and forwards the dialog's own Create and
 * Close buttons. createControls puts the panel straight into the dialog or, when the layout has a
 * panel-area node, inside a scrollable container; m_ownsPanel records which side deletes it. A
 * press on Create goes through canClose to the panel, which checks the input and sends the
 * request. The dialog refuses to close at that point; the panel closes it later, after a
 * successful answer.
 */
#include "lobbydialogs/tablecreation/TableCreationDialog.h"

#include "lobbydialogs/common/ButtonStyles.h"
#include "lobbydialogs/scrollable/ScrollableContentContainerPanel.h"
#include "lobbydialogs/tablecreation/TableCreationPanel.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CTableCreationDialog::CTableCreationDialog(cdm::CClientDataModel* dataModel,
                                           cc::CNotificationPump* pump,
                                           const CTableCreationParts& parts, std::int32_t gameType,
                                           std::uint32_t /*clubId: the panel asks the club*/)
    : CWidgetZevazDialog(dataModel, pump, nullptr, true),
      m_parts(parts),
      m_gameType(gameType),
      m_create(scl::IButton::create(kind(), this)),
      m_close(scl::IButton::create(kind(), this)) {}

CTableCreationDialog::~CTableCreationDialog() {
    dropPanels();
}

CStringUtf8 CTableCreationDialog::getCaption() const {
    return getString("dlg.modify-table.caption");
}

void CTableCreationDialog::loadLayout() {
    layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); });
}

// Runs from createControls, onClose and the destructor, so it leaves both references empty and
// m_ownsPanel back at true, the state createControls starts from.
void CTableCreationDialog::dropPanels() {
    // The container deletes the panel it holds.
    if (m_ownsPanel) {
        gui::IZevazPanel* panel = m_panel;
        deletePanel(panel);
    }
    // Cleared before the container goes, because in the scrolling layout deleting the container
    // takes the panel with it.
    m_panel = nullptr;
    deletePanel(m_container);
    m_ownsPanel = true;
}

void CTableCreationDialog::createControls() {
    CWidgetZevazDialog::createControls();
    dropPanels();
    gui::CResLoader& loader = getResLoader();
    m_panel = new CTableCreationDesktopPanel(dataModel(), pump(), m_parts, this, m_gameType);
    if (loader.hasNode(nodePath("/panel-area"))) {
        // Set before the container is made: from here on dropPanels must not delete the panel
        // itself, or it would be deleted twice.
        m_ownsPanel = false;
        CTableCreationDesktopPanel* content = m_panel;
        m_container = createPanel(
            this,
            [this, content]() -> gui::IZevazPanel* {
                IScrollableContentContainerPanel* container =
                    IScrollableContentContainerPanel::create(kind(), dataModel(), pump(),
                                                             nodePath("/panel-area"));
                if (!container)
                    return nullptr;
                container->setContentPanel(content);
                return container->panel();
            },
            false, true);
        if (m_container)
            m_container->panelForm().formWindow()->show(true);
    } else {
        loader.createPanel(this, -1, 0, m_panel);
        m_panel->updateScrolling(false);
        m_panel->show(true);
    }
    // These buttons carry the panel's own control ids, which is how the panel finds them among its
    // owner's child windows to enable or disable them.
    if (loader.hasNode(nodePath("/btn-create")))
        loader.createButton(this, CTableCreationPanel::kCreateId, nodePath("/btn-create"),
                            kLobbyDialogHoverButtonStyle, getString("dlg.modify-table.btn-create"),
                            m_create.get());
    if (loader.hasNode(nodePath("/btn-cancel")))
        loader.createButton(this, CTableCreationPanel::kCancelId, nodePath("/btn-cancel"),
                            kLobbyDialogHoverButtonStyle, getString("dlg.modify-table.btn-close"),
                            m_close.get());
    setText(getCaption());
    if (m_panel)
        m_panel->refresh();
}

// The two create codes start a creation and veto the close; any other code lets the window go.
// onButtonClicked calls this for that effect and ignores the result.
bool CTableCreationDialog::canClose(int result) {
    if (result != CTableCreationPanel::kCreateId &&
        result != CTableCreationPanel::kCreateAndStartId)
        return true;
    // The panel reads, checks and sends; the window stays.
    if (m_panel)
        m_panel->create(result == CTableCreationPanel::kCreateAndStartId);
    return false;
}

void CTableCreationDialog::onClose(int code) {
    dropPanels();
    CWidgetZevazDialog::onClose(code);
}

void CTableCreationDialog::onButtonClicked(scl::IButton* button) {
    const int id = button ? button->window().controlId() : -1;
    if (id == CTableCreationPanel::kCreateId || id == CTableCreationPanel::kCreateAndStartId)
        canClose(id);
    else if (id == CTableCreationPanel::kCancelId)
        endWithCode(0);
}

// A modal dialog has to leave its modal loop with the code; one that is not created or not modal
// is closed directly.
void CTableCreationDialog::endWithCode(int code) {
    if (isCreated() && windowModality())
        endModal(code);
    else
        closeDialog(code);
}

}  // namespace Zevaz::forms
