import QtQuick 2.9
import QtQuick.Controls 2.2

Button {
    id: control
    property var date: new Date()
    onClicked: popup.open()
    background: Image {
        fillMode: Image.Stretch
        cache: false
        anchors.fill: parent
    }
    contentItem: Label {
        font: control.font
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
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

    Component {
        id: wheelDelegate
        Label {
            text: modelData
            textFormat: Text.PlainText
            opacity: 1.0 - Math.abs(Tumbler.displacement) / (Tumbler.tumbler.visibleItemCount / 2)
            horizontalAlignment: popup.tumblerLabelAlignment(Tumbler.tumbler)
            verticalAlignment: Text.AlignVCenter
            font: control.font
            color: "black"
            rightPadding: height / 2.0
        }
    }

    Popup {
        id: popup
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: row.implicitWidth
        padding: 0

        function maxTumblerItemHeight() {
            var wheels = [dayTumbler, monthTumbler, yearTumbler, dateTumbler, hourTumbler,
                          minsTumbler, amPmTumbler];
            var height = 0.0;
            for (var i = 0; i < wheels.length; ++i) {
                if (wheels[i].visible && wheels[i].currentItem)
                    height = Math.max(height, wheels[i].currentItem.height);
            }
            return height;
        }
        function tumblerLabelAlignment(tumbler) {
            return tumbler === dayTumbler || tumbler === dateTumbler || tumbler === hourTumbler
                    || tumbler === minsTumbler ? Text.AlignRight : Text.AlignLeft;
        }

        background: Rectangle {
            border.color: "grey"
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "white" }
                GradientStop { position: 1.0; color: "lightgrey" }
            }
            Rectangle {
                border.color: "lightgrey"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                height: popup.maxTumblerItemHeight()
            }
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; duration: 100 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1.0; to: 0.0; duration: 100 }
        }
        onAboutToShow: sclControl.preparePopup(this)
        onAboutToHide: {
            sclControl.updateSelectedDate(dayTumbler.currentIndex, monthTumbler.currentIndex,
                                          yearTumbler.currentIndex, dateTumbler.currentIndex)
            sclControl.updateSelectedTime(hourTumbler.currentIndex, minsTumbler.currentIndex,
                                          amPmTumbler.currentIndex)
        }

        Row {
            id: row
            objectName: "row"
            clip: true
            Tumbler {
                id: dayTumbler
                objectName: "dayTumbler"
                model: sclControl.daysList()
                delegate: wheelDelegate
                visible: sclControl.isDayVisible()
            }
            Tumbler {
                id: monthTumbler
                objectName: "monthTumbler"
                model: sclControl.monthsList()
                delegate: wheelDelegate
                visible: sclControl.isMonthVisible()
            }
            Tumbler {
                id: yearTumbler
                objectName: "yearTumbler"
                model: sclControl.yearsList()
                delegate: wheelDelegate
                visible: sclControl.isYearVisible()
            }
            Tumbler {
                id: dateTumbler
                objectName: "dateTumbler"
                model: sclControl.datesList()
                delegate: wheelDelegate
                visible: sclControl.isDateVisible()
            }
            Tumbler {
                id: hourTumbler
                objectName: "hourTumbler"
                model: sclControl.hoursList()
                delegate: wheelDelegate
                visible: sclControl.isHourVisible()
            }
            Tumbler {
                id: minsTumbler
                objectName: "minsTumbler"
                model: sclControl.minsList()
                delegate: wheelDelegate
                visible: sclControl.isMinsVisible()
            }
            Tumbler {
                id: amPmTumbler
                objectName: "amPmTumbler"
                model: sclControl.amPmList()
                delegate: wheelDelegate
                visible: sclControl.isAmPmVisible()
            }
        }
    }
}
