pragma ComponentBehavior: Bound
import QtQuick
import Theme
import "Parts"

Item {
    z: Theme.transitionLevel

    Animator {
        id: animator

        stateLength: 0.36
        states: [
            State {
                name: "closed"
            },
            State {
                name: "open"
            }
        ]
    }

    Modal {
        id: sky

        property real closed: animator.state === "closed" ? 1 : 0

        visible: animator.state === "closed" || closed > 0
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading"

        Behavior on closed {
            NumberAnimation {
                duration: animator.stateLength * 1000
                easing.type: Easing.InOutQuad
            }
        }

        Stage {
            CloudBank {
                closed: sky.closed
            }

            CloudBank {
                closed: sky.closed
                seed: 2
                rotation: 180
            }

            Picture {
                anchors.centerIn: parent
                width: 180
                height: 180
                path: "Images/Icon"
                scale: Math.max(0, sky.closed * 3 - 2)
            }
        }
    }
}
