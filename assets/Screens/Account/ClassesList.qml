pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The classes of the pupil shown, each with the button that shows its join code.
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
                width: 640
                height: Math.min(stage.height - 2 * Theme.gap, content.implicitHeight + 3 * Theme.gap)
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / height)
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    width: parent.width - 3 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        textKey: "Account.StatusMenu.Classes"
                        text: "Classes"
                    }

                    Flickable {
                        width: parent.width
                        height: Math.min(rows.height, stage.height - 6 * Theme.gap - title.height)
                        clip: true
                        contentHeight: rows.height
                        boundsBehavior: Flickable.StopAtBounds

                        Column {
                            id: rows

                            width: parent.width
                            spacing: Theme.gap / 3

                            Repeater {
                                objectName: "classes"

                                delegate: Item {
                                    id: row

                                    required property string name

                                    width: rows.width
                                    height: 64

                                    ChunkyButton {
                                        objectName: "displayClassCode"
                                        anchors.fill: parent
                                        text: row.name
                                    }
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
