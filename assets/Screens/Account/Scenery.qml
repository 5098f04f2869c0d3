import QtQuick
import Theme
import "Parts"

// The dusk behind the login scene and the main menu: the archipelago, reeds and lilies in the lower corners, a
// garland of lights across the top, the game's title, the two legal links, and a button that tells of a newer release.
Item {
    Picture {
        anchors.fill: parent
        path: "Images/Title/Background"
        fillMode: Image.PreserveAspectCrop
    }

    Stage {
        Picture {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: 300
            height: 300
            path: "Images/Account/Corner"
        }

        Picture {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 300
            height: 300
            path: "Images/Account/Corner"
            mirror: true
        }

        Picture {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width
            height: width * 112 / 1024
            path: "Images/Account/Garland"
            fillMode: Image.Stretch
        }

        Picture {
            objectName: "title"
            anchors.top: parent.top
            anchors.topMargin: 70
            anchors.horizontalCenter: parent.horizontalCenter
            width: 640
            height: 98
            path: "Images/Account/Title"

            // Told on every press: ten quick ones open a developer's test of the log.
            signal pointerDown

            TapHandler {
                onPressedChanged: if (pressed) parent.pointerDown()
            }
        }

        // Hidden while the game is up to date; it glows while a newer release has not been looked at.
        ChunkyButton {
            id: updateNotifier

            objectName: "appUpdateNotifier"
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            implicitWidth: 76
            implicitHeight: 83
            horizontalPadding: 0
            color: notifierAnimator.state === "AvailableUpdate" ? Theme.primary : Theme.secondary
            visible: notifierAnimator.state === "AvailableUpdate" || notifierAnimator.state === "AvailableUpdateSeen"
            textKey: "Account.UpdateNotifier.Button"
            text: "A new version of the game"
            contentItem: Item {
                Picture {
                    anchors.centerIn: parent
                    width: 52
                    height: 52
                    path: "Images/Account/Update"
                }
            }

            Animator {
                id: notifierAnimator

                objectName: "appUpdateNotifierAnimator"
            }

            SequentialAnimation on scale {
                running: notifierAnimator.state === "AvailableUpdate"
                loops: Animation.Infinite
                alwaysRunToEnd: true

                NumberAnimation {
                    to: 1.08
                    duration: 700
                    easing.type: Easing.InOutSine
                }

                NumberAnimation {
                    to: 1
                    duration: 700
                    easing.type: Easing.InOutSine
                }

                PauseAnimation {
                    duration: 1600
                }
            }
        }

        Row {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap

            LegalLink {
                objectName: "privacyPolicy"
                textKey: "Account.Legal.PrivacyPolicy"
                text: "Privacy policy"
            }

            LegalLink {
                objectName: "termsAndConditions"
                textKey: "Account.Legal.Terms"
                text: "Terms of use"
            }
        }
    }
}
