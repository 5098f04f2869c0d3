import QtQuick
import Theme

// One locale: its flag and its name. As a row of the locale menu, it takes both from the row.
Item {
    id: entry

    // The name of the locale, in its own language.
    property string label
    // The picture of its flag.
    property string flag

    implicitWidth: 300
    implicitHeight: 88

    ChunkyButton {
        id: button

        objectName: "button"
        anchors.fill: parent
        color: Theme.secondary
        Accessible.name: entry.label

        Item {
            anchors.fill: button.contentItem

            Picture {
                id: picture

                anchors.verticalCenter: parent.verticalCenter
                width: 68
                height: 51
                path: entry.flag
            }

            TitleText {
                anchors.fill: parent
                anchors.leftMargin: picture.width + 18
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.bodySize
                // A long name shrinks rather than breaks.
                fontSizeMode: Text.Fit
                wrapMode: Text.NoWrap
                text: entry.label
                Accessible.ignored: true
            }
        }
    }
}
