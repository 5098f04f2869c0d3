import QtQuick
import Theme

// The testers' start screen: what the family host starts with, picked before it is built. Two switches, two choices
// that step through their values, and the start button.
Item {
    Rectangle {
        anchors.fill: parent
        color: "#e6f7ff"
    }

    Stage {
        Column {
            anchors.centerIn: parent
            spacing: Theme.gap

            TitleText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Testers' start"
                color: Theme.ink
            }

            ChunkyButton {
                objectName: "freshStart"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 520
                checkable: true
                color: checked ? Theme.primary : "#ffffff"
                text: checked ? "✓ Clear the family's data" : "Clear the family's data"
            }

            ChunkyButton {
                objectName: "testAnalytics"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 520
                checkable: true
                color: checked ? Theme.primary : "#ffffff"
                text: checked ? "✓ Test analytics" : "Test analytics"
            }

            ChunkyButton {
                objectName: "environment"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 520
                color: "#ffffff"
            }

            ChunkyButton {
                objectName: "syncMode"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 520
                color: "#ffffff"
            }

            ChunkyButton {
                objectName: "start"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Start"
            }
        }
    }
}
