"""The tutorials' arrows. Each is drawn at a fixed corner, so its size and its tip decide which card it points at."""

import math

from .colour import GLOW, INK
from .geometry import curve, polar
from .svg import line, picture

# name: (width, height, the points that the stroke passes through, from tail to tip)
ARROWS = {
    "fl02": (56, 56, [(8, 6), (14, 26), (30, 39), (50, 44)]),
    "fl02S0": (56, 56, [(48, 6), (42, 26), (26, 39), (6, 44)]),
    "kill2": (60, 80, [(12, 74), (27, 54), (32, 30), (30, 6)]),
    "xDiv1": (44, 150, [(36, 132), (13, 116), (7, 88), (16, 62), (37, 44)]),
    "fl04": (64, 56, [(6, 14), (18, 27), (36, 32), (58, 32)]),
    "fl04N0": (100, 60, [(94, 54), (60, 48), (30, 32), (7, 9)]),
    "fl04S0": (70, 60, [(64, 6), (42, 14), (22, 31), (7, 52)]),
    "fl03": (80, 80, [(8, 6), (34, 16), (56, 40), (71, 72)]),
    "fl01NE": (200, 60, [(6, 44), (60, 53), (125, 46), (168, 28), (192, 7)]),
    "dktoad1": (110, 236, [(102, 228), (78, 150), (50, 78), (12, 10)]),
    "dktoad2": (120, 196, [(8, 188), (28, 120), (62, 60), (111, 10)]),
    "dktodiv1": (240, 392, [(232, 384), (140, 290), (62, 160), (16, 12)]),
    "dktodiv2": (190, 390, [(8, 382), (28, 240), (86, 112), (180, 12)]),
    "dktodiv3": (190, 196, [(20, 188), (86, 146), (142, 84), (177, 12)]),
}


def _arrow(points):
    """The two barbs differ a little, as they do when drawn in one quick movement."""
    (from_x, from_y), (x, y) = points[-2:]
    back = math.degrees(math.atan2(from_y - y, from_x - x))
    barb = 24 if math.dist(points[0], points[-1]) > 150 else 16
    wings = [
        curve([polar(length, back + side * 38, x, y), polar(length / 2, back + side * 31, x, y), (x, y)])
        for side, length in ((-1, barb), (1, barb * 0.88))
    ]
    outline = curve(points) + "".join(wings)
    return [line(outline, INK, 9), line(outline, GLOW, 5)]


def pictures():
    for name, (width, height, points) in ARROWS.items():
        yield f"Images/Fx/Arrows/{name}", picture(width, height, _arrow(points))
