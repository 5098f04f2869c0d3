pragma ComponentBehavior: Bound
import QtQuick
import Theme

// Who is signed in, in the top left corner: the status light, the name, and a word while nobody is signed in. A tap
// opens the status menu.
Item {
    id: screen

    // A phone held upright: the block grows to stay large enough for a finger, below the title, in the room that a
    // phone leaves between the title and the scene's panels. An upright tablet has no such room: its block keeps to the
    // corner, where its stage, as wide as a screen lying down, shows it as that screen does.
    readonly property bool tall: height > width * Theme.uprightPhoneRatio

    anchors.fill: parent

    Stage {
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 28
            anchors.top: parent.top
            anchors.topMargin: screen.tall ? 180 : 12
            spacing: 14
            scale: screen.tall ? 1.6 : 1
            transformOrigin: Item.TopLeft

            ChunkyButton {
                objectName: "block"
                implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding, 420)
                implicitHeight: 72
                horizontalPadding: 24
                color: Theme.secondary
                textKey: "Account.StatusMenu.Open"
                text: "Account"
                contentItem: Row {
                    spacing: 14

                    Picture {
                        objectName: "light"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                    }

                    TitleText {
                        objectName: "userName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 320)
                        visible: text.length > 0
                        color: Theme.ink
                        font.pixelSize: 28
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }

                    BodyText {
                        objectName: "explanation"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 320)
                        textKey: "Account.StatusMenu.SignedOut"
                        text: "Not signed in"
                        wrapMode: Text.NoWrap
                        elide: Text.ElideRight
                    }
                }
            }

            // Beside the block where no other screen of the scene has one: teacher mode, which asks the teacher code to
            // come on.
            ChunkyButton {
                objectName: "teacherMode"
                implicitWidth: 76
                implicitHeight: 72
                horizontalPadding: 0
                visible: false
                color: Theme.secondary
                textKey: "Account.MainMenu.TeacherMode"
                text: "Teacher mode"
                Accessible.checkable: true
                Accessible.checked: checked
                contentItem: Item {
                    Picture {
                        objectName: "teacherModeImage"
                        anchors.centerIn: parent
                        width: 46
                        height: 46
                    }
                }
            }
        }
    }
}
