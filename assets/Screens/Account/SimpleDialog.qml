pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A question that the status menu asks before it acts: a title, a message and up to three answers. While the answer
// is being carried out the dots turn and the answers wait.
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
                id: panel

                anchors.centerIn: parent
                width: 640
                height: content.implicitHeight + 3 * Theme.gap
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / height)
                Accessible.role: Accessible.Dialog
                Accessible.name: title.visible ? title.text : message.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    width: parent.width - 3 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        objectName: "title"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                    }

                    BalancedText {
                        id: message

                        objectName: "message"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Item {
                        width: parent.width
                        height: Math.max(answers.height, dots.height)

                        Row {
                            id: answers

                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Theme.gap / 2
                            opacity: dots.visible ? 0 : 1

                            ChunkyButton {
                                objectName: "no"
                                color: Theme.secondary
                            }

                            ChunkyButton {
                                objectName: "maybe"
                                color: Theme.secondary
                            }

                            ChunkyButton {
                                objectName: "yes"
                            }
                        }

                        SpinnerDots {
                            id: dots

                            objectName: "spinner"
                            anchors.centerIn: parent
                            width: 96
                            height: 96
                            visible: false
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
