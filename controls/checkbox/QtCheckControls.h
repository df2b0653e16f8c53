#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace Zevaz::scl {

class ICheckBox;

// The check box under a widget check box: paints the owner's state rows and caption.
class QtCustomCheckBox : public QCheckBox {
    Q_OBJECT
public:
    QtCustomCheckBox(ICheckBox* owner, QWidget* parent);
    ~QtCustomCheckBox() override;
    void forgetOwner() { m_owner = nullptr; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void onStateChanged(int state);

private:
    ICheckBox* m_owner;
};

// The radio button under a widget radio box. A button made with newGroup starts a
// group; the radio buttons made after it under the same parent join it.
class QtCustomRadioButton : public QRadioButton {
    Q_OBJECT
public:
    QtCustomRadioButton(ICheckBox* owner, QWidget* parent, bool newGroup);
    ~QtCustomRadioButton() override;
    void forgetOwner() { m_owner = nullptr; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void onStateChanged(bool checked);

private:
    ICheckBox* m_owner;
};

}  // namespace Zevaz::scl
