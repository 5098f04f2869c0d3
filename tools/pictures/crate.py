"""The box: a wooden crate with a Zalmor inside, whose light leaks from every seam."""

from .colour import PUPIL, WHITE, darker, lighter
from .geometry import twinkle
from .svg import circle, ellipse, fade, glow, line, path, place, rect

DAY = dict(wood="#d8924a", light="#ffe95c")
NIGHT_SIDE = dict(wood="#3d3a78", light="#8ff6ff")


def _plank(x, y, w, h, wood):
    return rect(x, y, w, h, fade(lighter(wood, 0.14), wood), 3, darker(wood, 0.6), 1.6)


def _eyes(y, glance, openness):
    return [
        place(
            [
                ellipse(0, 0, 6, 6.4, WHITE),
                circle(glance * 2, 0.4, 3.6, PUPIL),
                circle(glance * 2 - 1.2, -1.1, 1.3, WHITE),
            ],
            x,
            y,
            (1, openness),
        )
        for x in (28, 44)
    ]


def crate(wood, light, flare=0.0, glance=0.0, openness=1.0):
    """72 units square. `flare` (0 to 1) brightens the light and rattles the top plank; `glance` runs from -1 to 1."""
    frame, nail = lighter(wood, 0.16), darker(wood, 0.6)
    seams = [[line(f"M13 {y}H59", light, 3.4 + flare), line(f"M17 {y}H55", WHITE, 1.2 + flare)] for y in (37, 49.5)]
    return [
        rect(1, 1, 70, 70, light, 8, nail, 2),
        rect(10, 12, 52, 23, darker(wood, 0.92), 4),
        glow(36, 30, 30, light, 0.55 + 0.4 * flare, 0.6),
        _eyes(25, glance, openness),
        _plank(9, 32, 54, 29, darker(wood, 0.1)),
        seams,
        line("M18 43q7 -2 13 0M41 44q6 1.5 12 -.5M20 56q9 1.5 16 -.5", darker(wood, 0.35), 1),
        glow(36, 43, 30, light, 0.3 + 0.4 * flare, 0.6),
        _plank(1.5, 8, 11, 58, frame),
        _plank(59.5, 8, 11, 58, frame),
        _plank(1.5, 59.5, 69, 11, frame),
        line("M5 14.5H67", light, 3.4),
        line("M12 14.5H60", WHITE, 1.2),
        place(
            [
                _plank(-34.5, -5.5, 69, 11, frame),
                circle(-28.5, 0, 1.5, nail),
                circle(28.5, 0, 1.5, nail),
                line("M-20 -2H4", lighter(wood, 0.55), 1.4),
            ],
            36,
            7.5,
            turn=-2.2 * flare * (glance or 1),
        ),
        circle(7.5, 65, 1.5, nail),
        circle(64.5, 65, 1.5, nail),
        [
            [glow(x, y, size * 1.6, light, 0.9), path(twinkle(size, x, y), WHITE)]
            for x, y, size in ((59, 37, 5 + 3 * flare), (14, 49.5, 3.5 + 4.5 * flare))
        ],
    ]
