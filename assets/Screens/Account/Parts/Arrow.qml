pragma ComponentBehavior: Bound
import QtQuick
import Theme

ChunkyButton {
    id: arrow

    property bool pointsLeft: false

    implicitWidth: 96
    implicitHeight: 103
    horizontalPadding: 0
    contentItem: Item {
        Canvas {
            anchors.centerIn: parent
            width: 40
            height: 44
            rotation: arrow.pointsLeft ? 180 : 0
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.fillStyle = Theme.ink;
                context.beginPath();
                context.moveTo(6, 2);
                context.lineTo(38, 22);
                context.lineTo(6, 42);
                context.closePath();
                context.fill();
            }
        }
    }
}
