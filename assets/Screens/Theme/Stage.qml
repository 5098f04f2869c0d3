import QtQuick

// Fills its parent, but measures at least 1024 by 768 inside, so that one layout serves every screen.
Item {
    scale: Math.min(parent.width / 1024, parent.height / 768) || 1
    width: parent.width / scale
    height: parent.height / scale
    transformOrigin: Item.TopLeft
}
