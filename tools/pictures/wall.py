"""The nine Tumbixes of the wall transition. One of value v is a column of v blocks, each with a lamp below its head."""

from . import props
from .colour import CREAM, GLOW, PUPIL, WHITE, darker, lighter, outline_of
from .features import cheek, crown, eye, gold_star, happy_eye, laugh, sleeping_eye, smile
from .geometry import star
from .svg import circle, glow, line, linear, mirrored, path, picture, place, rect, solid, tube

BLOCK = 100


def _pair(draw, size, y=0):
    return [draw(-18, y, size), draw(18, y, size)]


def _teeth():
    return [smile(0, 17, 14), rect(-6, 21, 12, 9, WHITE, 2, PUPIL, 1.6)]


def _round(radius):
    return f"M{-radius} 0a{radius} {radius} 0 1 0 {2 * radius} 0a{radius} {radius} 0 1 0 {-2 * radius} 0Z"


HEART = "M0 20C-34 -4 -14 -28 0 -11C14 -28 34 -4 0 20Z"
MOON = "M3 -20A20 20 0 1 0 19 7A16 16 0 0 1 3 -20Z"
LEAF = "M-16 16Q-22 -18 18 -18Q20 22 -16 16Z"
DROP = "M0 -23Q17 -2 17 6A17 16 0 0 1 -17 6Q-17 -2 0 -23Z"

# Each one's colour, the outline of its lamps, and its face around the middle of its top block.
TUMBIXES = [
    ("#ffc93d", None, [eye(0, -8, 18), laugh(0, 18, 10)]),
    (
        "#5fd0b4",
        _round(17),
        [_pair(eye, 11), laugh(0, 17, 11), mirrored(solid("M12 -22Q12 -38 26 -41Q24 -32 28 -22Z", CREAM, 2))],
    ),
    ("#ff8fb8", HEART, [_pair(happy_eye, 10, 2), laugh(0, 16, 14), props.lotus(0, -16, 0.48, "#fff0f6")]),
    (
        "#7f9cf5",
        star(22, inner=0.72, tips=2),
        [_pair(eye, 9, -4), mirrored(circle(18, -4, 16, "none", CREAM, 3.4)), smile(0, 22, 11)],
    ),
    ("#ff8a4c", star(22), [eye(-18, 0, 11), happy_eye(18, 0, 10), _teeth(), gold_star(0, -27, 15)]),
    (
        "#b583ff",
        MOON,
        [
            _pair(sleeping_eye, 10, 2),
            circle(0, 23, 5, PUPIL),
            solid("M-34 -18Q-20 -46 14 -42Q36 -38 38 -18Z", "#4f58b8", 2.4),
            tube("M-33 -18H35", CREAM, 6, 2),
        ],
    ),
    ("#8fcf4c", LEAF, [_pair(eye, 10, 2), eye(0, -22, 10), laugh(0, 20, 12)]),
    (
        "#4fbce8",
        DROP,
        [
            _pair(eye, 10, -4),
            mirrored(
                [
                    solid("M0 18Q12 8 22 18Q28 22 34 16Q30 34 12 29Q4 27 0 22Z", CREAM, 2),
                    line("M10 -23q9 -6 18 0", CREAM, 5),
                ]
            ),
        ],
    ),
    ("#f0566a", star(21, inner=0.7, tips=8), [_pair(eye, 10, 4), smile(0, 23, 13), crown(0, -16, 19, gem="#7ff0d8")]),
]


def _tumbix(value, colour, lamp, face):
    """The ground behind its round corners is filled too: the wall must hide the screen."""
    height = BLOCK * value
    shade = darker(colour, 0.14)
    skin = linear((0, lighter(colour, 0.3)), (0.3, colour), (0.8, colour), (0.82, shade), (1, shade), across=True)
    lamps = [
        place(
            [glow(0, 0, 40, GLOW, 0.8), path(lamp, lighter(GLOW, 0.4), darker(colour, 0.35), 2.6)],
            50,
            BLOCK * block + 54,
        )
        for block in range(1, value)
    ]
    arm = line("M46 110Q28 114 30 130Q36 140 46 130", darker(colour, 0.4), 3)
    foot = path(f"M8 {height - 4}a12 13 0 0 1 24 0Z", lighter(colour, 0.4), outline_of(colour), 2.4)
    return [
        rect(0, 0, BLOCK, height, darker(colour, 0.75)),
        rect(2, 2, BLOCK - 4, height - 4, skin, 22, outline_of(colour), 4),
        [
            line(f"M6 {BLOCK * block}Q50 {BLOCK * block + 9} 94 {BLOCK * block}", darker(colour, 0.3), 3)
            for block in range(1, value)
        ],
        lamps,
        place([mirrored(cheek(33, 16, 7)), face], 50, 49),
        value > 1 and place(mirrored([arm, foot]), 50, 0),
    ]


def pictures():
    for value, (colour, lamp, face) in enumerate(TUMBIXES, 1):
        yield f"Images/Wall/Tumbix{value}", picture(BLOCK, BLOCK * value, _tumbix(value, colour, lamp, face))
