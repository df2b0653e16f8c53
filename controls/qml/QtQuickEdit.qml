import QtQuick 2.9
import QtQuick.Controls 2.2

TextField {
    id: control
    onTextEdited: sclControl.onTextChanged()
    onActiveFocusChanged: sclControl.onFocusChanged(activeFocus)
    Keys.onPressed: event.accepted = sclControl.onKeyPressed(event)
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
}
