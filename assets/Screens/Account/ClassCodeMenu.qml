pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A new pupil types the code of their class, one large character a cell; the cell of the cursor glows. The keyboard
// comes up with a tap on the cells. While the code is checked, a veil keeps the pupil from typing on.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25

    Stage {
        Panel {
            objectName: "panel"
            anchors.centerIn: parent
            width: screen.tall ? 920 : 860
            height: content.implicitHeight + 4 * Theme.gap

            Column {
                id: content

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 2 * Theme.gap
                width: parent.width - 3 * Theme.gap
                spacing: 1.5 * Theme.gap

                TitleText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textKey: "Glimmerax.ClassCodeMenu.ClassCodeMessage"
                    text: "Type the code of your class"
                }

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: cells.width
                    height: cells.height

                    Row {
                        id: cells

                        spacing: 10

                        Repeater {
                            objectName: "cells"

                            delegate: RoundedBox {
                                id: cell

                                required property string character
                                required property real state
                                readonly property bool selected: state === 1 || state === 3

                                width: screen.tall ? 96 : 86
                                height: screen.tall ? 140 : 108
                                radius: 18
                                color: state === 3 ? "#fff0b8" : "white"
                                edgeColor: selected ? Theme.focusRing : Theme.paperEdge
                                edgeWidth: selected ? 6 : 4

                                // The place of a character still to type.
                                Rectangle {
                                    visible: cell.state === 0
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 22
                                    width: 40
                                    height: 6
                                    radius: 3
                                    color: Theme.secondary
                                }

                                // The cursor, blinking in the cell that the next character goes to.
                                Rectangle {
                                    visible: cell.state === 1
                                    anchors.centerIn: parent
                                    width: 6
                                    height: 60
                                    radius: 3
                                    color: Theme.focusRing

                                    SequentialAnimation on opacity {
                                        loops: Animation.Infinite
                                        running: cell.state === 1
                                        NumberAnimation { to: 0; duration: 500 }
                                        NumberAnimation { to: 1; duration: 500 }
                                    }
                                }

                                TitleText {
                                    anchors.centerIn: parent
                                    text: cell.character
                                    font.pixelSize: screen.tall ? 76 : 62
                                }
                            }
                        }
                    }

                    TextInput {
                        objectName: "codeInput"
                        anchors.fill: parent
                        opacity: 0
                        inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Class code"
                        onAccepted: validate.clicked()
                    }

                    ChunkyButton {
                        objectName: "focusArea"
                        anchors.fill: parent
                        opacity: 0
                        text: "Class code"
                    }
                }

                Item {
                    width: parent.width
                    height: 96

                    ChunkyButton {
                        id: validate

                        objectName: "validate"
                        anchors.centerIn: parent
                        width: Math.max(320, implicitWidth)
                        implicitHeight: screen.tall ? 104 : 76
                        textKey: "Glimmerax.ClassCodeMenu.Join"
                        text: "Join my class"
                    }

                    SpinnerDots {
                        objectName: "spinner"
                        anchors.centerIn: parent
                        width: 96
                        height: 96
                        visible: false
                    }
                }
            }
        }
    }

    Backdrop {
        objectName: "overlay"
        visible: false
        opacity: 0.4
    }
}
