pragma ComponentBehavior: Bound
import QtQuick
import Theme

ChunkyButton {
    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 64
    horizontalPadding: 18
}
