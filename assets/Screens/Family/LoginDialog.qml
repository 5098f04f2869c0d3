import QtQuick
import QtQuick.Layouts
import Theme

// The two sign-in dialogs: a picture, a title, a message and three buttons (log in, make an account, go on without
// one) on a daylight panel. The backdrop does not close it.
Item {
    id: dialog

    property string picture

    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        id: animator

        objectName: "animator"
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
            Panel {
                // On a screen held on its side the stage is lower than the panel: it shrinks to fit whole.
                readonly property real fit: Math.min(1, (parent.height - 2 * Theme.gap) / height)

                anchors.centerIn: parent
                width: 700
                height: content.implicitHeight + 4 * Theme.gap
                color: "#f2fbff"
                scale: fit * (0.85 + 0.15 * modal.opacity)
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text
                Accessible.description: message.text

                ColumnLayout {
                    id: content

                    anchors.fill: parent
                    anchors.margins: 2 * Theme.gap
                    spacing: Theme.gap

                    Picture {
                        path: dialog.picture
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 140
                        Layout.preferredHeight: 140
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

                    ChunkyButton {
                        objectName: "login"
                        Layout.alignment: Qt.AlignHCenter
                    }

                    ChunkyButton {
                        objectName: "signup"
                        color: Theme.danger
                        Layout.alignment: Qt.AlignHCenter
                    }

                    ChunkyButton {
                        objectName: "skip"
                        color: Theme.secondary
                        Layout.alignment: Qt.AlignHCenter
                    }
                }
            }
        }
    }
}
