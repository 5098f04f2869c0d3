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
            anchors.fill: parent
            anchors.margins: Theme.gap

            Picture {
                id: picture
                objectName: "picture"
                x: Theme.gap
                y: Theme.gap
                width: 96
                height: 96
            }

            Column {
                anchors.left: picture.right
                anchors.right: parent.right
                anchors.margins: Theme.gap
                anchors.verticalCenter: picture.verticalCenter

                TitleText {
                    objectName: "title"
                    width: parent.width
                }

                BodyText {
                    objectName: "address"
                    width: parent.width
                }
            }

            Flickable {
                anchors.top: picture.bottom
                anchors.bottom: operations.visible ? operations.top : parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: Theme.gap
                clip: true
                contentHeight: log.height
                onContentHeightChanged: contentY = Math.max(0, contentHeight - height)

                BodyText {
                    id: log
                    objectName: "log"
                    width: parent.width
                    font.pixelSize: 17
                }
            }

            Row {
                id: operations
                objectName: "operations"
                visible: false
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.gap
                spacing: Theme.gap / 3

                ChunkyButton { objectName: "upload"; text: "Upload" }
                ChunkyButton { objectName: "download"; text: "Download" }
                ChunkyButton { objectName: "peek"; text: "Peek"; color: Theme.secondary }
                ChunkyButton { objectName: "list"; text: "List"; color: Theme.secondary }
                ChunkyButton { objectName: "delete"; text: "Delete"; color: Theme.danger }
            }
        }
    }
}
