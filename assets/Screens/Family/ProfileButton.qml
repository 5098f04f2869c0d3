import QtQuick
import Theme

// A child's profile: the avatar above the nickname, with a star on the chosen one.
Item {
    id: entry

    // The nickname, already shortened to fit.
    property string label
    // The picture of the avatar, in its present pose.
    property string avatar
    property bool selected

    implicitWidth: 210
    implicitHeight: 250

    ChunkyButton {
        id: button

        objectName: "button"
        anchors.fill: parent
        color: "#ffffff"
        radius: Theme.corner
        horizontalPadding: 8
        Accessible.name: entry.label

        contentItem: Column {
            spacing: 6

            Picture {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(150, entry.height - 100)
                height: width
                path: entry.avatar
            }

            TitleText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.bodySize
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 16
                text: entry.label
                Accessible.ignored: true
            }
        }
    }

    RoundedBox {
        objectName: "selectedIndicator"
        visible: entry.selected
        anchors.fill: parent
        anchors.margins: -8
        radius: Theme.corner + 8
        color: "transparent"
        edgeColor: "#2fa84f"
        edgeWidth: 6
    }
}
