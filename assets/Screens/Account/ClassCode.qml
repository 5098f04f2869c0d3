pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A class's join code, one large character a cell, for a teacher to read out or to write on the board.
Item {
    id: screen

    // A phone held upright: the panel grows to stay large enough for a finger.
    readonly property bool tall: height > width * 1.25

    anchors.fill: parent
    z: Theme.dialogLevel

    Modal {
        active: true

        Backdrop {
            objectName: "overlay"
        }

        Stage {
            id: stage

            Panel {
                anchors.centerIn: parent
                width: Math.max(560, cells.width + 3 * Theme.gap)
                height: content.implicitHeight + 3 * Theme.gap
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.height - Theme.gap) / height, (stage.width - 4 * Theme.gap) / width)
                Accessible.role: Accessible.Dialog
                Accessible.name: message.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    width: parent.width - 3 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: message

                        objectName: "message"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Row {
                        id: cells

                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.gap / 3
                        Accessible.role: Accessible.StaticText

                        Repeater {
                            objectName: "code"

                            delegate: RoundedBox {
                                id: cell

                                required property string character

                                width: 84
                                height: 104
                                radius: 18
                                color: "white"
                                edgeColor: Theme.paperEdge
                                edgeWidth: 4

                                TitleText {
                                    objectName: "cell"
                                    anchors.centerIn: parent
                                    text: cell.character
                                    font.pixelSize: 60
                                }
                            }
                        }
                    }
                }

                CloseButton {
                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                    textKey: "Account.TeacherCode.Close"
                }
            }
        }
    }
}
