import QtQuick
import Theme

// The strip at the foot of the family's profile screen: log out of the account, named by its e-mail address, and
// delete it. The controller shows each button once its label is ready.
Item {
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row

        anchors.centerIn: parent
        spacing: Theme.gap

        ChunkyButton {
            objectName: "logoutButton"
            color: Theme.secondary
        }

        ChunkyButton {
            objectName: "deleteAccountButton"
            color: Theme.danger
        }
    }
}
