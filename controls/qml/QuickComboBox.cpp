/*
 * Runs a QML combo box whose entries sit in a C++ list model inside the host, while the count, the
 * current index and the shown text are read from the item. Calls from the program go to the item's
 * properties or through the model's change(), which resets the list; calls from QML arrive at the
 * host, which tells the event sink and redraws the background. Without a host or item the setters
 * do nothing and the getters give an empty text, false, 0 or -1.
 */
#include "controls/qml/QuickComboBox.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickItem>

#include "controls/text/QtText.h"

namespace Zevaz::scl {

void CQuickComboBox::createControl(IWindow* parent, const CPosition& position,
                                   const CFontInfo& font, int flags, int id) {
    m_noImage = m_images.isEmpty();
    if (createHostedItem(parent, flags, id, std::make_unique<QtQuickComboBox>(this))) {
        createTail(position, font);
        relayout();
    }
}

namespace {
// createControl puts no other host type into m_host, so the cast holds; without a host the callers
// get null and the call has no effect.
QtQuickComboBoxModel* modelOf(const std::unique_ptr<QtQuickControl>& host) {
    return host ? &static_cast<QtQuickComboBox*>(host.get())->model() : nullptr;
}
}  // namespace

int CQuickComboBox::count() const {
    QQuickItem* i = item();
    return i != nullptr ? i->property("count").toInt() : 0;
}

int CQuickComboBox::currentIndex() const {
    QQuickItem* i = item();
    return i != nullptr ? i->property("currentIndex").toInt() : -1;
}

void CQuickComboBox::setCurrentIndex(int index) {
    if (QQuickItem* i = item()) {
        i->setProperty("currentIndex", index);
    }
}

CStringUtf8 CQuickComboBox::itemText(int index) const {
    const QtQuickComboBoxModel* m = modelOf(m_host);
    return m != nullptr && m->isValid(index) ? m->at(index).first : CStringUtf8();
}

void CQuickComboBox::setItemText(int index, const CStringUtf8& text) {
    QtQuickComboBoxModel* m = modelOf(m_host);
    // With three entries the valid indexes are 0 to 2; -1 or 3 is dropped here without a model
    // reset.
    if (m != nullptr && m->isValid(index)) {
        m->change([&](auto& items) { items[static_cast<std::size_t>(index)].first = text; });
    }
}

// A stored 0 and an invalid index look alike to the caller.
qint64 CQuickComboBox::itemData(int index) const {
    const QtQuickComboBoxModel* m = modelOf(m_host);
    return m != nullptr && m->isValid(index) ? m->at(index).second : 0;
}

void CQuickComboBox::setItemData(int index, qint64 value) {
    QtQuickComboBoxModel* m = modelOf(m_host);
    if (m != nullptr && m->isValid(index)) {
        m->change([&](auto& items) { items[static_cast<std::size_t>(index)].second = value; });
    }
}

void CQuickComboBox::addItem(const CStringUtf8& text, qint64 data) {
    if (QtQuickComboBoxModel* m = modelOf(m_host)) {
        m->change([&](auto& items) { items.emplace_back(text, data); });
    }
}

void CQuickComboBox::removeItem(int index) {
    QtQuickComboBoxModel* m = modelOf(m_host);
    if (m != nullptr && m->isValid(index)) {
        m->change([&](auto& items) { items.erase(items.begin() + index); });
    }
}

void CQuickComboBox::clear() {
    QtQuickComboBoxModel* m = modelOf(m_host);
    // An empty list is left alone, which saves QML a rebuild.
    if (m != nullptr && m->size() > 0) {
        m->change([](auto& items) { items.clear(); });
    }
}

bool CQuickComboBox::isEditable() const {
    QQuickItem* i = item();
    return i != nullptr && i->property("editable").toBool();
}

void CQuickComboBox::setEditable(bool on) {
    if (QQuickItem* i = item()) {
        i->setProperty("editable", on);
    }
}

void CQuickComboBox::getText(CStringUtf8& text) const {
    QQuickItem* i = item();
    text = i != nullptr ? fromQString(i->property("currentText").toString()) : CStringUtf8();
}

void CQuickComboBox::setText(const CStringUtf8& text) {
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    int found = -1;
    // The call must be direct, since its return value is needed at once; found stays -1 if the
    // call fails. A match selects its entry, an unmatched text goes into an editable field, and a
    // box that is not editable ignores it.
    const bool called = QMetaObject::invokeMethod(
        i, "find", Qt::DirectConnection, Q_RETURN_ARG(int, found), Q_ARG(QString, toQString(text)));
    if (called && found >= 0) {
        setCurrentIndex(found);
    } else if (isEditable()) {
        i->setProperty("editText", toQString(text));
    }
}

void CQuickComboBox::relayout() {
    CComboBoxImpl<CQuickControl>::relayout();
    QQuickItem* i = item();
    if (i == nullptr) {
        return;
    }
    const CMargins m = textMargins();
    setItemPaddings(i, m);
    if (QQuickItem* content = m_host->propertyItem("contentItem")) {
        content->setProperty("horizontalAlignment", quickHAlignment(align()));
        content->setProperty("verticalAlignment", quickVAlignment(valign()));
        content->setProperty("color", i->property("color"));
    }
    m_host->updateImage();
}

int QtQuickComboBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

QVariant QtQuickComboBoxModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !isValid(index.row())) {
        return {};
    }
    return toQString(at(index.row()).first);
}

QHash<int, QByteArray> QtQuickComboBoxModel::roleNames() const {
    // QML finds the text under this name: it must stay equal to the textRole set in createItem.
    return {{Qt::DisplayRole, QByteArrayLiteral("display")}};
}

void QtQuickComboBoxModel::change(const std::function<void(std::vector<Entry>&)>& edit) {
    beginResetModel();
    edit(m_items);
    endResetModel();
}

QtQuickComboBox::QtQuickComboBox(CQuickComboBox* owner) : QtQuickControl(owner), m_combo(owner) {
    // QML may take over a parentless object that an invokable method returns, as dataModel() does,
    // and later delete it; the model is a member of the host and must not be freed that way.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
}

bool QtQuickComboBox::createItem(QObject* parent) {
    if (!createKindItem(parent)) {
        return false;
    }
    m_item->setProperty("textRole", QStringLiteral("display"));
    return true;
}

void QtQuickComboBox::updateImage() {
    QQuickItem* i = m_item.data();
    if (i == nullptr || m_combo->images().isEmpty()) {
        return;
    }
    const int state = m_combo->visualState();
    qreal opacity = 1.0;
    // The row serves twice, as the row of the image set and as the image key: row 2 is stored
    // under "2". The opacity stays 1.0 unless stateImageRow changes it.
    const int row = stateImageRow(m_combo->flags(), (state & 2) == 0, (state & 8) != 0,
                                  (state & 4) != 0, &opacity);
    i->setOpacity(opacity);
    if (QQuickItem* bg = backgroundItem()) {
        showImage(bg, CStringUtf8(std::to_string(row).c_str()), m_combo->images().cellAt(0, row));
    }
}

void QtQuickComboBox::onSelChanged(int index) {
    // m_item is set after the item is built, so calls QML makes during its creation end here and
    // reach no sink.
    if (m_item.isNull()) {
        return;
    }
    if (IComboBoxEvents* sink = m_combo->events()) {
        sink->onComboSelChanged(m_combo, index);
    }
    updateImage();
}

void QtQuickComboBox::onAccepted(const QString& text) {
    const CStringUtf8 entry = fromQString(text);
    for (int i = 0; i < m_model.size(); ++i) {
        if (m_model.at(i).first == entry) {
            return;
        }
    }
    // With "a" and "b" listed, "b" changes nothing, while "c" is appended with data 0.
    m_model.change([&](auto& items) { items.emplace_back(entry, 0); });
}

void QtQuickComboBox::onPopupWillShow() {
    if (m_item.isNull()) {
        return;
    }
    if (IComboBoxEvents* sink = m_combo->events()) {
        sink->onComboPopup(m_combo);
    }
    updateImage();
}

void QtQuickComboBox::onPopupDidShow() {
    if (!m_item.isNull()) {
        // The open popup counts as the pressed state until onPopupDidHide takes it back.
        m_combo->setPressed(true);
    }
}

void QtQuickComboBox::onPopupDidHide() {
    if (!m_item.isNull()) {
        m_combo->setPressed(false);
    }
}

void QtQuickComboBox::onMouseEnter() {
    if (!m_item.isNull()) {
        updateImage();
    }
}

void QtQuickComboBox::onMouseLeave() {
    if (!m_item.isNull()) {
        updateImage();
    }
}

}  // namespace Zevaz::scl
