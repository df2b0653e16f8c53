#pragma once

#include <QComboBox>

namespace Zevaz::scl {

class IComboBox;

// The Qt side of the widget combo box: reports the user's choices and draws the
// owner's state image and caption.
class QtCustomComboBox : public QComboBox {
    Q_OBJECT
public:
    QtCustomComboBox(IComboBox* owner, QWidget* parent);
    ~QtCustomComboBox() override;

    void showPopup() override;
    void hidePopup() override;

public slots:
    void onActivated(int index);
    void onSelChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IComboBox* m_owner;  // not owned; outlives the widget
};

}  // namespace Zevaz::scl
