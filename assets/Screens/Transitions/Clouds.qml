pragma ComponentBehavior: Bound
import QtQuick
import Theme

Item {
    z: Theme.transitionLevel

    // Three layers of cloud whose billowing edge points right. When the bank is closed, each reaches past the middle.
    component CloudBank: Item {
        id: bank

        property real closed: 0
        property real seed: 0

        anchors.fill: parent

        Repeater {
            model: [
                {color: "#463a86", lead: 30},
                {color: "#7562b8", lead: -150},
                {color: "#b3a2e6", lead: -330}
            ]

            Rectangle {
                id: sheet

                required property var modelData
                required property int index
                readonly property real overhang: 130

                x: (bank.width / 2 + overhang + 30) * (bank.closed - 1)
                width: bank.width / 2 + modelData.lead
                height: bank.height
                color: modelData.color

                Repeater {
                    model: Math.ceil(bank.height / 130) + 1

                    RoundedBox {
                        required property int index

                        x: sheet.width - width / 2
                        y: index * 130 - sheet.index * 40 - height / 2 + 30
                        width: 195 + 45 * Math.sin(index * 2.4 + sheet.index * 1.7 + bank.seed)
                        height: width
                        radius: width / 2
                        color: sheet.color
                    }
                }
            }
        }
    }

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
