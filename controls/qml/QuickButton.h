#pragma once

#include <QTimer>
#include <memory>

#include "controls/button/Button.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

class QtQuickButton;

// The QML push button: state images, icon and caption handed to a Controls 2 Button.
class CQuickButton : public CButtonImpl<CQuickControl> {
public:
    CQuickButton(IButtonEvents* events, bool holdToClick, bool adjustWidth);

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id,
                       const CFontInfo* altFont = nullptr) override;
    bool isDown() const override;
    void setDown(bool on) override;
    bool isCheckable() const override;
    void setCheckable(bool on) override;
    bool isChecked() const override;
    void setChecked(bool on) override;
    void click() override;
    bool isAltFontActive() const override;
    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    void relayout() override;

    QtQuickButton* buttonHost() const;
};

// The host of QML buttons: the QML type QtQuickButton.
class QtQuickButton : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickButton(CQuickButton* owner);
    ~QtQuickButton() override;

    bool createItem(QObject* parent) override { return createKindItem(parent); }
    void updateImage() override;
    int imageRow() const;
    bool isPressTimerRunning() const { return m_pressTimer != nullptr; }

public slots:
    void onPressTimerFired();

public:
    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onPressed();
    Q_INVOKABLE void onReleased();
    Q_INVOKABLE void onCanceled();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

private:
    // Ends a modal form for a standard-id button; false when the click is the sink's.
    bool endsModal();
    void reportClick();
    void dropPressTimer();

    CQuickButton* m_button;
    std::unique_ptr<QTimer> m_pressTimer;
};

}  // namespace Zevaz::scl
