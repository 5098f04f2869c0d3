import QtQuick
import Theme

Picture {
    property real drift: 0

    // By whole pixels: the band is wider than the window, and each move, however small, paints all of it again.
    x: Math.round(-width * 0.2 + drift * parent.width / 1024)
    y: parent.height * 0.06
    width: parent.width * 1.4
    height: parent.height * 0.28
    opacity: 0.9
}
