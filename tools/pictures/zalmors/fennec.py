"""The dunes' Zalmor: a fennec whose tail becomes a comet."""

from ..colour import CREAM, GLOW, GOLD, PUPIL, WHITE, darker, outline_of
from ..features import cheek, crown, eye, gold_star, happy_eye, laugh, shine, sparkle
from ..geometry import twinkle
from ..svg import ball, ellipse, fade, glow, line, mirrored, path, place, solid

FUR = "#ffc878"
EAR = "#ff8f8a"
CORAL = "#ff6a5c"
SCARF = "#2fb5a8"
IRIS = "#d9782f"


def _ear(stage):
    """The right one; it grows from the origin."""
    return [
        solid("M-34 4C-44 -70 10 -128 76 -146C100 -80 84 -10 36 34Z", FUR, 4.5),
        path("M-12 0C-18 -58 18 -102 64 -120C78 -70 64 -18 30 14Z", fade(darker(EAR, 0.08), "#ffc0ac")),
        path("M-12 2L-4 -40L8 -22L26 -52L26 -20L48 -26L30 16Z", CREAM),
        stage >= 7 and [glow(74, -138, 22, GLOW, 0.9), path(twinkle(16, 74, -138), WHITE, GOLD, 2)],
    ]


def _head(stage, ears=1.0):
    """Centred on the origin."""
    outline = "M0 -64C44 -64 72 -42 78 -10L98 2L84 12L96 26L74 32C56 54 26 62 0 62S-56 54 -74 32L-96 26L-84 12L-98 2L-78 -10C-72 -42 -44 -64 0 -64Z"
    return [
        mirrored(place(_ear(stage), 40, -44, ears)),
        solid(outline, FUR, 4.5),
        path(
            "M0 4Q16 24 44 18Q66 10 81 14L90 24L72 29C54 52 26 59 0 59S-54 52 -72 29L-90 24L-81 14Q-66 10 -44 18Q-16 24 0 4Z",
            CREAM,
        ),
        shine(-38, -46, 13, -22),
        eye(-36, -4, 17, IRIS),
        eye(36, -4, 17, IRIS),
        mirrored(cheek(58, 26, 11)),
        laugh(0, 31, 13) if stage in (4, 6, 8) else line("M-15 32Q-7 42 0 30Q7 42 15 32", PUPIL, 3.4),
        path("M-9 18Q0 14 9 18Q6 27 0 28Q-6 27 -9 18Z", PUPIL, PUPIL, 2),
        stage >= 5 and path(twinkle(15, 0, -36), CORAL),
    ]


def _body(stage):
    return [
        mirrored([ball(44, -34, 28, 32, FUR), ball(58, -8, 22, 11, CREAM, 3.5)]),
        solid("M-34 -124Q-58 -70 -48 -8H48Q58 -70 34 -124Z", FUR, 4.5),
        path("M-28 -116Q-34 -80 -16 -68L-10 -76L0 -52L10 -76L16 -68Q34 -80 28 -116Z", CREAM),
        mirrored(
            [
                line("M5 -44V-10M36 -56L35 -12", outline_of(FUR), 3.6),
                ball(20, -7, 18, 12, CREAM, 3.5),
                line("M16 -4v7M25 -4v7", outline_of(FUR), 2.2),
            ]
        ),
        stage >= 4
        and [
            solid("M-40 -116Q-80 -122 -100 -92Q-84 -92 -76 -86Q-82 -74 -80 -62Q-50 -76 -38 -106Z", SCARF, 3.5),
            solid("M-44 -122H44Q40 -98 0 -80Q-40 -98 -44 -122Z", SCARF, 3.5),
            stage >= 6 and gold_star(0, -94, 13),
        ],
    ]


def _brush(size):
    return place(
        [
            solid("M0 14C70 30 128 -10 118 -80Q114 -116 92 -142Q84 -112 58 -96C26 -76 44 -34 0 -26Z", FUR, 4.5 / size),
            path("M92 -136Q112 -112 116 -76L102 -86L94 -68L82 -86L62 -78L60 -94Q84 -110 92 -136Z", CREAM),
        ],
        44,
        -26,
        size,
    )


def _comet(size, splendid):
    """The tail sweeps up to a smiling star, and its flames stream back the way that it came."""

    def flames(outline, top, bottom):
        return path(outline, fade(top, bottom), outline_of(bottom), 3.6 / size)

    return place(
        [
            splendid
            and [
                flames(
                    "M160 -200C214 -130 214 -60 176 4C180 -20 178 -36 172 -50C160 -10 130 24 84 36C130 -20 150 -120 140 -200Z",
                    "#ffa8e0",
                    "#a878f0",
                ),
                flames("M120 -190C70 -160 40 -110 44 -60L110 -80Z", "#a8f4ff", "#5fc4e8"),
            ],
            flames(
                "M112 -186Q84 -150 72 -110L88 -120C72 -70 40 -36 0 -28V14C44 30 84 24 116 6L98 2C130 -8 156 -30 168 -62L152 -54C176 -84 186 -116 182 -146L172 -132Q170 -170 154 -196Z",
                "#ffab4c",
                CORAL,
            ),
            path(
                "M122 -186Q106 -150 102 -116L112 -124C98 -64 56 -22 0 -16V4C40 12 76 2 102 -18L88 -18C122 -38 144 -66 150 -100L158 -92Q166 -150 148 -190Z",
                fade("#ffe45c", FUR),
            ),
            path("M128 -186Q134 -104 76 -36Q158 -96 146 -186Z", fade(WHITE, GLOW)),
            glow(132, -204, 80, GLOW, 1),
            gold_star(132, -204, 62, -10, "#ffdc4d"),
            place(
                [happy_eye(-12, -2, 7), happy_eye(12, -2, 7), laugh(0, 6, 7), mirrored(cheek(20, 8, 5))],
                132,
                -204,
                turn=-10,
            ),
            sparkle(160, -96, 9, WHITE),
            sparkle(116, -26, 7, WHITE),
        ],
        40,
        -26,
        size,
    )


def _tail(stage):
    if stage <= 5:
        return [
            _brush({3: 0.55, 4: 0.95, 5: 1.05}[stage]),
            stage == 5 and [glow(142, -180, 54, GLOW, 0.9), gold_star(142, -182, 24, 14)],
        ]
    return _comet({6: 0.8, 7: 0.96, 8: 1.04}[stage], stage == 8)


def draw(stage):
    if stage == 1:
        fluff = [
            mirrored(place(_ear(stage), 30, -104, 0.36)),
            ball(0, -62, 68, 62, FUR),
            ellipse(0, -32, 38, 24, CREAM),
            shine(-34, -100, 12),
        ]
        return [
            glow(0, -70, 106, GOLD, 0.7),
            fluff,
            eye(-26, -62, 14, IRIS),
            eye(26, -62, 14, IRIS),
            mirrored(cheek(46, -38, 9)),
            ellipse(0, -44, 6, 4.5, PUPIL),
            line("M-10 -35Q-5 -28 0 -38Q5 -28 10 -35", PUPIL, 2.6),
        ]
    if stage == 2:
        return [
            place(_brush(0.55), 16, 6),
            place(_head(stage, 0.72), 0, -62, 0.88),
            mirrored(ball(30, -8, 19, 12, CREAM, 3.5)),
        ]
    return [
        stage == 8 and glow(0, -180, 208, "#ffb070", 0.7),
        place(
            [
                _tail(stage),
                _body(stage),
                place(
                    [_head(stage), stage == 8 and crown(0, -58, 30, gem=SCARF)], 0, -172, turn=-5 if stage % 2 else 4
                ),
            ],
            {3: 0, 4: -14, 5: -18, 6: -34}.get(stage, -52),
            6,
        ),
        stage >= 7 and [sparkle(184, -310, 14), sparkle(-176, -110, 11)],
        stage == 8
        and [
            gold_star(-168, -40, 17, -14),
            gold_star(130, -344, 15, 20),
            gold_star(-46, -346, 13),
            sparkle(-150, -170, 9),
        ],
    ]
