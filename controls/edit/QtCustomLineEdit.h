#pragma once

#include <QLineEdit>

namespace Zevaz::scl {

class IEdit;

// The line edit under a widget edit: skin background, focus and text reports, and
// the hot-key capture mode.
class QtCustomLineEdit : public QLineEdit {
    Q_OBJECT
public:
    QtCustomLineEdit(IEdit* edit, const QString& text, QWidget* parent);
    ~QtCustomLineEdit() override;
    void forgetEdit() { m_edit = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    // A style sheet's text colour is also taken for the placeholder, which then reads as typed
    // text; the placeholder gets the text colour at half its opacity again after each change.
    void changeEvent(QEvent* e) override;

private slots:
    void onTextChanged(const QString& text);

private:
    // Handles every key in hot-key mode: the key names the text or empties it, never types.
    void captureHotKey(QKeyEvent* e);
    // The key types a character the validator refuses where the cursor or selection stands.
    bool refusesTyped(const QKeyEvent* e) const;
    void dimPlaceholder();

    IEdit* m_edit;
};

}  // namespace Zevaz::scl
