"""The wood's Zalmor: a snail whose shell becomes a lighthouse."""

from .. import props
from ..colour import CREAM, GLOW, GOLD, WHITE, darker, lighter, outline_of
from ..features import cheek, eye, gold_star, laugh, shine, smile, sparkle
from ..geometry import polygon, spiral
from ..svg import ball, circle, fade, glow, line, linear, mirrored, path, place, radial, rect, solid, tube

SKIN = "#c9e56e"
SHELL = "#ffa63d"
STRIPE = "#ee4f45"
ROOF = "#2f8f8a"
IRIS = "#c9832f"
LAMPLIGHT = radial((0, WHITE), (1, "#ffdc4d"), r=0.6)


def _face(stage):
    """Centred on the head."""
    return [
        shine(-24, -42, 14),
        eye(-24, -6, 16, IRIS),
        eye(28, -6, 16, IRIS),
        cheek(-42, 20, 11),
        cheek(44, 20, 10),
        laugh(2, 17, 15) if stage in (4, 6, 8) else smile(2, 19, 15),
    ]


def _feelers(lit):
    return mirrored(
        [
            tube("M22 -50Q28 -84 44 -100", SKIN, 9, 3.5),
            lit and glow(46, -104, 38, GLOW, 0.9),
            ball(46, -104, 13, 13, GOLD if lit else SKIN, 3.5),
        ]
    )


def _captains_cap():
    return place(
        [
            solid("M-40 0Q-62 -34 -30 -42Q0 -52 30 -42Q62 -34 40 0Z", "#f4f6ff", 3.5),
            solid("M-42 -8H42V4Q0 24 -42 4Z", "#34508f", 3.5),
            gold_star(0, -24, 13),
        ],
        2,
        -50,
        turn=7,
    )


def _body(stage):
    tail = {2: -96, 3: -120}.get(stage, -190)
    outline = (
        f"M{tail} -16Q{tail + 40} -14 {tail + 76} -44Q-10 -70 30 -52Q62 -54 58 -100C30 -130 46 -202 110 -202S190 -134 160 -98"
        f"C156 -70 160 -46 150 -26Q172 -16 164 -2Q148 8 124 1Q100 12 72 2Q44 12 14 2Q-16 12 -46 2Q{tail + 10} 12 {tail} -16Z"
    )
    scarf = stage >= 5 and [
        solid("M134 -78L170 -34L146 -26L120 -74Z", STRIPE, 3.5),
        solid("M56 -98Q108 -72 162 -98Q166 -84 158 -76Q108 -52 54 -76Z", STRIPE, 3.5),
    ]
    return [
        place(_feelers(stage >= 4), 110, -156 if stage == 8 else -140),
        solid(outline, SKIN, 4.5),
        line(f"M{tail + 44} -9Q-10 -16 70 -14Q124 -14 134 -50", lighter(SKIN, 0.55), 8),
        [circle(x, y, r, darker(SKIN, 0.2)) for x, y, r in ((74, -50, 6), (56, -36, 4.5), (88, -36, 3.5))],
        scarf,
        place([_face(stage), stage == 8 and _captains_cap()], 110, -140),
    ]


def _window(x, y, size):
    return place(
        [
            glow(0, 0, 30, GLOW, 0.8),
            path("M-10 12V-3A10 10 0 0 1 10 -3V12Z", LAMPLIGHT, "#7a3c1c", 3),
            line("M0 -12V12M-10 1H10", "#7a3c1c", 1.8),
        ],
        x,
        y,
        size,
    )


def _shell(radius, stage):
    """Centred on the origin."""
    return [
        ball(0, 0, radius, radius, SHELL, 4.5),
        place(line(spiral(radius * 0.84, 2.3, start=-130), lighter(SHELL, 0.5), 9), 3, 4),
        line(spiral(radius * 0.84, 2.3, start=-130), darker(SHELL, 0.38), 5.5),
        shine(-radius * 0.52, -radius * 0.62, radius * 0.2, -42),
        stage >= 4
        and [
            glow(0, 2, 44, GLOW, 0.9),
            circle(0, 2, 19, LAMPLIGHT, "#7a3c1c", 4),
            line("M0 -16V20M-18 2H18", "#7a3c1c", 2.6),
        ],
    ]


def _roof(y, half_width):
    return [
        solid(
            f"M{-half_width} {y}Q-12 {y - 14} 0 {y - 36}Q12 {y - 14} {half_width} {y}Q0 {y + 8} {-half_width} {y}Z",
            ROOF,
            3.5,
        ),
        ball(0, y - 37, 6, 6, GOLD, 2.5),
    ]


def _tower(stage):
    """Rises from the origin, which lies inside the top of the shell."""
    height = {5: 78, 6: 128, 7: 128, 8: 134}[stage]

    def storey(low, high):
        def half(y):
            return 48 - y * 0.13

        return polygon([(-half(low), -low), (-half(high), -high), (half(high), -high), (half(low), -low)])

    shading = linear((0, WHITE, 0.2), (0.68, WHITE, 0), (0.7, "#7a2c50", 0.2), (1, "#7a2c50", 0.2), across=True)
    walls = [
        path(storey(0, height), CREAM),
        stage >= 6 and [path(storey(low, low + 24), STRIPE) for low in (36, 84)],
        path(storey(0, height), shading, "#8a3a2c", 4),
        _window(0, -72 if stage >= 6 else -52, 0.95),
    ]
    if stage == 5:
        return [walls, _roof(-height, 52)]
    balcony = [
        tube("M-42 -20H42" + "".join(f"M{x} -20V0" for x in range(-40, 41, 20)), CREAM, 2.6, 1.8, "#7a3c1c"),
        tube("M-44 0H44", ROOF, 8, 3),
    ]
    lamp = stage >= 7 and [
        glow(0, -26, 72, GLOW, 1),
        rect(-25, -48, 50, 48, LAMPLIGHT, 6, "#7a3c1c", 3.5),
        circle(0, -28, 11, WHITE),
        _roof(-48, 40),
    ]
    beam = path("M20 -38L150 -76V22L20 -16Z", linear((0, GLOW, 0.95), (0.5, GLOW, 0.45), (1, GLOW, 0), across=True))
    beams = stage == 8 and [place(beam, scale=(1.7, 1)), place(beam, scale=1.1, flip=True)]
    return [walls, place([beams, lamp, stage == 6 and props.pennant(0, 0, 0.75, GOLD), balcony], 0, -height)]


def _bunting():
    flags = [
        place(path("M-9 0H9L0 20Z", colour, outline_of(colour), 2), x, y, turn=turn)
        for x, y, turn, colour in (
            (-98, -254, -56, GOLD),
            (-114, -228, -58, "#7fe0e6"),
            (-130, -198, -62, STRIPE),
            (-144, -166, -66, GOLD),
            (-156, -134, -70, "#7fe0e6"),
        )
    ]
    return [line("M-88 -272Q-150 -180 -176 -60", CREAM, 2.4), tube("M-176 -60L-172 -16", "#b9744a", 4, 2), flags]


def _moss(x, y):
    return [props.bush(x, y, 56, 15, fade("#8fd04c", "#55a03c"), "#2f6a2c")]


def _seed():
    return [
        glow(0, -70, 106, GOLD, 0.7),
        tube("M0 -120Q-2 -146 10 -160", "#7cc242", 6, 3),
        solid("M8 -156Q22 -190 56 -176Q44 -146 8 -156Z", "#9fdc54", 3.5),
        solid("M0 -130C40 -122 70 -88 70 -54Q70 0 0 0T-70 -54C-70 -88 -40 -122 0 -130Z", "#ffc45c"),
        place(_face(1), -2, -54, 0.85),
    ]


def draw(stage):
    if stage == 1:
        return _seed()
    if stage == 2:
        return place([props.mushroom(-6, -40, 0.8, SHELL, -14), _body(stage)], -30, 0, 0.76)
    if stage == 3:
        return place([place(_shell(68, stage), -12, -108), _body(stage)], -20, 0)
    return [
        stage == 8 and [glow(0, -180, 205, GOLD, 0.6), _bunting()],
        stage >= 5 and place(_tower(stage), -44, -150),
        place(_shell(86, stage), -44, -112),
        stage == 4 and [props.mushroom(-62, -196, 0.62, STRIPE, -10), props.mushroom(-18, -196, 0.4, GOLD, 14)],
        _moss(-44, -190 if stage == 4 else -180),
        _body(stage),
        stage >= 7 and [props.mushroom(-134, -14, 0.46, STRIPE, -14)],
        stage == 8 and [sparkle(110, -348, 14), sparkle(-176, -250, 11), sparkle(196, -70, 10)],
    ]
