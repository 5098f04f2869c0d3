pragma ComponentBehavior: Bound
import QtQuick
import Theme

// One pupil of the open class, with their classes, and either the button that imports them or the tick that picks
// them.
RoundedBox {
    id: row

    required property string label
    required property string classes
    required property bool selected
    required property bool rowEnabled
    required property bool single
    required property string importText

    height: 80
    radius: 20
    color: "white"
    edgeColor: Theme.paperEdge
    edgeWidth: 3
    enabled: rowEnabled
    opacity: rowEnabled ? 1 : 0.6

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: choice.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        TitleText {
            width: parent.width
            text: row.label
            font.pixelSize: 28
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }

        BodyText {
            width: parent.width
            visible: text !== ""
            text: row.classes
            font.pixelSize: 19
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Item {
        id: choice

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: row.single ? importButton.width : 64
        height: 64

        ChunkyButton {
            id: importButton

            objectName: "import"
            visible: row.single && !row.selected
            implicitHeight: 60
            horizontalPadding: 22
            text: row.importText
        }

        ChunkyButton {
            id: selection

            objectName: "selection"
            anchors.right: parent.right
            visible: !row.single || row.selected
            checkable: true
            checked: row.selected
            implicitWidth: 64
            implicitHeight: 64
            horizontalPadding: 0
            color: checked ? Theme.primary : Theme.secondary
            text: row.label
            contentItem: TitleText {
                text: selection.checked ? "✓" : ""
                font.pixelSize: 34
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
        }
    }
}
