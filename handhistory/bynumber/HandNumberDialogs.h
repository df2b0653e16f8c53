#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

#include "controls/button/Button.h"
#include "controls/edit/Edit.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazDialogImpl.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace Zevaz::cdm {
class CLobbyRequests;
}

namespace Zevaz::forms {

// The last confirmed hand number ("LastGameID" in the settings store, 0 when none).
std::uint32_t lastHandNumber();
void storeLastHandNumber(std::uint32_t number);

// Asks for the number of a finished hand in the client skin's layout; closing with 1 asks the
// lobby for that hand's report (the answer opens the report window) and remembers the number.
class CHandNumberDialog : public gui::CWidgetZevazDialog,
                          public scl::IButtonEvents,
                          public scl::IEditEvents {
public:
    static constexpr int kNumberId = 160001;

    // requests: where the report is asked; requester: the object the report request is made
    // for (the application manager), which outlives this dialog.
    CHandNumberDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cdm::CLobbyRequests& requests, const void* requester);
    ~CHandNumberDialog() override;

    kel::base::CStringUtf8 getLayoutPath() const override { return "/search-hand"; }
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaptionControlName() const override { return "/lbl-caption"; }
    kel::base::CStringUtf8 getCaption() const override;
    void loadLayout() override;
    void createControls() override;
    bool updateData(bool save) override;
    // The framework's report without blocking: the edit takes the focus, a box explains.
    void reportBadValue(int controlId) override;
    bool canClose(int result) override;
    void onClose(int code) override;
    void onButtonClicked(scl::IButton* /*button*/) override {}

    std::int32_t number() const { return m_number; }
    scl::IEdit& numberEdit() { return *m_edit; }
    scl::IButton& searchButton() { return *m_search; }
    scl::IButton& closeButton() { return *m_close; }

private:
    cdm::CLobbyRequests& m_requests;
    const void* m_requester;
    std::int32_t m_number;
    std::unique_ptr<scl::IStatic> m_prompt;
    std::unique_ptr<scl::IEdit> m_edit;
    std::unique_ptr<scl::IButton> m_search;
    std::unique_ptr<scl::IButton> m_close;
};

// The same question as a plain form of its own, for skins without the layout. Search accepts
// a number above 0; the opener sends the request. The number is remembered when the dialog
// goes.
class CHandByNumberDialog : public QDialog {
    Q_OBJECT

public:
    explicit CHandByNumberDialog(QWidget* parent);
    ~CHandByNumberDialog() override;

    std::uint32_t number() const { return m_number; }
    QLineEdit* numberEdit() const { return m_edHandNumber; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The warning box; tests replace it.
    virtual void reportWarning(const QString& text);

private slots:
    void on_m_btnOk_clicked();
    void on_m_btnCancel_clicked();
    void on_m_edHandNumber_textChanged(const QString& text);

private:
    std::uint32_t m_number;
    QLabel* m_lblHandNumber = nullptr;
    QLineEdit* m_edHandNumber = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// The lobby's command: the skinned dialog when the client skin has "/search-hand", else (or
// when it fails) the plain one, after which the request is sent for `requester`.
void openHandByNumber(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                      cdm::CLobbyRequests& requests, scl::IForm* owner, QWidget* parentWidget,
                      const void* requester);

}  // namespace Zevaz::forms
