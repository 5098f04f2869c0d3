import QtQuick
import QtQuick.Templates as T
import Theme

// One of the maker's apps on the apps hub's turning carousel: its island, which tilts as it leaves the middle, its
// logo and a play button, which shrink away, and for an app that is not installed a present and "Tap to install".
Item {
    id: entry

    property string island
    property string logo
    property bool installed
    property string included
    property string label
    property real turn
    property real logoScale: 1
    property real playScale: 1
    property real logoDrop
    // Where the carousel's middle lies in the entries' row.
    property real viewCentre
    // The entry's middle, from the middle of the carousel.
    readonly property real offset: x + width / 2 - viewCentre

    width: 360
    height: parent ? parent.height : 0

    T.Button {
        // The whole island answers a tap.
        objectName: "button"
        anchors.fill: parent
        text: entry.label
        Accessible.name: text
        Accessible.onPressAction: clicked()
        background: Item {}
        contentItem: Item {}
    }

    Item {
        anchors.fill: parent
        rotation: entry.turn
        transformOrigin: Item.Bottom

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.12
            width: parent.width * 1.2
            height: parent.height * 0.62
            path: entry.island
        }

        Picture {
            visible: !entry.installed
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.04
            width: 96
            height: 96
            path: "Images/Family/Apps/Present"
        }
    }

    Picture {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.66 + entry.logoDrop * 0.25
        width: parent.width * 1.1
        height: width * 0.32
        scale: entry.logoScale
        path: entry.logo

        BodyText {
            anchors.top: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            text: entry.included
            color: "#fff6e0"
            font.bold: true
        }
    }

    RoundedBox {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.34
        width: 120
        height: 120
        radius: 60
        scale: Math.max(0.001, entry.playScale)
        visible: entry.playScale > 0
        color: entry.installed ? Theme.primary : "#8fe3c8"

        PlayMark {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 4
            width: 40
            height: 46
            Accessible.ignored: true
        }
    }
}
