import QtQuick

BodyText {
    font.family: Theme.titleFont
    font.pixelSize: Theme.titleSize
    font.bold: true
    lineHeight: 1.1
}
