"""The nine Tumbixes of the wall transition. One of value v is a column of v blocks, with v lamps to count."""

from . import props
from .colour import CREAM, GLOW, PUPIL, WHITE, darker, lighter, outline_of
from .features import cheek, crown, eye, gold_star, happy_eye, laugh, sleeping_eye, smile
from .svg import circle, glow, line, linear, mirrored, path, picture, place, rect, solid, tube

BLOCK = 100


def _pair(draw, size, y=0):
    return [draw(-18, y, size), draw(18, y, size)]


def _teeth():
    return [smile(0, 17, 14), rect(-6, 21, 12, 9, WHITE, 2, PUPIL, 1.6)]


# The colour of each, and its face around the middle of its top block.
TUMBIXES = [
    ("#ffc93d", [eye(0, -10, 15), smile(0, 12, 9)]),
    ("#5fd0b4", [_pair(eye, 10), laugh(0, 15, 10), mirrored(solid("M14 -24Q14 -42 28 -44Q26 -34 30 -24Z", CREAM, 2))]),
    ("#ff8fb8", [_pair(happy_eye, 10), laugh(0, 12, 13), props.lotus(0, -20, 0.4, "#fff0f6")]),
    ("#7f9cf5", [_pair(eye, 8), mirrored(circle(18, 0, 15, "none", CREAM, 3.4)), smile(0, 22, 9)]),
    ("#ff8a4c", [eye(-18, 0, 10), happy_eye(18, 0, 10), _teeth(), gold_star(0, -29, 14)]),
    ("#b583ff", [_pair(sleeping_eye, 10), circle(0, 20, 5, PUPIL), solid("M-34 -18Q-20 -48 14 -44Q36 -40 38 -18Z", "#4f58b8", 2.4),
                 tube("M-33 -18H35", CREAM, 6, 2)]),
    ("#8fcf4c", [_pair(eye, 9, 2), eye(0, -22, 9), laugh(0, 18, 11)]),
    ("#4fbce8", [_pair(eye, 9, -4), mirrored([solid("M0 14Q12 4 22 14Q28 18 34 12Q30 30 12 25Q4 23 0 18Z", CREAM, 2), line("M10 -22q9 -6 18 0", CREAM, 5)])]),
    ("#f0566a", [_pair(eye, 9, 4), smile(0, 20, 13), crown(0, -17, 19, gem="#7ff0d8")]),
]


def _tumbix(value, colour, face):
    """The ground behind its round corners is filled too: the wall must hide the screen."""
    height = BLOCK * value
    shade = darker(colour, 0.14)
    skin = linear((0, lighter(colour, 0.3)), (0.3, colour), (0.8, colour), (0.82, shade), (1, shade), across=True)
    lamp_heights = [86] + [BLOCK * block + 50 for block in range(1, value)]
    lamps = [[glow(50, y, size * 2.2, GLOW, 0.8), circle(50, y, size, lighter(GLOW, 0.4), darker(colour, 0.35), 2.6)]
             for y, size in zip(lamp_heights, [7] + [15] * value)]
    arm = line("M46 114Q26 122 28 142Q34 154 46 142", darker(colour, 0.4), 3)
    foot = path(f"M8 {height - 4}a12 13 0 0 1 24 0Z", lighter(colour, 0.4), outline_of(colour), 2.4)
    return [
        rect(0, 0, BLOCK, height, darker(colour, 0.75)), rect(2, 2, BLOCK - 4, height - 4, skin, 22, outline_of(colour), 4),
        [line(f"M6 {BLOCK * block}Q50 {BLOCK * block + 9} 94 {BLOCK * block}", darker(colour, 0.3), 3) for block in range(1, value)],
        lamps, place([mirrored(cheek(33, 16, 7)), face], 50, 49),
        value > 1 and place(mirrored([arm, foot]), 50, 0),
    ]


def pictures():
    for value, (colour, face) in enumerate(TUMBIXES, 1):
        yield f"Images/Wall/Tumbix{value}", picture(BLOCK, BLOCK * value, _tumbix(value, colour, face))
