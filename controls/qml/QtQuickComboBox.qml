import QtQuick 2.9
import QtQuick.Controls 2.2

ComboBox {
    id: control
    model: sclControl.dataModel()
    wheelEnabled: true
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    popup.topMargin: 30
    popup.bottomMargin: 30
    popup.enter: Transition {
        NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 100 }
    }
    popup.exit: Transition {
        NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 }
    }
    indicator: Item {}
    delegate: ItemDelegate {
        width: control.width
        text: control.textRole
              ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole])
              : modelData
        font.weight: control.currentIndex === index ? Font.DemiBold : Font.Normal
        font.family: control.font.family
        font.pointSize: control.font.pointSize
        highlighted: control.highlightedIndex === index || hovered
        hoverEnabled: control.hoverEnabled
    }
    onActivated: sclControl.onSelChanged(index)
    onAccepted: {
        if (find(editText) === -1)
            sclControl.onAccepted(editText)
    }
    Connections {
        target: control.popup
        function onAboutToShow() { sclControl.onPopupWillShow() }
        function onOpened() { sclControl.onPopupDidShow() }
        function onClosed() { sclControl.onPopupDidHide() }
    }
    MouseArea {
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
    }
}
