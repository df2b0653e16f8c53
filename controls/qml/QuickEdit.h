#pragma once

#include "controls/edit/Edit.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

// The QML edit: a Controls 2 TextField driven through its properties and methods.
class CQuickEdit : public CEditImpl<CQuickControl> {
public:
    CQuickEdit(IEditEvents* events, bool password);

    void setInputMask(const CStringUtf8& mask) override;
    void createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text,
                       const CFontInfo& font, int flags, int id) override;
    CStringUtf8 placeholderText() const override;
    void setPlaceholderText(const CStringUtf8& text) override;
    int maxLength() const override;
    void setMaxLength(int length) override;
    void appendText(const CStringUtf8& text) override;
    void clear() override;
    int selectionStart() const override;
    int selectionLength() const override;
    void setSelection(int start, int length) override;
    void selectAll() override;
    // Clears the selection and keeps the text, as the widget edit does.
    void deselect() override;
    void setValidator() override;

    void getText(CStringUtf8& text) const override;
    void applyText(const CStringUtf8& text) override;
    void relayout() override;
};

// The host of QML edits: the QML type QtQuickEdit.
class QtQuickEdit : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickEdit(CQuickEdit* owner) : QtQuickControl(owner), m_edit(owner) {}

    bool createItem(QObject* parent) override;
    void updateImage() override;

    Q_INVOKABLE void onFocusChanged(bool focused);
    Q_INVOKABLE void onTextChanged();
    // True when the key was taken by the edit (the field then ignores it).
    Q_INVOKABLE bool onKeyPressed(const QVariant& event);

private:
    CQuickEdit* m_edit;
};

}  // namespace Zevaz::scl
