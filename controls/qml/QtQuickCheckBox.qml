import QtQuick 2.9
import QtQuick.Controls 2.2

CheckBox {
    id: control
    onClicked: sclControl.onClicked()
    onCanceled: sclControl.onCanceled()
    indicator: Image {
        fillMode: Image.Stretch
        cache: false
        y: control.topPadding + (control.availableHeight - height) / 2
    }
    contentItem: Label {
        font: control.font
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
    }
}
