import QtQuick
import QtQuick.Templates as T

// A round button that sinks when it is pressed. It answers to the pointer, to Space and Return, and to a screen reader.
T.Button {
    id: button

    property color color: Theme.primary
    // On a localised screen, the key under which the caption is looked up.
    property string textKey
    property color textColor: Theme.ink
    // A caption stays on one line unless a screen lets it wrap.
    property int wrapMode: Text.NoWrap
    // Round ends unless a screen asks for corners.
    property real radius: height / 2
    readonly property int lift: down ? 2 : 7

    implicitWidth: Math.max(170, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 76
    horizontalPadding: 32
    topPadding: 7 - lift
    bottomPadding: lift
    opacity: enabled ? 1 : 0.5
    Accessible.name: text
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: TitleText {
        text: button.text
        color: button.textColor
        font.pixelSize: Theme.bodySize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: button.wrapMode
        Accessible.ignored: true
    }

    background: RoundedBox {
        radius: button.radius
        color: Qt.darker(button.color, 1.5)

        RoundedBox {
            y: button.topPadding
            width: parent.width
            height: parent.height - 7
            radius: Math.min(button.radius, height / 2)
            color: button.color
            edgeColor: Qt.darker(button.color, 1.5)
            edgeWidth: 3
        }

        RoundedBox {
            visible: button.visualFocus
            anchors.fill: parent
            anchors.margins: -7
            radius: button.radius + 7
            color: "transparent"
            edgeColor: Theme.focusRing
            edgeWidth: 4
        }
    }
}
