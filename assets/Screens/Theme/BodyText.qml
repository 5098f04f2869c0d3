import QtQuick

Text {
    // On a localised screen, the keys under which the text and the font are looked up.
    property string textKey
    property string fontKey

    color: Theme.ink
    font.family: Theme.bodyFont
    font.pixelSize: Theme.bodySize
    lineHeight: 0.85
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
