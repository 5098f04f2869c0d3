import QtQuick
import QtQuick.Templates as T

// Dims what lies behind a panel and keeps the pointer from it.
T.AbstractButton {
    anchors.fill: parent
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true

    background: Rectangle {
        color: Theme.dusk
        opacity: 0.7
    }
}
