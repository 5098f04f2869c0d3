import QtQuick

// A picture resource of the game, such as "Images/Fx/Tick64".
Image {
    property string path
    // On a localised screen, the key under which the picture is looked up.
    property string spriteKey
    // Painted this much finer than its size, for a Stage that is enlarged: a Stage grows by the smaller of the
    // window's two sides against its own 1024 by 768.
    readonly property real fineness: Math.max(1, Math.min(Window.width / 1024, Window.height / 768))
    // Multiplies the picture's colours; white leaves it as it is drawn. Its alpha counts for nothing: see opacity.
    property color tint: "white"
    readonly property string tintParameter: Qt.colorEqual(Qt.rgba(tint.r, tint.g, tint.b, 1), "white") ? ""
        : "tint=" + hex(tint.r) + hex(tint.g) + hex(tint.b)
    // A picture that keeps its shape inside its box is painted only as large as it is shown there.
    readonly property string fitParameter: fillMode === Image.PreserveAspectFit ? "fit" : ""
    readonly property string parameters: fitParameter && tintParameter ? fitParameter + "&" + tintParameter
        : fitParameter + tintParameter

    function hex(channel: real): string {
        return ("0" + Math.round(channel * 255).toString(16)).slice(-2);
    }

    source: path ? "image://picture/" + path + (parameters ? "?" + parameters : "") : ""
    sourceSize.width: width * fineness
    sourceSize.height: height * fineness
    fillMode: Image.PreserveAspectFit
    cache: false
    onStatusChanged: PicturesInFlight.tell(this)
}
