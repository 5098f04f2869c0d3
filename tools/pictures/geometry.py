"""Points, and the outlines (SVG path data) that are easier to compute than to write."""

import math

from .svg import number


def polar(radius, degrees, x=0, y=0):
    """0 degrees points right and 90 down."""
    return x + radius * math.cos(math.radians(degrees)), y + radius * math.sin(math.radians(degrees))


def spread(first, last, count):
    """Evenly spaced values, both ends included."""
    return (
        [first + (last - first) * index / (count - 1) for index in range(count)] if count > 1 else [(first + last) / 2]
    )


def _written(*points):
    return " ".join(f"{number(x)} {number(y)}" for x, y in points)


def polyline(points):
    return "M" + _written(*points)


def polygon(points):
    return polyline(points) + "Z"


def curve(points, closed=False):
    """A smooth line through the points."""
    points = list(points)
    padded = points[-1:] + points + points[:2] if closed else points[:1] + points + points[-1:]
    outline = "M" + _written(points[0])
    for before, start, end, after in zip(padded, padded[1:], padded[2:], padded[3:]):
        leaving = [s + (e - b) / 6 for b, s, e in zip(before, start, end)]
        arriving = [e - (a - s) / 6 for s, e, a in zip(start, end, after)]
        outline += "C" + _written(leaving, arriving, end)
    return outline + ("Z" if closed else "")


def scallops(points, bulge=0.6):
    """Joins clockwise points with arcs that swell outwards, as round a cloud or a bush. Less `bulge` is rounder."""
    outline = "M" + _written(points[0])
    for start, end in zip(points, points[1:] + points[:1]):
        radius = number(math.dist(start, end) * bulge)
        outline += f"A{radius} {radius} 0 0 1 {_written(end)}"
    return outline + "Z"


def star(radius, x=0, y=0, inner=0.5, tips=5):
    return polygon(polar(radius * (inner if step % 2 else 1), step * 180 / tips - 90, x, y) for step in range(2 * tips))


def twinkle(radius, x=0, y=0):
    """A four-pointed star with hollow sides."""
    tips = [polar(radius, angle, x, y) for angle in (-90, 0, 90, 180, 270)]
    waists = [polar(radius * 0.18, angle, x, y) for angle in (-45, 45, 135, 225)]
    return "M" + _written(tips[0]) + "".join("Q" + _written(*pair) for pair in zip(waists, tips[1:])) + "Z"


def spiral(radius, turns, x=0, y=0, start=0):
    """Winds clockwise from the centre out to `radius`."""
    return curve(polar(radius * share, start + 360 * turns * share, x, y) for share in spread(0.04, 1, int(turns * 9)))
