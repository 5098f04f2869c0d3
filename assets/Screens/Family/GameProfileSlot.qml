import QtQuick
import Theme

// One place of the game-profile screen: a child's button, the button that makes a new child, or nothing.
Item {
    id: entry

    // "profile", "create" or "empty".
    property string kind
    property string label
    property string avatar
    property bool selected

    implicitWidth: 210
    implicitHeight: 250

    ProfileButton {
        visible: entry.kind === "profile"
        anchors.fill: parent
        label: entry.label
        avatar: entry.avatar
        selected: entry.selected
    }

    ChunkyButton {
        objectName: "createButton"
        visible: entry.kind === "create"
        anchors.fill: parent
        color: Theme.primary
        radius: Theme.corner
        horizontalPadding: 14
        text: entry.label

        contentItem: Column {
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+"
                font.pixelSize: 110
                font.bold: true
                color: Theme.ink
                Accessible.ignored: true
            }

            // Two lines at most, broken between words; a word too long for the button shrinks rather than breaks.
            TitleText {
                width: parent.width
                height: 64
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.bodySize
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 16
                text: entry.label
                Accessible.ignored: true
            }
        }
    }
}
