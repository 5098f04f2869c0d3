pragma ComponentBehavior: Bound
import QtQuick
import Theme

// The apps hub at dusk: the maker's apps as islands round a small planet that turns as the children swipe, twinkling
// stars and drifting clouds above, and a button back to the game. A released swipe settles on the nearest island.
Item {
    id: hub

    // Set by the controller to bring an island to the middle.
    property int snapIndex: -1
    readonly property real velocity: flick.horizontalVelocity
    readonly property real stageWidth: stage.width

    anchors.fill: parent

    function settle(index) {
        const count = row.children.length - 1;
        if (count <= 0)
            return;
        const at = Math.max(0, Math.min(count - 1, index));
        snap.to = at * (row.entryWidth + 2 * row.margin);
        snap.restart();
    }

    onSnapIndexChanged: {
        if (snapIndex >= 0)
            settle(snapIndex);
        snapIndex = -1;
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1d1642" }
            GradientStop { position: 0.55; color: "#4b3780" }
            GradientStop { position: 1; color: "#e59aa8" }
        }
    }

    Repeater {
        objectName: "stars"

        delegate: Rectangle {
            required property real px
            required property real py
            required property real sx
            required property real sy
            required property real turn
            required property real glow

            x: hub.width * px
            y: hub.height * py
            width: 5 * sx * hub.height / 768
            height: 5 * sy * hub.height / 768
            rotation: turn
            radius: width / 2
            color: "#fff6d8"
            opacity: glow
        }
    }

    Stage {
        id: stage

        Repeater {
            objectName: "clouds"

            delegate: Picture {
                required property real cx
                required property real cy

                x: stage.width / 2 + cx - width / 2
                y: stage.height * cy
                width: 420
                height: 120
                opacity: 0.25
                path: "Images/Family/CloudsTabletFew"
            }
        }

        Rectangle {
            // The planet's curve, under the islands.
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.8
            width: parent.width * 2.4
            height: width
            radius: width / 2
            color: "#2e6f8e"
            border.color: "#1f4a66"
            border.width: 8
        }

        Flickable {
            id: flick

            anchors.fill: parent
            contentWidth: row.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            onMovementEnded: {
                const step = row.entryWidth + 2 * row.margin;
                hub.settle(Math.round(contentX / step));
            }

            NumberAnimation {
                id: snap

                target: flick
                property: "contentX"
                duration: 300
                easing.type: Easing.OutQuad
            }

            Row {
                id: row

                readonly property real entryWidth: 360
                readonly property real margin: 175
                readonly property real viewX: flick.contentX + flick.width / 2

                height: flick.height
                leftPadding: (flick.width - entryWidth) / 2
                rightPadding: leftPadding
                spacing: 2 * margin

                Repeater {
                    objectName: "carousel"

                    delegate: AppsHubIsland {
                        required island
                        required logo
                        required installed
                        required included
                        required label
                        required turn
                        required logoScale
                        required playScale
                        required logoDrop
                        viewCentre: row.viewX
                    }
                }
            }
        }

        ChunkyButton {
            objectName: "goBack"
            x: Theme.gap
            y: Theme.gap
            width: 96
            horizontalPadding: 0
            color: Theme.secondary
            text: "Back"

            contentItem: Text {
                text: "\u2190"
                font.pixelSize: 48
                color: Theme.ink
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }
}
