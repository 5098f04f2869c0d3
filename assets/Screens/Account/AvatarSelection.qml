pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A new pupil picks the creature that stands for them, turning through them with the arrows, and takes it.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25

    Stage {
        Panel {
            objectName: "panel"
            anchors.centerIn: parent
            // Held sideways, the panel stands between the game's title and the legal links.
            anchors.verticalCenterOffset: screen.tall ? 30 : 42
            width: screen.tall ? 920 : 820
            height: screen.tall ? 1000 : 500

            TitleText {
                objectName: "welcome"
                anchors.top: parent.top
                anchors.topMargin: 28
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: screen.tall ? 52 : Theme.titleSize
                text: "Welcome!"
            }

            Item {
                id: editor

                objectName: "editor"
                anchors.fill: parent

                ChunkyButton {
                    objectName: "previous"
                    anchors.verticalCenter: avatar.verticalCenter
                    anchors.right: avatar.left
                    anchors.rightMargin: Theme.gap
                    implicitWidth: screen.tall ? 140 : 96
                    implicitHeight: screen.tall ? 140 : 76
                    horizontalPadding: 0
                    color: Theme.secondary
                    text: "‹"
                    contentItem: TitleText {
                        text: "‹"
                        font.pixelSize: 64
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                    Accessible.name: "Previous"
                }

                Picture {
                    id: avatar

                    objectName: "avatar"
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: -20
                    width: screen.tall ? 420 : 180
                    height: width
                }

                ChunkyButton {
                    objectName: "next"
                    anchors.verticalCenter: avatar.verticalCenter
                    anchors.left: avatar.right
                    anchors.leftMargin: Theme.gap
                    implicitWidth: screen.tall ? 140 : 96
                    implicitHeight: screen.tall ? 140 : 76
                    horizontalPadding: 0
                    color: Theme.secondary
                    text: "›"
                    contentItem: TitleText {
                        text: "›"
                        font.pixelSize: 64
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        Accessible.ignored: true
                    }
                    Accessible.name: "Next"
                }

                TitleText {
                    objectName: "name"
                    anchors.top: avatar.bottom
                    anchors.topMargin: Theme.gap / 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: screen.tall ? 52 : Theme.titleSize
                }

                ChunkyButton {
                    objectName: "validate"
                    implicitHeight: screen.tall ? 104 : 76
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 26
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.max(320, implicitWidth)
                    textKey: "Glimmerax.AvatarMenu.Validate"
                    text: "This is me!"
                }

                SpinnerDots {
                    objectName: "spinner"
                    anchors.centerIn: parent
                    width: 140
                    height: 140
                    visible: false
                }
            }
        }
    }
}
