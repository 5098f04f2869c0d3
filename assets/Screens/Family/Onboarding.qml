import QtQuick
import Theme

// A family's first visit: the host's logo, a word of welcome, the button that makes the first child's profile, a
// login for a family that has an account, and the links to the privacy policy and the terms.
Item {
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 1; color: "#e6f7ff" }
        }
    }

    Stage {
        id: stage

        Column {
            anchors.centerIn: parent
            spacing: Theme.gap * 2
            // The stage keeps the short side's measure, so on a tall upright phone the welcome would sit small in an
            // empty sky: there it grows with the height, as far as the width lets it.
            scale: Math.max(1, Math.min(stage.width * 0.8 / Math.max(width, 1), stage.height / 1280))

            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                height: 260
                path: "Images/Family/Logo"
            }

            TitleText {
                objectName: "welcome"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Welcome!"
                color: Theme.ink
            }

            ChunkyButton {
                objectName: "create"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Make a profile and play"
            }

            ChunkyButton {
                objectName: "login"
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.secondary
                text: "Log in"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap

                ChunkyButton {
                    objectName: "privacy"
                    implicitHeight: 60
                    color: "#eef8ff"
                    text: "Privacy policy"
                }

                ChunkyButton {
                    objectName: "terms"
                    implicitHeight: 60
                    color: "#eef8ff"
                    text: "Terms"
                }
            }
        }
    }
}
