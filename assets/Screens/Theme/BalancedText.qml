import QtQuick

// A wrapped text whose lines are as even as its words allow: it keeps as many lines as its width needs, and narrows
// them as far as it can without needing one more, so that no word is left alone on the last line.
BodyText {
    id: balanced

    // The width that the lines are laid out in, centred in the item's own.
    property real lineWidth: width

    leftPadding: Math.max(0, (width - lineWidth) / 2)
    rightPadding: leftPadding

    Component.onCompleted: balance()
    onTextChanged: balance()
    onWidthChanged: balance()
    onFontChanged: balance()

    function balance() {
        if (!probe)
            return;
        // Given here, not bound: a binding might follow the change only after this handler.
        probe.text = text;
        probe.font = font;
        probe.width = width;
        const lines = probe.lineCount;
        if (lines < 2 || width <= 0) {
            lineWidth = width;
            return;
        }
        // The narrowest width that keeps the count, found to a pixel.
        let narrow = width / lines;
        let wide = width;
        while (wide - narrow > 1) {
            const middle = (narrow + wide) / 2;
            probe.width = middle;
            if (probe.lineCount > lines)
                narrow = middle;
            else
                wide = middle;
        }
        lineWidth = Math.ceil(wide) + 1;
    }

    // Lays the same text out at trial widths, unseen.
    Text {
        id: probe

        visible: false
        lineHeight: balanced.lineHeight
        textFormat: balanced.textFormat
        wrapMode: balanced.wrapMode
        Accessible.ignored: true
    }
}
