"""Letters as outlines, so that no picture depends on the fonts of the machine that shows it."""

import math
from functools import cache

from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont
from shapely.geometry import LineString, Point
from shapely.geometry.polygon import orient
from shapely.ops import polygonize, unary_union

from .geometry import polygon
from .svg import number

READING = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
HANDWRITING = "/usr/share/fonts/truetype/andika/Andika-Italic.ttf"
TITLE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

_font = cache(TTFont)

# Straight steps in a quarter of a round rim, and how far, in pixels, a simplified rim may stray from the true one.
_ARC_STEPS = 8
_SIMPLIFIED = 0.04
# The length, in pixels, of the straight steps into which a letter's curves are cut.
_CURVE_STEP = 0.75


def _draw(text, face, size, pen, x=0, y=0, tracking=0):
    font = _font(face)
    glyphs, scale = font.getGlyphSet(), size / font["head"].unitsPerEm
    for letter in text:
        glyph = glyphs[font.getBestCmap()[ord(letter)]]
        glyph.draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
        x += glyph.width * scale + tracking


def _placed(text, face, size, pen, x, y, on_baseline, tracking):
    bounds = BoundsPen(_font(face).getGlyphSet())
    _draw(text, face, size, bounds, tracking=tracking)
    left, top, right, bottom = bounds.bounds
    _draw(text, face, size, pen, x - (left + right) / 2, y if on_baseline else y - (top + bottom) / 2, tracking)


def letters(text, face, size, x, y, on_baseline=False, tracking=0):
    """The outline of a text with its ink centred on (x, y), or centred on x and standing on y."""
    outline = SVGPathPen(_font(face).getGlyphSet(), number)
    _placed(text, face, size, outline, x, y, on_baseline, tracking)
    return outline.getCommands()


def rimmed_letters(text, face, size, x, y, rim, on_baseline=False, tracking=0):
    """The outline of the letters as they look filled and stroked `rim` wide with round joins, as one shape to fill:
    a renderer strokes curves far more slowly than it fills straight edges, and a title's rims are wide. With it come
    the heights of the letters' own top and bottom within the shape (0 its top, 1 its bottom), where a paint that ran
    down the stroked letters ran."""
    pen = _FlatPen(_font(face).getGlyphSet())
    _placed(text, face, size, pen, x, y, on_baseline, tracking)
    ink = _enclosed(pen.contours)
    grown = ink.buffer(rim / 2, resolution=_ARC_STEPS).simplify(_SIMPLIFIED)
    shapes = [orient(shape) for shape in getattr(grown, "geoms", [grown])]
    outline = "".join(polygon(ring.coords[:-1]) for shape in shapes for ring in (shape.exterior, *shape.interiors))
    top, bottom = grown.bounds[1], grown.bounds[3]
    return outline, ((ink.bounds[1] - top) / (bottom - top), (ink.bounds[3] - top) / (bottom - top))


class _FlatPen(BasePen):
    """Collects a drawing's contours as lists of points, its curves cut into short straight steps."""

    def __init__(self, glyphs):
        super().__init__(glyphs)
        self.contours = []

    def _moveTo(self, point):
        self.contours.append([point])

    def _lineTo(self, point):
        self.contours[-1].append(point)

    def _qCurveToOne(self, control, end):
        self._cut(self._getCurrentPoint(), control, end)

    def _curveToOne(self, first, second, end):
        self._cut(self._getCurrentPoint(), first, second, end)

    def _cut(self, *points):
        """Adds the Bézier curve of those points, from the first, cut into steps of about `_CURVE_STEP`."""
        count = max(2, math.ceil(sum(math.dist(a, b) for a, b in zip(points, points[1:])) / _CURVE_STEP))
        self.contours[-1].extend(_along(step / count, points) for step in range(1, count + 1))

    def _closePath(self):
        if len(self.contours[-1]) > 1 and self.contours[-1][0] == self.contours[-1][-1]:
            self.contours[-1].pop()

    _endPath = _closePath


def _along(t, points):
    """A point of the Bézier curve of those points, from 0 at the first to 1 at the last."""
    while len(points) > 1:
        points = [tuple(a + (b - a) * t for a, b in zip(p, q)) for p, q in zip(points, points[1:])]
    return points[0]


def _enclosed(contours):
    """What the contours fill under SVG's nonzero rule: each face that they cut the plane into whose winding is not 0."""
    rings = [contour for contour in contours if len(contour) > 2]
    faces = polygonize(unary_union([LineString([*ring, ring[0]]) for ring in rings]))
    return unary_union([face for face in faces if _winding(face.representative_point(), rings)])


def _winding(point: Point, rings):
    """How many times the rings wind about the point, the turns one way less those the other."""
    turns = 0
    for ring in rings:
        for (ax, ay), (bx, by) in zip(ring, [*ring[1:], ring[0]]):
            side = (bx - ax) * (point.y - ay) - (point.x - ax) * (by - ay)
            if ay <= point.y < by and side > 0:
                turns += 1
            elif by <= point.y < ay and side < 0:
                turns -= 1
    return turns
