import QtQuick
import Theme

// One app's place on the launchpad's reel: its island, its logo, which rises and grows as the place settles in the
// middle, and a round button that opens the app's learn-more drawer.
Item {
    id: element

    required property real elementX
    required property string island
    required property string logo
    required property string buttonColor
    required property real logoY
    required property real logoScale
    required property real alpha
    required property real learnMoreAlpha
    required property bool learnMoreEnabled
    required property string appName

    x: elementX
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Picture {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.04
        width: parent.width * 0.92
        height: parent.height * 0.62
        path: element.island
    }

    Picture {
        // Shown at its place, hidden 135 units lower.
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.62 + (-85 - element.logoY)
        width: parent.width * 0.8
        height: width * 0.4
        scale: element.logoScale
        opacity: element.alpha
        path: element.logo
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
