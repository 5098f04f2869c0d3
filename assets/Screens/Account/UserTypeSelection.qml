pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Theme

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
                    picture: "Images/Account/Student"
                    color: "#9be8cf"
                    textKey: "Account.UserType.Student"
                    text: "I am a pupil"
                }

                UserTypeButton {
                    objectName: "teacher"
                    picture: "Images/Account/Teacher"
                    color: "#ffd98a"
                    textKey: "Account.UserType.Teacher"
                    text: "I am a teacher"
                }

                UserTypeButton {
                    objectName: "parent"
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

    component UserTypeButton: T.Button {
        id: choice

        property string picture
        property string textKey
        property color color

        width: screen.tall ? 780 : 252
        height: screen.tall ? 250 : 320
        Accessible.name: text
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: RoundedBox {
            radius: 40
            color: Qt.darker(choice.color, 1.45)

            RoundedBox {
                y: choice.down ? 6 : 0
                width: parent.width
                height: parent.height - 8
                radius: 40
                color: choice.color
                edgeColor: Qt.darker(choice.color, 1.45)
                edgeWidth: 4
            }

            RoundedBox {
                visible: choice.visualFocus
                anchors.fill: parent
                anchors.margins: -8
                radius: 46
                color: "transparent"
                edgeColor: Theme.focusRing
                edgeWidth: 4
            }
        }

        contentItem: Grid {
            topPadding: choice.down ? 20 : 14
            leftPadding: screen.tall ? 24 : 0
            columns: screen.tall ? 2 : 1
            verticalItemAlignment: Grid.AlignVCenter
            horizontalItemAlignment: screen.tall ? Grid.AlignLeft : Grid.AlignHCenter

            Picture {
                width: 200
                height: 200
                path: choice.picture
            }

            // The three labels share one size, the one that the longest needs to stand on one line.
            TitleText {
                property int bestFitMaximumSize: screen.tall ? 36 : 26
                readonly property int bestFitSize: fontInfo.pixelSize

                objectName: choice.objectName + "Label"
                width: screen.tall ? choice.width - 248 : choice.width
                height: screen.tall ? 200 : 84
                leftPadding: 12
                rightPadding: 12
                font.pixelSize: bestFitMaximumSize
                text: choice.text
                wrapMode: Text.NoWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }
}
