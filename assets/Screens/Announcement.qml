import QtQuick
import Theme

// A short notice, which a screen reader speaks as it appears.
Item {
    function announce() {
        notice.visible = false;
        notice.visible = true;
        lifetime.restart();
    }

    z: Theme.dialogLevel + 1

    Timer {
        id: lifetime

        interval: 2500
        onTriggered: notice.visible = false
    }

    Stage {
        Panel {
            id: notice

            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.gap
            width: message.width + 3 * Theme.gap
            height: 84
            visible: false
            Accessible.role: Accessible.AlertMessage
            Accessible.name: message.text

            BodyText {
                id: message

                objectName: "message"
                anchors.centerIn: parent
            }
        }
    }
}
