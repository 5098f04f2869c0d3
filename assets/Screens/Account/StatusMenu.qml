pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Theme
import "Parts"

// The status menu: the account's actions in a column. The big menu, for teachers and parents, has them all; the
// medium one, for a pupil in teacher mode, leaves out the teachers' web pages; the small one keeps what a pupil needs.
Item {
    id: screen

    // A phone held upright: the panel grows to stay large enough for a finger.
    readonly property bool tall: height > width * 1.25

    property string size: "small"
    readonly property bool big: size === "big"
    readonly property bool medium: size === "medium"

    anchors.fill: parent
    z: Theme.dialogLevel

    Modal {
        active: true

        Backdrop {
            objectName: "overlay"
        }

        Stage {
            id: stage

            Panel {
                id: frame

                objectName: "frame"
                anchors.centerIn: parent
                width: 520
                height: entries.implicitHeight + 3 * Theme.gap
                scale: Math.min(screen.tall ? 1.6 : 1, (stage.width - 4 * Theme.gap) / width, (stage.height - Theme.gap) / height)
                Accessible.role: Accessible.Dialog

                ColumnLayout {
                    id: entries

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 1.5 * Theme.gap
                    width: parent.width - 2 * Theme.gap
                    spacing: Theme.gap / 3

                    Entry { objectName: "displayClassCode"; textKey: "Account.StatusMenu.ClassCode"; text: "Class code" }
                    Entry { objectName: "changeProfile"; textKey: "Account.StatusMenu.ChangeProfile"; text: "Change pupil" }
                    Entry { objectName: "classManagement"; textKey: "Account.StatusMenu.ClassManagement"; text: "Manage my classes"; visible: screen.big }
                    Entry { objectName: "accountManagement"; textKey: "Account.StatusMenu.AccountManagement"; text: "My account"; visible: screen.big }
                    Entry { objectName: "teacherGuide"; textKey: "Account.StatusMenu.TeacherGuide"; text: "Teacher guide"; visible: screen.big }
                    Entry { objectName: "joinNewClass"; textKey: "Account.StatusMenu.JoinClass"; text: "Join a new class"; visible: screen.medium }
                    Entry { objectName: "settings"; textKey: "Account.StatusMenu.Settings"; text: "Settings"; visible: screen.big || screen.medium }
                    Entry { objectName: "accessibility"; textKey: "Account.StatusMenu.Accessibility"; text: "Accessibility" }
                    Entry { objectName: "logout"; textKey: "Glimmerax.Login.LogOut"; text: "Sign out"; color: Theme.danger }
                    Entry { objectName: "quit"; textKey: "Account.StatusMenu.Quit"; text: "Quit the game"; color: Theme.secondary }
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
