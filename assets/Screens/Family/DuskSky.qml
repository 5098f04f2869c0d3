import QtQuick

// The family's screens over the game stand in the game's dusk: deep violet above, a warm glow at the horizon.
Rectangle {
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0; color: "#241b4b" }
        GradientStop { position: 0.5; color: "#5b3f86" }
        GradientStop { position: 0.78; color: "#d98aa8" }
        GradientStop { position: 1; color: "#f7c59f" }
    }
}
