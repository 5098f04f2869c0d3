pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The licences of what the game is made with, a page at a time, for a grown-up who wants to read them.
Item {
    id: screen

    anchors.fill: parent
    z: Theme.dialogLevel

    Modal {
        active: true

        Backdrop {}

        Stage {
            id: stage

            Panel {
                anchors.centerIn: parent
                width: stage.width - 2 * Theme.gap
                height: stage.height - 2 * Theme.gap
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                TitleText {
                    id: title

                    anchors.top: parent.top
                    anchors.topMargin: Theme.gap
                    anchors.horizontalCenter: parent.horizontalCenter
                    textKey: "Account.MainMenu.Legal"
                    text: "Legal information"
                }

                Flickable {
                    objectName: "content"
                    anchors.fill: parent
                    anchors.topMargin: 90
                    anchors.bottomMargin: 110
                    anchors.leftMargin: 2 * Theme.gap
                    anchors.rightMargin: 2 * Theme.gap
                    clip: true
                    contentHeight: page.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds

                    BodyText {
                        id: page

                        objectName: "page"
                        width: parent.width
                        font.pixelSize: 20
                        lineHeight: 1
                    }
                }

                Row {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.gap
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.gap

                    ChunkyButton {
                        objectName: "previous"
                        color: Theme.secondary
                        textKey: "Account.Legal.Previous"
                        text: "Back"
                    }

                    TitleText {
                        objectName: "pageIndex"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 150
                        horizontalAlignment: Text.AlignHCenter
                    }

                    ChunkyButton {
                        objectName: "next"
                        textKey: "Account.Legal.Next"
                        text: "Next page"
                    }
                }

                CloseButton {
                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                    textKey: "Account.TeacherCode.Close"
                }
            }
        }
    }
}
