import QtQuick
import Theme

// One interface language of the settings page: its own name, with a tick on the chosen one.
Item {
    id: entry

    property string label
    property bool selected

    implicitWidth: 300
    implicitHeight: 88

    ChunkyButton {
        objectName: "button"
        anchors.fill: parent
        color: entry.selected ? Theme.primary : "#ffffff"
        horizontalPadding: 16
        Accessible.name: entry.label
        Accessible.checkable: true
        Accessible.checked: entry.selected

        contentItem: Item {
            TitleText {
                anchors.fill: parent
                anchors.rightMargin: entry.selected ? 40 : 0
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.bodySize
                fontSizeMode: Text.Fit
                minimumPixelSize: 16
                wrapMode: Text.WordWrap
                text: entry.label
                Accessible.ignored: true
            }

            Text {
                visible: entry.selected
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2714"
                color: "#2f8a3f"
                font.pixelSize: 32
                Accessible.ignored: true
            }
        }
    }
}
