pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The grown-up's door: a keypad that asks for a teacher code. The keys are large enough for a child's finger, but the
// panel says plainly that it is for teachers. Pressing beside the panel closes it.
Item {
    id: screen

    // A phone held upright: the panel grows to stay large enough for a finger.
    readonly property bool tall: height > width * 1.25

    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        id: animator
    }

    Modal {
        id: modal

        active: animator.visibleParameter
        opacity: active ? 1 : 0
        visible: active || opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: animator.stateLength * 1000
            }
        }

        Backdrop {
            objectName: "overlay"
        }

        Stage {
            id: stage

            Panel {
                id: panel

                anchors.centerIn: parent
                width: 560
                height: Math.min(stage.height - 2 * Theme.gap, content.implicitHeight + 3 * Theme.gap)
                scale: (0.85 + 0.15 * modal.opacity) * Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / (content.implicitHeight + 3 * Theme.gap))
                Accessible.role: Accessible.Dialog
                Accessible.name: explanation.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    spacing: Theme.gap * 0.75

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.gap / 2

                        Picture {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 56
                            height: 56
                            path: "Images/Account/TeacherOn"
                        }

                        TitleText {
                            id: explanation

                            objectName: "explanation"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 400)
                            font.pixelSize: 30
                            wrapMode: Text.Wrap
                        }
                    }

                    RoundedBox {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 400
                        height: 80
                        radius: height / 2
                        color: "white"
                        edgeColor: Theme.paperEdge
                        edgeWidth: 4

                        // Digits come from the keypad alone: the field opens no on-screen keyboard.
                        TitleText {
                            objectName: "input"
                            anchors.centerIn: parent
                            font.pixelSize: 44
                            font.letterSpacing: 12
                            Accessible.role: Accessible.StaticText
                        }
                    }

                    Grid {
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: 3
                        spacing: Theme.gap / 2

                        Repeater {
                            objectName: "keys"

                            delegate: Item {
                                id: key

                                required property string label

                                width: 112
                                height: 104

                                ChunkyButton {
                                    objectName: "key"
                                    anchors.fill: parent
                                    horizontalPadding: 0
                                    text: key.label
                                    contentItem: TitleText {
                                        text: key.label
                                        color: Theme.ink
                                        font.pixelSize: 46
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }

                        ChunkyButton {
                            objectName: "clear"
                            width: 112
                            height: 104
                            horizontalPadding: 0
                            color: Theme.secondary
                            textKey: "Account.TeacherCode.Clear"
                            text: "Clear"
                            contentItem: TitleText {
                                text: "⌫"
                                color: Theme.ink
                                font.pixelSize: 40
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                Accessible.ignored: true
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
