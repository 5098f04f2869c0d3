"""The chapter map: five floating islands before a wide evening sea."""

from . import props
from .colour import GLOW, WHITE, darker, lighter, outline_of
from .features import sparkle
from .geometry import curve, spread
from .scenery import HEIGHT, open_sea
from .svg import ellipse, fade, glow, line, linear, path, picture, place, solid, tube

PANORAMA_WIDTH = 2304
ISLAND_SIZE = (480, 500)
GROUND = (240, 330)  # where the feet of a Zalmor come when its picture is centred on the island's


def floating_rock(rock, turf):
    """The origin is the middle of its flat top, which is 420 units wide."""
    outline = "M-204 6Q-198 62 -160 78Q-146 118 -108 112Q-84 140 -50 134Q-22 172 8 164Q40 160 56 130Q100 138 120 104Q160 104 172 70Q200 54 204 6Z"
    hem = [
        (x, 44 * (1 - (x / 212) ** 2) ** 0.5 + (20 if step % 2 else 8)) for step, x in enumerate(spread(200, -200, 19))
    ]
    return [
        path(outline, fade(rock, darker(rock, 0.35))),
        path(
            "M204 6Q200 54 172 70Q160 104 120 104Q100 138 56 130Q40 160 8 164Q40 120 44 96Q100 100 120 50Z",
            darker(rock, 0.6),
            opacity=0.3,
        ),
        line(
            "M-160 78Q-120 92 -84 88M-50 134Q-40 116 -14 112M120 104Q104 98 96 84M-60 84Q-20 96 24 88",
            darker(rock, 0.42),
            3,
        ),
        line(outline, outline_of(darker(rock, 0.3)), 4),
        path(curve([(210, 0), *hem, (-210, 0)]) + "Z", darker(turf, 0.2), outline_of(turf), 4),
        ellipse(0, 0, 210, 44, fade(darker(turf, 0.08), lighter(turf, 0.2))),
        line("M-210 0A210 44 0 0 1 210 0", outline_of(turf), 4),
        [place(props.stone(0, 0, size, rock), x, y, turn=170) for x, y, size in ((-178, 118, 0.3), (150, 136, 0.24))],
    ]


def _lagoon():
    willow = [
        tube("M-160 -14Q-176 -110 -128 -200", "#8a6a6c", 18, 3.5),
        tube("M-160 -110Q-186 -140 -186 -180", "#8a6a6c", 8, 3.5),
        [
            props.frond(x, -200, size, 180, "#5fd0a4", x > -140)
            for x, size in ((-186, 1.0), (-150, 0.6), (-86, 0.6), (-52, 0.5))
        ],
        props.bush(-128, -226, 88, 42, fade("#8ff0c4", "#36a88c"), "#1c6a64"),
        props.motes(7, 7, -200, -255, -60, -200, "#ffc4dc"),
    ]
    fall = path(
        "M84 26Q104 34 104 70V166H144V60Q144 26 126 18Z", linear((0, "#7fe0e6"), (0.6, "#b8f4f4", 0.85), (1, WHITE, 0))
    )
    return [
        floating_rock("#6f7fa0", "#62cf9c"),
        willow,
        props.reeds(168, -12, 1.5, "#2f9f80", "#e08aa0"),
        props.reeds(124, -24, 1.0, "#2f9f80", "#e08aa0", True),
        ellipse(6, 2, 166, 31, fade("#2f9fb8", "#7fe0e6"), "#24808c", 2.5),
        fall,
        line("M114 56V120M126 44V100M135 76V140", WHITE, 2.5, 0.7),
        props.lily_pad(0, 4, 1.6),
        props.lily_pad(-128, 6, 0.6),
        props.lotus(-130, 4, 0.62),
        props.lotus(150, 14, 0.74),
        [props.frond(x, 44, size, 180, "#4cc08c", x < -130) for x, size in ((-150, 0.7), (-112, 0.9))],
    ]


def _wood():
    door = [
        solid("M-9 0V-18A9 9 0 0 1 9 -18V0Z", "#a85a2c", 2.4),
        glow(0, -56, 20, GLOW, 0.9),
        ellipse(0, -56, 7, 8, GLOW, "#8a5a2c", 2.4),
    ]
    return [
        tube("M-90 100q-14 30 4 52M70 110q18 20 8 46", "#8a5c3c", 4, 2),
        floating_rock("#96643f", "#86b846"),
        props.bush(-60, -44, 60, 24, "#4a8438", "#2c5a2c"),
        props.bush(70, -42, 56, 20, "#4a8438", "#2c5a2c"),
        place(props.mushroom(0, 0, 1.65, "#f0642f"), -130, -10, (1, 1.45), -1),
        place(door, -130, -10, 1.15),
        place(props.mushroom(0, 0, 1.3, "#ffb02f"), 142, -14, (1, 1.4), 4),
        props.frond(176, 4, 0.75, 14, "#3f8438"),
        props.mushroom(128, 24, 0.55, "#ff8a3c", 6),
        props.mushroom(-176, 20, 0.4, "#ffc14d", -10),
        props.mushroom(162, 22, 0.3, "#ffc14d", 16),
        [props.grass(x, y, 0.26, "#55923a") for x, y in ((-104, 28), (-60, 38), (84, 34))],
        props.motes(8, 9, -100, -260, 200, -150),
    ]


def _caves():
    return [
        [
            props.crystal(x, y, size, turn, colour)
            for x, y, size, turn, colour in (
                (-120, 80, 0.72, 196, "#5fe0f0"),
                (84, 100, 0.62, 166, "#e08af0"),
                (146, 60, 0.6, 150, "#5fe0f0"),
            )
        ],
        solid("M-176 -10Q-186 -120 -120 -176Q-70 -240 10 -232Q100 -228 136 -160Q186 -110 178 -10Z", "#6450b0"),
        path("M-120 -10Q-128 -120 -70 -166Q0 -210 70 -166Q128 -120 120 -10Z", fade("#1c1446", "#33509c"), "#382878", 4),
        path("M-62 -172l14 36l12 -46ZM20 -188l14 30l12 -22ZM62 -172l12 40l14 -26Z", "#54429c"),
        props.cluster(-30, -222, 0.7, "#e08af0", "#a878f0"),
        props.crystal(84, -200, 0.5, 28, "#5fe0f0"),
        floating_rock("#54449c", "#9a86dc"),
        props.cluster(-152, 4, 1.3, "#5fe0f0", "#a878f0"),
        props.cluster(158, 2, 1.15, "#d08af8", "#5fe0f0"),
        props.cluster(108, 32, 0.34, "#5fe0f0"),
        sparkle(-164, -140, 12, WHITE),
        sparkle(172, -128, 9, WHITE),
    ]


def _dunes():
    return [
        solid("M-190 -6Q-110 -40 -50 -112Q30 -50 190 -10Z", "#f7a85c"),
        path("M-50 -112Q-70 -60 -10 -20H-170Q-104 -46 -50 -112Z", "#dc7c58", opacity=0.7),
        floating_rock("#d9705c", "#ffcb70"),
        props.windmill(140, -8, 1.62, "#ff8a70"),
        props.palm(-164, 0, 1.75),
        props.agave(178, 16, 0.55),
        props.agave(-128, 26, 0.45),
        props.stone(112, 30, 0.3, "#e8866a"),
        line("M-84 24q20 -7 40 0t40 0M20 32q16 -6 32 0", "#e8a04c", 2.5),
        line("M-90 -230q50 -18 100 0t60 -12q6 -18 -10 -20t-10 14M-40 -204q30 -8 70 2", "#ffe6c0", 3.5, 0.6),
    ]


def _peaks():
    def puff(x, y, size, flip=False):
        return props.cloud(x, y, size, WHITE, "#aab0ec", flip=flip)

    return [
        place(props.peak(0, 0, 1.5, "#6a72c8", WHITE, True), 84, -8, (1, 1.6)),
        place(props.peak(0, 0, 1.6, "#565eb8", WHITE, True), -72, -8, (1, 1.8)),
        puff(-150, -150, 0.9),
        puff(164, -110, 0.8, True),
        floating_rock("#565eb8", "#dfe4fb"),
        puff(-160, 46, 1.35),
        puff(156, 54, 1.4, True),
        puff(-64, 76, 0.95, True),
        puff(70, 130, 0.8),
        props.pennant(84, -244, 0.5, "#ffc93d"),
        sparkle(20, -270, 10),
        sparkle(-170, -250, 8),
        sparkle(200, -180, 7),
    ]


def pictures():
    yield "Images/Map/Panorama", picture(
        PANORAMA_WIDTH, HEIGHT, [open_sea(PANORAMA_WIDTH, 520), props.crescent(880, 96, 0.85)]
    )
    for number, island in enumerate((_lagoon, _wood, _caves, _dunes, _peaks), 1):
        yield f"Images/Map/Island{number}", picture(*ISLAND_SIZE, place(island(), *GROUND))
