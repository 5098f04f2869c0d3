"""What grows and lies about on the islands. A prop stands on (x, y); at size 1 it is about 100 units tall or wide."""

from random import Random

from .colour import CREAM, GLOW, GOLD, WHITE, darker, lighter, mix, outline_of
from .geometry import curve, polar, polygon, scallops, spread, twinkle
from .svg import ball, circle, ellipse, fade, glow, line, path, place, solid, tube


def ridge(heights, fill, width=1024, bottom=768):
    """Rolling ground through evenly spaced heights."""
    return path(curve(zip(spread(-20, width + 20, len(heights)), heights)) + f"V{bottom}H-20Z", fill)


def stars(seed, count, width, height):
    random = Random(seed)
    spots = [(random.uniform(0, width), height * random.random() ** 1.4, random.random()) for _ in range(count)]
    return [
        path(twinkle(9 * size - 2, x, y), CREAM, opacity=0.8)
        if size > 0.86
        else circle(x, y, 0.8 + 1.3 * size, WHITE, opacity=0.25 + 0.5 * size)
        for x, y, size in spots
    ]


def motes(seed, count, left, top, right, bottom, colour=GLOW):
    random = Random(seed)
    spots = [(random.uniform(left, right), random.uniform(top, bottom), random.uniform(1.4, 3)) for _ in range(count)]
    return [[glow(x, y, size * 5, colour, 0.6), circle(x, y, size, lighter(colour, 0.5))] for x, y, size in spots]


def ripples(seed, count, width, top, bottom, colour):
    random = Random(seed)
    rows = [(random.uniform(-40, width), top + (bottom - top) * depth**1.6, depth) for depth in spread(0.1, 1, count)]
    return [
        line(
            f"M{x:.0f} {y:.0f}h{random.uniform(30, 70) * (0.6 + depth):.0f}",
            colour,
            1.5 + 2.5 * depth,
            0.42 - 0.28 * depth,
        )
        for x, y, depth in rows
    ]


def cloud(x, y, size, colour, underside=None, opacity=None, flip=False):
    outline = "M-52 0A11 11 0 0 1 -46 -20A16 16 0 0 1 -22 -31A21 21 0 0 1 18 -33A14 14 0 0 1 39 -21A11 11 0 1 1 50 0Z"
    return place(path(outline, fade(colour, underside or colour), opacity=opacity), x, y, size, flip=flip)


def bush(x, y, rx, ry, fill, edge=None):
    rim = [(x + rx * dx, y + ry * dy) for dx, dy in (polar(1, angle) for angle in range(8, 368, 36))]
    return path(scallops(rim, 0.62), fill, edge, 3)


def stone(x, y, size, colour):
    return place(solid("M-46 0Q-52 -30 -22 -46Q14 -60 38 -36Q54 -16 46 0Q0 10 -46 0Z", colour, 2.6 / size), x, y, size)


def grass(x, y, size, colour):
    return place(
        path("M-22 0Q-26 -26 -44 -44Q-16 -34 -8 -12Q-12 -46 0 -72Q12 -44 8 -12Q18 -36 42 -50Q26 -26 22 0Z", colour),
        x,
        y,
        size,
    )


def lily_pad(x, y, size, colour="#4cc08c", flip=False):
    return place(
        [
            ellipse(0, 4, 58, 19, "none", lighter(colour, 0.5), 1.4, 0.35),
            path("M0 0L34 12A50 16 0 1 1 47 5Z", fade(lighter(colour, 0.2), colour), outline_of(colour), 2),
            line("M0 0L-36 -6M0 0L-28 9M0 0L-6 -12M0 0L28 -9M0 0L4 12", darker(colour, 0.22), 1.3),
        ],
        x,
        y,
        size,
        flip=flip,
    )


def lotus(x, y, size, colour="#ff9ec4"):
    def petals(angles, tone, length):
        petal = path(
            "M0 0C-22 -14 -16 -42 0 -56C16 -42 22 -14 0 0Z", fade(lighter(tone, 0.55), tone), darker(colour, 0.35), 2
        )
        return [place(petal, turn=angle, scale=length) for angle in angles]

    return place(
        [
            glow(0, -24, 80, lighter(colour, 0.4), 0.5),
            petals((-52, 52, -18, 18), darker(colour, 0.12), 1),
            circle(0, -28, 12, GLOW),
            petals((-76, 76, -38, 38, 0), colour, 0.8),
        ],
        x,
        y,
        size,
    )


def reeds(x, y, size, colour, heads, flip=False):
    stems = [
        [
            line(f"M{foot} 0Q{foot} {-height / 2} {foot + lean} {-height}", colour, 2.4),
            line(f"M{foot + lean * 0.74} {-height * 0.84}L{foot + lean * 0.94} {-height * 0.96}", heads, 7),
        ]
        for foot, lean, height in ((-10, -14, 88), (0, 4, 112), (9, 22, 76))
    ]
    return place([stems, grass(0, 0, 0.95, colour)], x, y, size, flip=flip)


def frond(x, y, size, turn, colour, flip=False, leaves=8):
    """A leafy stem that rises from (x, y) and bows to the right: a fern, or upside down a trailing vine."""
    stem = [(34 * along**2, -100 * along) for along in spread(0, 1, leaves + 1)]
    leaf = "M0 0Q9 -7.5 24 0Q9 7.5 0 0Z"
    pairs = [
        place(path(leaf, colour), *at, 1.1 - 0.65 * step / leaves, angle + 34 * step / leaves)
        for step, at in enumerate(stem)
        if step
        for angle in (-28, -152)
    ]
    return place([line(curve(stem), colour, 2), pairs], x, y, size, turn, flip)


def mushroom(x, y, size, cap="#ff9d3c", turn=0, stalk="#f6e3bd"):
    edge = min(4, 3 / size)
    spots = ((-30, -76, 8, 5.5), (-2, -92, 9, 5), (27, -79, 7.5, 5.5), (0, -71, 5, 3.5), (42, -66, 3.6, 2.8))
    return place(
        [
            glow(0, -66, 66, cap, 0.7),
            ellipse(0, -57, 50, 10, lighter(cap, 0.65), outline_of(cap), edge),
            solid("M-9 -64Q-9 -26 -16 -4Q0 6 16 -4Q9 -26 9 -64Z", stalk, edge),
            solid("M-54 -59C-52 -116 52 -116 54 -59Q50 -53 42 -57Q0 -68 -42 -57Q-50 -53 -54 -59Z", cap, edge),
            [ellipse(*spot, lighter(cap, 0.78)) for spot in spots],
        ],
        x,
        y,
        size,
        turn,
    )


def mushroom_shadow(x, y, size, colour, turn=0):
    return place(
        path("M-7 -62Q-5 -26 -12 8H12Q5 -26 7 -62Q30 -56 50 -62C46 -104 -46 -104 -50 -62Q-30 -56 -7 -62Z", colour),
        x,
        y,
        size,
        turn,
    )


def crystal(x, y, size, turn, colour, edged=True):
    whole = "M-12 0L-18 -72L0 -100L18 -72L12 0Z"
    return place(
        [
            path(whole, fade(lighter(colour, 0.15), darker(colour, 0.14)) if edged else colour),
            path("M-12 0L-18 -72L0 -100L-7 -70L-5 0Z", lighter(colour, 0.55 if edged else 0.07)),
            path("M12 0L18 -72L0 -100L8 -70L5 0Z", darker(colour, 0.24 if edged else 0.1)),
            edged
            and [
                path("M-7 -70L0 -100L8 -70Z", lighter(colour, 0.75)),
                line(whole, outline_of(colour), min(5, 3 / size)),
            ],
        ],
        x,
        y,
        size,
        turn,
    )


def cluster(x, y, size, colour, second=None, edged=True):
    shards = (
        (-20, 0.7, -24, second),
        (22, 0.78, 20, second),
        (0, 1, -3, None),
        (-26, 0.4, -52, None),
        (26, 0.42, 54, None),
    )
    return [
        edged and glow(x, y - 48 * size, 66 * size, colour, 0.7),
        [
            crystal(x + offset * size, y, size * share, turn, tone or colour, edged)
            for offset, share, turn, tone in shards
        ],
    ]


def palm(x, y, size, leaves="#3fae8a", trunk="#b9744a", flip=False, edged=True):
    leaf = path(
        "M0 0Q26 -26 54 4L43 0L41 5L32 -2L28 3L20 -3Q10 -2 0 3Z", leaves, edged and outline_of(leaves) or None, 1.4
    )
    return place(
        [
            path("M-6 0Q-4 -52 13 -90L19 -88Q6 -50 7 0Q0 3 -6 0Z", trunk, edged and outline_of(trunk) or None, 1.4),
            edged and line("M-5 -15l11 1M-3 -31l10 2M0 -47l9 2M4 -62l8 3", darker(trunk, 0.3), 1.2),
            [place(leaf, 16, -90, 0.92, side * angle, side < 0) for angle in (-48, 34, -6) for side in (-1, 1)],
            edged and [ball(12, -86, 4.4, 4.4, GOLD, 1.2), ball(20, -85, 4.4, 4.4, GOLD, 1.2)],
        ],
        x,
        y,
        size,
        flip=flip,
    )


def agave(x, y, size, colour="#4fb59b"):
    leaf = solid("M-7 0Q-16 -34 0 -70Q16 -34 7 0Z", colour, 2.6)
    return place(
        [place(leaf, turn=angle, scale=1 - abs(angle) / 260) for angle in (-68, 68, -44, 44, -21, 21, 0)], x, y, size
    )


def pennant(x, y, size, colour):
    return place(
        [
            tube("M0 0V-100", "#b9744a", 3, 1.6),
            ball(0, -102, 4, 4, GOLD, 1.4),
            solid("M2 -96Q20 -104 34 -93T66 -92Q48 -74 32 -78T2 -72Z", colour, 2),
        ],
        x,
        y,
        size,
    )


def windmill(x, y, size, sails):
    sail = [
        solid("M-6 -14H6L15 -62Q0 -68 -15 -62Z", sails, 1.8),
        line("M-8 -30H8M-11 -46H11", darker(sails, 0.25), 1.2),
        tube("M0 0V-64", "#b9744a", 2.4, 1.2),
    ]
    return place(
        [
            solid("M-30 0L-19 -92H19L30 0Q0 7 -30 0Z", CREAM, 2.4),
            solid("M-25 -90Q-10 -104 0 -120Q10 -104 25 -90Q0 -84 -25 -90Z", "#2fb5a8", 2.4),
            solid("M-8 2V-16A8 8 0 0 1 8 -16V2Z", "#c9643c", 1.8),
            [place(sail, 0, -92, 0.82, angle) for angle in range(14, 374, 72)],
            ball(0, -92, 5, 5, GOLD, 1.6),
        ],
        x,
        y,
        size,
    )


def garland(left, right, y, swags, cord, colours):
    """A string of lamps that hangs in even swags."""
    span, lamps = (right - left) / swags, []
    for swag in range(swags):
        for step, along in enumerate((0.22, 0.5, 0.78)):
            x, drop, colour = (
                left + span * (swag + along),
                y + 64 * along * (1 - along) + 6,
                colours[(swag * 3 + step) % len(colours)],
            )
            lamps += [glow(x, drop, 20, colour, 0.6), ellipse(x, drop, 4.6, 6, lighter(colour, 0.35))]
    return [line(f"M{left} {y}" + f"q{span / 2:.1f} 32 {span:.1f} 0" * swags, cord, 1.8, 0.7), lamps]


def peak(x, y, size, rock, snow, edged=False):
    whole = "M-80 0L-42 -52L-32 -48L-5 -97Q0 -104 5 -97L38 -44L46 -47L82 0Z"
    return place(
        [
            path(whole, rock),
            path("M-22 -66L-5 -97Q0 -104 5 -97L27 -62L15 -68L7 -56L-3 -69L-13 -59Z", snow),
            path("M0 -100L5 -97L38 -44L46 -47L82 0H14L22 -26L4 -50L8 -72Z", darker(rock, 0.6), opacity=0.22),
            edged and line(whole, outline_of(rock), 3 / size),
        ],
        x,
        y,
        size,
    )


def spikes(seed, count, longest, fill, width=1024):
    """A cave's ceiling. The points are longest at the sides, where nothing else is drawn."""
    random = Random(seed)
    step = width / count
    outline = "M0 0V30"
    for at in range(count):
        length = 40 + longest * random.uniform(0.35, 1) * (0.25 + 3 * (at / (count - 1) - 0.5) ** 2)
        middle = (at + 0.5) * step
        outline += f"Q{middle - step / 5:.0f} 30 {middle - 4:.0f} {length:.0f}q4 10 8 0Q{middle + step / 5:.0f} 30 {(at + 1) * step:.0f} 30"
    return path(outline + "V0Z", fill)


def rays(radius, count, paint):
    """Beams that fan out from the origin."""
    step = 360 / count
    return path(
        "".join(polygon([(0, 0), polar(radius, at * step), polar(radius, (at + 0.45) * step)]) for at in range(count)),
        paint,
    )


def crescent(x, y, size):
    return place(
        [
            glow(0, 0, 150, mix(GLOW, WHITE, 0.4), 0.35),
            path("M6 -50A50 50 0 1 0 48 16A40 40 0 0 1 6 -50Z", fade(CREAM, "#ffdf8f")),
        ],
        x,
        y,
        size,
    )
