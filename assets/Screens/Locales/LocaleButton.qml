import QtQuick
import Theme

// One locale: its flag and its name.
Item {
    implicitWidth: 300
    implicitHeight: 88

    ChunkyButton {
        id: button
        objectName: "button"
        anchors.fill: parent
        color: Theme.secondary
        Accessible.name: label.text

        Item {
            anchors.fill: button.contentItem

            Picture {
                id: flag
                objectName: "flag"
                anchors.verticalCenter: parent.verticalCenter
                width: 68
                height: 51
            }

            TitleText {
                id: label
                objectName: "label"
                anchors.fill: parent
                anchors.leftMargin: flag.width + 18
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.bodySize
                fontSizeMode: Text.Fit
                Accessible.ignored: true
            }
        }
    }
}
