#pragma once

#include <QTextBrowser>

namespace Zevaz::scl {

class CWidgetRichEdit;

// The text browser under a rich edit: paints the skin picture behind the text, keeps
// Return out unless the edit allows it, copies icons as their codes, pastes plain text.
class QtCustomRichEdit : public QTextBrowser {
    Q_OBJECT
public:
    QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent);
    ~QtCustomRichEdit() override;

    // The control is gone before its widget when the form deletes it first.
    void detachOwner() { m_owner = nullptr; }

public slots:
    void onTextChanged();
    void onAnchorClicked(const QUrl& url);
    void onCustomContextMenuRequested(const QPoint& point);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    CWidgetRichEdit* m_owner;
};

}  // namespace Zevaz::scl
