import QtQuick
import Theme

Flow {
    property int columns: 3
    // Where the buttons' feet go.
    property real grass: 0

    anchors.horizontalCenter: parent.horizontalCenter
    y: Math.max(-height * 0.6, grass - height)
    width: Math.min(parent.width - 2 * Theme.gap, columns * 230)
    spacing: 20
    // A row that is not full stands in the middle.
    leftPadding: Math.max(0, (width - Math.min(columns, children.length - 1) * 230 + 20) / 2)
}
