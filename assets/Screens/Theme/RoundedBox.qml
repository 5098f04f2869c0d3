import QtQuick

// A rounded rectangle for a Stage. The software renderer would scale its corners pixel by pixel, so it is drawn at the
// size that it has in the window and scaled back. That size comes from the scales of everything around it, since a
// turned or letterboxed screen does not measure its stage by the window.
Item {
    id: box

    property color color
    property color edgeColor
    property real edgeWidth
    property real radius
    readonly property real zoom: {
        let scale = 1;
        for (let item = box.parent; item; item = item.parent)
            scale *= item.scale;
        return scale || 1;
    }

    Rectangle {
        width: box.width * box.zoom
        height: box.height * box.zoom
        scale: 1 / box.zoom
        transformOrigin: Item.TopLeft
        radius: box.radius * box.zoom
        color: box.color
        border.color: box.edgeColor
        border.width: box.edgeWidth * box.zoom
    }
}
