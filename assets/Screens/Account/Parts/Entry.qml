pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Theme

ChunkyButton {
    Layout.fillWidth: true
    Layout.preferredHeight: 64
}
