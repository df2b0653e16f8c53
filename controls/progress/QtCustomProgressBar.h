#pragma once

#include <QProgressBar>

namespace Zevaz::scl {

class IProgressBar;

// The progress bar under a widget progress bar: paints the background and fill images.
class QtCustomProgressBar : public QProgressBar {
    Q_OBJECT
public:
    QtCustomProgressBar(IProgressBar* owner, QWidget* parent);
    void forgetOwner() { m_owner = nullptr; }
    QString text() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    IProgressBar* m_owner;
};

}  // namespace Zevaz::scl
