import QtQuick
import Theme

// Over the game when the app comes back: which child plays now, with room for a new one. Go on keeps the child who
// was playing.
Item {
    anchors.fill: parent
    z: Theme.dialogLevel - 1

    Modal {
        Backdrop {}

        Stage {
            Panel {
                id: panel

                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.gap, 940)
                height: Math.min(parent.height - 2 * Theme.gap, content.implicitHeight * content.scale + 4 * Theme.gap)
                color: "#f2fbff"

                // Over a game held sideways the whole shrinks to fit the screen's height.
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

                    ChunkyButton {
                        objectName: "goBack"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Go on"
                    }
                }
            }
        }
    }
}
