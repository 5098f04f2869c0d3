import QtQuick
import QtQuick.Layouts
import Theme

// The parents gate: asks the year in which the grown-up was born, four digits on a daylight panel.
Item {
    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        objectName: "animator"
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
                width: 640
                height: content.implicitHeight + 4 * Theme.gap
                color: "#f2fbff"
                scale: 0.85 + 0.15 * modal.opacity
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text
                Accessible.description: message.text

                ColumnLayout {
                    id: content

                    anchors.fill: parent
                    anchors.margins: 2 * Theme.gap
                    spacing: Theme.gap

                    Picture {
                        path: "Images/Family/ParentsGate"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 160
                        Layout.preferredHeight: 120
                    }

                    TitleText {
                        id: title

                        objectName: "title"
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }

                    BodyText {
                        id: message

                        objectName: "message"
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }

                    RoundedBox {
                        color: "white"
                        radius: 20
                        edgeColor: Theme.paperEdge
                        edgeWidth: 4
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 240
                        Layout.preferredHeight: 84

                        TextInput {
                            objectName: "input"
                            anchors.fill: parent
                            horizontalAlignment: TextInput.AlignHCenter
                            verticalAlignment: TextInput.AlignVCenter
                            font.family: Theme.titleFont
                            font.pixelSize: Theme.titleSize
                            font.letterSpacing: 12
                            color: Theme.ink
                            maximumLength: 4
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: IntValidator { bottom: 0; top: 9999 }
                            focus: true
                            Accessible.role: Accessible.EditableText
                            Accessible.name: message.text
                        }
                    }
                }

                CloseButton {
                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                }
            }
        }
    }
}
