import QtQuick

// A sheet of paper. A press on it does not reach what lies behind.
RoundedBox {
    color: Theme.paper
    radius: Theme.corner
    edgeColor: Theme.paperEdge
    edgeWidth: 6

    MouseArea {
        anchors.fill: parent
    }
}
