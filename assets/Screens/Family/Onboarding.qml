import QtQuick
import Theme
import "Parts"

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
            id: page

            objectName: "page"
            anchors.centerIn: parent
            // The page is drawn for this width, whatever the language: a caption too long for it wraps, so that one
            // long translation never makes the whole page smaller.
            width: 470
            spacing: Theme.gap * 2
            // The stage keeps the short side's measure, so on a tall upright phone the welcome would sit small in an
            // empty sky: there it grows with the height, as far as the width lets it.
            scale: Math.max(1, Math.min(stage.width * 0.8 / width, stage.height / 1280))

            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 260
                height: 260
                path: "Images/Family/Logo"
            }

            TitleText {
                objectName: "welcome"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, page.width)
                horizontalAlignment: Text.AlignHCenter
                text: "Welcome!"
                color: Theme.ink
            }

            PageButton {
                objectName: "create"
                anchors.horizontalCenter: parent.horizontalCenter
                widest: page.width
                text: "Make a profile and play"
            }

            PageButton {
                objectName: "login"
                anchors.horizontalCenter: parent.horizontalCenter
                widest: page.width
                color: Theme.secondary
                text: "Log in"
            }

            // The two links stand side by side where both fit, and one above the other, as wide as each other, where
            // they do not.
            Grid {
                id: links

                readonly property bool stacked: privacy.implicitWidth + terms.implicitWidth + spacing > page.width
                readonly property real stackedWidth: Math.max(privacy.implicitWidth, terms.implicitWidth)

                anchors.horizontalCenter: parent.horizontalCenter
                columns: stacked ? 1 : 2
                spacing: Theme.gap
                horizontalItemAlignment: Grid.AlignHCenter

                PageButton {
                    id: privacy

                    objectName: "privacy"
                    wanted: links.stacked ? links.stackedWidth : implicitWidth
                    widest: page.width
                    leastHeight: 60
                    color: "#eef8ff"
                    text: "Privacy policy"
                }

                PageButton {
                    id: terms

                    objectName: "terms"
                    wanted: links.stacked ? links.stackedWidth : implicitWidth
                    widest: page.width
                    leastHeight: 60
                    color: "#eef8ff"
                    text: "Terms"
                }
            }
        }
    }
}
