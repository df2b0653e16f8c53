#pragma once

#include <QSlider>

namespace Zevaz::scl {

class ITrackBar;

// The slider under a widget track bar: paints the track, the filled part and the handle.
class QtCustomSlider : public QSlider {
    Q_OBJECT
public:
    QtCustomSlider(ITrackBar* owner, QWidget* parent);
    ~QtCustomSlider() override;
    void forgetOwner() { m_owner = nullptr; }
    // The style's handle rectangle, which the style sheet sizes like the handle image.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private slots:
    void onValueChanged(int value);

private:
    ITrackBar* m_owner;
};

}  // namespace Zevaz::scl
