import QtQuick
import Theme

Item {
    Picture {
        anchors.fill: parent
        path: "Images/Victory/Background1"
        fillMode: Image.Stretch
    }

    Stage {
        Column {
            anchors.centerIn: parent
            spacing: 2 * Theme.gap

            TitleText {
                objectName: "answer"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
                text: "Dialogs and transitions"
            }

            Grid {
                columns: 3
                spacing: Theme.gap

                Repeater {
                    model: [
                        ["accountChoice", "Account choice"],
                        ["accountProgress", "Account wait"],
                        ["familyAlert", "Family alert"],
                        ["familyDestructive", "Family warning"],
                        ["spinner", "Spinner"],
                        ["reader", "Reader notice"],
                        ["fade", "Fade"],
                        ["clouds", "Clouds"],
                        ["wall", "Creature wall"]
                    ]

                    ChunkyButton {
                        required property var modelData

                        objectName: modelData[0]
                        width: 296
                        text: modelData[1]
                    }
                }
            }

            BodyText {
                objectName: "version"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "white"
            }
        }
    }
}
