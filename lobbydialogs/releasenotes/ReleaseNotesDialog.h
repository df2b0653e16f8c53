#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "dialogs/web/BanneredForm.h"

namespace Zevaz::forms {

// "WHAT'S NEW": the release notes of the installed version, shown as HTML in the window's
// web view, with an optional close button.
class CReleaseNotesDialog : public CWidgetBanneredDialog, public scl::IButtonEvents {
public:
    static constexpr int kCloseId = 7;

    CReleaseNotesDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                        const kel::base::CStringUtf8& notesHtml);
    ~CReleaseNotesDialog() override;

    kel::base::CStringUtf8 getCaption() const override { return "WHAT'S NEW"; }
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    const kel::base::CStringUtf8& notes() const { return m_notes; }
    scl::IButton& closeButton() { return *m_close; }

private:
    std::unique_ptr<scl::IButton> m_close;
    kel::base::CStringUtf8 m_notes;
};

}  // namespace Zevaz::forms
