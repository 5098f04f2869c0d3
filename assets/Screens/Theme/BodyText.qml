import QtQuick

Text {
    color: Theme.ink
    font.family: Theme.bodyFont
    font.pixelSize: Theme.bodySize
    lineHeight: 0.85
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
