"""The maker's apps as the family frame's launchpad shows them: for each, a logo, an island, an icon and the
screenshots that the content network serves.

Each app lives on one of the game's islands, with that island's Zalmor as its face, so the apps read as one family of
places in the same dusk archipelago. The screenshots go to the local services' content folder, not to the assets.
"""

from . import props
from .chapter_map import GROUND, ISLAND_SIZE, _caves, _dunes, _lagoon, _wood
from .colour import CREAM, GLOW, WHITE, darker, lighter, outline_of
from .crate import DAY, crate
from .features import firefly, sparkle
from .svg import circle, fade, glow, line, path, picture, place, rect
from .title import word
from .zalmors import axolotl, fennec, mole, snail, zalmor

# name, the word under "Glimmerax", its paint, the island, the Zalmor, the icon's ground
APPS = [
    ("Algebra", "Algebra", (WHITE, "#8ff0d8"), _lagoon, axolotl, ("#1f5f6e", "#3fb5a3", "#ff9ec4")),
    ("Pathways", "Pathways", (WHITE, "#ffd27a"), _dunes, fennec, ("#5a2d52", "#e0705a", "#ffd27a")),
    ("Letters", "Letters", (WHITE, "#ffc46b"), _wood, snail, ("#2f3d22", "#6f9a46", "#ffc46b")),
    ("Shapes", "Shapes", (WHITE, "#9fe8ff"), _caves, mole, ("#2a1f5c", "#7a52d0", "#6fe0f0")),
]
CONTENT = "tools/services/content"


def _logo(second, paint):
    return [
        glow(380, 110, 360, GLOW, 0.3, 0.28),
        word("Glimmerax", 96, 112, (CREAM, "#ffe27a", "#ffab3d"), 8),
        word(second, 64, 196, paint, 5),
        sparkle(54, 48, 15, WHITE),
        sparkle(704, 60, 12, WHITE),
        firefly(80, 176, 11, -18),
        firefly(680, 176, 11, 18),
    ]


def _icon(species, ground):
    return [
        rect(6, 6, 244, 244, fade(*ground), 54),
        place(props.stars(7, 14, 200, 100), 28, 20),
        glow(128, 140, 118, GLOW, 0.7),
        place(zalmor(species, 6), 128, 226, 0.5),
        sparkle(40, 196, 12, WHITE),
        sparkle(214, 60, 10, WHITE),
        rect(6, 6, 244, 244, "none", 54, outline_of(ground[1]), 5),
    ]


def _island(draw, species):
    return [
        glow(GROUND[0], GROUND[1] - 80, 220, GLOW, 0.45),
        place(draw(), *GROUND),
        place(zalmor(species, 7), GROUND[0] + 70, GROUND[1] + 6, 0.36),
    ]


def _frame(ground, drawing):
    """A tablet's screen, 800 by 600, with the app's dusk behind what it shows."""
    return [
        rect(0, 0, 800, 600, fade(*ground), 36),
        place(props.stars(3, 18, 760, 200), 20, 16),
        drawing,
        rect(3, 3, 794, 594, "none", 34, outline_of(ground[0]), 6),
    ]


def _tile(x, y, size, colour, inside):
    return [
        rect(x, y + 8, size, size, darker(colour, 0.4), 26),
        rect(x, y, size, size, fade(lighter(colour, 0.3), colour), 26, outline_of(colour), 4),
        inside,
    ]


def _trail(points, colour):
    joined = "M" + " L".join(f"{x} {y}" for x, y in points)
    return [
        line(joined, colour, 10, 0.5, "2 22"),
        [_stone(x, y) for x, y in points],
    ]


def _stone(x, y):
    return [circle(x, y + 5, 26, darker("#e0705a", 0.4)), circle(x, y, 26, fade("#ffd27a", "#e0a05a"), "#8a4a2a", 4)]


def _pathways_screens(ground):
    island = lambda draw, x, y: place(draw(), x, y, 0.42)
    yield "pathways-map", _frame(ground, [
        island(_lagoon, 140, 470), island(_wood, 400, 330), island(_caves, 660, 470),
        _trail([(180, 440), (280, 380), (380, 300), (500, 360), (620, 440)], CREAM),
        place(zalmor(fennec, 5), 400, 300, 0.3),
    ])
    yield "pathways-week", _frame(ground, [
        [_tile(70 + 135 * day, 250, 110, colour, sparkle(125 + 135 * day, 305, 20 if lit else 8, WHITE))
         for day, (colour, lit) in enumerate(
             [("#e0705a", True), ("#ffb04a", True), ("#6f9a46", True), ("#3fb5a3", False), ("#7a52d0", False)])],
        place(zalmor(fennec, 6), 400, 560, 0.32),
    ])


def _letters_screens(ground):
    yield "letters-lanterns", _frame(ground, [
        [place(props.mushroom(0, 0, 0.9, cap), 120 + 280 * step, 520) for step, cap in
         enumerate(("#ff9d3c", "#ffcf5a", "#ff7a6a"))],
        [_tile(90 + 230 * step, 170, 170, colour, glow(175 + 230 * step, 255, 60, GLOW, 0.6))
         for step, colour in enumerate(("#ffb04a", "#6f9a46", "#3fb5a3"))],
        place(zalmor(snail, 5), 700, 560, 0.28),
    ])
    yield "letters-path", _frame(ground, [
        [firefly(100 + 90 * step, 300 + (40 if step % 2 else 0), 16, step * 12) for step in range(8)],
        place(zalmor(snail, 7), 400, 560, 0.34),
    ])


def _shapes_screens(ground):
    yield "shapes-crystals", _frame(ground, [
        place(props.cluster(0, 0, 1.6, "#6fe0f0", "#c48aff"), 220, 470),
        place(props.cluster(0, 0, 1.2, "#ff9ec4", "#ffd27a"), 580, 470),
        path("M400 140L470 260L330 260Z", fade("#9fe8ff", "#5fb0e0"), "#2a5a8a", 5),
        place(zalmor(mole, 5), 400, 560, 0.3),
    ])
    yield "shapes-sort", _frame(ground, [
        _tile(90, 200, 160, "#7a52d0", circle(170, 280, 44, CREAM, "#4a2a80", 4)),
        _tile(320, 200, 160, "#3fb5a3", rect(356, 236, 88, 88, CREAM, 10, "#1f5f6e", 4)),
        _tile(550, 200, 160, "#e0705a", path("M630 230L680 320L580 320Z", CREAM, "#7a2a2a", 4)),
        place(zalmor(mole, 6), 400, 580, 0.28),
    ])


def _algebra_screens(ground):
    yield "algebra-box", _frame(ground, [
        place(_lagoon(), 400, 470, 0.9),
        glow(400, 300, 160, GLOW, 0.9),
        place(crate(**DAY, flare=0.6), 400 - 36 * 2.2, 230, 2.2),
        place(zalmor(axolotl, 5), 620, 470, 0.34),
    ])


SCREENS = {"Algebra": _algebra_screens, "Pathways": _pathways_screens, "Letters": _letters_screens,
           "Shapes": _shapes_screens}


def _present():
    """The mark of an app that is not on the device yet: a wrapped present with a glimmer."""
    paper, ribbon = "#ff7a9a", "#ffd27a"
    return [
        glow(64, 70, 60, GLOW, 0.5),
        rect(18, 52, 92, 66, fade(lighter(paper, 0.2), paper), 12, outline_of(paper), 4),
        rect(12, 36, 104, 24, fade(lighter(paper, 0.35), lighter(paper, 0.1)), 8, outline_of(paper), 4),
        rect(56, 36, 16, 82, ribbon, 3, outline_of(ribbon), 3),
        path("M64 36C44 8 20 18 34 34Z", ribbon, outline_of(ribbon), 3),
        path("M64 36C84 8 108 18 94 34Z", ribbon, outline_of(ribbon), 3),
        line("M26 64Q40 60 48 64", WHITE, 4, 0.6),
        sparkle(112, 22, 9, WHITE),
    ]


def pictures():
    yield "Images/Family/Apps/Present", picture(128, 128, _present())
    for name, second, paint, draw, species, ground in APPS:
        yield f"Images/Family/Apps/{name}Logo", picture(760, 240, _logo(second, paint))
        yield f"Images/Family/Apps/{name}Island", picture(*ISLAND_SIZE, _island(draw, species))
        yield f"Images/Family/Apps/{name}Icon", picture(256, 256, _icon(species, ground))


def other_files():
    """Files beside the assets, by their path in the repository."""
    for name, _, _, _, _, ground in APPS:
        for screen, drawing in SCREENS[name](ground):
            yield f"{CONTENT}/{screen}.svg", picture(800, 600, drawing)
