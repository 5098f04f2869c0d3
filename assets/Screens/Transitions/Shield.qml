import QtQuick
import Theme

// Keeps input from what a transition on the canvas hides.
Item {
    z: Theme.transitionLevel

    Modal {
        objectName: "shield"
        visible: false
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading"
    }
}
