import QtQuick

// The triangle of a play button, pointing right, filling its box in ink. Drawn rather than set as a character, whose
// shape and size would change with the font that a language falls back to.
Canvas {
    onPaint: {
        const context = getContext("2d");
        context.reset();
        context.fillStyle = Theme.ink;
        context.beginPath();
        context.moveTo(0, 0);
        context.lineTo(width, height / 2);
        context.lineTo(0, height);
        context.closePath();
        context.fill();
    }
}
