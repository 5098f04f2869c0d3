"""The account host's pictures: who is playing, their avatars, the signs of the session and the main menu's dressing.

An avatar's file name is its id, which profiles store: the ids below never change, and none of them is "none".
"""

from . import props
from .colour import CREAM, GLOW, GOLD, PUPIL, WHITE, darker, lighter, mix, outline_of
from .features import cheek, firefly, shine, sparkle
from .geometry import polar, polygon, scallops, spread, star
from .portraits import SKINS, avatar, face, head, person
from .svg import ball, circle, ellipse, fade, glow, line, mirrored, path, picture, place, solid, tube
from .title import word

BEAK = "#ff9d3c"
NOSE = "#6e2047"


def _owl():
    colour = "#5fa0e8"
    return [
        mirrored(solid("M40 -10Q62 10 48 42Q40 30 34 18Z", darker(colour, 0.12), 3.5)),
        solid("M-40 -28L-46 -58L-18 -42Q0 -47 18 -42L46 -58L40 -28Q52 4 42 34Q0 62 -42 34Q-52 4 -40 -28Z", colour, 4),
        path("M-24 22Q0 4 24 22Q22 48 0 50Q-22 48 -24 22Z", lighter(colour, 0.6)),
        [ellipse(side * 19, -16, 17, 16, lighter(colour, 0.75), outline_of(colour), 2.5) for side in (-1, 1)],
        face(-16, 19, 11, "#e08a2f", cheeks=False, mouth="none"),
        solid("M-7 -2L0 12L7 -2Q0 -6 -7 -2Z", BEAK, 2.5),
        line("M-12 30l4 5l4 -5M4 30l4 5l4 -5", darker(colour, 0.2), 2.4),
    ]


def _frog():
    colour = "#5cc85a"
    return [
        mirrored(solid("M12 -24A20 20 0 1 1 48 -24Q30 -16 12 -24Z", colour, 4)),
        solid("M-56 8Q-58 -28 -20 -30H20Q58 -28 56 8Q52 44 0 46Q-52 44 -56 8Z", colour, 4),
        shine(-34, -12, 10),
        path("M-34 22Q0 48 34 22Q20 40 0 40Q-20 40 -34 22Z", lighter(colour, 0.5)),
        face(-30, 29, 11, "#3a8a2a", mouth="none", cheeks=False),
        line("M-26 14Q0 30 26 14", PUPIL, 3.6),
        [cheek(side * 38, 16, 8) for side in (-1, 1)],
    ]


def _bear():
    colour = "#a8703f"
    return [
        [[ball(side * 36, -36, 16, 16, colour), circle(side * 36, -36, 8, lighter(colour, 0.45))] for side in (-1, 1)],
        head(0, 2, 48, 44, colour),
        ellipse(0, 20, 22, 16, lighter(colour, 0.55), outline_of(colour), 2.5),
        face(-6, 20, 9, "#6a3a1a", mouth_y=28),
        path("M-8 12Q0 8 8 12Q6 19 0 20Q-6 19 -8 12Z", PUPIL, PUPIL, 2),
    ]


def _cat():
    colour = "#8aa0c8"
    return [
        solid("M-46 -6L-44 -56L-14 -36Q0 -40 14 -36L44 -56L46 -6Q50 44 0 46Q-50 44 -46 -6Z", colour, 4),
        mirrored(path("M-38 -40L-37 -18L-22 -32Z", "#ffb0c8")),
        shine(-26, -22, 8),
        mirrored(path("M-10 -30L0 -20L10 -30Z", lighter(colour, 0.4))),
        face(-2, 19, 10, "#48b870", mouth="none"),
        path("M-5 16H5L0 22Z", "#ff7d96", "#c0506a", 2),
        line("M0 22Q-4 30 -10 28M0 22Q4 30 10 28", PUPIL, 2.6),
        mirrored(line("M30 18L54 14M30 24L54 26", darker(colour, 0.4), 1.8)),
    ]


def _rabbit():
    colour = "#f6c4d8"
    ear = [solid("M0 0Q-16 -40 -4 -66Q12 -40 8 0Z", colour, 3.5), path("M1 -6Q-8 -36 -3 -56Q6 -36 5 -6Z", "#ff8fb0")]
    return place(
        [
            place(ear, -16, -22, 1, -12),
            place(ear, 16, -22, 1, 14, True),
            head(0, 16, 42, 36, colour),
            face(8, 17, 9, "#c05090", mouth="none"),
            ellipse(0, 24, 5, 3.5, "#ff7d96", "#c0506a", 1.6),
            line("M0 27V32M-7 32Q0 38 7 32", PUPIL, 2.4),
            path("M-5 35H5V42Q0 44 -5 42Z", WHITE, darker(colour, 0.3), 1.4),
        ],
        0,
        12,
        0.84,
    )


def _penguin():
    colour = "#3a4a8c"
    return [
        mirrored(solid("M38 0Q58 14 52 38Q42 30 34 22Z", colour, 3.5)),
        solid("M0 -54Q44 -54 44 6Q44 52 0 52Q-44 52 -44 6Q-44 -54 0 -54Z", colour, 4),
        path("M0 -22Q8 -40 26 -36Q40 -20 32 12Q28 42 0 44Q-28 42 -32 12Q-40 -20 -26 -36Q-8 -40 0 -22Z", CREAM),
        shine(-24, -40, 8),
        face(-12, 16, 9, "#4a70d0", mouth="none"),
        solid("M-10 2Q0 -2 10 2L0 14Z", BEAK, 2.4),
    ]


def _turtle():
    shell, skin = "#2f9a88", "#9ad86a"
    plates = [
        [path(polygon(polar(13, angle, x, y) for angle in range(0, 360, 60)), "none", darker(shell, 0.35), 2.4)]
        for x, y in ((0, 20), (-26, 26), (26, 26), (-13, 2), (13, 2))
    ]
    return place(
        [
            solid("M-56 40Q-56 -14 0 -14Q56 -14 56 40Z", shell, 4),
            plates,
            tube("M-60 40H60", lighter(shell, 0.35), 6, 3),
            head(0, -22, 30, 26, skin),
            face(-26, 13, 8, "#2f6a2a", mouth_y=-10),
        ],
        0,
        0,
        0.9,
    )


def _lion():
    mane, fur = "#e8702a", "#ffc24d"
    rim = [polar(54, angle) for angle in range(0, 360, 30)]
    return [
        path(scallops(rim, 0.62), fade(lighter(mane, 0.2), mane), outline_of(mane), 4),
        [ball(side * 28, -28, 10, 10, fur, 3) for side in (-1, 1)],
        head(0, 4, 36, 34, fur),
        ellipse(0, 18, 17, 12, lighter(fur, 0.6)),
        face(-4, 14, 8.5, "#a85a1a", mouth_y=24),
        path("M-7 10Q0 6 7 10Q5 16 0 17Q-5 16 -7 10Z", NOSE, NOSE, 2),
    ]


def _octopus():
    colour = "#ff6f6f"
    legs = [
        tube(f"M{x} 18Q{x + lean} 40 {x + lean * 2} 46", colour, 12, 3.5)
        for x, lean in ((-32, -10), (-12, -4), (12, 4), (32, 10))
    ]
    return place(
        [
            legs,
            solid("M-44 18Q-50 -54 0 -54Q50 -54 44 18Q0 30 -44 18Z", colour, 4),
            shine(-24, -36, 9),
            [
                circle(x, y, r, lighter(colour, 0.5), opacity=0.8)
                for x, y, r in ((22, -36, 5), (32, -22, 3.5), (-30, -8, 3))
            ],
            face(-6, 16, 10, "#c03050", mouth_y=12),
        ],
        0,
        -3,
        0.94,
    )


def _bee():
    colour = "#ffd43d"
    stripe = darker("#5a3a2a", 0.1)
    return place(
        [
            mirrored(place(ellipse(0, 0, 22, 14, "#e8f6ff", "#8ab0d8", 2.5, 0.9), 32, -34, turn=-30)),
            mirrored(line("M10 -38Q14 -52 24 -56", PUPIL, 3)),
            mirrored(circle(24, -56, 4.5, PUPIL)),
            head(0, 4, 46, 42, colour),
            path("M-44 18Q0 30 44 18L40 30Q0 40 -40 30Z", stripe),
            path("M-28 40Q0 46 28 40L18 45Q0 48 -18 45Z", stripe),
            face(-8, 18, 10, "#8a5a1a", mouth_y=8),
        ],
        0,
        5,
        0.94,
    )


def _dragon():
    colour = "#9a6ae0"
    horn = solid("M0 0Q-4 -26 14 -40Q8 -20 16 -2Z", "#ffd98a", 3)
    return place(
        [
            mirrored(
                [
                    solid("M36 -4Q56 -40 70 -44Q64 -30 70 -20Q60 -20 62 -8Q52 -12 48 8Z", "#4fd0b0", 3),
                    line("M40 -6Q54 -26 66 -40", darker("#4fd0b0", 0.3), 2),
                ]
            ),
            mirrored(place(horn, 14, -34)),
            [
                solid(
                    polygon([(x - 7, -44 + abs(x) / 3), (x, -58 + abs(x) / 3), (x + 7, -44 + abs(x) / 3)]),
                    "#4fd0b0",
                    2.5,
                )
                for x in (-10, 10)
            ],
            solid("M-44 -10Q-46 -46 0 -46Q46 -46 44 -10Q54 16 40 34Q0 54 -40 34Q-54 16 -44 -10Z", colour, 4),
            shine(-24, -32, 9),
            ellipse(0, 24, 28, 16, lighter(colour, 0.45), outline_of(colour), 2.5),
            [ellipse(side * 10, 20, 3, 2.2, darker(colour, 0.5)) for side in (-1, 1)],
            face(-12, 18, 10, "#e8b02f", mouth_y=30, cheeks=False),
        ],
        0,
        8,
        0.82,
    )


def _hedgehog():
    spines, skin = "#8a5a4a", "#ffdcb0"
    rim = [polar(56 if step % 2 else 38, step * 15 - 180) for step in range(25)]
    return [
        path(polygon(rim) + "", spines, outline_of(spines), 4),
        solid("M-36 4Q-36 -30 0 -30Q36 -30 36 4Q36 46 0 48Q-36 46 -36 4Z", skin, 4),
        shine(-18, -16, 7),
        face(2, 14, 8.5, "#7a4a2a", mouth_y=30),
        ball(0, 20, 6, 5, PUPIL, 2),
    ]


# The ids are stored with the profiles: add new ones at the end, and never rename one.
AVATARS = {
    "owl": _owl,
    "frog": _frog,
    "bear": _bear,
    "cat": _cat,
    "rabbit": _rabbit,
    "penguin": _penguin,
    "turtle": _turtle,
    "lion": _lion,
    "octopus": _octopus,
    "bee": _bee,
    "dragon": _dragon,
    "hedgehog": _hedgehog,
}


# Who is playing


def _disc(colour):
    """The round ground of a kind of user, 220 units across, centred on the origin."""
    return [
        circle(0, 4, 108, darker(colour, 0.6)),
        circle(0, 0, 108, CREAM, darker(colour, 0.6), 2),
        circle(0, 0, 100, fade(lighter(colour, 0.45), lighter(colour, 0.1), colour)),
        line("M-74 -46A88 88 0 0 1 -30 -84", WHITE, 5, 0.45),
    ]


def _backpack(colour):
    return [
        solid("M-30 -30Q-30 -46 0 -46Q30 -46 30 -30V10H-30Z", colour, 4),
        solid("M-18 -12H18V6H-18Z", lighter(colour, 0.3), 3),
    ]


def _student():
    shirt = "#ff9d3c"
    return [
        _disc("#36b07a"),
        place(_backpack("#2f7fd8"), 0, 46, (1.7, 1.25)),
        place(person(SKINS[1], "#4a2a1a", shirt, 1.3, "ponytails"), 0, 108),
        tube("M-34 56L-30 108M34 56L30 108", "#2f7fd8", 9, 3),
        place(_book(), 58, 80, 1.0, 14),
    ]


def _book():
    cover = "#e84a6a"
    return [
        solid("M-22 -26H22V26H-22Z", cover, 3.5),
        path("M-16 -20H18V20H-16Z", CREAM),
        line("M-10 -10H12M-10 -2H12M-10 6H6", darker(cover, 0.2), 2.4),
        path(star(8, 16, -16), GOLD, outline_of(GOLD), 1.6),
    ]


def _chalkboard():
    frame = "#b9744a"
    return [
        solid("M-46 -34H46V34H-46Z", frame, 4),
        path("M-38 -26H38V26H-38Z", "#2f6a5a"),
        line(
            "M-32 -11L-27 -15V-1M-19 -8H-7M-13 -14V-2M0 -12Q6 -17 10 -12Q10 -7 0 -1H11M18 -10H28M18 -4H28",
            WHITE,
            3.2,
            0.9,
        ),
        line("M-28 12Q-10 6 6 14T30 12", GLOW, 2.6, 0.7),
    ]


def _teacher():
    return [
        _disc("#7a5ad8"),
        place(_chalkboard(), 46, 2, 1.0, 6),
        place(person(SKINS[0], "#8a4a2a", "#2fb5a8", 1.2, "bun", glasses=True), -30, 110),
    ]


def _parent():
    heart = "M0 14Q-26 -4 -24 -18Q-22 -30 -10 -30Q-2 -30 0 -20Q2 -30 10 -30Q22 -30 24 -18Q26 -4 0 14Z"
    return [
        _disc("#e0607e"),
        place(person(SKINS[2], "#2a1a1a", "#5a8ae8", 1.12, "short"), -26, 110),
        place(person(SKINS[3], "#c0782a", "#ffc93d", 0.74, "spiky"), 44, 110),
        tube("M-4 70Q12 62 22 66", SKINS[2], 9, 3),
        place(solid(heart, "#ff5f82", 3.5), 22, -54, 1.1),
    ]


# Signs of the session


def _cloud_badge(colour, glyph, dim=False):
    """A cloud with a round badge at its lower right; 64 units square."""
    cloud = "M12 46A11 11 0 0 1 14 24A15 15 0 0 1 36 14A13 13 0 0 1 52 30A9 9 0 0 1 52 46Z"
    body = mix(CREAM, "#8a90b8", 0.45) if dim else CREAM
    return [solid(cloud, body, 3), ball(46, 44, 14, 14, colour, 3), place(glyph, 46, 44)]


def _check():
    return line("M-6 0L-1.5 5L6.5 -5", WHITE, 3.6)


def _turning():
    return [
        line("M-7 -1A7 7 0 0 1 5 -5M7 1A7 7 0 0 1 -5 5", WHITE, 2.8),
        path("M3 -9L8 -4L1 -2Z", WHITE, WHITE, 1.6),
        path("M-3 9L-8 4L-1 2Z", WHITE, WHITE, 1.6),
    ]


def _clock():
    return [circle(0, 0, 8, "none", WHITE, 2.6), line("M0 -5V0L4 2.5", WHITE, 2.6)]


def _alarm():
    return [line("M0 -7V1.5", WHITE, 3.6), circle(0, 6.5, 2.1, WHITE)]


SYNC = {
    "Synchronised": ("#2fa860", _check(), False),
    "Synchronising": ("#2f7fd8", _turning(), False),
    "Waiting": ("#8a84a8", _clock(), True),
    "Failed": ("#e0465e", _alarm(), False),
}


def _status_light(colour, glyph):
    """A glass lamp in a brass cup, 48 units square. Its glyph tells the states apart without colour."""
    return [
        glow(24, 22, 24, colour, 0.8),
        solid("M10 30H38L35 42Q24 46 13 42Z", "#d9a04a", 2.5),
        ball(24, 22, 14, 14, colour, 3),
        place(glyph, 24, 22, 0.8),
        ellipse(19, 15, 5, 3, WHITE, opacity=0.7),
    ]


def _cross():
    return line("M-5 -5L5 5M5 -5L-5 5", WHITE, 3.6)


def _dots():
    return [circle(x, 0, 2.3, WHITE) for x in (-6, 0, 6)]


def _teacher_toggle(on):
    track = "#2fa860" if on else "#5a5880"
    knob_x = 92 if on else 36
    cap = [
        path("M-17 -4L0 -12L17 -4L0 4Z", "#3a4a8c", darker("#3a4a8c", 0.4), 2),
        path("M-9 0V8Q0 13 9 8V0L0 4Z", "#3a4a8c", darker("#3a4a8c", 0.4), 2),
        line("M14 -3V8", GOLD, 2.2),
        circle(14, 9, 2.4, GOLD),
    ]
    return [
        _track(track),
        on and glow(knob_x, 32, 34, GLOW, 0.6),
        ball(knob_x, 31, 24, 24, CREAM if on else "#c8c4dc", 3.5),
        place(cap, knob_x, 31, 1.1),
        on and sparkle(30, 30, 7, WHITE),
    ]


def _track(colour):
    return [
        path("M32 10H96A22 22 0 0 1 96 54H32A22 22 0 0 1 32 10Z", darker(colour, 0.55)),
        path(
            "M32 7H96A22 22 0 0 1 96 51H32A22 22 0 0 1 32 7Z", fade(darker(colour, 0.2), colour), outline_of(colour), 3
        ),
    ]


KEY_EDGE = "#6a48c4"


def _key():
    """A chunky key for a child's finger; the screen writes the digit on it."""
    return [
        path("M22 12H74Q86 12 86 24V78Q86 90 74 90H22Q10 90 10 78V24Q10 12 22 12Z", darker(KEY_EDGE, 0.55)),
        path(
            "M22 6H74Q86 6 86 18V70Q86 82 74 82H22Q10 82 10 70V18Q10 6 22 6Z",
            fade(WHITE, CREAM, "#f0e2c0"),
            darker(KEY_EDGE, 0.55),
            3,
        ),
        line("M20 24Q22 14 34 14", WHITE, 3.4, 0.9),
    ]


def _pedestal():
    """Where the carousel's chosen profile stands, 320 by 140; the profile's feet come at (160, 44)."""
    top, band = "#7a6ab8", "#4a3f9c"
    gems = [(x, 86 + 20 * (1 - ((x - 160) / 140) ** 2)) for x in spread(56, 264, 7)]
    return [
        glow(160, 70, 156, GLOW, 0.35, 0.4),
        path(
            "M24 44V78Q24 96 48 106Q160 146 272 106Q296 96 296 78V44Z",
            fade(darker(band, 0.05), darker(band, 0.4)),
            outline_of(band),
            4,
        ),
        line("M28 86Q40 112 100 122M220 122Q280 112 292 86", darker(band, 0.5), 3, 0.5),
        [ball(x, y, 6, 6, colour, 2) for (x, y), colour in zip(gems, ["#5fe0f0", "#ff9ec4"] * 4)],
        line("M26 54Q160 96 294 54", GOLD, 3.5, 0.8),
        ellipse(160, 44, 136, 30, fade(lighter(top, 0.4), top), outline_of(top), 4),
        ellipse(160, 44, 112, 22, "none", GLOW, 2.4, 0.55),
        [sparkle(x, y, s) for x, y, s in ((52, 36, 6), (270, 50, 5), (206, 28, 4))],
    ]


# The main menu


def _title():
    return [
        glow(420, 64, 380, "#ffb0d8", 0.3, 0.15),
        word("Glimmerax Algebra", 68, 90, (CREAM, "#ffe27a", "#ffab3d"), 7, middle=420),
        sparkle(24, 34, 12, WHITE),
        sparkle(816, 40, 10, WHITE),
        sparkle(740, 16, 6),
    ]


def _corner():
    """Stands in the lower left corner of a screen; a screen mirrors it for the right."""
    return [
        props.motes(5, 6, 20, 60, 260, 230, "#ffc4dc"),
        props.reeds(70, 300, 2.0, "#1f7f6c", "#c9788a"),
        props.cluster(150, 304, 0.7, "#5fe0f0", "#c48aff"),
        props.lily_pad(120, 300, 1.5, "#3c9d86"),
        props.lotus(108, 296, 0.8),
        props.grass(226, 304, 0.5, "#36a88c"),
        firefly(214, 120, 9, 14),
    ]


def _garland():
    return props.garland(-10, 1034, 8, 4, "#c8b0e8", ["#ffd84d", "#7ff0d0", "#ffa05c", "#ff9ec4"])


def pictures():
    for name, draw in AVATARS.items():
        yield f"Images/Account/Avatars/{name}", avatar(draw())
    for name, draw in (("Student", _student), ("Teacher", _teacher), ("Parent", _parent)):
        yield f"Images/Account/{name}", picture(240, 240, place(draw(), 120, 120))
    for name, (colour, glyph, dim) in SYNC.items():
        yield f"Images/Account/Sync{name}", picture(64, 64, _cloud_badge(colour, glyph, dim))
    for name, colour, glyph in (
        ("Green", "#2fb860", _check()),
        ("Amber", "#f09a10", _dots()),
        ("Red", "#e8404e", _cross()),
    ):
        yield f"Images/Account/Light{name}", picture(48, 48, _status_light(colour, glyph))
    yield "Images/Account/TeacherOn", picture(128, 64, _teacher_toggle(True))
    yield "Images/Account/TeacherOff", picture(128, 64, _teacher_toggle(False))
    yield "Images/Account/Key", picture(96, 96, _key())
    yield "Images/Account/Pedestal", picture(320, 140, _pedestal())
    yield "Images/Account/Title", picture(840, 128, _title())
    yield "Images/Account/Corner", picture(320, 320, _corner())
    yield "Images/Account/Garland", picture(1024, 112, _garland())
