import QtQuick 2.9
import QtQuick.Controls 2.2

ProgressBar {
    id: control
    indeterminate: false
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: Image {
        fillMode: Image.Stretch
        cache: false
        x: 0
        y: 0
    }
    property var textItem: Label {
        parent: control
        font: control.font
        anchors.fill: parent
        clip: true
        visible: false
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
