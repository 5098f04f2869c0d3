"""Writes the part of SVG that Qt renders. An element is a string, and a drawing is any nesting of lists of them."""

import re
import zlib
from pathlib import Path

from .colour import darker, lighter, outline_of

_DRAWINGS = Path(__file__).parent / "drawings"
_gradients = {}


def number(value):
    return f"{value:.2f}".rstrip("0").rstrip(".") if abs(value) < 3 else f"{value:.1f}".removesuffix(".0")


def _attributes(attributes):
    return "".join(
        f' {name.replace("_", "-")}="{value if isinstance(value, str) else number(value)}"'
        for name, value in attributes.items()
        if value is not None
    )


def element(tag, **attributes):
    return f"<{tag}{_attributes(attributes)}/>"


def _flatten(drawing):
    if isinstance(drawing, str):
        yield drawing
    elif drawing:
        for part in drawing:
            yield from _flatten(part)


def text_of(drawing):
    return "\n".join(_flatten(drawing))


def group(drawing, **attributes):
    return f"<g{_attributes(attributes)}>\n{text_of(drawing)}\n</g>"


def place(drawing, x=0, y=0, scale=1, turn=0, flip=False):
    """Puts the drawing's origin at (x, y). `scale` is a number or a pair; `turn` is in degrees, clockwise."""
    across, down = scale if isinstance(scale, tuple) else (scale, scale)
    steps = [f"translate({number(x)} {number(y)})"]
    if turn:
        steps.append(f"rotate({number(turn)})")
    if flip or (across, down) != (1, 1):
        steps.append(f"scale({-across if flip else across:.4g} {down:.4g})")
    return group(drawing, transform=" ".join(steps))


def mirrored(drawing):
    """The drawing and its reflection in x = 0."""
    return [drawing, place(drawing, flip=True)]


def picture(width, height, drawing):
    """The text of an SVG file, with the gradients that the drawing uses."""
    body = text_of(drawing)
    used = [_gradients[name] for name in dict.fromkeys(re.findall(r"url\(#([\w-]+)\)", body))]
    return text_of(
        [
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
            used and ["<defs>", used, "</defs>"],
            group(body, stroke_linecap="round", stroke_linejoin="round"),
            "</svg>\n",
        ]
    )


def drawn(name):
    """What lies inside a hand-drawn file of `drawings/`."""
    return re.search(r"<svg[^>]*>(.*)</svg>", (_DRAWINGS / f"{name}.svg").read_text(), re.DOTALL).group(1).strip()


def recoloured(drawing, change):
    """Passes every plain colour of a drawing through `change`."""
    return re.sub(r'(?<=")#[0-9a-f]{6}(?=")', lambda found: change(found.group()), text_of(drawing))


# Paints


def _gradient(tag, geometry, stops):
    """A stop is (offset, colour) or (offset, colour, opacity). The name follows from the look, so equal ones merge."""
    inner = "".join(
        element("stop", offset=stop[0], stop_color=stop[1], stop_opacity=stop[2] if stop[2:] else None)
        for stop in stops
    )
    look = f"{_attributes(geometry)}>{inner}"
    name = f"{stops[0][1][1:]}-{zlib.crc32(look.encode()):08x}"
    _gradients[f"g{name}"] = f'<{tag} id="g{name}"{look}</{tag}>'
    return f"url(#g{name})"


def linear(*stops, across=False):
    """Runs down the shape, or from its left to its right."""
    return _gradient("linearGradient", dict(x1=0, y1=0, x2=int(across), y2=int(not across)), stops)


def radial(*stops, cx=0.5, cy=0.5, r=0.5):
    return _gradient("radialGradient", dict(cx=cx, cy=cy, r=r), stops)


def fade(*colours, within=(0, 1)):
    """Even steps from the top of the shape to its bottom, or between two heights of it (0 its top, 1 its bottom)."""
    top, bottom = within
    steps = len(colours) - 1
    return linear(*((top + (bottom - top) * index / steps, colour) for index, colour in enumerate(colours)))


def lit(colour):
    """The house paint: a soft highlight at the upper left and one crescent of shade at the lower right."""
    shade = darker(colour, 0.11)
    return radial(
        (0, lighter(colour, 0.3)), (0.5, colour), (0.77, colour), (0.79, shade), (1, shade), cx=0.42, cy=0.34, r=0.7
    )


# Shapes


def _paint(fill, edge, width, opacity):
    return dict(
        fill=fill,
        stroke=edge,
        stroke_width=width if edge else None,
        fill_opacity=opacity if fill != "none" else None,
        stroke_opacity=opacity if edge else None,
    )


def path(outline, fill, edge=None, width=2, opacity=None):
    return element("path", d=outline, **_paint(fill, edge, width, opacity))


def line(outline, colour, width=2, opacity=None, dashes=None):
    return element("path", d=outline, **_paint("none", colour, width, opacity), stroke_dasharray=dashes)


def circle(x, y, radius, fill, edge=None, width=2, opacity=None):
    return element("circle", cx=x, cy=y, r=radius, **_paint(fill, edge, width, opacity))


def ellipse(x, y, rx, ry, fill, edge=None, width=2, opacity=None):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, **_paint(fill, edge, width, opacity))


def rect(x, y, w, h, fill, corner=None, edge=None, width=2, opacity=None, dashes=None):
    return element(
        "rect", x=x, y=y, width=w, height=h, rx=corner, **_paint(fill, edge, width, opacity), stroke_dasharray=dashes
    )


def solid(outline, colour, width=4):
    """A shape in the house style: lit, and outlined in a darker tone of its own hue."""
    return path(outline, lit(colour), outline_of(colour), width)


def ball(x, y, rx, ry, colour, width=4):
    return ellipse(x, y, rx, ry, lit(colour), outline_of(colour), width)


def tube(outline, colour, thickness, width=4, edge=None):
    """A thick line with an outline."""
    return [line(outline, edge or outline_of(colour), thickness + 2 * width), line(outline, colour, thickness)]


def glow(x, y, radius, colour, strength=0.7, squash=1):
    paint = radial(
        (0, colour, strength), (0.4, colour, strength * 0.42), (0.7, colour, strength * 0.12), (1, colour, 0)
    )
    return ellipse(x, y, radius, radius * squash, paint)
