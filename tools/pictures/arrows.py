"""The tutorials' arrows. Each is drawn at a fixed corner, so its size and its tip decide which card it points at."""

import math

from .colour import GLOW, INK
from .geometry import curve, polar
from .svg import line, picture

# name: (width, height, the points that the stroke passes through, from tail to tip)
ARROWS = {
    "fl02": (56, 44, [(5, 16), (19, 26), (36, 25), (51, 16)]),
    "fl02S0": (70, 44, [(65, 16), (51, 26), (34, 25), (19, 16)]),
    "kill2": (60, 80, [(12, 74), (26, 58), (31, 38), (30, 16)]),
    "xDiv1": (44, 150, [(36, 132), (13, 116), (7, 88), (16, 62), (37, 44)]),
    "fl04": (64, 56, [(6, 14), (18, 27), (36, 32), (58, 32)]),
    "fl04N0": (100, 60, [(94, 54), (60, 48), (30, 32), (7, 9)]),
    "fl04S0": (70, 60, [(64, 6), (42, 14), (22, 31), (7, 52)]),
    "fl03": (80, 80, [(8, 6), (34, 16), (56, 40), (71, 72)]),
    "fl01NE": (120, 60, [(6, 44), (42, 46), (78, 35), (108, 16)]),
    "dktoad1": (110, 236, [(102, 228), (86, 160), (62, 98), (28, 42)]),
    "dktoad2": (120, 196, [(8, 188), (28, 120), (62, 60), (111, 10)]),
    "dktodiv1": (240, 392, [(216, 384), (92, 330), (24, 190), (18, 12)]),
    "dktodiv2": (190, 390, [(8, 382), (34, 260), (96, 130), (176, 12)]),
    "dktodiv3": (330, 196, [(50, 186), (160, 164), (250, 120), (310, 62)]),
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
