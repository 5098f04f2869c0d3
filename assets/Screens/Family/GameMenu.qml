import QtQuick
import Theme

// The parents' area reached from the game, once the gate has been passed: which child plays, with room for a new
// one, and at the foot the account strip that fits the screen's orientation.
Item {
    anchors.fill: parent

    // The game has made way for the menu: its dusk stays behind, dimmed.
    DuskSky {}

    Backdrop {}

    Item {
        objectName: "content"
        anchors.fill: parent
        Stage {
            Panel {
                id: panel

                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.gap, 1200)
                height: Math.min(parent.height - 2 * Theme.gap, content.implicitHeight * content.scale + 4 * Theme.gap)
                color: "#f2fbff"

                // A family with many children on a screen held sideways: the whole shrinks to fit its height.
                Column {
                    id: content

                    anchors.centerIn: parent
                    width: parent.width - 4 * Theme.gap
                    spacing: 1.5 * Theme.gap
                    scale: Math.min(1, (panel.parent.height - 6 * Theme.gap) / Math.max(1, implicitHeight))

                    TitleText {
                        objectName: "titleReturningUser"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                    }

                    TitleText {
                        objectName: "titleFirstUser"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Item {
                        width: parent.width
                        height: Math.max(slots.height, spinner.height)

                        GameProfileSlots {
                            id: slots

                            width: parent.width
                        }

                        SpinnerDots {
                            id: spinner

                            objectName: "spinner"
                            anchors.centerIn: parent
                            RotationAnimation on rotation { from: 0; to: 360; duration: 1600; loops: Animation.Infinite; running: spinner.visible }
                        }

                        SpinnerDots {
                            id: spinnerSmall

                            objectName: "spinnerSmall"
                            anchors.centerIn: parent
                            scale: 0.6
                            RotationAnimation on rotation { from: 0; to: 360; duration: 1600; loops: Animation.Infinite; running: spinnerSmall.visible }
                        }
                    }

                    Column {
                        objectName: "creator"
                        width: parent.width
                        spacing: Theme.gap
                        // The keyboard goes to the name as soon as the creator opens.
                        onVisibleChanged: if (visible) nickname.forceActiveFocus()

                        RoundedBox {
                            width: parent.width
                            height: 84
                            color: "white"
                            radius: 20
                            edgeColor: Theme.paperEdge
                            edgeWidth: 4

                            TextInput {
                                id: nickname

                                objectName: "nicknameInput"
                                anchors.fill: parent
                                anchors.margins: Theme.gap
                                verticalAlignment: TextInput.AlignVCenter
                                clip: true
                                font.family: Theme.titleFont
                                font.pixelSize: Theme.titleSize
                                color: Theme.ink
                                Accessible.role: Accessible.EditableText
                                Accessible.name: "Name"
                            }
                        }

                        Row {
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Theme.gap

                            ChunkyButton { objectName: "validate" }
                            ChunkyButton { objectName: "cancel"; color: Theme.secondary }
                        }
                    }

                    AccountManagement {
                        objectName: "portraitAccountManagement"
                        anchors.horizontalCenter: parent.horizontalCenter
                    }

                    AccountManagement {
                        objectName: "landscapeAccountManagement"
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                }
            }
        }
    }
}
