pragma ComponentBehavior: Bound
import QtQuick
import Theme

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

    // One pupil: avatar, name and classes, the state of their synchronisation, and the row's actions.
    component ProfileRow: RoundedBox {
        id: row

        required property string label
        required property string avatar
        required property string classes
        required property string syncIcon
        required property string syncName
        required property bool syncShown
        required property bool rowEnabled
        required property string editText
        required property bool editEnabled
        required property string deleteText
        required property bool deleteEnabled
        required property string synchronizeText
        required property bool synchronizeEnabled
        required property bool synchronizeShown

        height: 96
        radius: 22
        color: "white"
        edgeColor: Theme.paperEdge
        edgeWidth: 3
        enabled: rowEnabled

        Picture {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 76
            height: 76
            path: row.avatar
        }

        Column {
            anchors.left: parent.left
            anchors.leftMargin: 108
            anchors.right: actions.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            TitleText {
                width: parent.width
                text: row.label
                font.pixelSize: 30
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }

            BodyText {
                width: parent.width
                visible: text !== ""
                text: row.classes
                font.pixelSize: 20
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
        }

        Row {
            id: actions

            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            Picture {
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                visible: row.syncShown
                path: row.syncIcon
                Accessible.role: Accessible.StaticText
                Accessible.name: row.syncName
            }

            RowButton {
                objectName: "synchronize"
                visible: row.synchronizeShown
                enabled: row.synchronizeEnabled
                text: row.synchronizeText
            }

            RowButton {
                objectName: "edit"
                enabled: row.editEnabled
                text: row.editText
            }

            RowButton {
                objectName: "delete"
                enabled: row.deleteEnabled
                color: Theme.danger
                text: row.deleteText
            }
        }
    }

    component RowButton: ChunkyButton {
        implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: 64
        horizontalPadding: 18
    }

    // A pupil's name and the creature that stands for them, turned through with the arrows, over the dimmed list.
    component EditorPanel: Modal {
        id: editorPanel

        required property string titleKey
        required property string titleText

        visible: false

        Rectangle {
            anchors.fill: parent
            color: "#80000000"
        }

        Panel {
            anchors.centerIn: parent
            width: 680
            height: 620

            CloseButton {
                objectName: "close"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                textKey: "Account.Profiles.Close"
                text: "Close"
            }

            TitleText {
                id: editorTitle

                anchors.top: parent.top
                anchors.topMargin: 34
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 200
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 36
                wrapMode: Text.NoWrap
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                textKey: editorPanel.titleKey
                text: editorPanel.titleText
            }

            ArrowButton {
                objectName: "previous"
                anchors.verticalCenter: avatar.verticalCenter
                anchors.right: avatar.left
                anchors.rightMargin: Theme.gap
                arrow: "‹"
                Accessible.name: "Previous"
            }

            Picture {
                id: avatar

                objectName: "avatar"
                anchors.top: parent.top
                anchors.topMargin: 110
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                height: 220
            }

            ArrowButton {
                objectName: "next"
                anchors.verticalCenter: avatar.verticalCenter
                anchors.left: avatar.right
                anchors.leftMargin: Theme.gap
                arrow: "›"
                Accessible.name: "Next"
            }

            RoundedBox {
                anchors.top: avatar.bottom
                anchors.topMargin: 28
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 120
                height: 84
                radius: 20
                color: "white"
                edgeColor: Theme.paperEdge
                edgeWidth: 4

                TextInput {
                    objectName: "name"
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    anchors.rightMargin: 24
                    verticalAlignment: TextInput.AlignVCenter
                    horizontalAlignment: TextInput.AlignHCenter
                    font.family: Theme.titleFont
                    font.pixelSize: 34
                    color: Theme.ink
                    maximumLength: 40
                    clip: true
                    focus: editorPanel.visible
                    Accessible.role: Accessible.EditableText
                    Accessible.name: editorTitle.text
                }
            }

            ChunkyButton {
                objectName: "validate"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 30
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(220, implicitWidth)
                textKey: "Glimmerax.Ok"
                text: "OK"
            }

            SpinnerDots {
                objectName: "spinner"
                anchors.centerIn: avatar
                width: 160
                height: 160
                visible: false
            }
        }
    }

    component ArrowButton: ChunkyButton {
        id: arrowButton

        required property string arrow

        implicitWidth: 96
        implicitHeight: 76
        horizontalPadding: 0
        color: Theme.secondary
        text: arrow
        contentItem: TitleText {
            text: arrowButton.arrow
            font.pixelSize: 64
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
