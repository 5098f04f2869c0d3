import QtQuick
import Theme

// Fireflies that drift and glimmer in the dusk around the main menu's pedestal, clear of its texts and buttons.
Item {
    anchors.fill: parent

    // The places are those of the reference screen, kept around the pedestal however tall the screen.
    Item {
        anchors.centerIn: parent
        width: 1024
        height: 768

        Repeater {
            // Places on the reference screen, and how long each one takes to drift up and back.
            model: [
                {"x": 150, "y": 250, "size": 40, "period": 5200},
                {"x": 250, "y": 420, "size": 30, "period": 6100},
                {"x": 120, "y": 540, "size": 34, "period": 4700},
                {"x": 330, "y": 180, "size": 26, "period": 5600},
                {"x": 840, "y": 280, "size": 38, "period": 5000},
                {"x": 760, "y": 450, "size": 28, "period": 6400},
                {"x": 880, "y": 560, "size": 34, "period": 4900},
                {"x": 670, "y": 190, "size": 24, "period": 5800}
            ]

            Picture {
                id: firefly

                required property var modelData
                required property int index

                // How far it has drifted up, and how bright it glows. Each is shown by whole pixels and in steps
                // of a sixteenth: a firefly changed by less would be painted again in every frame for nothing.
                property real drift
                property real glow

                objectName: "firefly" + index
                x: modelData.x
                y: Math.round(modelData.y - drift)
                opacity: Math.round(glow * 16) / 16
                width: modelData.size
                height: modelData.size
                path: "Images/Account/Firefly"

                SequentialAnimation on drift {
                    loops: Animation.Infinite

                    NumberAnimation {
                        to: 18
                        duration: firefly.modelData.period / 2
                        easing.type: Easing.InOutSine
                    }

                    NumberAnimation {
                        to: 0
                        duration: firefly.modelData.period / 2
                        easing.type: Easing.InOutSine
                    }
                }

                SequentialAnimation on glow {
                    loops: Animation.Infinite

                    NumberAnimation {
                        from: 1
                        to: 0.45
                        duration: firefly.modelData.period * 0.3
                    }

                    NumberAnimation {
                        to: 1
                        duration: firefly.modelData.period * 0.3
                    }

                    PauseAnimation {
                        duration: firefly.modelData.period * 0.4
                    }
                }
            }
        }
    }
}
