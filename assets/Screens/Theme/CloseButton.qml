pragma ComponentBehavior: Bound
import QtQuick

// A round button with a cross. Its text is for the screen reader alone.
ChunkyButton {
    id: button

    implicitWidth: 68
    implicitHeight: 75
    horizontalPadding: 0
    color: Theme.secondary
    text: "Close"

    contentItem: Item {
        Repeater {
            model: [45, -45]

            Rectangle {
                required property int modelData

                anchors.centerIn: parent
                width: 34
                height: 7
                radius: height / 2
                rotation: modelData
                antialiasing: true
                color: button.textColor
            }
        }
    }
}
