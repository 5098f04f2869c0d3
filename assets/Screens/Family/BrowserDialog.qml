import QtQuick
import Theme

// A web page's dialog: the page itself is the device's to show, and this frame holds a busy sign while it comes and
// the button that closes it.
Item {
    anchors.fill: parent
    z: Theme.dialogLevel

    Animator {
        id: animator

        objectName: "animator"
    }

    Modal {
        id: modal

        active: animator.visibleParameter
        opacity: active ? 1 : 0
        visible: active || opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: animator.stateLength * 1000
            }
        }

        Backdrop {}

        Stage {
            Panel {
                anchors.centerIn: parent
                width: 700
                height: 420
                color: "#f2fbff"
                scale: 0.85 + 0.15 * modal.opacity
                Accessible.role: Accessible.Dialog

                SpinnerDots {
                    objectName: "spinner"
                    anchors.centerIn: parent
                }

                CloseButton {
                    objectName: "close"
                    x: parent.width - width * 0.7
                    y: -height * 0.3
                }
            }
        }
    }
}
