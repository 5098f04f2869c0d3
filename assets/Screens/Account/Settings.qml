pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

// The status menu's settings: a reset of the pupils' progress that must be held down until its bar is full, so that no
// quick tap wipes a year of stars, and a report to the makers on how the game runs here.
Item {
    id: screen

    // A phone held upright: the panel grows to stay large enough for a finger.
    readonly property bool tall: height > width * 1.25

    anchors.fill: parent
    z: Theme.dialogLevel

    Modal {
        active: true

        Backdrop {}

        Stage {
            id: stage

            Panel {
                anchors.centerIn: parent
                width: 560
                height: content.implicitHeight + 3 * Theme.gap
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / height)
                Accessible.role: Accessible.Dialog
                Accessible.name: title.text

                Column {
                    id: content

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    spacing: Theme.gap

                    TitleText {
                        id: title

                        anchors.horizontalCenter: parent.horizontalCenter
                        textKey: "Account.StatusMenu.Settings"
                        text: "Settings"
                    }

                    SettingButton {
                        objectName: "resetProgression"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 460
                        color: Theme.danger
                        textKey: "Account.Settings.ResetProgression"
                        text: "Hold to clear all progress"

                        Rectangle {
                            objectName: "resetFill"

                            property real fill: 0

                            anchors.left: parent.left
                            anchors.bottom: parent.bottom
                            anchors.margins: 10
                            width: (parent.width - 20) * fill
                            height: 8
                            radius: 4
                            color: Theme.ink
                        }
                    }

                    SettingButton {
                        objectName: "sendReport"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 460
                        textKey: "Glimmerax.DiagnosticsReporter.ButtonTitle"
                        text: "Send a report"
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
