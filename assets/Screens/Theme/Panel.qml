import QtQuick

// A sheet of paper. A press on it does not reach what lies behind.
RoundedBox {
    id: sheet

    // How opaque the sheet stands in the window, with everything around it.
    readonly property real shownOpacity: {
        let shown = 1;
        for (let item = sheet; item; item = item.parent)
            shown *= item.opacity;
        return shown;
    }

    color: Theme.paper
    radius: Theme.corner
    edgeColor: Theme.paperEdge
    edgeWidth: 6

    // The paper's middle once more, in its own colour, which changes no pixel. The software renderer takes a rounded
    // sheet for transparent and paints everything behind it again wherever something on it moves, as a spinner's dots;
    // behind a plain opaque rectangle it paints nothing. Over a sheet that is not wholly opaque, as while it fades, a
    // second layer would show, so the cover waits until the sheet stands whole.
    Rectangle {
        objectName: "cover"

        // Inside the edge and the corners' arcs, whose 45-degree points lie at (1 - 1/√2) of the radius.
        readonly property real inset: sheet.edgeWidth + Math.max(0, sheet.radius - sheet.edgeWidth) * (1 - Math.SQRT1_2) + 2

        x: inset
        y: inset
        width: sheet.width - 2 * inset
        height: sheet.height - 2 * inset
        color: sheet.color
        visible: width > 0 && height > 0 && sheet.color.a >= 1 && sheet.shownOpacity >= 1
    }

    MouseArea {
        anchors.fill: parent
    }
}
