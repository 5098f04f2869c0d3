pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

// Asks who is signing in: a pupil, a teacher or a parent. Each choice is a picture that a child knows without reading.
// While the sign-in runs, a veil and a ring of dots keep the choices from a second press. On a tall screen the choices
// stand one above the other.
Item {
    id: screen

    readonly property bool tall: height > width * 1.25

    Stage {
        Panel {
            id: panel

            anchors.centerIn: parent
            anchors.verticalCenterOffset: 40
            width: 900
            height: choices.height + (screen.tall ? 190 : 170)

            // Comes in softly over the scene, which the veil of its loading has just left.
            NumberAnimation on opacity {
                from: 0
                to: 1
                duration: 250
                easing.type: Easing.OutQuad
                running: screen.visible
            }

            TitleText {
                objectName: "prompt"
                anchors.top: parent.top
                anchors.topMargin: 36
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: screen.tall ? 52 : Theme.titleSize
                textKey: "Account.UserType.Question"
                text: "Who is playing?"
            }

            Grid {
                id: choices

                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                columns: screen.tall ? 1 : 3
                spacing: 36

                UserTypeButton {
                    objectName: "student"
                    tall: screen.tall
                    picture: "Images/Account/Student"
                    color: "#9be8cf"
                    textKey: "Account.UserType.Student"
                    text: "I am a pupil"
                }

                UserTypeButton {
                    objectName: "teacher"
                    tall: screen.tall
                    picture: "Images/Account/Teacher"
                    color: "#ffd98a"
                    textKey: "Account.UserType.Teacher"
                    text: "I am a teacher"
                }

                UserTypeButton {
                    objectName: "parent"
                    tall: screen.tall
                    picture: "Images/Account/Parent"
                    color: "#ffc2d6"
                    textKey: "Account.UserType.Parent"
                    text: "I am a parent"
                }
            }
        }
    }

    Backdrop {
        objectName: "overlay"
        visible: false
    }

    Stage {
        SpinnerDots {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: false
        }
    }
}
