#pragma once

#include "controls/progress/ProgressBar.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

// The QML progress bar: background and fill images and a centred text item.
class CQuickProgressBar : public CProgressBarImpl<CQuickControl> {
public:
    explicit CQuickProgressBar(int orientation) { m_orientation = orientation; }

    void setOrientation(int orientation) override { m_orientation = orientation; }
    void setTextFormat(const CStringUtf8& format) override;
    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    int minimum() const override { return property("from"); }
    void setMinimum(int value) override { setProperty("from", value); }
    int maximum() const override { return property("to"); }
    void setMaximum(int value) override { setProperty("to", value); }
    int value() const override { return property("value"); }
    void setValue(int value) override { setProperty("value", value); }
    bool isTextVisible() const override;
    void setTextVisible(bool on) override;
    void relayout() override;

    // The item's text label; null without one.
    QQuickItem* textItem() const;

private:
    int property(const char* name) const;
    void setProperty(const char* name, int value);
    void updateText();

    // The text item's own flag: its "visible" also drops while an ancestor is hidden.
    bool m_textVisible = false;
};

// The host of QML progress bars: the QML type QtQuickProgressBar.
class QtQuickProgressBar : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickProgressBar(CQuickProgressBar* owner) : QtQuickControl(owner), m_bar(owner) {}

    bool createItem(QObject* parent) override;
    void updateImage() override;

private:
    CQuickProgressBar* m_bar;
};

}  // namespace Zevaz::scl
