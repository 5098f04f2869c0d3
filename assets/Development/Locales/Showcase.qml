import QtQuick
import Theme

Item {
    Picture {
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        path: "Images/fond/Fond1b"
    }

    Stage {
        Panel {
            x: Theme.gap
            y: Theme.gap
            width: 600
            height: parent.height - 2 * Theme.gap

            Column {
                anchors.centerIn: parent
                width: parent.width - 3 * Theme.gap
                spacing: Theme.gap

                TitleText {
                    objectName: "greeting"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textKey: "Showcase.Greeting"
                    fontKey: "Showcase.Font"
                }

                Picture {
                    objectName: "creature"
                    width: parent.width
                    height: 300
                    spriteKey: "Showcase.Creature"
                }

                BodyText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textKey: "Showcase.Description"
                }

                BodyText {
                    objectName: "inherited"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.italic: true
                    textKey: "Showcase.Inherited"
                }

                ChunkyButton {
                    objectName: "listen"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "Showcase.Listen"
                }
            }
        }

        Item {
            objectName: "launcher"
            anchors.right: parent.right
            anchors.rightMargin: 2 * Theme.gap
            y: Theme.gap
            width: 300
        }
    }
}
