"""Letters as outlines, so that no picture depends on the fonts of the machine that shows it."""

from functools import cache

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from .svg import number

READING = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
HANDWRITING = "/usr/share/fonts/truetype/andika/Andika-Italic.ttf"
TITLE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

_font = cache(TTFont)


def _draw(text, face, size, pen, x=0, y=0, tracking=0):
    font = _font(face)
    glyphs, scale = font.getGlyphSet(), size / font["head"].unitsPerEm
    for letter in text:
        glyph = glyphs[font.getBestCmap()[ord(letter)]]
        glyph.draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        x += glyph.width * scale + tracking


def letters(text, face, size, x, y, on_baseline=False, tracking=0):
    """The outline of a text with its ink centred on (x, y), or centred on x and standing on y."""
    glyphs = _font(face).getGlyphSet()
    bounds, outline = BoundsPen(glyphs), SVGPathPen(glyphs, number)
    _draw(text, face, size, bounds, tracking=tracking)
    left, top, right, bottom = bounds.bounds
    _draw(text, face, size, outline, x - (left + right) / 2, y if on_baseline else y - (top + bottom) / 2, tracking)
    return outline.getCommands()
