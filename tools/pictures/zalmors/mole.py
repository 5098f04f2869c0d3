"""The caves' Zalmor: a mole that grows a coat of gems."""

from .. import props
from ..colour import CREAM, GOLD, PUPIL, WHITE, darker, lighter, outline_of
from ..features import cheek, crown, eye, laugh, shine, smile, sparkle
from ..geometry import polar, spread
from ..svg import ball, circle, ellipse, glow, line, mirrored, path, place, rect, solid, tube

FUR = "#a08cdc"
PAW = "#ffb6c4"
NOSE = "#ff6f9c"
ROCK = "#7464b4"
CYAN, VIOLET, ROSE = "#5fe0f0", "#c48aff", "#ff8fd0"
RAINBOW = [ROSE, "#ffb05c", "#ffe45c", "#7ff0a8", CYAN, VIOLET]
IRIS = "#3fb8e0"


def _gem(x, y, size, colour, turn=0):
    whole = "M-20 -6L-11 -17H11L20 -6L0 19Z"
    return place(
        [
            glow(0, 0, 40, colour, 0.8),
            path(whole, colour),
            path("M-20 -6L-11 -17H11L20 -6Z", lighter(colour, 0.55)),
            path("M7 -6H20L0 19Z", darker(colour, 0.22)),
            line("M-7 -6L0 19M-11 -17L-7 -6L0 -17L7 -6L11 -17", WHITE, 1.2, 0.8),
            line(whole, outline_of(colour), 2.4),
        ],
        x,
        y,
        size / 20,
        turn,
    )


def _fan(count, widest, reach, size, colours):
    """Crystals that stand out all round the back; they are longest at the top, where there is most room."""
    shards = [
        (angle, colours[min(at, count - 1 - at) % len(colours)])
        for at, angle in enumerate(spread(-widest, widest, count))
    ]
    return [
        props.crystal(
            *polar(reach * (1 - abs(angle) / 330), angle - 90, 0, -120), size * (1 - abs(angle) / 520), angle, colour
        )
        for angle, colour in sorted(shards, key=lambda shard: -abs(shard[0]))
    ]


def _coat(stage):
    return {
        3: lambda: _fan(1, 0, 110, 0.7, [CYAN]),
        4: lambda: _fan(3, 24, 104, 0.95, [VIOLET, CYAN]),
        5: lambda: _fan(7, 72, 96, 1.05, [CYAN, VIOLET]),
        6: lambda: [_fan(9, 108, 92, 1.35, [VIOLET]), _fan(8, 96, 88, 1.0, [CYAN])],
        7: lambda: [_fan(11, 116, 96, 1.5, [ROSE, VIOLET]), _fan(10, 104, 90, 1.1, [CYAN])],
        8: lambda: [_fan(13, 120, 100, 1.6, RAINBOW), _fan(12, 110, 92, 1.15, ["#d8f8ff", CYAN])],
    }[stage]()


def _face(stage):
    """The nose is at the origin."""
    spectacles = stage >= 5 and [
        mirrored([circle(38, -30, 29, "none", darker(GOLD, 0.45), 7), circle(38, -30, 29, "none", GOLD, 3.6)]),
        tube("M-9 -33Q0 -40 9 -33", GOLD, 3, 1.6),
    ]
    return [
        ellipse(0, 12, 44, 32, lighter(FUR, 0.66)),
        eye(-38, -30, 17, IRIS),
        eye(38, -30, 17, IRIS),
        mirrored(cheek(64, 10, 14)),
        spectacles,
        mirrored(line("M34 8L78 -2M36 18L78 24", CREAM, 2.4)),
        laugh(0, 18, 18) if stage in (4, 6, 8) else smile(0, 18, 18),
        rect(-7.5, 21, 15, 11, WHITE, 3, PUPIL, 1.8),
        line("M0 22V31", PUPIL, 1.2),
        ball(0, -1, 19, 14, NOSE, 3),
        shine(-6, -6, 6, -15),
    ]


def _paw(x, y, turn):
    claws = [
        place(solid("M-7 0Q-6 -16 0 -23Q6 -16 7 0Z", CREAM, 2.6), *polar(21, angle - 90), turn=angle)
        for angle in (-50, -17, 17, 50)
    ]
    return place([claws, ball(0, 0, 27, 25, PAW), ellipse(0, 3, 12, 10, darker(PAW, 0.12))], x, y, turn=turn)


def _body(stage):
    raised = stage in (4, 6, 8)
    return [
        mirrored([ball(52, -8, 36, 16, PAW), line("M58 -6v11M72 -7v8", outline_of(PAW), 3)]),
        solid(
            "M0 -246C62 -246 88 -196 94 -150C112 -90 116 -10 0 -10S-112 -90 -94 -150C-88 -196 -62 -246 0 -246Z",
            FUR,
            4.5,
        ),
        ellipse(0, -62, 56, 44, lighter(FUR, 0.5)),
        shine(-44, -220, 16, -34),
        place(_face(stage), 0, -152),
        stage >= 7
        and [line("M-62 -116Q0 -62 62 -116", GOLD, 5, dashes="1 8"), _gem(0, -66, 27, ROSE if stage == 8 else CYAN)],
        _paw(-104, -104, -48) if raised else _paw(-78, -76, 118),
        stage >= 6 and _staff(stage),
        _paw(108, -92, 50) if stage >= 6 else _paw(78, -76, -118),
    ]


def _staff(stage):
    if stage == 6:
        return place(
            [tube("M0 70V-78", "#b9744a", 9, 3), solid("M-52 -56Q0 -112 52 -56Q0 -78 -52 -56Z", "#dfe6f7", 3.5)],
            122,
            -92,
            turn=16,
        )
    return place(
        [tube("M0 90V-84", GOLD, 8, 3), _gem(0, -104, 32, "#ffe45c" if stage == 8 else "#7ff0a8")], 122, -92, turn=14
    )


def _geode():
    return [
        glow(0, -70, 106, CYAN, 0.7),
        props.crystal(14, -104, 0.62, 14, CYAN),
        props.crystal(-12, -108, 0.4, -20, VIOLET),
        solid("M-72 -20Q-84 -84 -38 -116Q10 -134 52 -104Q84 -70 72 -20Q60 2 0 2T-72 -20Z", FUR),
        shine(-38, -96, 13),
        eye(-26, -62, 14, IRIS),
        eye(26, -62, 14, IRIS),
        mirrored(cheek(48, -38, 10)),
        ball(0, -44, 9, 7, NOSE, 2.4),
        smile(0, -30, 9),
    ]


def _molehill():
    return [
        place(
            [
                props.crystal(0, -230, 0.6, 0, CYAN),
                solid("M-96 -90C-96 -190 -66 -246 0 -246S96 -190 96 -90Z", FUR, 5),
                place(_face(2), 0, -156),
            ],
            0,
            36,
            0.8,
        ),
        solid("M-128 0Q-120 -34 -88 -36Q-70 -58 -40 -46Q0 -58 40 -46Q70 -58 88 -36Q120 -34 128 0Q0 16 -128 0Z", ROCK),
        mirrored(place(_paw(0, 0, 170), 62, -48, 0.72)),
        props.crystal(-104, -8, 0.4, -26, VIOLET),
        props.stone(14, -6, 0.24, FUR),
    ]


def draw(stage):
    if stage <= 2:
        return _geode() if stage == 1 else _molehill()
    return [
        stage >= 7 and glow(0, -175, 212, CYAN, 0.8 if stage == 8 else 0.45),
        _coat(stage),
        _body(stage),
        stage == 8
        and [
            crown(0, -236, 44, gem=CYAN),
            _gem(-172, -306, 19, CYAN, -18),
            _gem(172, -312, 19, ROSE, 18),
            mirrored(props.cluster(146, 14, 0.5, VIOLET, CYAN)),
            sparkle(-108, -348, 13, WHITE),
            sparkle(112, -352, 11, WHITE),
        ],
    ]
