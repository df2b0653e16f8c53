/*
 * Shows release notes as the HTML of a bannered dialog and adds an OK button that closes it the
 * way the banner does.
 */
#include "lobbydialogs/releasenotes/ReleaseNotesDialog.h"

#include "lobbydialogs/common/ButtonStyles.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

CReleaseNotesDialog::CReleaseNotesDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, const CStringUtf8& notesHtml)
    : CWidgetBanneredDialog(dataModel, pump, "/release-notes", "", nullptr, "", nullptr),
      m_close(scl::IButton::create(kind(), this)),
      m_notes(notesHtml) {}

CReleaseNotesDialog::~CReleaseNotesDialog() = default;

void CReleaseNotesDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    // The button is optional: a skin without this node gets none, though the m_close object exists
    // either way.
    if (loader.hasNode(nodePath("/btn_close")))
        loader.createButton(this, kCloseId, nodePath("/btn_close"), kLobbyDialogButtonStyle,
                            getString("common-string.button.ok"), m_close.get());
    // The notes are set only after the base class has created its controls.
    setBannerHtml(m_notes, "");
}

void CReleaseNotesDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get())
        onBannerClose(banner());
}

}  // namespace Zevaz::forms
