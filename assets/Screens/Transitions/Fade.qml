import QtQuick
import Theme

Item {
    z: Theme.transitionLevel

    Modal {
        objectName: "veil"
        visible: false
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading"

        Rectangle {
            anchors.fill: parent
            color: Theme.dusk
        }

        Stage {
            Picture {
                anchors.centerIn: parent
                width: 180
                height: 180
                path: "Images/Icon"
            }
        }
    }
}
