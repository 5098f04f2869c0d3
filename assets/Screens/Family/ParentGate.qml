pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The colour-and-shape gate before a parents' area: a request in words, and four coloured tiles with a white shape
// each. Only a reader finds the right one.
Item {
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 1; color: "#e6f7ff" }
        }
    }

    Stage {
        id: stage

        CloseButton {
            objectName: "close"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.gap
        }

        Item {
            objectName: "centeredContent"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.gap, 720)
            height: Math.min(parent.height - 2 * Theme.gap, 640)

            BodyText {
                objectName: "instruction"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.StyledText
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.pixelSize: Theme.titleSize
            }

            Grid {
                id: tiles

                readonly property real side: Math.min((parent.width - Theme.gap) / 2,
                                                      (parent.height - 140 - Theme.gap) / 2)

                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 2
                spacing: Theme.gap

                Repeater {
                    model: 4

                    ChunkyButton {
                        id: tile

                        required property int index
                        property string shape

                        objectName: "button" + index
                        width: tiles.side
                        height: tiles.side
                        horizontalPadding: 0
                        text: ""
                        Accessible.name: "Shape " + (index + 1)

                        contentItem: Item {
                            Picture {
                                anchors.centerIn: parent
                                width: tile.width * 0.52
                                height: tile.height * 0.52
                                path: tile.shape
                            }
                        }
                    }
                }
            }
        }
    }
}
