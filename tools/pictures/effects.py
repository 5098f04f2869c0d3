"""The signs between cards, and the marks and flashes that come and go on the board."""

from .cards import waiting_slot
from .colour import CREAM, GLOW, GOLD, INK, NIGHT, PAPER, WHITE
from .features import gold_star, sparkle
from .geometry import polar, polygon, star, twinkle
from .svg import circle, drawn, glow, line, linear, path, picture, place, radial, rect, tube

BAR_PIECE = (8, 12)


def _bar_pieces(thickness, colour, rim):
    """A cap is the end of a longer bar that runs out of its picture."""
    return [
        picture(*BAR_PIECE, tube(outline, colour, thickness, 1.6, rim))
        for outline in ("M5 6H20", "M-12 6H20", "M-12 6H3")
    ]


def _ink(outline, thickness=4.4):
    return tube(outline, INK, thickness, 3.4, PAPER)


def _signs():
    yield "MultDiv/PntMult", picture(26, 26, circle(13, 13, 6.4, NIGHT, CREAM, 2.4))
    yield from zip(("MultDiv/BarreLeft", "MultDiv/BarreMiddle", "MultDiv/BarreRight"), _bar_pieces(5, CREAM, NIGHT))
    yield "MultDivT/CT04", picture(60, 52, circle(30, 27, 5, INK, PAPER, 1.6))
    yield from zip(
        ("MultDivT/BarreLeft_t", "MultDivT/BarreMiddle_t", "MultDivT/BarreRight_t"), _bar_pieces(4.2, INK, PAPER)
    )
    yield "MultDivT/egal_t2", picture(56, 56, _ink("M13 22L43 21.4M13 35L43 34.4", 5))
    yield "MultDivT/CT06", picture(40, 40, _ink("M12 21H28M20 13V29"))
    yield "MultDivT/CT05", picture(40, 40, _ink("M12 21H28"))


def _halo(colour, strength):
    """Lies over a card, so it glows inwards from the card's edge."""
    rings = [
        rect(inset, inset, 72 - 2 * inset, 72 - 2 * inset, "none", 14 - inset, colour, 2.2, strength * opacity)
        for inset, opacity in ((5, 0.6), (7, 0.35), (9, 0.15))
    ]
    return [
        rings,
        rect(2.2, 2.2, 67.6, 67.6, "none", 12, colour, 4.4),
        rect(2.2, 2.2, 67.6, 67.6, "none", 12, WHITE, 1.3),
    ]


def _tap(rings):
    ripples = [
        [circle(64, 64, radius, "none", NIGHT, 8, 0.35), circle(64, 64, radius, "none", GLOW, 4.5)]
        for radius in (32, 50)[:rings]
    ]
    return [glow(64, 64, 62, GLOW, 0.6), ripples, circle(64, 64, 14, WHITE, GOLD, 4)]


def _verdict(outline, colour, rim):
    return [circle(32, 32, 25, colour, rim, 3), line(outline, WHITE, 7)]


def _star_strip(won):
    return [gold_star(19 + 35 * at, 20, 17.5, colour=GOLD if at < won else "#565a86") for at in range(3)]


def _radar_beam():
    """Its apex is the lower left corner; it turns clockwise, so the lower edge leads and the rest trails off."""
    paint = linear((0, WHITE, 0.2), (0.7, WHITE, 0.13), (1, WHITE, 0), across=True)
    wedges = [path(polygon([(0, 48), (96, 48), polar(96, -angle, 0, 48)]), paint) for angle in (2, 5, 9, 14, 20, 27)]
    return [wedges, rect(0, 47.2, 96, 0.8, linear((0, WHITE), (0.7, WHITE, 0.8), (1, WHITE, 0), across=True))]


def _lightning():
    bolt = path("M-9 -70L-30 -160L-6 -152L-20 -268L30 -128L6 -136L12 -70Z", WHITE, GOLD, 5)
    return place(
        [
            glow(0, 0, 280, GLOW, 1),
            path(star(250, inner=0.42, tips=14), radial((0, WHITE), (0.6, GLOW, 0.8), (1, GOLD, 0.1))),
            [place(bolt, turn=angle, scale=1 - step % 2 * 0.16) for step, angle in enumerate(range(10, 370, 45))],
            glow(0, 0, 170, WHITE, 1),
            [sparkle(*polar(235, angle), 16) for angle in range(32, 392, 45)],
        ],
        280,
        280,
    )


def _marks():
    yield "halo", picture(72, 72, _halo("#ffc21f", 0.7))
    yield "halo2", picture(
        72,
        72,
        [
            rect(3, 3, 66, 66, "#b6ffc8", 12, opacity=0.25),
            _halo("#2fe07a", 1),
            path(twinkle(9, 62, 10), WHITE),
            path(twinkle(7, 9, 62), WHITE),
        ],
    )
    yield "EffetSnap", picture(72, 72, rect(1, 1, 70, 70, GLOW, 6, GOLD, 2, 0.4))
    yield "gauffre", picture(
        90,
        90,
        [
            [rect(at, at, 90 - 2 * at, 90 - 2 * at, GLOW, 23 - at, opacity=0.16) for at in (1, 4, 7, 9)],
            place(waiting_slot(), 9, 9),
        ],
    )
    yield "main2", picture(96, 112, drawn("hand"))
    yield "Tap", picture(128, 128, _tap(1))
    yield "DoubleTap", picture(128, 128, _tap(2))
    yield "black64", picture(64, 64, rect(0, 0, 64, 64, "#000000"))
    yield "Tick64", picture(64, 64, _verdict("M20 33L29 42L45 23", "#35b866", "#c9ffd9"))
    yield "Cross64", picture(64, 64, _verdict("M23 23L41 41M41 23L23 41", "#e0607a", "#ffd9e0"))
    yield "pointill", picture(440, 6, [circle(x, 3, 2, CREAM, INK, 0.6) for x in range(4, 424, 12)])
    yield "Sparkle", picture(32, 32, [glow(16, 16, 16, WHITE, 0.8), path(twinkle(14, 16, 16), WHITE)])
    yield "Etoiles/Etoile", picture(64, 64, gold_star(32, 34, 31))
    for won in range(4):
        yield f"Etoiles/{won}Etoiles", picture(108, 38, _star_strip(won))


def pictures():
    for name, text in (*_signs(), *_marks()):
        yield f"Images/Fx/{name}", text
    yield "Images/fond/CadrePointille", picture(420, 580, rect(5, 28, 410, 527, "none", 26, GLOW, 6, dashes="16 16"))
    yield "Anims/FxRadar/Radar", picture(96, 48, _radar_beam())
    yield "Anims/Explosion/eclair", picture(560, 560, _lightning())
