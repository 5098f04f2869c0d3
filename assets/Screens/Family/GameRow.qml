import QtQuick
import Theme

// One of the maker's apps in the settings page's list: its icon, its name, whether it is on this device or the ages
// it is for, and the icon of what a press does.
Item {
    id: row

    property string icon
    property string title
    property string subTitle
    property string buttonIcon

    width: parent ? parent.width : implicitWidth
    implicitHeight: 150

    ChunkyButton {
        objectName: "button"
        anchors.fill: parent
        color: "#ffffff"
        radius: Theme.corner
        horizontalPadding: 16
        Accessible.name: row.title + ", " + row.subTitle

        contentItem: Item {
            Picture {
                anchors.verticalCenter: parent.verticalCenter
                width: 112
                height: 112
                path: row.icon
            }

            Column {
                x: 112 + Theme.gap
                width: parent.width - 112 - 76 - 2 * Theme.gap
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                TitleText {
                    width: parent.width
                    text: row.title
                    wrapMode: Text.NoWrap
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 18
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }

                BodyText {
                    width: parent.width
                    text: row.subTitle
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }

            Picture {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 76
                height: 76
                path: row.buttonIcon
            }
        }
    }
}
