import QtQuick
import Theme

// The full-screen video: the picture is on the canvas below, with the subtitles in a dark box near the bottom and the
// skip button in a corner.
Item {
    anchors.fill: parent

    Stage {
        Rectangle {
            objectName: "subtitleBox"
            visible: false
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.gap * 2
            width: Math.min(subtitle.implicitWidth, parent.width - 4 * Theme.gap) + 2 * Theme.gap
            height: subtitle.height + Theme.gap
            radius: Theme.gap / 2
            color: "#b3000000"

            BodyText {
                id: subtitle

                objectName: "subtitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 4 * Theme.gap)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: Theme.titleSize
            }
        }

        ChunkyButton {
            objectName: "skip"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.gap
            textKey: "skip"
            text: "Skip"
        }
    }
}
