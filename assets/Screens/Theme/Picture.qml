import QtQuick

// A picture resource of the game, such as "Images/Fx/Tick64".
Image {
    property string path
    // On a localised screen, the key under which the picture is looked up.
    property string spriteKey
    // Painted this much finer than its size, for a Stage that is enlarged.
    readonly property real fineness: Math.max(1, Window.height / 768)

    source: path ? "image://picture/" + path : ""
    sourceSize.width: width * fineness
    sourceSize.height: height * fineness
    fillMode: Image.PreserveAspectFit
    cache: false
}
