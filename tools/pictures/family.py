"""The family frame's pictures: its own logo and splash in daylight, its children's avatars and its islands overview.

The frame carries several games, so it has a look of its own: a sunny morning sky where the game has its dusk, drawn in
the same hand. An avatar's file name is the id that the family's profiles store, and each has an idle pose beside it.
"""

from . import props
from .chapter_map import floating_rock
from .buttons import padlock
from .colour import GLOW, GOLD, PUPIL, WHITE, darker, lighter, outline_of
from .features import cheek, shine, sparkle
from .geometry import polar, scallops, spread, star
from .portraits import SKINS, avatar, face, head
from .svg import (
    ball,
    circle,
    ellipse,
    fade,
    glow,
    line,
    mirrored,
    linear,
    path,
    picture,
    place,
    radial,
    rect,
    solid,
    tube,
)
from .title import word

SKY = ("#5fb8f0", "#9fdcff", "#e6f7ff")
SUN = "#ffd84d"
MEADOW = "#7ed35a"
LOGO_EDGE = "#1f4a9a"
BEAK = "#ffb02e"
WATTLE = "#ff4f5e"


# Avatars, drawn round the origin in a square of 120 units


def _chicken(idle):
    colour = "#fff6ec"
    wing = solid("M0 0Q22 4 26 26Q10 24 0 12Z", lighter(GOLD, 0.55), 3)
    return [
        [place(wing, side * 33, 6, 1, side * (-20 if idle else 0), side < 0) for side in (-1, 1)],
        [ball(x, y, 10, 11, WATTLE, 3) for x, y in ((-12, -46), (0, -52), (12, -46))],
        solid("M0 -46Q40 -46 40 4Q40 48 0 48Q-40 48 -40 4Q-40 -46 0 -46Z", colour, 4),
        shine(-20, -30, 8),
        face(-10, 16, 9, "#c07a2a", mouth="none", idle=idle),
        solid("M-9 6Q0 2 9 6L0 18Z", BEAK, 2.5),
        ball(0, 24, 4.5, 7, WATTLE, 2),
    ]


def _pumpkin(idle):
    colour = "#ff9230"
    leaf = solid("M0 0Q14 -16 30 -8Q18 6 0 0Z", "#5cb84a", 2.5)
    return [
        tube("M0 -36Q-2 -48 6 -56", "#6a8a2a", 7, 3),
        place(leaf, 4, -44, 1, -20 if idle else 0),
        [
            solid(
                f"M{x} -34Q{x + w} -34 {x + w} 6Q{x + w} 42 {x} 42Q{x - w} 42 {x - w} 6Q{x - w} -34 {x} -34Z",
                colour,
                3.5,
            )
            for x, w in ((-26, 28), (26, 28))
        ],
        solid("M0 -38Q30 -38 30 4Q30 44 0 44Q-30 44 -30 4Q-30 -38 0 -38Z", lighter(colour, 0.08), 3.5),
        shine(-14, -24, 7),
        face(-2, 18, 9, "#a8501a", mouth_y=20, idle=idle),
    ]


def _sheep(idle):
    wool, skin = "#fbf6ea", "#5a5068"
    rim = [polar(50, angle, 0, 0) for angle in range(0, 360, 30)]
    ear = place(solid("M0 -6Q22 -10 28 0Q22 10 0 6Z", skin, 2.5), 26, -2, turn=-20 if idle else 10)
    return [
        path(scallops(rim, 0.62), fade(WHITE, wool, "#e8e0d0"), "#a89cb0", 4),
        mirrored(ear),
        solid("M0 -28Q26 -28 26 6Q26 42 0 42Q-26 42 -26 6Q-26 -28 0 -28Z", skin, 3.5),
        path(scallops([polar(20, angle, 0, -30) for angle in range(150, 390, 40)][::-1], 0.7), WHITE, "#a89cb0", 2.5),
        face(2, 11, 8, "#2a1a3a", mouth_y=24, cheeks=False, idle=idle),
        mirrored(circle(12, 16, 4, "#ff9db4", opacity=0.6)),
    ]


def _antler(branches, colour, width):
    return [tube(branch, colour, width, 2.5) for branch in branches]


def _reindeer(idle):
    fur, antler = "#c8864a", "#e8c48a"
    branches = ("M12 -30Q20 -52 40 -58", "M20 -46Q18 -58 22 -66", "M30 -54Q42 -52 50 -44")
    return place(
        [
            mirrored(_antler(branches, antler, 5)),
            mirrored(place(solid("M0 0Q22 -14 32 -4Q20 8 0 6Z", fur, 3), 30, -16, turn=-12 if idle else 6)),
            head(0, 6, 34, 40, fur),
            ellipse(0, 26, 20, 16, lighter(fur, 0.5), outline_of(fur), 2.5),
            face(-6, 13, 8.5, "#6a3a1a", mouth="none", idle=idle),
            ball(0, 20, 9, 8, "#ff3f4f", 2.5),
            line("M-7 32Q0 38 7 32", PUPIL, 2.8),
        ],
        0,
        6,
        0.88,
    )


def _crab(idle):
    """Eyes on stalks and two pincers held out at its sides, which wave in the idle pose."""
    colour = "#ff5a4a"
    pincer = solid("M-14 0Q-22 -24 -5 -34L0 -18L9 -32Q22 -20 13 0Q0 8 -14 0Z", colour, 3.5)
    lift = 8 if idle else 0
    return place(
        [
            mirrored(line("M26 30L46 42M32 20L52 28", darker(colour, 0.3), 4)),
            mirrored(tube(f"M30 10Q42 8 {43 + lift / 4} {-4 - lift}", colour, 7, 3)),
            [place(pincer, side * (45 + lift / 4), -8 - lift, 1, side * (24 + 2 * lift), side < 0) for side in (-1, 1)],
            mirrored(line("M12 -14V-28", darker(colour, 0.3), 4)),
            solid("M-40 14Q-40 -18 0 -18Q40 -18 40 14Q40 40 0 40Q-40 40 -40 14Z", colour, 4),
            shine(-20, -6, 7),
            face(-30, 12, 8, "#2a1a3a", mouth_y=16, idle=idle),
        ],
        0,
        8,
        0.84,
    )


def _moose(idle):
    fur, antler = "#7a4a32", "#e8c48a"
    palm = "M10 -28Q20 -44 36 -40L40 -58L48 -44L56 -60L60 -40L66 -50Q68 -30 50 -24Q30 -18 10 -28Z"
    return place(
        [
            mirrored(solid(palm, antler, 3)),
            mirrored(place(solid("M0 0Q18 -12 28 -4Q18 8 0 6Z", fur, 3), 28, -14, turn=-10 if idle else 4)),
            solid("M-30 -18Q-30 -40 0 -40Q30 -40 30 -18L26 22Q34 48 0 48Q-34 48 -26 22Z", fur, 4),
            shine(-16, -28, 7),
            ellipse(0, 30, 24, 16, lighter(fur, 0.3), outline_of(fur), 2.5),
            [ellipse(side * 9, 28, 3.5, 2.6, darker(fur, 0.5)) for side in (-1, 1)],
            face(-12, 13, 8.5, "#3a1a0a", mouth_y=38, cheeks=False, idle=idle),
        ],
        0,
        6,
        0.82,
    )


def _robot(idle):
    metal = "#9ab8d8"
    return place(
        [
            tube("M0 -40V-52", darker(metal, 0.3), 4, 2.5),
            idle and glow(0, -56, 18, GLOW, 0.9),
            ball(0, -56, 7, 7, "#ff5a6a" if idle else "#ffc93d", 2.5),
            mirrored(solid("M40 -10H50Q54 -10 54 -6V14Q54 18 50 18H40Z", darker(metal, 0.15), 3)),
            solid("M-30 -40H30Q42 -40 42 -28V28Q42 40 30 40H-30Q-42 40 -42 28V-28Q-42 -40 -30 -40Z", metal, 4),
            path("M-30 -28H30V14H-30Z", fade("#e0fbff", "#a8e8f4"), "#2a3a6a", 2.6),
            shine(-28, -34, 6),
            face(-10, 14, 8.5, "#2fa8c8", mouth_y=4, cheeks=False, idle=idle),
            [circle(x, 28, 3.5, c) for x, c in ((-18, "#ff5a6a"), (-6, GOLD), (6, "#5fd06a"), (18, "#5fb8f0"))],
        ],
        0,
        6,
        0.92,
    )


def _panda(idle):
    black = "#2e2a3a"
    return [
        [ball(side * 34, -32, 15, 15, black, 3) for side in (-1, 1)],
        head(0, 4, 46, 42, "#fbfbff"),
        [place(ellipse(0, 0, 11, 15, black), side * 18, -2, turn=side * -30) for side in (-1, 1)],
        face(-4, 18, 8.5, "#5a4a7a", mouth_y=26, cheeks=False, idle=idle),
        path("M-7 12Q0 8 7 12Q5 18 0 19Q-5 18 -7 12Z", black, black, 2),
        mirrored(cheek(32, 22, 7)),
    ]


def _pizza(idle):
    crust, cheese = "#e0a050", "#ffd45a"
    return [
        solid("M-48 -30Q0 -48 48 -30L4 50Q0 54 -4 50Z", cheese, 4),
        [ball(x, y, r, r, "#e8463e", 2.5) for x, y, r in ((-30, -22, 6.5), (28, -24, 6), (6, 30, 5))],
        tube("M-48 -34Q0 -54 48 -34", crust, 12, 3.5),
        place(face(0, 10, 7.5, "#a8501a", mouth_y=13, idle=idle), 0, -8),
    ]


def _turkey(idle):
    """A round brown bird before a fan of bright feathers, which opens wider in the idle pose."""
    body = "#9a5a36"
    feathers = ["#ff6a4a", "#ffb02e", "#ffd84d", "#7ed35a", "#ffd84d", "#ffb02e", "#ff6a4a"]
    feather = "M0 0Q-17 -36 0 -66Q17 -36 0 0Z"
    fan = [
        place(
            [solid(feather, colour, 3), path("M0 -40Q-6 -52 0 -62Q6 -52 0 -40Z", lighter(colour, 0.6))],
            0,
            22,
            1,
            angle * (1.08 if idle else 1),
        )
        for angle, colour in zip(spread(-70, 70, 7), feathers)
    ]
    return [
        fan,
        mirrored(line("M8 42V52M8 52L2 56M8 52L14 56", "#e0902a", 3.2)),
        solid("M0 -14Q30 -14 30 16Q30 46 0 46Q-30 46 -30 16Q-30 -14 0 -14Z", body, 4),
        shine(-14, -4, 6),
        face(6, 12, 8, "#3a1a0a", mouth="none", idle=idle),
        tube("M-3 16Q-9 22 -8 30", WATTLE, 4, 1.6),
        solid("M-7 17Q0 13 7 17L0 27Z", BEAK, 2.5),
    ]


def _astronaut(idle):
    suit = "#f4f6ff"
    return [
        solid("M-44 56Q-46 22 -20 18H20Q46 22 44 56Z", suit, 4),
        circle(0, 38, 6, "#ff5a6a"),
        ball(0, -8, 46, 46, suit, 4),
        path("M-34 -8Q-34 -36 0 -36Q34 -36 34 -8Q34 22 0 22Q-34 22 -34 -8Z", "#2a3a7a", "#1a2448", 3),
        place(head(0, 0, 22, 22, SKINS[0], 2.5), 0, -6),
        place(face(0, 9, 6, "#4a70d0", idle=idle, mouth_y=8), 0, -8),
        line("M-24 -22Q-16 -30 -6 -30", WHITE, 4, 0.6),
        sparkle(26, -26, 5, WHITE),
    ]


def _glimmer(idle):
    """The avatar of a child who has not chosen one yet: a little sun."""
    rays = star(56, inner=0.78, tips=12)
    return [
        glow(0, 0, 60, GLOW, 0.6),
        place(path(rays, SUN, outline_of(SUN), 4), turn=15 if idle else 0),
        head(0, 0, 40, 40, lighter(SUN, 0.2)),
        face(-4, 15, 9, "#c07a2a", idle, mouth_y=14),
    ]


# The profiles store these ids, spelled exactly so; "default" is shown for one that is missing or unknown.
AVATARS = {
    "chicken": _chicken,
    "pumpkin": _pumpkin,
    "sheep": _sheep,
    "reindeer": _reindeer,
    "Crab": _crab,
    "moose": _moose,
    "robot": _robot,
    "panda": _panda,
    "pizza": _pizza,
    "turkey": _turkey,
    "astronaut": _astronaut,
    "default": _glimmer,
}


# The frame's own look


def _logo():
    """The frame's name in drawn letters, with the morning sun rising behind it."""
    return [
        glow(300, 120, 290, WHITE, 0.55, 0.4),
        place(props.rays(118, 16, radial((0, "#ffb02e", 0.9), (0.6, SUN, 0.55), (1, SUN, 0))), 300, 120, turn=6),
        ball(300, 120, 78, 78, SUN, 5),
        word("Brimlo", 150, 176, (WHITE, "#fff4c0", "#ffc23d"), 10, middle=296, edge=LOGO_EDGE),
        props.cloud(92, 232, 1.3, WHITE, "#cfeaff"),
        props.cloud(520, 230, 1.05, WHITE, "#cfeaff", flip=True),
        sparkle(560, 44, 14, WHITE),
        sparkle(40, 70, 10, WHITE),
    ]


def _meadow(width, height, horizon):
    """Sky, far hills, near hills and a few flowers, with the frame's name in the sun's glow; the grass in the middle
    stays free for the splash's turning ring."""
    logo_scale = width * 0.75 / 600
    return [
        rect(0, 0, width, height, fade(*SKY)),
        glow(width / 2, horizon * 0.42, width * 0.5, lighter(SUN, 0.5), 0.7),
        props.cloud(width * 0.18, horizon * 0.2, width / 420, WHITE, "#d8f0ff", 0.9),
        props.cloud(width * 0.84, horizon * 0.34, width / 520, WHITE, "#d8f0ff", 0.85, True),
        props.cloud(width * 0.3, horizon * 0.74, width / 640, WHITE, "#d8f0ff", 0.7),
        props.ridge([horizon + dy for dy in (20, -10, -30, -12, 10, 0, -24, -6)], "#a8e0a0", width, height),
        props.ridge([horizon + dy for dy in (70, 50, 40, 60, 80, 56, 40, 62)], "#8fd46a", width, height),
        props.ridge(
            [horizon + dy for dy in (150, 130, 140, 160, 150, 130, 140)], fade(MEADOW, "#5cb84a"), width, height
        ),
        [
            props.bush(x * width, horizon + dy, rx, ry, "#5cb84a", "#3a8a3a")
            for x, dy, rx, ry in ((0.06, 60, 60, 34), (0.94, 50, 70, 38))
        ],
        [
            _flower(x * width, horizon + dy * (height - horizon) / 260, colour, width / 480)
            for x, dy, colour in _FLOWERS
        ],
        place(_logo(), width / 2 - 300 * logo_scale, horizon * 0.42 - 120 * logo_scale, logo_scale),
    ]


_FLOWERS = ((0.12, 170, "#ff8aa8"), (0.2, 190, WHITE), (0.78, 176, "#ffd84d"), (0.88, 196, "#ff8aa8"))


def _flower(x, y, colour, size=1):
    return place(
        [
            line("M0 0V-16", "#3a8a3a", 2.4),
            [circle(*polar(6, angle, 0, -20), 5, colour, outline_of(colour), 1.4) for angle in range(0, 360, 72)],
            circle(0, -20, 4, SUN, outline_of(SUN), 1.4),
        ],
        x,
        y,
        size,
    )


def _island(stretch):
    """A floating meadow whose flat top holds the profile buttons; `stretch` widens and deepens it.

    What grows on it keeps to the back and the rim, so that the middle stays free for the buttons.
    """
    across, down = stretch
    rim_x, back_y = 196 * across, -34 * down
    tree = [
        tube("M0 0Q-4 -40 6 -76", "#a8744a", 12, 3),
        props.bush(6, -104, 54, 40, fade("#9ae27a", "#4fae4a"), "#2f7a3a"),
        [ball(x, y, 6, 6, "#ff6a5a", 2) for x, y in ((-18, -108), (16, -122), (28, -96), (-4, -88))],
    ]
    fall = path(
        "M-20 0Q-22 30 -16 60V150H16V60Q22 30 20 0Z", linear((0, "#8fe0ff"), (0.6, "#c8f4ff", 0.85), (1, WHITE, 0))
    )
    return [
        place(fall, 120 * across, 36 * down),
        place(floating_rock("#c89a6a", MEADOW), 0, 0, (across, down)),
        place(fall, 120 * across, 36 * down, (1, 0.3)),
        line(f"M{120 * across - 8} {40 * down}v60M{120 * across + 6} {44 * down}v44", WHITE, 2.5, 0.7),
        props.windmill(-130 * across, back_y + 6, 1.05, "#fff6ec"),
        place(tree, 150 * across, back_y + 4),
        props.palm(-rim_x + 8, 6, 0.9, "#4fc07a", "#b9744a"),
        props.bush(rim_x - 10, 4, 30, 20, "#5cb84a", "#3a8a3a"),
        props.pennant(-40 * across, back_y - 2, 0.5, "#ff8a5a"),
        [
            _flower(x * across, y * down, colour, 1.2)
            for x, y, colour in ((-170, 26, "#ff8aa8"), (-110, 38, WHITE), (90, 36, "#ffd84d"), (176, 20, "#ff8aa8"))
        ],
        [props.grass(x * across, y * down, 0.22, "#4fae4a") for x, y in ((-70, 40), (40, 42), (150, 32))],
        props.mushroom(-176 * across, 34 * down, 0.24, "#ff6a5a"),
    ]


def _cloud_layer(width, height, seed):
    """Clouds that drift across the overview. The screen wraps the strip round, so no cloud is cut by its sides."""
    spots = ((0.16, 0.7, 1.3), (0.44, 0.45, 0.9), (0.7, 0.8, 1.6), (0.9, 0.35, 0.8))
    clouds = []
    for index, (x, y, share) in enumerate(spots):
        size = share * height / 180
        half = 54 * size
        middle = min(max((x + seed * 0.13) % 1 * width, half), width - half)
        clouds.append(props.cloud(middle, y * height + 4, size, WHITE, "#d8f0ff", 0.92, flip=index % 2))
    return clouds


def _parents_gate():
    """A padlock with a grown-up's key beside it, on a round daylight ground; 160 units square."""
    key = "#ffc93d"
    return [
        circle(80, 84, 74, darker(SKY[0], 0.5)),
        circle(80, 80, 74, fade(SKY[2], SKY[1], SKY[0]), darker(SKY[0], 0.5), 3),
        line("M26 52A62 62 0 0 1 56 24", WHITE, 4, 0.6),
        place(padlock("#ff8a5a"), 70, 80, 0.92),
        place(
            [
                tube("M0 0H34M24 0V10M32 0V8", key, 5, 2.5),
                ball(-10, 0, 12, 12, key, 3),
                circle(-10, 0, 4.5, SKY[1], outline_of(key), 2),
            ],
            118,
            116,
            0.9,
            -40,
        ),
    ]


def _no_internet():
    """A sad little cloud under a signal that has gone out; 240 by 200."""
    signal = "#8a84a8"
    return [
        [line(f"M{120 - r} {96 - r * 0.2}A{r} {r} 0 0 1 {120 + r} {96 - r * 0.2}", signal, 9) for r in (26, 50, 74)],
        circle(120, 100, 8, signal),
        tube("M60 24L180 120", "#e0465e", 9, 3, WHITE),
        place(props.cloud(0, 0, 1.5, WHITE, "#cfe4f4"), 120, 186),
        place(face(-22, 14, 7, "#4a70d0", mouth="none"), 120, 186),
        line("M110 180Q120 172 130 180", PUPIL, 3),
    ]


# The colour-and-shape gate's shapes: white on the coloured tile, with a shade below and a soft shine; 100 units square.
GATE_EDGE = "#3a2a55"
GATE_SHADE = "#2b1f45"
GATE_SHAPES = {
    "Circle": lambda paint: circle(50, 49, 40, **paint),
    "Square": lambda paint: rect(12, 11, 76, 76, corner=10, **paint),
    "Triangle": lambda paint: path("M50 10L90 82Q92 88 85 88L15 88Q8 88 10 82Z", **paint),
    "Star": lambda paint: path(star(48, 50, 52, 0.48), **paint),
}
GATE_SHINES = {"Circle": "M28 36Q32 26 42 24", "Square": "M24 24H44", "Triangle": "M46 28L36 46", "Star": "M45 32L41 42"}


def _gate_shape(name):
    shape = GATE_SHAPES[name]
    return [
        place(shape({"fill": GATE_SHADE, "opacity": 0.25}), 0, 4),
        shape({"fill": WHITE, "edge": GATE_EDGE, "width": 4}),
        line(GATE_SHINES[name], "#e8f4ff", 6),
    ]


def pictures():
    for name in GATE_SHAPES:
        yield f"Images/Family/Shapes/{name}", picture(100, 100, _gate_shape(name))
    for name, draw in AVATARS.items():
        yield f"Images/Family/Avatars/{name}", avatar(draw(False))
        yield f"Images/Family/Avatars/{name}_idle", avatar(draw(True), idle=True)
    yield "Images/Family/Logo", picture(600, 240, _logo())
    yield "Images/Family/SplashPhone", picture(720, 1280, _meadow(720, 1280, 900))
    # The family's screens stand upright on a tablet too.
    yield "Images/Family/SplashTablet", picture(768, 1024, _meadow(768, 1024, 700))
    for name, size, stretch in (
        ("IslandPhoneFew", (640, 540, 270), (1.36, 1.2)),
        ("IslandPhoneMany", (640, 680, 300), (1.4, 1.7)),
        ("IslandTablet", (1000, 500, 260), (2.2, 1.2)),
    ):
        width, height, top = size
        yield f"Images/Family/{name}", picture(width, height, place(_island(stretch), width / 2, top))
    for seed, (name, width, height) in enumerate(
        (
            ("CloudsPhoneFew", 720, 280),
            ("CloudsPhoneMany", 720, 360),
            ("CloudsTabletFew", 1024, 240),
            ("CloudsTabletMany", 1024, 320),
        )
    ):
        yield f"Images/Family/{name}", picture(width, height, _cloud_layer(width, height, seed))
    yield "Images/Family/ParentsGate", picture(160, 160, _parents_gate())
    yield "Images/Family/NoInternet", picture(240, 200, _no_internet())
