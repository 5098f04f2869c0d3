import QtQuick
import Theme

// Greets a returning pupil by name. Their avatar, with a play badge, is the way into the game; the button below is for
// somebody else. A tall screen shows the avatar larger.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25

    Stage {
        Panel {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 40
            width: screen.tall ? 900 : 760
            height: screen.tall ? 860 : 500

            TitleText {
                objectName: "message"
                anchors.top: parent.top
                anchors.topMargin: 34
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: screen.tall ? 52 : Theme.titleSize
                text: "Welcome back!"
            }

            ChunkyButton {
                id: launch

                objectName: "launch"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 10
                width: screen.tall ? 420 : 230
                height: width
                padding: 0
                color: "#9be8cf"
                textKey: "Account.WelcomeBack.Play"
                text: "Play"
                background: RoundedBox {
                    radius: width / 2
                    color: Qt.darker("#9be8cf", 1.45)

                    RoundedBox {
                        y: launch.down ? 5 : 0
                        width: parent.width
                        height: parent.height - 7
                        radius: width / 2
                        color: "#9be8cf"
                        edgeColor: Qt.darker("#9be8cf", 1.45)
                        edgeWidth: 4
                    }
                }
                contentItem: Item {}
                onClicked: punch.restart()

                Picture {
                    id: avatar

                    objectName: "avatar"
                    anchors.centerIn: parent
                    width: launch.width * 0.83
                    height: width
                }

                RoundedBox {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: launch.width * 0.02
                    width: launch.width * 0.3
                    height: width
                    radius: width / 2
                    color: Theme.primary
                    edgeColor: Qt.darker(Theme.primary, 1.5)
                    edgeWidth: 4

                    PlayMark {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: parent.width * 0.05
                        width: parent.width * 0.42
                        height: width
                    }
                }

                SequentialAnimation {
                    id: punch

                    NumberAnimation { target: avatar; property: "scale"; to: 1.4; duration: 120; easing.type: Easing.OutQuad }
                    NumberAnimation { target: avatar; property: "scale"; to: 1; duration: 380; easing.type: Easing.OutElastic }
                }
            }

            ChunkyButton {
                objectName: "wrongUser"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: screen.tall ? 60 : 30
                scale: screen.tall ? 1.4 : 1
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 80)
                color: Theme.secondary
                text: "I am not that pupil"
            }
        }
    }
}
