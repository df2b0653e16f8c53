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
    // Only a hyperlink keeps this area: a click on it is a click on its link, whether the link
    // has an address or not.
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
        onClicked: sclControl.onLinkClicked(parent.linkAt(mouse.x, mouse.y))
    }
}
