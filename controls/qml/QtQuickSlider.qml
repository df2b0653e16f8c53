import QtQuick 2.9
import QtQuick.Controls 2.2

Slider {
    id: control
    live: true
    snapMode: Slider.SnapAlways
    onMoved: sclControl.onMoved()
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    handle: Image {
        fillMode: Image.Stretch
        cache: false
        x: Math.round(control.orientation === Qt.Horizontal
                      ? control.leftPadding + control.visualPosition * (control.availableWidth - width)
                      : (control.availableWidth - control.rightPadding - width) / 2)
        y: Math.round(control.orientation === Qt.Horizontal
                      ? (control.availableHeight - control.bottomPadding - height) / 2
                      : control.topPadding + control.visualPosition * (control.availableHeight - height))
    }
}
