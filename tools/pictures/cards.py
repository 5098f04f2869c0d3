"""Every card face in its three styles, with the shadows, markers and sequences that belong to cards."""

import math

from .colour import CREAM, GLOW, GOLD, INK, NIGHT, PAPER, PUPIL, WHITE, brightness, darker, lighter, mix
from .crate import DAY, NIGHT_SIDE, crate
from .geometry import curve, polar, spread, twinkle
from .lettering import HANDWRITING, READING, letters
from .svg import circle, drawn, ellipse, fade, glow, line, path, picture, place, radial, recoloured, rect

SIDE = 72
MIDDLE = SIDE / 2
PICTURE_CARD_WIDTH = 100
MARKER_SIDE = 128

FIGURES = [
    ("acorn", "#b9772f"),
    ("kite", "#f0443f"),
    ("teapot", "#3f8ae8"),
    ("fish", "#ff8a2b"),
    ("umbrella", "#9a5cf0"),
    ("key", "#e8b81c"),
    ("boat", "#1fb0a8"),
    ("bell", "#7f8db0"),
    ("butterfly", "#f2559f"),
    ("cactus", "#4fb848"),
    ("moon", "#6161d4"),
    ("cherries", "#c21f4e"),
]
LETTERS = "abcdefghij"
NUMBER_HUE = "#4f6fb8"
FIREFLY_HUE = "#5fae86"

# The faces of a die, carried on to nine; "o" is a firefly on a grid of three by three.
SWARMS = {
    1: "....o....",
    2: "..o...o..",
    3: "..o.o.o..",
    4: "o.o...o.o",
    5: "o.o.o.o.o",
    6: "o.oo.oo.o",
    7: "o.ooooo.o",
    8: "oooo.oooo",
    9: "ooooooooo",
}


def _tile(top, bottom, edge):
    return [rect(1, 1, 70, 70, darker(bottom, 0.16), 13, edge, 2), rect(2, 2, 68, 65, fade(top, bottom), 12)]


def _light_tile(hue):
    return _tile(lighter(hue, 0.93), lighter(hue, 0.76), darker(hue, 0.3))


def _dark_tile(hue):
    ground = mix(darker(hue, 0.75), "#100d26", 0.6)
    return _tile(mix(ground, hue, 0.12), ground, lighter(hue, 0.3))


def _corner_minus(x=13, y=11):
    return [line(f"M{x - 5} {y}h10", "#100d26", 7.5), line(f"M{x - 5} {y}h10", WHITE, 3.6)]


def _figure_front(name, hue):
    return [_light_tile(hue), place(drawn(name), 1.4, 0.4, 0.96)]


def _figure_back(name, hue):
    def moonlit(colour):
        return (
            colour
            if colour == PUPIL
            else lighter(darker(hue, 0.2), min(1, 0.75 * brightness(colour) / brightness(hue)))
        )

    return [_dark_tile(hue), place(recoloured(drawn(name), moonlit), 6, 5.5, 0.88), _corner_minus()]


def _swarm(count, negative):
    """The lamps are what a child counts, so wings and heads stay small and faint."""
    radius, step = {1: (16, 0), 2: (10.5, 14), 3: (8.4, 18), 4: (9.2, 15.5), 5: (7.6, 18)}.get(count, (6.4, 20))
    lamp, edge, wing, head = (
        ("#ffe45c", GLOW, "#7f8fc0", "#aab6e6") if negative else ("#f5860f", "#5a2408", WHITE, "#4a2c66")
    )
    core = WHITE if negative else "#ffec7a"
    fly = [
        glow(0, 0, 19, GLOW if negative else GOLD, 0.55),
        [
            place(ellipse(0, -7, 3.8, 7, wing, None if negative else "#8b95b8", 1), side * 3, -6, turn=side * 66)
            for side in (-1, 1)
        ],
        circle(0, -10, 4.6, head),
        circle(0, 0, 10, radial((0, core), (0.45, mix(core, lamp, 0.3)), (1, lamp)), edge, 1.5 if count <= 2 else 2.4),
        count <= 2
        and [
            line("M-2 -14q-1 -3 -4 -3M2 -14q1 -3 4 -3", head, 1),
            line("M-2.4 3q2.4 2.8 4.8 0", PUPIL, 1.1),
            [circle(side * 4, 0, 1.6, PUPIL) for side in (-1, 1)],
        ],
    ]
    across = step * (0.8 if count == 6 else 1)
    return [
        place(fly, MIDDLE + (at % 3 - 1) * across, MIDDLE + radius * 0.16 + (at // 3 - 1) * step, radius / 10)
        for at, mark in enumerate(SWARMS[count])
        if mark == "o"
    ]


def _number_back(count):
    return [_dark_tile(FIREFLY_HUE), place(_swarm(count, True), 7.5, 9, 0.84), _corner_minus(y=9.5)]


def _bubble(phase, swell=1.0):
    """`phase` runs from 0 to 1 over one wobble."""
    turn = 2 * math.pi * phase
    skin = curve(
        [
            polar(
                25
                + 1.7 * math.sin(2 * math.radians(angle) + turn)
                + 0.9 * math.sin(3 * math.radians(angle) - 2 * turn),
                angle,
            )
            for angle in range(0, 360, 30)
        ],
        True,
    )
    film = radial((0, WHITE, 0.06), (0.66, "#d8f4ff", 0.2), (0.88, "#ffc9f1", 0.6), (1, WHITE, 0.9))
    return place(
        [
            path(skin, film, WHITE, 2),
            place(
                [
                    line("M-17 -5A18 18 0 0 1 -6 -17", WHITE, 4),
                    circle(1.5, -18, 1.9, WHITE),
                    line("M17 6A18 18 0 0 1 9 16", "#fff3a8", 2.6),
                    line("M4 18A18 18 0 0 1 -4 18", "#a8ffe0", 2.6),
                ],
                turn=9 * math.sin(turn),
            ),
        ],
        MIDDLE,
        MIDDLE - 1,
        swell,
    )


def _zero_tile():
    return _tile("#63b7e6", "#4a8fd6", "#27589c")


def _burst(progress):
    """The zero's tile shrinks away while its bubble swells and flies into drops."""
    tile = progress < 0.5 and place(place(_zero_tile(), -MIDDLE, -MIDDLE), MIDDLE, MIDDLE, 1 - 1.5 * progress)
    if progress < 0.3:
        return [tile, _bubble(0, 1.08 + progress)]
    drops = [
        circle(
            *polar(22 + 11 * progress - step % 2 * 6, step * 30, MIDDLE, MIDDLE),
            5.2 - 3.8 * progress,
            ("#d8f4ff", "#ffc9f1", "#fff3a8")[step % 3],
            "#5fa6dd",
            0.8,
        )
        for step in range(12)
    ]
    return [tile, circle(MIDDLE, MIDDLE, 22 + 8 * progress, "none", WHITE, 2, 1 - progress), drops]


def _puff(progress):
    reach, size = 7 + 22 * progress**0.6, 15 * (1 - progress) ** 0.8 + 1.2
    balls = [
        (*polar(reach * (1 - step % 2 * 0.14), step * 45 + 40 * progress, MIDDLE, MIDDLE), size * (1 - step % 2 * 0.2))
        for step in range(8)
    ]
    return [
        [circle(x, y + 1, r + 0.8, "#b9bfe0") for x, y, r in balls],
        [circle(x, y, r, WHITE) for x, y, r in balls],
        path(twinkle(4 + 16 * math.sin(math.pi * progress), MIDDLE, MIDDLE), WHITE),
    ]


def _letter_card(glyph, hue, negative):
    if negative:
        return [_dark_tile(hue), line("M10 37h11", CREAM, 4.6), path(letters(glyph, READING, 52, 44, 35), CREAM)]
    return [
        _tile(WHITE, lighter(hue, 0.86), darker(hue, 0.3)),
        path(letters(glyph, READING, 60, MIDDLE, 35), darker(hue, 0.55)),
    ]


def _letter_box(negative):
    """The unknown keeps the crate's frame and glow."""
    wood, light = (NIGHT_SIDE if negative else DAY).values()
    glyph = letters("x", READING, 50 if negative else 66, 44 if negative else MIDDLE, MIDDLE)
    return [
        rect(1, 1, 70, 70, fade(lighter(wood, 0.2), wood), 9, light if negative else darker(wood, 0.6), 2),
        rect(8, 8, 56, 56, NIGHT if negative else radial((0, WHITE), (1, light), r=0.7), 5, darker(wood, 0.5), 1.5),
        [circle(x, y, 1.3, darker(wood, 0.6)) for x in (5.6, 66.4) for y in (5.6, 66.4)],
        negative and line("M14 37h10", light, 4.6),
        path(glyph, light if negative else "#8a2f0c"),
    ]


def _ink_card(glyph, negative, ink=INK):
    """All glyphs share a baseline, as in writing. A rim of paper colour keeps them legible on a dark board too."""
    size, x = (52, 44) if negative else (58, MIDDLE)
    outline = letters(glyph, HANDWRITING, size, x, 52, on_baseline=True)
    minus = "M14 37l11 -.5"
    return [
        path(outline, PAPER, PAPER, 5),
        negative and [line(minus, PAPER, 8), line(minus, ink, 4.6)],
        path(outline, ink, ink, 2),
    ]


def waiting_slot():
    """The waffle: a place that still waits for its card."""
    return [
        rect(3, 3, 66, 66, "#f6c667", 13, "#9a5a1c", 2.4),
        [rect(x, y, 13.5, 13.5, fade("#c9832f", "#e5a548"), 3.5) for x in (11, 29.2, 47.5) for y in (11, 29.2, 47.5)],
        rect(6, 6, 60, 60, "none", 10.5, CREAM, 1.8, dashes="5 5"),
    ]


def _marker(hint=None):
    return [
        rect(4, 4, 64, 64, NIGHT, 12, opacity=0.3),
        rect(4, 4, 64, 64, "none", 12, INK, 5.5, 0.6),
        rect(4, 4, 64, 64, "none", 12, GLOW, 3, dashes="8 7"),
        line(hint, GLOW, 4.5) if hint else circle(36, 36, 5, GLOW),
    ]


def _out_of_focus(drawing):
    """The goal's presentation blurs these, and the blur needs a margin to spread into."""
    return place([drawing, rect(0, 0, SIDE, SIDE, NIGHT, 12, opacity=0.35)], 5, 5, 62 / SIDE)


def _card(drawing):
    return picture(SIDE, SIDE, drawing)


def _picture_style():
    for index, (name, hue) in enumerate(FIGURES, 1):
        yield f"Images/Cartes/C{index}", picture(PICTURE_CARD_WIDTH, SIDE, _figure_front(name, hue))
        yield f"Images/Cartes/C{index}b", picture(PICTURE_CARD_WIDTH, SIDE, _figure_back(name, hue))
    for count in SWARMS:
        yield f"Images/Cartes/{count}", _card([_light_tile(FIREFLY_HUE), _swarm(count, False)])
        yield f"Images/Cartes/-{count}", _card(_number_back(count))
    yield "Images/Cartes/Clef", _card(crate(**DAY))


def _written_styles():
    glyphs = [(letter, hue) for letter, (_, hue) in zip(LETTERS, FIGURES)] + [
        (str(n), NUMBER_HUE) for n in range(1, 10)
    ]
    for negative, tile_prefix, ink_suffix in ((False, "N_", "Pos_t"), (True, "Neg_", "Neg_t")):
        for glyph, hue in glyphs:
            yield f"Images/Cartes/{tile_prefix}{glyph.upper()}", _card(_letter_card(glyph, hue, negative))
            yield f"Images/CartesT/{glyph.upper()}{ink_suffix}", _card(_ink_card(glyph, negative))
        yield f"Images/Cartes/{tile_prefix}X", _card(_letter_box(negative))
        yield f"Images/CartesT/X{ink_suffix}", _card(_ink_card("x", negative, "#c22f2a"))
    yield "Images/Cartes/N_0", _card([_zero_tile(), path(letters("0", READING, 60, MIDDLE, 35), WHITE, "#27589c", 1)])
    yield "Images/CartesT/0_t", _card(_ink_card("0", False))


def _sequences():
    # (flare, glance, openness): the Zalmor looks left, looks right and blinks. The last pose is held for a while.
    poses = [
        (0.15, 0, 1),
        (0.4, -0.5, 1),
        (0.7, -1, 1),
        (0.9, -1, 1.08),
        (0.7, -0.4, 1.08),
        (0.7, 0.5, 1.08),
        (1, 1, 1.08),
        (0.8, 1, 1),
        (0.55, 0.4, 1),
        (0.35, 0, 0.55),
        (0.2, 0, 0.12),
        (0.1, 0, 0.6),
        (0, 0, 1),
    ]
    for frame, (flare, glance, openness) in enumerate(poses, 1):
        pose = dict(flare=flare, glance=glance, openness=openness)
        yield f"Anims/animCarteCaisse/caisse_{frame:04}", _card(crate(**DAY, **pose))
        yield f"Anims/animCarteCaisse/caisseDos_{frame:04}", _card([crate(**NIGHT_SIDE, **pose), _corner_minus(y=8)])
    for frame in range(1, 60, 2):  # the zero skips every second picture
        yield f"Anims/animZero/zero{frame:04}", _card([_zero_tile(), _bubble(frame / 60)])
    for frame, progress in enumerate(spread(0, 0.95, 6), 1):
        yield f"Anims/disparitionZERO/zeroDispa{frame:04}", _card(_burst(progress))
    for frame, progress in enumerate(spread(0.04, 0.96, 8), 1):
        yield f"Anims/animm/anim{frame:04}", _card(_puff(progress))


def _helpers():
    soft_shadow = [
        rect(3 - grow, 5 - grow, 70 + 2 * grow, 70 + 2 * grow, "#08061c", 13 + grow, opacity=0.09) for grow in range(4)
    ]
    for name, drawing in (
        ("carteOmbr1", soft_shadow),
        ("carteOmbr2", rect(2, 4, 69, 70, "#08061c", 13, opacity=0.5)),
        ("carteSnap", _marker()),
        ("carteSnapL", _marker("M41 25L30 36L41 47")),
        ("carteSnapU", _marker("M25 41L36 30L47 41")),
    ):
        yield f"Images/Cartes/{name}", picture(MARKER_SIDE, MARKER_SIDE, drawing)
    yield "Images/CartesT/N_gauffre", _card(waiting_slot())
    yield "Anims/TutoGoal/Clef", _card(_out_of_focus(crate(**DAY)))
    for index, (name, hue) in enumerate(FIGURES[:5], 1):
        yield f"Anims/TutoGoal/C{index}", picture(PICTURE_CARD_WIDTH, SIDE, _out_of_focus(_figure_front(name, hue)))


def pictures():
    for part in (_picture_style, _written_styles, _sequences, _helpers):
        yield from part()
