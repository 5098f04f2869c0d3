import QtQuick

// Keeps the pointer from what lies behind and, while it is active, the keyboard too. Then it gives the keyboard back.
FocusScope {
    id: modal

    property bool active: visible
    property Item formerFocus: null

    anchors.fill: parent
    Keys.onTabPressed: event => event.accepted = true
    Keys.onBacktabPressed: event => event.accepted = true

    onActiveChanged: {
        if (active) {
            formerFocus = Window.activeFocusItem;
            forceActiveFocus();
        } else if (activeFocus) {
            focus = false;
            if (formerFocus && formerFocus.visible)
                formerFocus.forceActiveFocus();
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
