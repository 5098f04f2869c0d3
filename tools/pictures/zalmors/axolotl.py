"""The lagoon's Zalmor: an axolotl whose gills become lanterns."""

import math

from .. import props
from ..colour import GLOW, GOLD, WHITE, darker, lighter, outline_of
from ..features import cheek, eye, laugh, shine, smile, sparkle
from ..geometry import curve
from ..svg import ball, circle, ellipse, glow, line, mirrored, place, radial, solid, tube

SKIN = "#ffb3cd"
GILL = "#ff5f9e"
FIN = "#8ff0d4"
IRIS = "#2fb8b0"

# The three gills of one side, from the head outwards: as plumes, and bent under the weight of a lantern.
PLUMES = [
    [(56, -232), (80, -268), (100, -292), (126, -308)],
    [(80, -206), (114, -226), (140, -236), (168, -236)],
    [(82, -174), (112, -174), (136, -168), (156, -154)],
]
STALKS = [
    [(52, -236), (66, -290), (90, -336), (126, -350)],
    [(80, -206), (116, -246), (150, -270), (182, -268)],
    [(82, -174), (112, -186), (140, -186), (160, -172)],
]
LAMPS = ["#ffd84d", "#7ff0d0", "#ffa05c"]


def _gill(points, feathers):
    barbs = []
    for (x, y), (next_x, next_y) in zip(points, points[1:]):
        heading = math.degrees(math.atan2(next_y - y, next_x - x))
        for share in (0.4, 0.9):
            at = (x + (next_x - x) * share, y + (next_y - y) * share)
            barbs += [
                place(
                    ellipse(12, 0, 13, 8, lighter(GILL, 0.35), darker(GILL, 0.3), 2.4),
                    *at,
                    feathers,
                    heading + side * 52
                )
                for side in (-1, 1)
            ]
    return [barbs, tube(curve(points), GILL, 9, 3)]


def _lantern(x, y, size, colour):
    rim = darker(colour, 0.5)
    return place(
        [
            glow(0, 36, 38, colour, 0.9),
            line("M0 0V12M0 58V70", rim, 3),
            ellipse(0, 36, 23, 22, radial((0, WHITE), (0.45, lighter(colour, 0.55)), (1, colour)), rim, 3),
            line("M-5 15Q-19 36 -5 57M5 15Q19 36 5 57", darker(colour, 0.18), 1.8),
            tube("M-8 13H8M-7 59H7", GILL, 4, 2),
            circle(0, 72, 3.5, GOLD),
        ],
        x,
        y,
        size,
    )


def _gills(stage):
    lanterns = {6: 1, 7: 3, 8: 3}.get(stage, 0)
    side = []
    for index, (plume, stalk, lamp) in enumerate(zip(PLUMES, STALKS, LAMPS)):
        if index < lanterns:
            side += [
                _gill(stalk, 0.9),
                _lantern(*stalk[-1], 1.0 if stage == 8 else 0.85, lamp if stage == 8 else LAMPS[0]),
            ]
        elif stage >= 4:
            side += [
                _gill(plume, 1),
                stage >= 5 and [glow(*plume[-1], 34, GLOW, 0.9), ball(*plume[-1], 12, 12, LAMPS[0], 3)],
            ]
        else:
            side.append(tube(curve(plume[:3]), GILL, 17, 4))
    return mirrored(side)


def _head(stage):
    return [
        solid(
            "M-102 -178C-102 -236 -56 -262 0 -262S102 -236 102 -178C102 -134 54 -118 0 -118S-102 -134 -102 -178Z",
            SKIN,
            4.5,
        ),
        shine(-52, -236, 20, -24),
        stage >= 5 and [circle(x, y, r, FIN) for x, y, r in ((0, -236, 8), (-20, -226, 5), (20, -226, 5))],
        mirrored(cheek(72, -158, 16)),
        eye(-50, -186, 19, IRIS),
        eye(50, -186, 19, IRIS),
        laugh(0, -168, 22) if stage in (4, 6, 8) else smile(0, -166, 24),
    ]


def _hand(x, y, turn):
    fingers = "M0 0l-13 -9M0 0l-1 -16M0 0l12 -11"
    return place(
        [
            line(fingers, outline_of(SKIN), 17),
            line("M0 44V0", outline_of(SKIN), 31),
            line(fingers, SKIN, 9),
            line("M0 44V0", SKIN, 23),
        ],
        x,
        y,
        turn=turn,
    )


def _body(stage):
    tail = [
        stage >= 5
        and [
            solid("M30 -4Q120 14 160 -30Q186 -64 170 -104Q150 -90 128 -88Q96 -84 84 -66Q60 -66 40 -76Z", FIN),
            line("M104 -40l-2 -32M128 -50l4 -26M138 -40l22 -2M116 -22l16 10", darker(FIN, 0.25), 2.6),
        ],
        solid("M30 -8Q132 0 152 -74Q110 -34 40 -62Z", SKIN),
    ]
    waving = stage in (4, 5, 7, 8)
    return [
        tail,
        _hand(-88, -116 if waving else -62, -56 if waving else -128),
        _hand(88, -116 if stage == 8 else -62, 56 if stage == 8 else 128),
        solid("M-44 -132Q-74 -70 -64 -32Q-56 0 0 0T64 -32Q74 -70 44 -132Z", SKIN, 4.5),
        ellipse(0, -52, 38, 42, lighter(SKIN, 0.6)),
        stage >= 4 and mirrored([ball(48, -10, 27, 16, SKIN), line("M52 -8v11M63 -9v8", outline_of(SKIN), 3)]),
        stage >= 7
        and [
            place(solid("M0 0C-20 14 -14 36 0 48C14 36 20 14 0 0Z", FIN, 3), -angle * 0.5, -130, turn=angle)
            for angle in (-58, 58, -30, 30, 0)
        ],
    ]


def _egg():
    jelly = radial((0, "#d8fff2", 0.25), (0.75, FIN, 0.5), (1, "#d8fff2", 0.95))
    return [
        glow(0, -70, 106, FIN, 0.7),
        circle(0, -76, 76, jelly, "#4fc4ac", 4),
        ball(0, -70, 50, 44, SKIN),
        eye(-20, -74, 11, IRIS),
        eye(20, -74, 11, IRIS),
        mirrored(cheek(34, -56, 8)),
        smile(0, -58, 8),
        line("M-58 -96A62 62 0 0 1 -26 -132", WHITE, 8, 0.85),
        circle(-10, -138, 4, WHITE),
    ]


def _tadpole():
    return [
        solid("M30 -10Q120 6 146 -50Q158 -84 142 -120Q130 -84 96 -82T40 -96Z", FIN),
        solid("M30 -18Q112 -10 132 -78Q96 -44 40 -76Z", SKIN),
        place([mirrored(tube("M60 -240L78 -272", GILL, 22, 5)), _head(2)], -14, 92, 0.78),
    ]


def draw(stage):
    if stage <= 2:
        return _egg() if stage == 1 else _tadpole()
    return [
        stage == 8 and glow(0, -185, 205, "#ffd0e4", 0.7),
        stage >= 5 and place(props.lily_pad(0, 0, 1), 0, -2, (3.3 if stage == 8 else 2.3, 2.0)),
        _body(stage),
        _gills(stage),
        _head(stage),
        stage == 7 and props.lily_pad(0, -260, 1.0),
        stage == 7 and props.lotus(0, -260, 0.5, "#fff0f6"),
        stage == 8
        and [
            props.lotus(0, -248, 1.35, "#ffd84d"),
            props.lotus(-128, 4, 1.0),
            props.lotus(112, 18, 0.62, "#fff0f6"),
            sparkle(0, -356, 16),
            sparkle(-186, -340, 11),
            sparkle(188, -336, 11),
        ],
    ]


def portrait():
    """Head and plumes alone, where they are on the whole animal."""
    return [_gills(5), _head(4)]


def paw():
    return [ball(0, 0, 24, 19, SKIN), line("M-7 5v12M7 5v12", outline_of(SKIN), 3)]
