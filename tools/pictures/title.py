"""The layers of the title page, and the application's icon."""

from . import props
from .chapter_map import floating_rock
from .colour import CREAM, GLOW, GOLD, WHITE, darker
from .crate import DAY, crate
from .features import firefly, sparkle
from .geometry import curve, polar, spread
from .lettering import TITLE, rimmed_letters
from .svg import circle, fade, glow, line, path, picture, place, radial, rect
from .zalmors import axolotl, fennec, mole, snail, whale, zalmor

LOGO_EDGE = "#2a1660"


def word(text, size, baseline, paint, weight, middle=380, edge=LOGO_EDGE):
    """Title lettering. Rims fatten the letters; a second copy underneath gives them thickness."""

    def rimmed(rim):
        return rimmed_letters(text, TITLE, size, middle, baseline, rim, on_baseline=True, tracking=weight * 0.55)

    (edged, _), (painted, letters_within) = rimmed(weight + 16), rimmed(weight)
    depth = size / 18
    return [
        place(path(edged, edge), 0, depth),
        path(edged, edge),
        place(path(painted, darker(paint[-1], 0.35)), 0, depth * 0.8),
        path(painted, fade(*paint, within=letters_within)),
    ]


def _logo():
    return [
        glow(380, 100, 378, "#ffb0d8", 0.35, 0.26),
        word("Glimmerax", 112, 122, (CREAM, "#ffe27a", "#ffab3d"), 9),
        word("Algebra", 54, 188, (WHITE, "#8ff0d8"), 4),
        line("M246 172Q200 160 170 176T112 172M514 172Q560 160 590 176T648 172", GLOW, 4, 0.8, "0.1 11"),
        firefly(84, 176, 12, -18),
        firefly(676, 176, 12, 18),
        sparkle(52, 46, 17, WHITE),
        sparkle(706, 56, 14, WHITE),
        sparkle(470, 32, 10),
        sparkle(730, 104, 8),
    ]


def _island():
    """The crate in the middle, and the five Zalmors come to see what is in it."""

    def guest(species, stage, x, y, size, flip=False):
        return place(zalmor(species, stage), x, y, size, flip=flip)

    return [
        place(floating_rock("#6f62a8", "#62cf9c"), 450, 306, (2.02, 0.76)),
        props.palm(816, 300, 1.7, flip=True),
        props.cluster(806, 312, 0.62, "#5fe0f0", "#c48aff"),
        guest(whale, 6, 610, 158, 0.42),
        guest(snail, 7, 150, 318, 0.54),
        guest(mole, 5, 724, 326, 0.46),
        glow(450, 250, 170, GLOW, 0.9),
        place(crate(**DAY, flare=0.6), 450 - 36 * 1.7, 200, 1.7),
        guest(axolotl, 4, 322, 332, 0.48),
        guest(fennec, 5, 584, 332, 0.46),
        firefly(330, 120, 11, -14),
        line("M346 136Q380 170 404 140T440 180", GLOW, 3, 0.7, "0.1 9"),
        props.lotus(252, 338, 0.42),
        props.mushroom(784, 330, 0.3, "#ff8a3c", 8),
        [props.grass(x, y, 0.26, "#36a88c") for x, y in ((394, 334), (510, 336), (660, 338))],
    ]


def _swirl():
    def arm(start):
        points = [polar(70 + 135 * along, start - 150 * along) for along in spread(0, 1, 9)]
        return [
            line(curve(points), GLOW, 16, 0.07),
            line(curve(points), GLOW, 5, 0.14),
            [sparkle(x, y, 8) if step % 3 == 2 else circle(x, y, 2.6, CREAM) for step, (x, y) in enumerate(points)],
        ]

    return [arm(start) for start in range(0, 360, 72)]


def _icon():
    return [
        rect(6, 6, 244, 244, fade("#2c2478", "#8a4a9c", "#ff9f8a"), 54),
        place(props.stars(2, 16, 200, 110), 28, 20),
        glow(128, 130, 120, GLOW, 0.8),
        place(axolotl.portrait(), 128, 222, 0.6),
        place(crate(**DAY, flare=0.6), 128 - 36 * 1.5, 139, 1.5),
        [place(axolotl.paw(), x, 146, 0.62) for x in (86, 170)],
        sparkle(40, 190, 13, WHITE),
        sparkle(216, 176, 10, WHITE),
        rect(6, 6, 244, 244, "none", 54, darker(GOLD, 0.1), 5),
    ]


def pictures():
    beams = props.rays(450, 12, radial((0, GLOW, 0.5), (0.5, GLOW, 0.13), (1, GLOW, 0)))
    yield "Images/Title/Logo", picture(760, 220, _logo())
    yield "Images/Title/Island", picture(900, 440, _island())
    yield "Images/Title/Rays", picture(900, 900, place(beams, 450, 450))
    yield "Images/Title/Swirl", picture(440, 440, place(_swirl(), 220, 220))
    yield "Images/Title/Firefly", picture(40, 40, firefly(20, 19, 7))
    yield "Images/Icon", picture(256, 256, _icon())
