import QtQuick
import Theme

// The teacher-only login: a word of what it is for, the button that opens the sign-in in the browser and, once a
// sign-in has taken a while, the button that stops it.
Item {
    Stage {
        Panel {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 40
            width: 760
            height: 420

            Picture {
                anchors.top: parent.top
                anchors.topMargin: 28
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 150
                path: "Images/Account/Teacher"
            }

            BodyText {
                anchors.top: parent.top
                anchors.topMargin: 190
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter
                textKey: "Account.TeacherLogin.Message"
                text: "Teachers and parents sign in here to start the game for their pupils."
            }

            Item {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 34
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                height: 90

                ChunkyButton {
                    objectName: "login"
                    anchors.centerIn: parent
                    textKey: "Glimmerax.Login.LogIn"
                    text: "Sign in"
                }

                ChunkyButton {
                    objectName: "cancel"
                    anchors.centerIn: parent
                    color: Theme.secondary
                    textKey: "Glimmerax.Cancel"
                    text: "Cancel"
                }

                SpinnerDots {
                    objectName: "spinner"
                    anchors.centerIn: parent
                    width: 90
                    height: 90
                }
            }
        }
    }
}
