import QtQuick

// What C++ drives a screen's animations through. It shows nothing: other items bind to it, or its states move them.
Item {
    property bool visibleParameter: false
    // Seconds that the animation into the current state takes.
    property real stateLength: 0.2

    objectName: "animator"
}
