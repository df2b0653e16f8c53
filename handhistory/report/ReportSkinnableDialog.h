#pragma once

#include <QString>

#include <memory>

#include "controls/button/Button.h"
#include "controls/static/Static.h"
#include "controls/text/FontInfo.h"
#include "dialogs/framework/ZevazDialogImpl.h"

class QWidget;

namespace Zevaz {
class CMessage;
}

namespace Zevaz::forms {

// One hand's report as the lobby sent it (a GameReport message), with Save and Close. Every
// report opens its own window. The report is shown in a locked-down view (see ReportView.h)
// placed where the skin puts the report's "/banner".
class CReportSkinnableDialog : public gui::CWidgetZevazDialog, public scl::IButtonEvents {
public:
    static constexpr int kSaveId = 11527;

    // The message's "html" field must hold a text ("Wrong holder type:html" otherwise).
    CReportSkinnableDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const CMessage& report);
    ~CReportSkinnableDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/report_skinnable"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    void createControls() override;
    void onButtonClicked(scl::IButton* button) override;

    // Asks for a file and writes the report to it; an error goes into a box.
    void saveReport();
    // Writes the report to path (".html" added when it has no suffix); the error text or empty.
    kel::base::CStringUtf8 writeReport(const QString& path) const;

    const kel::base::CStringUtf8& html() const { return m_html; }
    QWidget* view() const { return m_view; }
    scl::IButton& saveButton() { return *m_save; }
    scl::IButton& closeButton() { return *m_close; }

protected:
    // The save-file question; empty when the player cancels. Tests answer it.
    virtual QString chooseFileName(const QString& filters, const QString& selected,
                                   const QString& start);
    virtual void reportError(const kel::base::CStringUtf8& text);

private:
    kel::base::CStringUtf8 m_received;
    kel::base::CStringUtf8 m_html;
    QWidget* m_view = nullptr;  // owned by the banner static's widget
    std::unique_ptr<scl::IStatic> m_banner;
    std::unique_ptr<scl::IStatic> m_buttonBackground;
    std::unique_ptr<scl::IButton> m_save;
    std::unique_ptr<scl::IButton> m_close;
};

// The report's HTML as shown and saved: a body tag ("<body", exact case) without a bgcolor or
// style attribute gets the style given, by default a white background.
kel::base::CStringUtf8 prepareReportHtml(
    const kel::base::CStringUtf8& html,
    const kel::base::CStringUtf8& style = "background-color: white");
// The page style of a skin: its background colour text and its font (face, size, colour).
kel::base::CStringUtf8 reportPageStyle(const kel::base::CStringUtf8& background,
                                       const scl::CFontInfo& font);

// Opens the report window of a GameReport message, modeless and unowned.
CReportSkinnableDialog* openReportWindow(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, const CMessage& report);

}  // namespace Zevaz::forms
