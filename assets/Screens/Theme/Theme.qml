pragma Singleton
import QtQuick

// The colours, type and measures that all screens share. Lengths are units of a Stage.
QtObject {
    readonly property color dusk: "#241b4b"
    readonly property color paper: "#fff6e0"
    readonly property color paperEdge: "#c9954f"
    readonly property color ink: "#3a2a55"
    readonly property color primary: "#ffc94a"
    readonly property color secondary: "#d9d0f2"
    readonly property color danger: "#ff9c8f"
    readonly property color focusRing: "#1673c9"

    readonly property string titleFont: "Comfortaa"
    readonly property string bodyFont: "Andika"
    readonly property int titleSize: 36
    readonly property int bodySize: 26

    readonly property int gap: 24
    readonly property int corner: 32
    // A screen at least this much taller than wide is a phone held upright, whose stage has room to spare above and
    // below what it centres; an upright tablet is less tall.
    readonly property real uprightPhoneRatio: 1.55

    // What lies above what, whenever it was loaded. Ordinary screens lie at 0.
    readonly property int spinnerLevel: 10
    readonly property int transitionLevel: 20
    readonly property int dialogLevel: 30
}
