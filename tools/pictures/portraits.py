"""Heads and people for the pictures that stand for a player: the avatars and the kinds of user.

A portrait is drawn round the origin and fits a square of 120 units; `avatar()` makes a picture of it. Its idle pose
blinks, tilts and bobs, so that a screen that alternates the two poses makes it breathe.
"""

from .colour import PUPIL, WHITE, darker
from .features import cheek, eye, laugh, shine, sleeping_eye, smile
from .svg import ellipse, picture, place, solid

AVATAR_SIDE = 128


def face(y, apart, size, iris, idle=False, mouth="smile", mouth_y=None, cheeks=True):
    """Two eyes `apart` from the middle at height y, a mouth under them and blushing cheeks."""
    mouth_y = y + size * 1.9 if mouth_y is None else mouth_y
    eyes = (
        [sleeping_eye(side * apart, y + size * 0.3, size * 0.9) for side in (-1, 1)]
        if idle
        else [eye(side * apart, y, size, iris) for side in (-1, 1)]
    )
    mouths = {"smile": smile(0, mouth_y, size * 0.8), "laugh": laugh(0, mouth_y, size * 0.85), "none": []}
    return [
        eyes,
        mouths["laugh" if idle and mouth == "smile" else mouth],
        cheeks and [cheek(side * (apart + size * 0.9), y + size * 1.5, size * 0.7) for side in (-1, 1)],
    ]


def head(x, y, rx, ry, colour, width=4):
    """A lit oval with its shine."""
    return [solid(_oval(x, y, rx, ry), colour, width), shine(x - rx * 0.45, y - ry * 0.6, rx * 0.22)]


def _oval(x, y, rx, ry):
    return f"M{x - rx} {y}A{rx} {ry} 0 1 1 {x + rx} {y}A{rx} {ry} 0 1 1 {x - rx} {y}Z"


def _ground_shadow(y=54, width=40):
    return ellipse(0, y, width, width * 0.16, darker("#2c2478", 0.2), opacity=0.25)


def avatar(drawing, idle=False):
    """The idle pose leans and rises a little, as a child does when breathing in."""
    middle = AVATAR_SIDE / 2
    return picture(
        AVATAR_SIDE,
        AVATAR_SIDE,
        [
            place(_ground_shadow(width=38 if idle else 40), middle, middle),
            place(drawing, middle, middle - (2.5 if idle else 0), (1.02, 0.99) if idle else 1, -4 if idle else 0),
        ],
    )


# People


SKINS = ["#ffd7b5", "#e8a878", "#a8694a", "#f5c49a"]


def person(skin, hair, shirt, size=1.0, hair_style="short", glasses=False):
    """A smiling person from the chest up, standing on the origin; at size 1 about 110 units tall."""
    hair_edge = darker(hair, 0.4)
    styles = {
        "short": solid("M-33 -74Q-36 -110 0 -112Q36 -110 33 -74Q24 -96 0 -94Q-22 -96 -33 -74Z", hair, 3),
        "bun": [
            solid(_oval(0, -118, 14, 12), hair, 3),
            solid("M-34 -70Q-38 -110 0 -110Q38 -110 34 -70Q30 -92 8 -96Q-20 -92 -34 -70Z", hair, 3),
        ],
        "spiky": solid(
            "M-34 -72Q-40 -96 -26 -104L-22 -116L-10 -108L0 -120L10 -108L22 -116L26 -104Q40 -96 34 -72Q20 -94 0 -92Q-20 -94 -34 -72Z",
            hair,
            3,
        ),
        "ponytails": [
            [place(solid(_oval(0, 0, 11, 16), hair, 3), side * 38, -84, turn=side * -30) for side in (-1, 1)],
            solid("M-33 -74Q-36 -110 0 -112Q36 -110 33 -74Q14 -100 -2 -92Q-20 -96 -33 -74Z", hair, 3),
        ],
    }
    return place(
        [
            solid("M-44 0Q-46 -40 -20 -44H20Q46 -40 44 0Z", shirt, 4),
            solid("M-9 -52V-38Q0 -32 9 -38V-52Z", skin, 3),
            [solid(_oval(side * 34, -74, 7, 9), skin, 3) for side in (-1, 1)],
            solid(_oval(0, -76, 34, 34), skin, 4),
            shine(-16, -96, 7),
            styles[hair_style],
            face(-78, 13, 6.5, hair_edge, mouth_y=-58),
            glasses and [ellipse(side * 13, -78, 10.5, 9.5, WHITE, PUPIL, 2.6, 0.25) for side in (-1, 1)],
            glasses and solid("M-3 -80Q0 -83 3 -80", PUPIL, 2.6),
        ],
        scale=size,
    )
