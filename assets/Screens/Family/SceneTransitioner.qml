import QtQuick
import Theme

// The family host's cover between its scenes: a daylight sky with the host's logo.
Item {
    z: Theme.transitionLevel

    Modal {
        objectName: "veil"
        visible: false
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading"

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#8fd3f4" }
                GradientStop { position: 1; color: "#e6f7ff" }
            }
        }

        Stage {
            Picture {
                anchors.centerIn: parent
                width: 240
                height: 240
                path: "Images/Family/Logo"
            }
        }
    }
}
