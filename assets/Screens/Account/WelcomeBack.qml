import QtQuick
import Theme

// Greets a returning pupil by name. Their avatar is the way into the game; the button below is for somebody else.
Item {
    Stage {
        Panel {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 40
            width: 760
            height: 500

            TitleText {
                objectName: "message"
                anchors.top: parent.top
                anchors.topMargin: 34
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 2
                elide: Text.ElideRight
                text: "Welcome back!"
            }

            ChunkyButton {
                id: launch

                objectName: "launch"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 10
                width: 230
                height: 230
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
                    width: 190
                    height: 190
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
                anchors.bottomMargin: 30
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 80)
                color: Theme.secondary
                text: "I am not that pupil"
            }
        }
    }
}
