import QtQuick
import Theme

// The dusk behind the login scene and the main menu: the archipelago, reeds and lilies in the lower corners, a
// garland of lights across the top, the game's title and the two legal links.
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

    component LegalLink: ChunkyButton {
        id: link

        implicitHeight: 52
        horizontalPadding: 22
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        color: Theme.secondary
        font.pixelSize: 20
        contentItem: TitleText {
            text: link.text
            color: Theme.ink
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
