import QtQuick
import Theme

// The testers' start screen: what the family host starts with, picked before it is built. Two switches, two choices
// that step through their values, the start button, and three more that start the host and open a screen that no
// menu leads to.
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

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap

                ChunkyButton {
                    objectName: "openAppsHub"
                    color: Theme.secondary
                    text: "Apps hub"
                }

                ChunkyButton {
                    objectName: "openVideo"
                    color: Theme.secondary
                    text: "Video"
                }

                ChunkyButton {
                    objectName: "openParentGate"
                    color: Theme.secondary
                    text: "Gate"
                }
            }
        }
    }
}
