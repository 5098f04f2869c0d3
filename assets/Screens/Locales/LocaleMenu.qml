import QtQuick
import Theme

// The list of locales, at the right edge: a LocaleButton for each row that the program gives "buttons".
Item {
    Stage {
        Panel {
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            y: 130
            width: column.width + 2 * Theme.gap
            height: column.height + 2 * Theme.gap

            Column {
                id: column
                anchors.centerIn: parent
                spacing: 14

                TitleText {
                    objectName: "title"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "LocaleMenu.Title"
                }

                Column {
                    spacing: 8

                    Repeater {
                        objectName: "buttons"

                        delegate: LocaleButton {
                            required label
                            required flag
                        }
                    }
                }

                ChunkyButton {
                    objectName: "close"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "LocaleMenu.Close"
                }
            }
        }
    }
}
