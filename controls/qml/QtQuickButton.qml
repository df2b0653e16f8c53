import QtQuick 2.9
import QtQuick.Controls 2.2

Button {
    id: control
    onClicked: sclControl.onClicked()
    onPressed: sclControl.onPressed()
    onReleased: sclControl.onReleased()
    onCanceled: sclControl.onCanceled()
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: Label {
        font: control.font
        textFormat: Text.PlainText
    }
    indicator: Image {
        fillMode: Image.Stretch
        cache: false
    }
    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
    }
}
