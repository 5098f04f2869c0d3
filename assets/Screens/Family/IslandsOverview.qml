import QtQuick
import Theme
import "Parts"

// The family's home in daylight: an island in the sea with a button for each child, clouds drifting across the sky,
// and a cog for the parents. "shown" brings the island in from below and takes it away again.
Item {
    id: overview

    property real shown: 0
    property bool tablet: false

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#7cc8f0" }
            GradientStop { position: 0.55; color: "#cdeeff" }
            GradientStop { position: 0.56; color: "#5bc0d8" }
            GradientStop { position: 1; color: "#2f8fb5" }
        }
    }

    Cloud { objectName: "cloudPhoneFew"; path: "Images/Family/CloudsPhoneFew" }
    Cloud { objectName: "cloudPhoneMany"; path: "Images/Family/CloudsPhoneMany" }
    Cloud { objectName: "cloudTabletFew"; path: "Images/Family/CloudsTabletFew" }
    Cloud { objectName: "cloudTabletMany"; path: "Images/Family/CloudsTabletMany" }

    Stage {
        id: stage

        Picture {
            objectName: "phoneLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.gap
            width: 360
            height: 180
            path: "Images/Family/Logo"
        }

        Picture {
            objectName: "tabletLogo"
            visible: false
            x: Theme.gap
            y: Theme.gap
            width: 300
            height: 150
            path: "Images/Family/Logo"
        }

        ChunkyButton {
            objectName: "phoneSettings"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.gap
            width: 96
            horizontalPadding: 0
            color: Theme.secondary
            text: "Settings"

            contentItem: Text {
                text: "\u2699"
                font.pixelSize: 48
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }

        ChunkyButton {
            objectName: "tabletSettings"
            visible: false
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.gap
            width: 96
            horizontalPadding: 0
            color: Theme.secondary
            text: "Settings"

            contentItem: Text {
                text: "\u2699"
                font.pixelSize: 48
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }

        Item {
            id: island

            // Where the island's grass lies, whichever picture shows: the children stand on it.
            readonly property Image shown: islandPhoneMany.visible ? islandPhoneMany
                                           : islandTablet.visible ? islandTablet : islandPhoneFew
            readonly property real grass: (height - shown.paintedHeight) / 2 + shown.paintedHeight * 0.42

            width: parent.width
            height: parent.height * (parent.height > parent.width ? 0.62 : 0.66)
            y: parent.height - height * overview.shown - (1 - overview.shown) * 40
            opacity: overview.shown

            Picture {
                id: islandPhoneFew

                objectName: "islandPhoneFew"
                anchors.fill: parent
                path: "Images/Family/IslandPhoneFew"
            }

            Picture {
                id: islandPhoneMany

                objectName: "islandPhoneMany"
                anchors.fill: parent
                path: "Images/Family/IslandPhoneMany"
            }

            Picture {
                id: islandTablet

                objectName: "islandTablet"
                anchors.fill: parent
                path: "Images/Family/IslandTablet"
            }

            Profiles {
                columns: 3
                grass: island.grass

                Repeater {
                    objectName: "phoneFewProfiles"

                    delegate: ProfileButton {
                        required label
                        required avatar
                        required selected
                    }
                }
            }

            Profiles {
                columns: 4
                grass: island.grass

                Repeater {
                    objectName: "phoneManyProfiles"

                    delegate: ProfileButton {
                        required label
                        required avatar
                        required selected
                    }
                }
            }

            Profiles {
                columns: 5
                grass: island.grass

                Repeater {
                    objectName: "tabletProfiles"

                    delegate: ProfileButton {
                        required label
                        required avatar
                        required selected
                    }
                }
            }

            ChunkyButton {
                objectName: "play"
                anchors.centerIn: parent
                width: 180
                height: 180
                horizontalPadding: 0
                color: Theme.primary
                text: "Play"

                contentItem: Item {
                    PlayMark {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: 6
                        width: 60
                        height: 68
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
