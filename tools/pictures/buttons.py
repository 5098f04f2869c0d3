"""Buttons, plaques and the other furniture of the menus."""

from .colour import CREAM, GLOW, GOLD, NIGHT, WHITE, darker, lighter, outline_of
from .features import gold_star, sparkle
from .geometry import polar, polygon
from .svg import circle, drawn, ellipse, fade, glow, line, lit, mirrored, path, picture, place, radial, rect, solid, tube

# Dark enough for a white caption.
GREEN = "#17824f"
VIOLET = "#6a48c4"
BLUE = "#2468b8"
ORANGE = "#e07a1f"
ROSE = "#d1476b"

# Icons are about 40 units wide, centred on the origin, and take the colour to draw in.


def _back(colour):
    return line("M14 0H-13M-2 -12L-14 0L-2 12", colour, 7)


def _replay(colour):
    return [line("M13 5A14 14 0 1 1 8 -11.5", colour, 6), path("M16 -17L16.5 -4L4 -6Z", colour, colour, 3)]


def _undo(colour):
    return [line("M-8 -6H5A9.5 9.5 0 0 1 5 13H-5", colour, 6), path("M-17 -6L-7 -15V3Z", colour, colour, 3)]


def _hint(colour):
    return [path("M-6 8Q-6 4 -10 0A12.5 12.5 0 1 1 10 0Q6 4 6 8Z", colour), line("M-5 12H5M-2.5 17H2.5", colour, 3.6)]


def _play(colour):
    return path("M-8 -13L14 0L-8 13Z", colour, colour, 6)


def _target(colour):
    return [circle(0, 0, 16, "none", colour, 4), circle(0, 0, 8.5, "none", colour, 4), circle(0, 0, 3, colour)]


def _cog(colour):
    return [
        circle(0, 0, 9.5, "none", colour, 7.5),
        line("".join(polygon([polar(12, angle), polar(15.5, angle)]) for angle in range(0, 360, 45)), colour, 6.6),
    ]


def _power(colour):
    return line("M-9 -10A14 14 0 1 0 9 -10M0 -16V-1", colour, 5.6)


def _family(colour):
    return [
        circle(-6, -11, 6.5, colour),
        path("M-17 16Q-17 -3 -6 -3Q3 -3 4 16Z", colour),
        circle(11, -2, 4.8, colour),
        path("M5.5 16Q5 4 11 4Q18 4 18 16Z", colour),
    ]


def _minus(colour):
    return line("M-13 0H13", colour, 8)


def _plus(colour):
    return line("M-13 0H13M0 -13V13", colour, 8)


def _notes(fill, edge):
    """Two quavers under one beam, drawn with a soft 4-unit edge. 72 units across."""
    return [
        path("M25 24V52M58 16V44", "none", edge, 9),
        path("M25 24V52M58 16V44", "none", fill if fill == edge else "#ffe38a", 4),
        path("M21 13L62 4Q64 3.6 64 6V15Q64 17 62 17.4L21 26.5Q19 27 19 25V16Q19 13.5 21 13Z", fill, edge, 4),
        place(ellipse(0, 0, 11, 8.5, fill, edge, 4), 17, 53, turn=-22),
        place(ellipse(0, 0, 11, 8.5, fill, edge, 4), 50, 45, turn=-22),
    ]


def _loudspeaker(fill, edge):
    """A cone and two rings of sound, in the same hand as the notes. 72 units across."""
    waves = "M46 24Q53 34 46 44M55 15Q67 34 55 53"
    return [
        path("M6 25Q6 22 9 22H18L33 9Q37 6 37 11V57Q37 62 33 59L18 46H9Q6 46 6 43Z", fill, edge, 4),
        path(waves, "none", edge, 10),
        path(waves, "none", fill if fill == edge else "#ffe38a", 5),
    ]


def _option_icon(drawing):
    """A cream-gold glyph with its own darker edge, a shine at the upper left and a shadow under it."""
    colour = "#ffd860"
    return picture(
        72,
        72,
        [
            place(drawing(NIGHT, NIGHT), 0, 3),
            drawing(lit(colour), outline_of(colour)),
        ],
    )


def _embossed(icon, ground):
    return [place(icon(darker(ground, 0.4)), 0, 2), icon(WHITE)]


def _round_button(icon, colour):
    """Centred on the origin, 72 units across."""
    return [
        circle(0, 2.5, 32.5, darker(colour, 0.6)),
        circle(0, -1, 32.5, CREAM, darker(colour, 0.6), 2),
        circle(0, -1, 28, fade(lighter(colour, 0.3), colour, darker(colour, 0.12))),
        line("M-21 -12A24 24 0 0 1 -7 -24", WHITE, 3, 0.5),
        place(_embossed(icon, colour), 0, -1.5, 0.94),
    ]


def _plaque(x, y, width, height, colour):
    corner = min(height / 2, 32)
    return [
        rect(x, y + 6, width, height, darker(colour, 0.7), corner),
        rect(x, y, width, height, CREAM, corner, darker(colour, 0.7), 2),
        rect(
            x + 5, y + 5, width - 10, height - 10, fade(lighter(colour, 0.08), colour, darker(colour, 0.2)), corner - 5
        ),
        line(f"M{x + 14} {y + 26}Q{x + 17} {y + 12} {x + 34} {y + 11.5}", WHITE, 3.4, 0.45),
    ]


def _captioned_button(width, height, icon, colour):
    """The caption is centred on the picture, so the plaque is too, and the icon sits on its top edge."""
    plaque_height = height * 0.45
    badge = height / 172
    return picture(
        width,
        height,
        [
            _plaque(3, (height - plaque_height) / 2 + 1, width - 6, plaque_height, colour),
            place(_round_button(icon, lighter(colour, 0.1)), width / 2, 36.5 * badge, badge),
        ],
    )


def _planet():
    """The way to the maker's other apps: a little world of islands with its moon, 112 units across. It turns on a
    button, so it is round and casts no shadow of its own."""
    sea = "#2a8fb8"
    land = "#5cc46a"
    sand = "#f3d38a"
    islands = [
        "M-24 -20Q-14 -31 -2 -24Q6 -19 0 -10Q-8 -2 -19 -7Q-30 -12 -24 -20Z",
        "M10 4Q22 -3 29 6Q33 15 24 22Q14 27 8 18Q4 10 10 4Z",
        "M-22 14Q-15 9 -10 15Q-8 22 -15 25Q-24 25 -22 14Z",
    ]
    world = [
        circle(0, 0, 54, CREAM, darker(sea, 0.6), 2.5),
        circle(0, 0, 47, lit(sea)),
    ]
    for outline in islands:
        world += [path(outline, sand, darker(sand, 0.35), 2.5), place(path(outline, land), 0, 0, 0.78)]
    world += [
        line("M-32 -22A38 38 0 0 1 -14 -38", WHITE, 4, 0.45),
        circle(*polar(40, -35), 8, lit("#e8e4f4"), darker("#e8e4f4", 0.45), 2),
        circle(*polar(40, -35, -2, -2), 2.2, darker("#e8e4f4", 0.2)),
    ]
    return picture(112, 112, place(world, 56, 56))


def padlock(colour=GOLD):
    """Centred on the origin, about 72 units tall."""
    return [
        tube("M-20 -4V-22A20 20 0 0 1 20 -22V-4", "#e3e9f7", 9, 3.5),
        solid("M-24 -8H24Q35 -8 35 3V33Q35 44 24 44H-24Q-35 44 -35 33V3Q-35 -8 -24 -8Z", colour),
        path("M-3.5 18A8 8 0 1 1 3.5 18L6 32H-6Z", outline_of(colour)),
        line("M-27 12V5Q-27 0 -21 0", WHITE, 3.5, 0.8),
    ]


def _level_tiles():
    """What lies behind a level's Zalmor in the level menu. The open level must be the first thing that a child sees."""
    yield "Locked", rect(5, 5, 90, 93.5, "#c8d4ff", 20, "#c8d4ff", 2, 0.22)
    yield "Won", [rect(5, 5, 90, 93.5, fade("#4a3f9c", "#2a2468"), 20, "#b9b0f0", 2), glow(50, 50, 42, GLOW, 0.25)]
    yield "Opened", [
        [rect(at, at, 100 - 2 * at, 100 - 2 * at, GLOW, 25 - at, opacity=0.3) for at in (0, 2)],
        rect(5, 5, 90, 90, radial((0, "#3f8ae8"), (1, BLUE), r=0.7), 20, GOLD, 6),
        place(_round_button(_play, GREEN), 81, 80, 0.5),
    ]


def _age_gate():
    return [
        rect(6, 14, 548, 362, "#0c0a24", 40, opacity=0.6),
        rect(6, 5, 548, 362, fade("#3c3288", "#241f5c"), 40, CREAM, 6),
        rect(20, 19, 520, 334, "none", 28, GLOW, 2, 0.3, "2 10"),
        place(
            [
                glow(0, 0, 100, GLOW, 0.45),
                circle(0, 0, 62, "none", GLOW, 6, 0.25),
                line("M0 -62A62 62 0 1 1 -53.7 31", GOLD, 7),
                circle(0, 0, 48, fade(lighter(VIOLET, 0.3), VIOLET), CREAM, 4),
                circle(0, 0, 12, "none", WHITE, 3, 0.7),
                place(drawn("hand"), -8, -8, 0.8),
                mirrored([sparkle(130, -10, 11), sparkle(175, 34, 7)]),
            ],
            280,
            270,
        ),
    ]


def pictures():
    for resource, icon, colour in (
        ("Fx/BTNBackFull", _back, ORANGE),
        ("Fx/BTN04", _replay, BLUE),
        ("Fx/BTNUndo", _undo, VIOLET),
        ("Fx/BTN05", _hint, GREEN),
        ("Buttons/Quit", _power, ROSE),
        ("Buttons/Parents", _family, BLUE),
        ("Buttons/Settings", _cog, VIOLET),
        ("Buttons/Minus", _minus, BLUE),
        ("Buttons/Plus", _plus, GREEN),
    ):
        yield f"Images/{resource}", picture(72, 72, place(_round_button(icon, colour), 36, 36))
    yield "Images/Options/Music", _option_icon(_notes)
    yield "Images/Options/Sound", _option_icon(_loudspeaker)
    yield "Images/Buttons/Play", _captioned_button(232, 160, _play, GREEN)
    yield "Images/Buttons/Practice", _captioned_button(232, 160, _target, VIOLET)
    yield "Images/Buttons/Options", _captioned_button(200, 140, _cog, BLUE)
    yield "Images/Buttons/Planet", _planet()
    yield "Images/Buttons/Plaque", picture(300, 80, _plaque(2, 3, 296, 70, BLUE))
    yield "Images/Fx/ButOptionGEN", picture(190, 80, _plaque(2, 3, 186, 70, GREEN))
    yield "Images/Win/Star", picture(
        112, 112, [glow(56, 58, 56, GLOW, 0.8), gold_star(56, 59, 50), sparkle(90, 24, 10)]
    )
    for state, tile in _level_tiles():
        yield f"Images/Buttons/Level{state}", picture(100, 100, tile)
    yield "Images/fond/kadna", picture(160, 160, place(padlock(), 80, 80, 0.76))
    yield "Images/AgeGate/Panel", picture(560, 380, _age_gate())
