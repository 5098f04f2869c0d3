import QtQuick
import Theme

// One app's place on the launchpad's reel: its island, its logo, which rises and grows as the place settles in the
// middle, and a round button that opens the app's learn-more drawer. Hidden, it waits to be shown with its pictures
// painted, which it paints in the background meanwhile.
Item {
    id: element

    property bool shown
    property real elementX: 0
    property string island: ""
    property string logo
    property string buttonColor
    property real logoY
    property real logoScale
    property real alpha
    property real learnMoreAlpha
    property bool learnMoreEnabled
    property string appName

    x: elementX
    visible: shown
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Picture {
        objectName: "island"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.04
        width: parent.width * 0.92
        height: parent.height * 0.62
        path: element.island
        asynchronous: !element.shown
    }

    Picture {
        // Shown at its place, hidden 135 units lower.
        objectName: "logo"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.62 + (-85 - element.logoY)
        // No wider than the island stands tall, so that it ends above the launch buttons below the reel.
        width: Math.min(parent.width * 0.8, parent.height * 0.9)
        height: width * 0.4
        scale: element.logoScale
        opacity: element.alpha
        path: element.logo
        asynchronous: !element.shown
    }

    ChunkyButton {
        objectName: "learnMore"
        anchors.right: parent.right
        anchors.rightMargin: parent.width * 0.1
        y: parent.height * 0.06
        width: 96
        horizontalPadding: 0
        color: element.buttonColor
        opacity: element.learnMoreAlpha
        enabled: element.learnMoreEnabled
        text: element.appName

        contentItem: TitleText {
            text: "i"
            font.pixelSize: 48
            font.bold: true
            color: Theme.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }
}
