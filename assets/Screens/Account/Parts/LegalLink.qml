import QtQuick
import Theme

ChunkyButton {
    id: link

    implicitHeight: 52
    horizontalPadding: 22
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    color: Theme.secondary
    font.pixelSize: 20
    contentItem: TitleText {
        text: link.text
        color: Theme.ink
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
