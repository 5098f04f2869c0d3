pragma ComponentBehavior: Bound
import QtQuick

// A ring of glimmering dots, largest first. They stand still until a Spinner component moves their corners.
Item {
    id: ring

    readonly property var colors: ["#ffc94a", "#ff9c8f", "#c79bff", "#6fd6f0", "#7fe3b5", "#d5ee7a"]

    implicitWidth: 160
    implicitHeight: 160
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Please wait"

    Repeater {
        model: ring.colors.length

        RoundedBox {
            id: dot

            required property int index
            readonly property real angle: 2 * Math.PI * index / ring.colors.length
            readonly property real reach: 0.15 - 0.014 * ((ring.colors.length - index) % ring.colors.length)
            // The corners, in fractions of the ring.
            property real minX: 0.5 + 0.35 * Math.sin(angle) - reach
            property real minY: 0.5 - 0.35 * Math.cos(angle) - reach
            property real maxX: 0.5 + 0.35 * Math.sin(angle) + reach
            property real maxY: 0.5 - 0.35 * Math.cos(angle) + reach

            x: minX * ring.width
            y: minY * ring.height
            width: (maxX - minX) * ring.width
            height: (maxY - minY) * ring.height
            radius: width / 2
            color: ring.colors[index]
            edgeColor: Qt.darker(color, 1.5)
            edgeWidth: ring.width / 50

            RoundedBox {
                x: dot.width * 0.24
                y: dot.height * 0.2
                width: dot.width * 0.26
                height: width
                radius: width / 2
                color: "white"
                opacity: 0.7
            }
        }
    }
}
