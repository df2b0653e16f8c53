#include "lobbydialogs/releasenotes/ReleaseNotesDialog.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kDialogButtonStyle = 3;

}  // namespace

CReleaseNotesDialog::CReleaseNotesDialog(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, const CStringUtf8& notesHtml)
    : CWidgetBanneredDialog(dataModel, pump, "/release-notes", "", nullptr, "", nullptr),
      m_close(scl::IButton::create(kind(), this)),
      m_notes(notesHtml) {}

CReleaseNotesDialog::~CReleaseNotesDialog() = default;

void CReleaseNotesDialog::createControls() {
    CWidgetBanneredDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    if (loader.hasNode(nodePath("/btn_close")))
        loader.createButton(this, kCloseId, nodePath("/btn_close"), kDialogButtonStyle,
                            getString("common-string.button.ok"), m_close.get());
    setBannerHtml(m_notes, "");
}

void CReleaseNotesDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_close.get())
        onBannerClose(banner());
}

}  // namespace Zevaz::forms
