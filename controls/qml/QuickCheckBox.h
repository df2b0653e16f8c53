/*
 * Splits a check box into a control object for the rest of the program and a host object for QML.
 * The box owns its host, the host makes the item, and QML calls back into the host, which passes
 * the call on to the box. Until createControl has made an item there is no host to ask.
 */
#pragma once

#include "controls/checkbox/CheckBox.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

class QtQuickCheckBox;

// The QML check box. Radio-style boxes have no QML item and stay uncreated.
class CQuickCheckBox : public CCheckBoxImpl<CQuickControl> {
public:
    explicit CQuickCheckBox(ICheckBoxEvents* events) { m_events = events; }

    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id,
                       const CFontInfo* altFont = nullptr) override;
    bool isDown() const override;
    bool isChecked() const override;
    void setChecked(bool checked, bool byClick) override;
    void click() override;
    bool isAltFontActive() const override;
    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    void relayout() override;

    QtQuickCheckBox* boxHost() const;
};

// The host of QML check boxes: the QML type QtQuickCheckBox.
class QtQuickCheckBox : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickCheckBox(CQuickCheckBox* owner) : QtQuickControl(owner), m_box(owner) {}

    bool createItem(QObject* parent) override { return createKindItem(parent); }
    void updateImage() override;
    int imageRow() const;

    Q_INVOKABLE void onClicked();
    Q_INVOKABLE void onCanceled();

private:
    // Not owned: the box holds this host in m_host, so the host goes no later than its box.
    CQuickCheckBox* m_box;
};

}  // namespace Zevaz::scl
