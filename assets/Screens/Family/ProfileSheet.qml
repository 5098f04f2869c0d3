pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The sheet that slides down over the launchpad: the current child large with the name running across, the family's
// children to switch to, and in its place, on demand, the avatars to choose from.
Item {
    id: screen

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: Theme.dusk
        opacity: sheet.open ? 0.55 : 0
        Behavior on opacity { NumberAnimation { duration: 300 } }

        MouseArea {
            anchors.fill: parent
        }
    }

    Stage {
        id: stage

        Panel {
            id: sheet

            objectName: "sheet"
            property bool open: false
            // Side by side on a screen held sideways, one above the other on one held upright.
            readonly property bool wide: parent.width > parent.height

            x: Theme.gap
            width: parent.width - 2 * Theme.gap
            // Held upright, it reaches only as far down as its children or avatars need.
            height: wide ? parent.height - 2 * Theme.gap
                         : Math.min(parent.height - 2 * Theme.gap, choices.y + choices.contentHeight + 1.5 * Theme.gap)
            y: open ? Theme.gap : -height - Theme.gap
            Behavior on y { NumberAnimation { duration: 320; easing.type: Easing.OutQuad } }

            CloseButton {
                objectName: "close"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Theme.gap
                z: 1
            }

            Column {
                id: child

                x: 2 * Theme.gap
                y: 1.5 * Theme.gap
                width: sheet.wide ? (sheet.width - 4 * Theme.gap) * 0.4 : sheet.width - 4 * Theme.gap
                spacing: Theme.gap

                TitleText {
                    objectName: "title"
                    width: parent.width - (sheet.wide ? 0 : 160)
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                }

                Picture {
                    objectName: "bigAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: sheet.wide ? 200 : 280
                    height: width
                }

                // The name runs across from right to left; each copy stands by its right end, measured from the
                // band's right edge.
                Item {
                    id: nameBand

                    objectName: "nameBand"
                    width: parent.width
                    height: nameTemplate.implicitHeight
                    clip: true

                    TitleText {
                        id: nameTemplate

                        objectName: "nameTemplate"
                        visible: false
                        wrapMode: Text.NoWrap
                        font.pixelSize: 48
                    }

                    Repeater {
                        objectName: "names"

                        delegate: TitleText {
                            required property string label
                            required property real position

                            x: nameBand.width + position - implicitWidth
                            wrapMode: Text.NoWrap
                            font.pixelSize: 48
                            color: "#5b3fa0"
                            text: label
                        }
                    }
                }

                ChunkyButton {
                    objectName: "editAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.secondary
                    visible: !editPanel.visible
                }
            }

            // The family's children, or in their place the avatars to choose from.
            Flickable {
                id: choices

                x: sheet.wide ? child.x + child.width + 2 * Theme.gap : child.x
                y: sheet.wide ? 2 * Theme.gap + 75 : child.y + child.height + 2 * Theme.gap
                width: sheet.width - x - 2 * Theme.gap
                height: sheet.height - y - 1.5 * Theme.gap
                contentHeight: editPanel.visible ? avatarGrid.height : profileGrid.height
                clip: true

                Flow {
                    id: profileGrid

                    width: Math.min(parent.width, Math.floor((parent.width + spacing) / (210 + spacing)) * (210 + spacing))
                    x: (parent.width - width) / 2
                    spacing: Theme.gap
                    // Room for the ring round the current child.
                    padding: 10
                    visible: !editPanel.visible

                    Repeater {
                        objectName: "profileButtons"

                        delegate: ProfileButton {
                            required label
                            required avatar
                            required selected
                        }
                    }
                }

                Item {
                    id: editPanel

                    objectName: "editProfilePanel"
                    width: parent.width
                    height: avatarGrid.height

                    Grid {
                        id: avatarGrid

                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: Math.max(1, Math.min(6, Math.floor((parent.width + spacing) / (130 + spacing))))
                        spacing: Theme.gap
                        topPadding: 8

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
    }
}
