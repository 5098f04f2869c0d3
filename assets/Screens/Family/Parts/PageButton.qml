import QtQuick
import Theme

// A button of the page, never wider than the page: a longer caption takes a second line, and the button grows.
ChunkyButton {
    property real leastHeight: 76
    property real wanted: implicitWidth
    property real widest

    width: Math.min(wanted, widest)
    implicitHeight: Math.max(leastHeight, contentItem.implicitHeight + topPadding + bottomPadding + 14)
    wrapMode: Text.Wrap
}
