import QtQuick
import Theme

// One avatar of a picker: a round button with the avatar, ringed in green once it is chosen.
Item {
    id: entry

    // The picture of the avatar, in its present pose.
    property string avatar
    property bool highlighted
    // The avatar's id, for the screen reader until the controller names it.
    property string label

    implicitWidth: 130
    implicitHeight: 130

    ChunkyButton {
        objectName: "button"
        anchors.fill: parent
        color: entry.highlighted ? "#b8f0b0" : "#ffffff"
        horizontalPadding: 0
        Accessible.name: entry.label

        contentItem: Item {
            Picture {
                anchors.centerIn: parent
                width: parent.width * 0.8
                height: width
                path: entry.avatar
            }
        }
    }

    RoundedBox {
        visible: entry.highlighted
        anchors.fill: parent
        anchors.margins: -8
        radius: width / 2
        color: "transparent"
        edgeColor: "#2fa84f"
        edgeWidth: 8
    }
}
