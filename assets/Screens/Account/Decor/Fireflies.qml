pragma ComponentBehavior: Bound

import QtQuick
import Theme

// Fireflies that drift and glimmer in the dusk around the main menu's pedestal, clear of its texts and buttons.
Item {
    id: decor

    anchors.fill: parent

    // One clock for all the fireflies, read in beats of 80 ms: each moves by at most a pixel a beat, and the frames
    // between two beats have nothing to paint, where fireflies moving each on its own time changed nearly every frame.
    property real clock
    readonly property real beat: Math.floor(clock / 80) * 80

    NumberAnimation on clock {
        from: 0
        to: 1e9
        duration: 1e9
        loops: Animation.Infinite
    }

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

                // Where this firefly is in its own period, in milliseconds, as the fireflies' beat gives it.
                readonly property real phase: decor.beat % modelData.period

                objectName: "firefly" + index
                x: modelData.x
                // Up by 18 pixels and back, eased in and out, by whole pixels.
                y: Math.round(modelData.y - 9 * (1 - Math.cos(2 * Math.PI * phase / modelData.period)))
                // Dims to 0.45 over three tenths of the period, comes back over as long, then rests; in sixteenths.
                opacity: {
                    const part = phase / modelData.period;
                    const glow = part < 0.3 ? 1 - 0.55 * part / 0.3 : part < 0.6 ? 0.45 + 0.55 * (part - 0.3) / 0.3 : 1;
                    return Math.round(glow * 16) / 16;
                }
                width: modelData.size
                height: modelData.size
                path: "Images/Account/Firefly"
            }
        }
    }
}
