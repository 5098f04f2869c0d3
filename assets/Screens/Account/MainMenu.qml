pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

// Where a teacher or a parent picks a pupil's profile and starts the game for them: the avatar stands on a pedestal
// between two arrows, with the pupil's name below. Without any profile a hint says how to begin. A tall screen shows
// it all larger.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25
    // Where the user block of the scene stands below the title, as on a phone held upright.
    readonly property bool blockBelowTitle: height > width * Theme.uprightPhoneRatio

    Stage {
        id: stage

        // The decor that the menu's settings name lies here, behind everything else of the menu.
        Item {
            objectName: "decor"
            anchors.fill: parent
        }

        Item {
            id: stand

            anchors.centerIn: parent
            width: 1024
            height: 768
            scale: screen.tall ? 1.3 : 1

            Picture {
                objectName: "pedestal"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 150
                width: 400
                height: 175
                path: "Images/Account/Pedestal"
            }

            Item {
                objectName: "carousel"
                anchors.fill: parent
                visible: false

                ChunkyButton {
                    objectName: "launch"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 232
                    width: 250
                    height: 250
                    padding: 0
                    Accessible.name: name.text
                    background: Item {}
                    contentItem: Item {}
                    onClicked: punch.restart()

                    Picture {
                        id: avatar

                        objectName: "avatar"
                        anchors.centerIn: parent
                        width: 240
                        height: 240
                    }

                    SequentialAnimation {
                        id: punch

                        NumberAnimation { target: avatar; property: "scale"; to: 1.4; duration: 120; easing.type: Easing.OutQuad }
                        NumberAnimation { target: avatar; property: "scale"; to: 1; duration: 380; easing.type: Easing.OutElastic }
                    }
                }

                Arrow {
                    objectName: "previous"
                    anchors.right: parent.horizontalCenter
                    anchors.rightMargin: 250
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 20
                    textKey: "Account.MainMenu.Previous"
                    text: "Previous pupil"
                    pointsLeft: true
                }

                Arrow {
                    objectName: "next"
                    anchors.left: parent.horizontalCenter
                    anchors.leftMargin: 250
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: 20
                    textKey: "Account.MainMenu.Next"
                    text: "Next pupil"
                }

                RoundedBox {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 84
                    width: Math.min(name.implicitWidth + 64, 640)
                    height: 62
                    radius: height / 2
                    color: Theme.paper
                    edgeColor: Theme.paperEdge
                    edgeWidth: 4

                    TitleText {
                        id: name

                        objectName: "name"
                        anchors.fill: parent
                        anchors.leftMargin: 32
                        anchors.rightMargin: 32
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 32
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                }
            }
        }

        Column {
            objectName: "tutorArrow"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -20
            spacing: 8
            visible: false

            Panel {
                width: 560
                height: hint.implicitHeight + 48

                BodyText {
                    id: hint

                    anchors.centerIn: parent
                    width: parent.width - 56
                    horizontalAlignment: Text.AlignHCenter
                    textKey: "Account.MainMenu.NoProfile"
                    text: "There is no pupil here yet. Add your pupils to start."
                }
            }
        }

        ChunkyButton {
            objectName: "manage"
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.top: parent.top
            anchors.topMargin: screen.blockBelowTitle ? 320 : 190
            color: Theme.secondary
            textKey: "Account.MainMenu.Manage"
            text: "My pupils"
        }

        ChunkyButton {
            objectName: "legal"
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.top: parent.top
            anchors.topMargin: 96
            implicitWidth: 76
            implicitHeight: 83
            horizontalPadding: 0
            color: Theme.secondary
            textKey: "Account.MainMenu.Legal"
            text: "Legal information"
            contentItem: TitleText {
                text: "§"
                color: Theme.ink
                font.pixelSize: 40
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }

        // Teacher mode opens the teacher-only parts of the host; switching it back on asks for the teacher code.
        ChunkyButton {
            objectName: "teacherMode"
            anchors.right: parent.right
            anchors.rightMargin: 28
            anchors.top: parent.top
            anchors.topMargin: 195
            implicitWidth: 76
            implicitHeight: 83
            horizontalPadding: 0
            color: Theme.secondary
            textKey: "Account.MainMenu.TeacherMode"
            text: "Teacher mode"
            Accessible.checkable: true
            Accessible.checked: checked
            contentItem: Item {
                Picture {
                    objectName: "teacherModeImage"
                    anchors.centerIn: parent
                    width: 52
                    height: 52
                }
            }
        }
    }
}
