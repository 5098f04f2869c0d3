import QtQuick
import Theme

// Over the game when the app comes back: which child plays now. Go on keeps the child who was playing.
Item {
    anchors.fill: parent
    z: Theme.dialogLevel - 1

    Modal {
        Backdrop {}

        Stage {
            Panel {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.gap, 940)
                height: content.implicitHeight + 4 * Theme.gap
                color: "#f2fbff"

                Column {
                    id: content

                    anchors.centerIn: parent
                    width: parent.width - 4 * Theme.gap
                    spacing: 2 * Theme.gap

                    TitleText {
                        objectName: "title"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Flow {
                        width: parent.width
                        spacing: Theme.gap
                        leftPadding: Math.max(0, (width - Math.min(children.length - 1, 4) * (210 + spacing)) / 2)

                        Repeater {
                            objectName: "profiles"

                            delegate: ProfileButton {
                        required label
                        required avatar
                        required selected
                    }
                        }
                    }

                    ChunkyButton {
                        objectName: "goBack"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Go on"
                    }
                }
            }
        }
    }
}
