#pragma once

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace Zevaz::scl {

class IButton;

// The push button under every widget button: paints the owner's state images,
// icon and caption, and knows the dialog roles of ids 0, 1 and 5.
class QtImageButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(double totalOpacity READ totalOpacity WRITE setTotalOpacity)
public:
    // How long a press is held before a hold-to-click button reports it.
    static constexpr int kHoldDelayMs = 200;

    QtImageButton(IButton* owner, const QString& text, int id, QWidget* parent);
    ~QtImageButton() override;

    double totalOpacity() const { return m_totalOpacity; }
    void setTotalOpacity(double value);
    bool isPressTimerRunning() const { return m_pressTimer != nullptr; }
    // The state-image row painted for the owner's current state.
    int imageRow() const;
    void forgetOwner() { m_owner = nullptr; }
    IButton* owner() const { return m_owner; }

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void onClick(bool checked);
    void onPress();
    void onPressTimerFired();

private:
    void dropPressTimer();
    // Paints the button again with its owner's current state.
    void repaintLook();
    // Whether the last paint showed the pointer over the button: such a button is looked at
    // again as the pointer moves anywhere and as windows come and go, since it hears no leave
    // when it was made under the pointer or a popup or a box took the pointer from over it.
    void setHoverShown(bool shown);
    friend class CHoverWatcher;

    IButton* m_owner;
    double m_totalOpacity = 1.0;
    std::unique_ptr<QTimer> m_pressTimer;
    bool m_hoverShown = false;
};

}  // namespace Zevaz::scl
