"""The five islands as landscapes of 1024 by 768, in layers from the sky to the foreground.

They are stretched over screens of any shape, so they hold nothing that must stay round, and no characters. The sky
stays dark enough for white text; the afterglow lies low, under the level menu's grid and over its title.
"""

from dataclasses import dataclass
from typing import Callable

from . import props
from .colour import GLOW, WHITE
from .geometry import curve, spread
from .svg import fade, glow, line, linear, path, place, rect

WIDTH, HEIGHT = 1024, 768


def _sky(top, middle, low, afterglow, horizon=540, width=WIDTH):
    return rect(
        0,
        0,
        width,
        HEIGHT,
        linear(
            (0, top), (0.55 * horizon / HEIGHT, middle), (0.82 * horizon / HEIGHT, low), (horizon / HEIGHT, afterglow)
        ),
    )


def _both_sides(drawing):
    return [drawing, place(drawing, WIDTH, flip=True)]


def _lagoon():
    willow = [
        props.frond(x, -12, size, 180, colour, x % 20 == 0, 10)
        for x, size, colour in ((130, 1.1, "#1b6468"), (80, 1.9, "#1b6468"), (30, 3.0, "#1b6468"), (10, 2.0, "#2a8a78"))
    ]
    return [
        _sky("#14365a", "#1f6078", "#4f7690", "#f2adba"),
        props.stars(1, 70, WIDTH, 380),
        props.cloud(230, 500, 2.2, "#8d8fae", "#e5a6b8", 0.6),
        props.cloud(770, 478, 1.7, "#7f8aaa", "#d9a0b6", 0.5, True),
        props.ridge([470, 486, 520, 536, 542, 536, 508, 478, 492], "#4d8496"),
        [
            props.bush(x, y, rx, ry, "#2c7380")
            for x, y, rx, ry in (
                (20, 508, 90, 52),
                (130, 530, 70, 30),
                (225, 542, 50, 14),
                (1000, 500, 90, 60),
                (890, 530, 70, 28),
            )
        ],
        rect(0, 542, WIDTH, 226, fade("#58a3a8", "#1b6574", "#12495e", "#0d3650")),
        glow(512, 548, 380, "#ffc4c8", 0.6, 0.13),
        props.ripples(1, 34, WIDTH, 548, 760, "#c8f5e6"),
        [
            props.lily_pad(x, y, size, "#3c9d86", x > 500)
            for x, y, size in ((310, 580, 0.5), (380, 600, 0.62), (690, 574, 0.45), (770, 606, 0.8), (190, 622, 0.9))
        ],
        props.lotus(770, 604, 0.42),
        props.lotus(310, 579, 0.28),
        props.lotus(186, 620, 0.5),
        _both_sides(willow),
    ]


def _lagoon_front():
    return [
        props.reeds(14, 740, 1.9, "#1f7f6c", "#c9788a"),
        props.reeds(1022, 750, 1.6, "#1f7f6c", "#c9788a", True),
        props.lily_pad(70, 742, 1.6),
        props.lotus(62, 738, 0.95),
        props.lily_pad(966, 752, 1.35, flip=True),
    ]


def _wood():
    def trunk(x, girth, colour):
        return path(
            f"M{x - girth} 0Q{x - girth * 0.6} 380 {x - girth} 540Q{x - girth * 1.2} 600 {x - girth * 2.2} 630H{x + girth * 2.2}"
            f"Q{x + girth * 1.2} 600 {x + girth} 540Q{x + girth * 0.6} 380 {x + girth} 0Z",
            colour,
        )

    return [
        _sky("#1c3a2e", "#3a5c36", "#6d7238", "#f0b95a", 560),
        [
            trunk(x, girth, linear((0, "#264630"), (0.6, "#42603a"), (1, "#8f8c44")))
            for x, girth in ((200, 20), (370, 12), (620, 14), (820, 24))
        ],
        [
            props.mushroom_shadow(x, 575, size, "#7c8040", turn)
            for x, size, turn in ((290, 1.3, -6), (450, 0.7, 4), (560, 0.5, -5), (715, 1.15, 6))
        ],
        props.ridge([540, 556, 572, 562, 574, 552, 536], "#5c7238"),
        _both_sides(trunk(24, 52, fade("#183024", "#33472a"))),
        [
            props.bush(x, y, 130, ry, colour)
            for colour, y in (("#23472e", 8), ("#173426", -22))
            for x, ry in zip(spread(0, WIDTH, 6), (90, 46, 26, 26, 46, 90))
        ],
        props.mushroom(128, 618, 1.5, "#d9803a", -6, "#c9bd8c"),
        props.mushroom(900, 618, 1.7, "#cf6a3c", 5, "#c9bd8c"),
        props.ridge([596, 606, 622, 616, 624, 606, 592], fade("#44652f", "#24452a", "#173324")),
        props.mushroom(222, 630, 0.55, "#f0b040", 8),
        props.mushroom(790, 634, 0.48, "#f0b040", -8),
        [
            props.grass(x, y, 0.4, "#5c8438")
            for x, y in ((260, 640), (400, 634), (620, 642), (750, 640), (190, 720), (830, 730))
        ],
        props.motes(2, 26, 40, 200, 990, 640),
    ]


def _wood_front():
    return [
        [
            props.frond(x, 780, size, turn, "#4f8f3c", x > 500)
            for x, size, turn in ((6, 1.7, -6), (30, 1.2, 34), (1022, 1.6, 4))
        ],
        props.mushroom(52, 760, 0.9, "#ff8a3c", -5),
        props.mushroom(100, 768, 0.45, "#ffc14d", 12),
        props.stone(968, 784, 1.1, "#6f8a58"),
    ]


def _caves():
    return [
        _sky("#241a54", "#41308a", "#50509f", "#6fd0e6", 570),
        glow(512, 540, 420, "#8fe8ff", 0.35, 0.45),
        props.stars(3, 50, WIDTH, 420),
        props.spikes(1, 13, 260, fade("#33256f", "#483a94")),
        [
            props.cluster(x, 570, size, "#5f7fc8", edged=False)
            for x, size in ((250, 1.3), (420, 0.6), (600, 0.75), (770, 1.2))
        ],
        _both_sides(path("M0 0H120Q50 120 62 280T96 500Q116 570 190 590H0Z", fade("#261b5a", "#3a3488"))),
        props.spikes(2, 17, 130, "#1c1446"),
        rect(0, 566, WIDTH, 202, fade("#58b0d8", "#33509c", "#2a2a70")),
        props.ripples(3, 20, WIDTH, 570, 650, "#c8f8ff"),
        props.cluster(130, 622, 1.55, "#a878f0", "#7a68d8"),
        props.cluster(900, 620, 1.7, "#4fc4e8", "#7a68d8"),
        props.ridge([598, 608, 634, 648, 646, 632, 606, 594], fade("#3f3088", "#281e60", "#1c1446")),
        props.cluster(262, 650, 0.42, "#5fe0f0"),
        props.cluster(770, 646, 0.46, "#e08af0"),
        props.motes(3, 22, 60, 200, 970, 620, "#9ff0ff"),
    ]


def _caves_front():
    return [
        props.cluster(48, 764, 1.15, "#5fe0f0", "#b583ff"),
        props.stone(30, 790, 0.8, "#54449c"),
        props.stone(966, 786, 1.15, "#54449c"),
    ]


def _dunes():
    def dune(outline, crest, light, shade):
        return [path(outline, light), path(crest, shade)]

    gusts = [
        "M60 300q90 -30 190 -4t120 -14q14 -24 -10 -30t-18 18",
        "M640 210q80 -24 160 0t110 -12q12 -22 -10 -26t-14 16",
        "M560 430q90 -22 170 0t150 -6",
    ]
    return [
        _sky("#3f2058", "#8a3a66", "#b9525f", "#ffc56b"),
        props.stars(4, 50, WIDTH, 260),
        glow(512, 545, 330, GLOW, 0.85, 0.36),
        [line(gust, "#ffd9b0", 3, 0.18) for gust in gusts],
        props.cloud(200, 440, 1.9, "#b85a70", "#ec8a70", 0.6),
        props.cloud(830, 400, 1.5, "#a85070", "#d9756c", 0.6, True),
        path(
            "M690 560L704 486Q706 476 718 476H800Q812 476 814 488L832 560H790Q786 506 760 506T730 560ZM850 560L860 504H886L900 560Z",
            "#d9766a",
        ),
        dune(
            "M0 540Q120 520 230 492Q360 548 520 552T1024 530V768H0Z",
            "M230 492Q200 540 280 580H0V540Q120 520 230 492Z",
            "#f0a066",
            "#d97f62",
        ),
        dune(
            "M0 590Q300 610 520 584T850 540Q940 570 1024 574V768H0Z",
            "M850 540Q880 590 780 640H1024V574Q940 570 850 540Z",
            "#dc7c58",
            "#b85c58",
        ),
        props.palm(96, 620, 2.0, "#6c3458", "#6c3458", edged=False),
        props.palm(176, 626, 1.2, "#80405c", "#80405c", True, False),
        props.palm(956, 630, 1.7, "#6c3458", "#6c3458", True, False),
        props.ridge([606, 612, 636, 646, 634, 626, 618], fade("#a84e54", "#7a3650", "#54284a")),
        [
            line(f"M{x} {y}q30 -9 60 0t60 0", "#d9806a", 2.5, 0.35)
            for x, y in ((150, 668), (200, 690), (730, 670), (690, 742), (250, 746))
        ],
        props.motes(4, 14, 40, 380, 990, 640),
    ]


def _dunes_front():
    return [
        props.pennant(20, 750, 1.25, "#ffc93d"),
        props.agave(56, 766, 1.15),
        props.agave(1020, 740, 0.9),
        props.stone(966, 786, 1.15, "#d98a62"),
    ]


def _peaks():
    def bank(y, size, colour, underside, shift):
        return [
            [
                props.cloud(x + shift, y + step % 2 * 14, size, colour, underside, flip=step % 3 == 0)
                for step, x in enumerate(range(0, WIDTH + 100, int(size * 78)))
            ],
            rect(0, y - 2, WIDTH, HEIGHT - y + 2, underside),
        ]

    def aurora(heights, colour):
        along = spread(-20, WIDTH + 20, len(heights))
        return [
            line(curve(zip(along, (y - width / 3 for y in heights))), colour, width, 0.035)
            for width in (130, 96, 64, 36, 14)
        ]

    return [
        _sky("#161a4e", "#303a88", "#555ca8", "#d3c4ee", 570),
        aurora([300, 200, 250, 160, 110, 170], "#7ff0d8"),
        aurora([120, 100, 150, 280, 330, 270], "#e0a0ff"),
        props.stars(5, 130, WIDTH, 460),
        [props.peak(x, 590, size, "#7f84c8", "#c8ccf2") for x, size in ((330, 1.25), (480, 0.8), (690, 1.4))],
        bank(592, 1.3, "#cfcaf2", "#9a9cd8", 0),
        [props.peak(x, 640, size, "#4a52a4", "#dfe4fb") for x, size in ((190, 1.6), (50, 2.6), (850, 1.5), (980, 2.4))],
        bank(648, 1.7, "#9498d8", "#565cac", 40),
        bank(728, 2.3, "#484ea0", "#2e3480", -30),
        props.motes(5, 12, 40, 420, 990, 660, WHITE),
    ]


def _peaks_front():
    return [
        props.cloud(30, 776, 2.0, "#e6e8ff", "#8f96dc"),
        props.cloud(984, 790, 1.7, "#e6e8ff", "#8f96dc", flip=True),
    ]


def open_sea(width=WIDTH, horizon=500):
    """The archipelago from afar, behind the title, the chapter map and the plain menus."""

    def islet(x, size, colour):
        return place(
            [
                path("M-70 0Q-40 -8 -24 -24T16 -22Q34 -6 74 0Z", colour),
                props.palm(-4, -22, 0.3, colour, colour, edged=False),
            ],
            x,
            horizon + 1,
            size,
        )

    clouds = [
        props.cloud(x, horizon - lift, size, "#6f56a8", "#e08aa8", 0.55, step % 2 == 1)
        for step, (x, lift, size) in enumerate(
            zip(range(90, width, 290), (50, 130, 30, 96) * 2, (2.4, 1.3, 1.9, 2.2) * 2)
        )
    ]
    return [
        _sky("#171548", "#43318a", "#9a5298", "#ffb88a", horizon, width),
        props.stars(6, width // 9, width, horizon * 0.72),
        clouds,
        [islet(x, 1.3 - step % 3 * 0.35, "#7a4f98") for step, x in enumerate(range(70, width, 295))],
        rect(
            0,
            horizon,
            width,
            HEIGHT - horizon,
            linear((0, "#b873a4"), (0.2, "#4f3f92"), (0.55, "#28286c"), (1, "#16194c")),
        ),
        props.ripples(6, width // 18, width, horizon + 4, HEIGHT, "#ffcdb8"),
    ]


@dataclass(frozen=True)
class Chapter:
    landscape: Callable
    foreground: Callable  # keeps to the lower corners, clear of the deck
    boards: tuple  # the left one's colour and the right one's
    frame: str
    lamps: tuple  # the colours of the garland over each board
    trim: Callable  # (x, y): a small ornament for a board's corner


CHAPTERS = [
    Chapter(
        _lagoon,
        _lagoon_front,
        ("#12747c", "#7c4480"),
        "#9fe6cc",
        ("#ffb0d0", GLOW),
        lambda x, y: [props.lily_pad(x, y, 0.7), props.lotus(x, y, 0.48)],
    ),
    Chapter(
        _wood,
        _wood_front,
        ("#356a3c", "#96621f"),
        "#e0bd78",
        ("#ffb040", GLOW),
        lambda x, y: [props.mushroom(x - 8, y + 4, 0.42, turn=-8), props.mushroom(x + 17, y + 5, 0.26, "#ffc14d", 14)],
    ),
    Chapter(
        _caves,
        _caves_front,
        ("#583ca0", "#1c6490"),
        "#c4b4ff",
        ("#7fe8ff", "#e0a0ff"),
        lambda x, y: props.cluster(x, y + 4, 0.46, "#5fe0f0", "#d79aff"),
    ),
    Chapter(
        _dunes,
        _dunes_front,
        ("#9c3a5c", "#b4662a"),
        "#ffd592",
        (GLOW, "#ff9a7a"),
        lambda x, y: props.agave(x, y + 4, 0.58),
    ),
    Chapter(
        _peaks,
        _peaks_front,
        ("#3a409c", "#587098"),
        "#dfe4fb",
        (WHITE, "#a8c4ff"),
        lambda x, y: props.cloud(x, y + 10, 0.72, WHITE, "#aab0ec"),
    ),
]
