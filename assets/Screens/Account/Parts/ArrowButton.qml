pragma ComponentBehavior: Bound
import QtQuick
import Theme

ChunkyButton {
    id: arrowButton

    required property string arrow

    implicitWidth: 96
    implicitHeight: 76
    horizontalPadding: 0
    color: Theme.secondary
    text: arrow
    contentItem: TitleText {
        text: arrowButton.arrow
        font.pixelSize: 64
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
