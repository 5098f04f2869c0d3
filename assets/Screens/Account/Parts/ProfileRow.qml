pragma ComponentBehavior: Bound
import QtQuick
import Theme

// One pupil: avatar, name and classes, the state of their synchronisation, and the row's actions.
RoundedBox {
    id: row

    required property string label
    required property string avatar
    required property string classes
    required property string syncIcon
    required property string syncName
    required property bool syncShown
    required property bool rowEnabled
    required property string editText
    required property bool editEnabled
    required property string deleteText
    required property bool deleteEnabled
    required property string synchronizeText
    required property bool synchronizeEnabled
    required property bool synchronizeShown

    height: 96
    radius: 22
    color: "white"
    edgeColor: Theme.paperEdge
    edgeWidth: 3
    enabled: rowEnabled

    Picture {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 76
        height: 76
        path: row.avatar
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 108
        anchors.right: actions.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        TitleText {
            width: parent.width
            text: row.label
            font.pixelSize: 30
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }

        BodyText {
            width: parent.width
            visible: text !== ""
            text: row.classes
            font.pixelSize: 20
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
    }

    Row {
        id: actions

        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Picture {
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            visible: row.syncShown
            path: row.syncIcon
            Accessible.role: Accessible.StaticText
            Accessible.name: row.syncName
        }

        RowButton {
            objectName: "synchronize"
            visible: row.synchronizeShown
            enabled: row.synchronizeEnabled
            text: row.synchronizeText
        }

        RowButton {
            objectName: "edit"
            enabled: row.editEnabled
            text: row.editText
        }

        RowButton {
            objectName: "delete"
            enabled: row.deleteEnabled
            color: Theme.danger
            text: row.deleteText
        }
    }
}
