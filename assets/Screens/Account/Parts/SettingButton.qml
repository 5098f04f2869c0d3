pragma ComponentBehavior: Bound
import QtQuick
import Theme

// A caption that wraps onto a second line, since some languages say it at length.
ChunkyButton {
    id: settingButton

    height: Math.max(implicitHeight, contentItem.implicitHeight + 34)
    contentItem: TitleText {
        text: settingButton.text
        color: settingButton.textColor
        font.pixelSize: Theme.bodySize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        Accessible.ignored: true
    }
}
