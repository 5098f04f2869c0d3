pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

// Where a teacher or a parent looks after the pupils kept on this device: one row a pupil, with their classes, the
// state of their synchronisation and the buttons that edit, synchronise and remove them; above, the way back, the
// class import and, where the device keeps profiles of its own, a new profile. The creator and the editor lie over the
// list.
Item {
    id: screen

    Rectangle {
        anchors.fill: parent
        color: Theme.dusk
    }

    Stage {
        id: stage

        ChunkyButton {
            id: back

            objectName: "back"
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.top: parent.top
            anchors.topMargin: 24
            color: Theme.secondary
            textKey: "Account.Profiles.Back"
            text: "Back"
        }

        // Between the way back and the buttons while there is room for it, and on a line of its own when the buttons'
        // texts are long.
        TitleText {
            id: title

            readonly property real room: tools.x - back.x - back.width - 32
            readonly property bool ownLine: room < 220

            x: ownLine ? 28 : back.x + back.width + 16
            y: ownLine ? 104 : 36
            width: ownLine ? parent.width - 56 : room
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 40
            color: Theme.paper
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 22
            textKey: "Account.Profiles.Title"
            text: "My pupils"
        }

        Row {
            id: tools

            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.top: parent.top
            anchors.topMargin: 24
            spacing: 16

            ChunkyButton {
                objectName: "create"
                color: Theme.secondary
                textKey: "Account.Profiles.Create"
                text: "New pupil"
            }

            ChunkyButton {
                objectName: "importLaunch"
                textKey: "Glimmerax.Profiles.ImportButton"
                text: "Import pupils"
            }
        }

        Panel {
            anchors.fill: parent
            anchors.topMargin: title.ownLine ? 172 : 124
            anchors.leftMargin: 28
            anchors.rightMargin: 28
            anchors.bottomMargin: 28

            BodyText {
                objectName: "empty"
                anchors.centerIn: parent
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                visible: false
                // The message comes in gently when the last row has gone, as the list fades out.
                opacity: visible ? 1 : 0
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                    }
                }
                textKey: "Account.Profiles.Empty"
                text: "There is no pupil on this device yet. Import the pupils of your classes."
            }

            Flickable {
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                contentHeight: rows.height
                boundsBehavior: Flickable.StopAtBounds
                opacity: rowList.count === 0 ? 0 : 1
                Behavior on opacity {
                    NumberAnimation {
                        duration: 250
                    }
                }

                Column {
                    id: rows

                    width: parent.width
                    spacing: 10

                    Repeater {
                        id: rowList

                        objectName: "rows"

                        delegate: ProfileRow {
                            width: rows.width
                        }
                    }
                }
            }
        }

        EditorPanel {
            objectName: "creator"
            titleKey: "Account.Profiles.Create"
            titleText: "New pupil"
        }

        EditorPanel {
            objectName: "editor"
            titleKey: "Account.Profiles.Edit"
            titleText: "Edit"
        }
    }
}
