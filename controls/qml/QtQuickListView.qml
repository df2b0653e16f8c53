import QtQuick 2.9
import QtQuick.Controls 2.2

Image {
    id: root
    fillMode: Image.Stretch
    cache: false

    ListView {
        id: listView
        objectName: "listView"
        anchors.fill: parent
        model: sclControl.model()
        focus: true
        property real sclVelocityFactor: 1.75

        function updateScrollBarsInteractivity(interactive) {
            vbar.interactive = interactive
            hbar.interactive = interactive
        }
        function updateScrollBarsPolicy(alwaysOn) {
            if (!vbar.interactive)
                return
            var policy = alwaysOn === true ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            vbar.policy = policy
            hbar.policy = policy
        }

        ScrollBar.vertical: ScrollBar { id: vbar }
        ScrollBar.horizontal: ScrollBar { id: hbar }

        onMovementStarted: {
            barTimer.stop()
            sclControl.onScrollingStarted()
        }
        onMovementEnded: sclControl.onScrollingEnded()

        delegate: Row {
            id: rowItem
            objectName: "row"
            property int modelIndex: index
            Repeater {
                objectName: "colRepeater"
                model: sclControl.rowSubCellsCount(rowItem.modelIndex)
                Column {
                    id: columnItem
                    objectName: "column"
                    property int colIndex: index
                    Repeater {
                        objectName: "rowRepeater"
                        model: sclControl.colSubCellsCount(rowItem.modelIndex)
                        Item {
                            id: cell
                            objectName: "cell"
                            property int rowIndex: index
                            Text {
                                visible: false
                                text: sclControl.prepareCell(cell, rowItem.modelIndex,
                                                             Math.max(columnItem.colIndex,
                                                                      cell.rowIndex))
                            }
                            Rectangle { objectName: "bg-fill"; anchors.fill: parent }
                            Image { objectName: "bg"; fillMode: Image.Stretch; cache: false }
                            Image { id: bgSel; objectName: "bg-sel"; fillMode: Image.Stretch; cache: false }
                            Image { objectName: "li"; fillMode: Image.Stretch; cache: false }
                            Text { objectName: "lt"; clip: true; elide: Text.ElideRight; textFormat: Text.PlainText }
                            Text { objectName: "lst"; clip: true; elide: Text.ElideRight; textFormat: Text.PlainText }
                            Image { objectName: "ri"; fillMode: Image.Stretch; cache: false }
                            Text { objectName: "rt"; clip: true; elide: Text.ElideRight; textFormat: Text.PlainText }
                            Text { objectName: "rst"; clip: true; elide: Text.ElideRight; textFormat: Text.PlainText }
                            MouseArea {
                                objectName: "mouse-area"
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton
                                scrollGestureEnabled: false
                                property bool held: false
                                onPressed: {
                                    held = false
                                    sclControl.onCellPressed(cell, mouse.x, mouse.y, rowItem.modelIndex,
                                                             Math.max(columnItem.colIndex, cell.rowIndex))
                                }
                                onPressAndHold: {
                                    if (mouse.buttons !== Qt.LeftButton) {
                                        mouse.accepted = false
                                        return
                                    }
                                    held = sclControl.onCellTapAndHold(cell, mouse.x, mouse.y,
                                                                       rowItem.modelIndex,
                                                                       Math.max(columnItem.colIndex,
                                                                                cell.rowIndex))
                                }
                                onClicked: {
                                    if (!held)
                                        sclControl.onCellClicked(cell, mouse.x, mouse.y, rowItem.modelIndex,
                                                                 Math.max(columnItem.colIndex, cell.rowIndex))
                                }
                                onPositionChanged: {
                                    sclControl.onScrollingStarted()
                                    mouse.accepted = false
                                }
                            }
                            OpacityAnimator {
                                objectName: "opacityAnimator"
                                target: bgSel
                                from: 1.0
                                to: 0.0
                                duration: 180
                                easing.type: Easing.OutCubic
                                running: false
                                property int sclPostAniSelectedIndex: -1
                                onRunningChanged: {
                                    if (!running) {
                                        bgSel.opacity = 1.0
                                        sclControl.setSelectedIndex(sclPostAniSelectedIndex)
                                        sclPostAniSelectedIndex = -1
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Timer {
        id: barTimer
        interval: 500
        repeat: false
        onTriggered: {
            vbar.active = false
            hbar.active = false
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        propagateComposedEvents: true
        onWheel: {
            if (wheel.buttons !== Qt.NoButton)
                return
            var delta = wheel.angleDelta.y !== 0 ? wheel.angleDelta.y : wheel.angleDelta.x
            if (delta === 0)
                return
            delta = delta / 4
            if (listView.orientation === ListView.Horizontal) {
                if (listView.contentWidth <= listView.width)
                    return
                var x = listView.contentX
                if (x - delta + listView.width > listView.contentWidth)
                    delta = x + listView.width - listView.contentWidth
                if (x - delta < 0)
                    delta = x
                listView.contentX = x - delta
                if (hbar.policy !== ScrollBar.AlwaysOn)
                    hbar.active = true
            } else {
                if (listView.contentHeight <= listView.height)
                    return
                var y = listView.contentY
                if (y - delta + listView.height > listView.contentHeight)
                    delta = y + listView.height - listView.contentHeight
                if (y - delta < 0)
                    delta = y
                listView.contentY = y - delta
                if (vbar.policy !== ScrollBar.AlwaysOn)
                    vbar.active = true
            }
            barTimer.restart()
        }
    }
}
