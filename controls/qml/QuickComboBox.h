#pragma once

#include <QAbstractListModel>
#include <functional>
#include <utility>
#include <vector>

#include "controls/combobox/ComboBox.h"
#include "controls/qml/QuickControl.h"

namespace Zevaz::scl {

// The QML combo box: a Controls 2 ComboBox over the list model of its host.
class CQuickComboBox : public CComboBoxImpl<CQuickControl> {
public:
    explicit CQuickComboBox(IComboBoxEvents* events) : CComboBoxImpl(events) {}

    void createControl(IWindow* parent, const CPosition& position, const CFontInfo& font, int flags,
                       int id) override;
    int count() const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    CStringUtf8 itemText(int index) const override;
    void setItemText(int index, const CStringUtf8& text) override;
    qint64 itemData(int index) const override;
    void setItemData(int index, qint64 value) override;
    void addItem(const CStringUtf8& text, qint64 data) override;
    void removeItem(int index) override;
    void setItemImage(int /*index*/, const CImage& /*image*/) override {}
    void setMaxVisibleItems(int /*n*/) override {}
    void clear() override;
    bool isEditable() const override;
    void setEditable(bool on) override;
    void setStyleSheet(const CStringUtf8& /*text*/) override {}
    void getText(CStringUtf8& text) const override;
    void setText(const CStringUtf8& text) override;
    void relayout() override;
};

// The entries of a QML combo box: text and 64-bit data, shown by their text.
class QtQuickComboBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Entry = std::pair<CStringUtf8, qint64>;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int size() const { return static_cast<int>(m_items.size()); }
    bool isValid(int index) const { return index >= 0 && index < size(); }
    const Entry& at(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    // Every change resets the model, so that the QML list is rebuilt.
    void change(const std::function<void(std::vector<Entry>&)>& edit);

private:
    std::vector<Entry> m_items;
};

// The host of QML combo boxes: the QML type QtQuickComboBox.
class QtQuickComboBox : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickComboBox(CQuickComboBox* owner);

    bool createItem(QObject* parent) override;
    void updateImage() override;
    QtQuickComboBoxModel& model() { return m_model; }

    Q_INVOKABLE QObject* dataModel() { return &m_model; }
    Q_INVOKABLE void onSelChanged(int index);
    // An edited text the list does not hold yet becomes an entry (once).
    Q_INVOKABLE void onAccepted(const QString& text);
    Q_INVOKABLE void onPopupWillShow();
    Q_INVOKABLE void onPopupDidShow();
    Q_INVOKABLE void onPopupDidHide();
    Q_INVOKABLE void onMouseEnter();
    Q_INVOKABLE void onMouseLeave();

private:
    CQuickComboBox* m_combo;
    QtQuickComboBoxModel m_model;
};

}  // namespace Zevaz::scl
