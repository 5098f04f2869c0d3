import QtQuick
import Theme

// The list of locales, at the right edge: a LocaleButton for each row that the program gives "buttons". A list too
// long for the screen scrolls, and the close button stays in reach.
Item {
    Stage {
        id: stage

        Panel {
            id: panel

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
                    id: title

                    objectName: "title"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "LocaleMenu.Title"
                }

                Flickable {
                    width: rows.width
                    height: Math.min(rows.height, stage.height - panel.y - title.height - close.height
                                     - 2 * column.spacing - 4 * Theme.gap)
                    contentHeight: rows.height
                    clip: interactive
                    interactive: contentHeight > height + 1
                    boundsBehavior: Flickable.StopAtBounds

                    Column {
                        id: rows

                        spacing: 8

                        Repeater {
                            objectName: "buttons"

                            delegate: LocaleButton {
                                required label
                                required flag
                            }
                        }
                    }
                }

                ChunkyButton {
                    id: close

                    objectName: "close"
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "LocaleMenu.Close"
                }
            }
        }
    }
}
