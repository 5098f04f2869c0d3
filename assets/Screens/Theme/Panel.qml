import QtQuick

// A sheet of paper. A press on it does not reach what lies behind.
Rectangle {
    color: Theme.paper
    radius: Theme.corner
    border.color: Theme.paperEdge
    border.width: 6

    MouseArea {
        anchors.fill: parent
    }
}
