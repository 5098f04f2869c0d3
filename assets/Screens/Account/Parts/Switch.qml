pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Theme

// A switch with its label: the knob slides to the right and the track lights when it is on.
T.Switch {
    id: control

    property string textKey

    width: parent.width
    height: 64
    opacity: enabled ? 1 : 0.5
    Accessible.name: text

    indicator: RoundedBox {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 108
        height: 56
        radius: 28
        color: control.checked ? "#7fe3b5" : Theme.secondary
        edgeColor: Qt.darker(color, 1.4)
        edgeWidth: 4

        RoundedBox {
            x: control.checked ? parent.width - width - 6 : 6
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: "white"

            Behavior on x {
                NumberAnimation {
                    duration: 120
                }
            }
        }
    }

    contentItem: BodyText {
        text: control.text
        verticalAlignment: Text.AlignVCenter
        rightPadding: 124
    }
}
