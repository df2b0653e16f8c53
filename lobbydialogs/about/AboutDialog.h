#pragma once

#include <memory>

#include "controls/button/Button.h"
#include "controls/hyperlink/HyperLink.h"
#include "controls/richedit/RichEdit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

namespace Zevaz::forms {

// The about box as its callers see it: the client's version, an optional platform-version
// line, a text block from the skin, an optional link and OK.
class IAboutDialog : public scl::IButtonEvents,
                     public scl::IRichEditEvents,
                     public scl::IHyperLinkEvents {
public:
    static constexpr int kRichEditId = 10203;
    static constexpr int kHyperLinkId = 10202;

    // Null when the dialog could not be made. The caller owns the result.
    static std::unique_ptr<IAboutDialog> create(cdm::CClientDataModel* dataModel,
                                                cc::CNotificationPump* pump);
    ~IAboutDialog() override = default;

    virtual scl::IForm& form() = 0;
    virtual scl::IStatic& versionStatic() = 0;
    virtual scl::IStatic& platformVersionStatic() = 0;
    virtual scl::IStatic& textStatic() = 0;
    virtual scl::IRichEdit& richEdit() = 0;
    virtual scl::IHyperLink& hyperLink() = 0;
};

// The version line: the template with "%1" the full and "%2" the short version, or the full
// version alone without a template.
kel::base::CStringUtf8 aboutVersionText(const gui::CSkinLS& texts);

class CAboutDialog : public gui::CWidgetZevazDialog, public IAboutDialog {
public:
    CAboutDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump);
    ~CAboutDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/about"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void loadLayout() override;
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;
    bool onHyperLinkClicked(scl::IHyperLink* link) override;
    bool onRichEditLinkClicked(scl::IRichEdit* edit, const kel::base::CStringUtf8& link) override;

    scl::IForm& form() override { return *this; }
    scl::IStatic& versionStatic() override { return *m_version; }
    scl::IStatic& platformVersionStatic() override { return *m_platformVersion; }
    scl::IStatic& textStatic() override { return *m_text; }
    scl::IRichEdit& richEdit() override { return *m_richEdit; }
    scl::IHyperLink& hyperLink() override { return *m_link; }

private:
    std::unique_ptr<scl::IButton> m_ok;
    std::unique_ptr<scl::IStatic> m_version;
    std::unique_ptr<scl::IStatic> m_platformVersion;
    std::unique_ptr<scl::IHyperLink> m_link;
    std::unique_ptr<scl::IRichEdit> m_richEdit;
    std::unique_ptr<scl::IStatic> m_text;
};

}  // namespace Zevaz::forms
