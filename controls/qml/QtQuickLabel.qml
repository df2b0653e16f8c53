import QtQuick 2.9
import QtQuick.Controls 2.2

Label {
    // Plain text unless the caller marks a text as rich.
    textFormat: Text.PlainText
    onLinkActivated: sclControl.onLinkClicked(link)
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        propagateComposedEvents: true
        onEntered: sclControl.onMouseEnter()
        onExited: sclControl.onMouseLeave()
        onPressed: {}
    }
}
