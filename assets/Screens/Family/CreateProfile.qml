import QtQuick
import QtQuick.Layouts
import Theme

// The wizard that makes a child's profile: a name, an age and an avatar, one step at a time under a progress bar,
// with Back in the corner and, on a family's first visit, Skip at the foot.
Item {
    id: wizard

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#8fd3f4" }
            GradientStop { position: 0.75; color: "#d7f1ff" }
            GradientStop { position: 1; color: "#fff6e0" }
        }
    }

    MouseArea {
        anchors.fill: parent
    }

    Stage {
        id: stage

        ChunkyButton {
            objectName: "back"
            x: Theme.gap
            y: Theme.gap
            width: 96
            horizontalPadding: 0
            color: Theme.secondary
            text: "Back"

            // A chevron: two bars turned about the point where they meet.
            contentItem: Item {
                Repeater {
                    model: [-40, 40]

                    Rectangle {
                        required property int modelData

                        x: parent.width / 2 - 12
                        y: parent.height / 2 - height / 2
                        width: 28
                        height: 7
                        radius: height / 2
                        rotation: modelData
                        transformOrigin: Item.Left
                        antialiasing: true
                        color: Theme.ink
                    }
                }
            }
        }

        Item {
            id: progressBar

            objectName: "progressBar"
            property real value: 1
            property real maxValue: 3

            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.gap + 24
            width: Math.min(parent.width - 320, 560)
            height: 28
            Accessible.role: Accessible.ProgressBar
            Accessible.name: value + " / " + maxValue

            RoundedBox {
                anchors.fill: parent
                radius: height / 2
                color: "#ffffff"
                edgeColor: Theme.paperEdge
                edgeWidth: 3
            }

            RoundedBox {
                width: parent.width * Math.max(0.08, progressBar.value / Math.max(1, progressBar.maxValue))
                height: parent.height
                radius: height / 2
                color: Theme.primary
                edgeColor: Theme.paperEdge
                edgeWidth: 3
                Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
            }
        }

        Panel {
            id: panel

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(parent.width - 2 * Theme.gap, 900)
            // Tall enough on a phone held upright for all the avatars at once.
            height: Math.min(parent.height - 260, parent.height > parent.width ? 940 : 620)
            color: "#f2fbff"

            ColumnLayout {
                objectName: "nameStep"
                anchors.fill: parent
                anchors.margins: 2 * Theme.gap
                spacing: 2 * Theme.gap

                TitleText {
                    objectName: "nameTitle"
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }

                RoundedBox {
                    color: "white"
                    radius: 20
                    edgeColor: Theme.paperEdge
                    edgeWidth: 4
                    Layout.fillWidth: true
                    Layout.preferredHeight: 96

                    TextInput {
                        objectName: "nameField"
                        anchors.fill: parent
                        anchors.margins: Theme.gap
                        horizontalAlignment: TextInput.AlignHCenter
                        verticalAlignment: TextInput.AlignVCenter
                        clip: true
                        font.family: Theme.titleFont
                        font.pixelSize: Theme.titleSize
                        color: Theme.ink
                        focus: true
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Name"
                    }
                }

                Item { Layout.fillHeight: true }

                ChunkyButton {
                    objectName: "nameNext"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Next"
                }
            }

            ColumnLayout {
                objectName: "ageStep"
                visible: false
                anchors.fill: parent
                anchors.margins: 2 * Theme.gap
                spacing: 2 * Theme.gap

                TitleText {
                    objectName: "ageTitle"
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }

                RoundedBox {
                    objectName: "ageBackground"
                    color: "#ffffff"
                    radius: 20
                    edgeColor: Theme.paperEdge
                    edgeWidth: 4
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: 96

                    TextInput {
                        objectName: "ageField"
                        anchors.fill: parent
                        horizontalAlignment: TextInput.AlignHCenter
                        verticalAlignment: TextInput.AlignVCenter
                        font.family: Theme.titleFont
                        font.pixelSize: Theme.titleSize
                        color: Theme.ink
                        maximumLength: 3
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: IntValidator { bottom: 0; top: 999 }
                        Accessible.role: Accessible.EditableText
                        Accessible.name: "Age"
                    }
                }

                Item { Layout.fillHeight: true }

                ChunkyButton {
                    objectName: "ageNext"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Next"
                }
            }

            ColumnLayout {
                objectName: "avatarStep"
                visible: false
                anchors.fill: parent
                anchors.margins: 2 * Theme.gap
                spacing: Theme.gap

                TitleText {
                    objectName: "avatarTitle"
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }

                Flickable {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentHeight: grid.height
                    clip: true

                    Flow {
                        id: grid

                        readonly property int columns: Math.max(1, Math.floor((parent.width + spacing) / (130 + spacing)))

                        width: parent.width
                        spacing: Theme.gap
                        leftPadding: (width - columns * (130 + spacing) + spacing) / 2

                        Repeater {
                            objectName: "avatars"

                            delegate: AvatarButton {
                                required avatar
                                required highlighted
                                required label
                            }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "fill"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 120
        }

        ChunkyButton {
            objectName: "skip"
            visible: false
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.gap * 1.5
            color: Theme.secondary
            text: "Skip"
        }
    }
}
