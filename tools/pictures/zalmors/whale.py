"""The peaks' Zalmor: a whale that swims in the sky, full of stars."""

from .. import props
from ..colour import GLOW, GOLD, WHITE, darker, mix
from ..features import cheek, crown, eye, gold_star, laugh, shine, smile, sparkle
from ..geometry import polyline, twinkle
from ..svg import ball, circle, glow, line, mirrored, path, place, solid, tube

DAY_SKIN, NIGHT_SKIN = "#9cc4ff", "#5c6cf0"
SILVER = "#eef1ff"
SPRAY = "#b8f0ff"
IRIS = "#6f8cff"

BODY = "M-172 -140C-172 -214 -116 -250 -52 -250C30 -250 56 -180 98 -166Q128 -158 136 -206L160 -204C172 -110 90 -44 -40 -44C-124 -44 -172 -80 -172 -140Z"
BELLY = "M-166 -112Q-90 -78 -10 -98Q70 -112 128 -106C96 -68 36 -47 -40 -47C-106 -47 -152 -70 -166 -112Z"
CONSTELLATION = [(-28, -220), (6, -196), (34, -166), (72, -148), (110, -132), (42, -128), (34, -166)]


def _skin(stage):
    """Night falls on it as it grows."""
    return mix(DAY_SKIN, NIGHT_SKIN, max(0, stage - 3) / 5)


def _plumage(stage):
    return "#ffe9a0" if stage == 8 else "#d4ecff"


def _flukes(stage):
    fluke = solid("M-4 8C-8 -30 20 -52 58 -50C56 -16 34 8 -4 8Z", _skin(stage), 4.5)
    return place(
        [mirrored([fluke, stage >= 6 and path(twinkle(9, 28, -24), GLOW)]), circle(0, 2, 11, _skin(stage))],
        148,
        -208,
        1.05 if stage >= 6 else 0.85,
        6,
    )


def _wing(size, colour):
    """Grows from the origin, to the right."""
    return place(
        [
            solid(
                "M0 -12C40 -26 96 -6 132 40Q110 44 98 36Q98 54 92 62Q70 56 60 44Q56 58 46 62C16 48 -8 18 0 -12Z",
                colour,
                4 / size,
            ),
            line("M24 4Q70 10 98 36M20 16Q46 26 60 44", darker(colour, 0.25), 2.6),
        ],
        scale=size,
    )


def _fin(stage):
    if stage >= 6:
        return place(_wing(1.0 if stage == 8 else 0.82, _plumage(stage)), -8, -98, turn=8)
    return solid("M-10 -104Q34 -100 50 -44Q-4 -44 -10 -104Z", _skin(stage))


def _spout(stage):
    jets = "M0 0Q2 -56 -34 -58Q-50 -56 -52 -42M0 0Q-2 -56 34 -58Q50 -56 52 -42M0 0V-66"
    tips = ((-58, -26), (58, -26), (0, -88))
    if stage == 3:
        # Its first try: a puff and three drops, where later a whole fountain stands.
        return [
            tube("M0 0Q-4 -26 0 -42", SPRAY, 11, 3),
            [ball(x, y, size, size * 1.25, SPRAY, 3) for x, y, size in ((0, -58, 10), (-28, -44, 7), (27, -38, 6.5))],
        ]
    if stage == 4:
        return [tube(jets, SPRAY, 10, 3), [ball(x, y + 2, 7, 9, SPRAY, 3) for x, y in tips]]
    return [
        glow(0, -52, 76, GLOW, 0.6),
        tube(jets, GLOW, 6, 2.5, darker(GOLD, 0.3)),
        [gold_star(x, y - 4, 17, x / 3) for x, y in tips[: 2 if stage >= 7 else 3]],
        stage >= 7 and place(solid("M4 -30A30 30 0 1 0 29 10A24 24 0 0 1 4 -30Z", GLOW, 3), 2, -94, turn=-24),
    ]


def _stars(stage):
    dust = [
        circle(x, y, 2.6, WHITE)
        for x, y in (
            (-70, -226),
            (-8, -160),
            (-4, -226),
            (70, -124),
            (134, -150),
            (14, -132),
            (-100, -214),
            (146, -180),
        )
    ]
    shown = CONSTELLATION[:-1] if stage >= 6 else CONSTELLATION[:5:2]
    return [stage >= 6 and [dust, line(polyline(CONSTELLATION), GLOW, 2, 0.75)], [sparkle(x, y, 11) for x, y in shown]]


def _whale(stage):
    skin, plumage = _skin(stage), _plumage(stage)
    return [
        stage >= 6 and place(_wing(0.55, darker(plumage, 0.1)), -116, -76, turn=-14, flip=True),
        stage >= 3 and place(_spout(stage), -58, -246),
        solid(BODY, skin, 4.5),
        _flukes(stage),
        stage >= 3
        and [
            path(BELLY, SILVER),
            line("M-130 -92Q-116 -68 -92 -54M-92 -88Q-80 -64 -58 -50M-52 -88Q-42 -64 -22 -50", "#b4bce8", 3),
            _fin(stage),
        ],
        shine(-122, -212, 20, -38),
        stage >= 5 and _stars(stage),
        eye(-132, -156, 16, IRIS),
        eye(-56, -152, 19, IRIS),
        cheek(-150, -126, 11),
        cheek(-32, -122, 14),
        laugh(-97, -132, 18) if stage in (4, 6, 8) else smile(-97, -128, 19),
    ]


def _cloud(x, y, size, flip=False):
    return props.cloud(x, y, size, "#e4e8ff", "#a4acec", flip=flip)


def _rainbow():
    return [
        line(f"M{-radius} -30V-180A{radius} {radius} 0 0 1 {radius} -180V-30", colour, 13)
        for radius, colour in ((196, "#ffb0d8"), (184, "#fff0b0"), (172, "#a8f4e0"))
    ]


def _droplet():
    return [
        glow(0, -70, 106, SPRAY, 0.7),
        solid("M8 -172C14 -134 66 -112 66 -66Q66 -12 0 -12T-66 -66C-66 -116 -16 -132 8 -172Z", DAY_SKIN),
        shine(-32, -106, 13, -46),
        eye(-24, -72, 13, IRIS),
        eye(24, -72, 13, IRIS),
        mirrored(cheek(44, -50, 9)),
        smile(0, -52, 9),
        _cloud(-36, 8, 0.75),
        _cloud(40, 8, 0.65, True),
    ]


def draw(stage):
    if stage == 1:
        return _droplet()
    if stage == 2:
        return [_cloud(-10, 10, 0.9), place(_whale(stage), 0, 4, (0.6, 0.72))]
    return [
        stage == 8 and [glow(0, -180, 208, "#c4c8ff", 0.7), _rainbow()],
        stage >= 7 and [_cloud(-144, 8, 1.2), _cloud(144, 8, 1.2, True)],
        _cloud(-30, 14, 1.15),
        stage >= 5 and _cloud(56, 16, 0.85, True),
        place(_whale(stage), -8, 0),
        stage >= 7 and [gold_star(70, -290, 14, 14), sparkle(30, -326, 10)],
        stage == 8 and [crown(-66, -242, 30, -4, "#7ff0d8"), sparkle(172, -344, 15), sparkle(-176, -350, 11)],
    ]
