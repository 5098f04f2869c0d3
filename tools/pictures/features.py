"""Faces and glimmers: what makes all the characters look drawn by one hand."""

from .colour import BLUSH, GLOW, GOLD, PUPIL, WHITE, darker, lighter, mix
from .geometry import star, twinkle
from .svg import ball, circle, ellipse, fade, glow, line, path, place, solid


def eye(x, y, size, iris="#7a5ad0"):
    """A large, glossy eye; `size` is half its width."""
    return place(
        [
            ellipse(0, 0, 10, 11.6, PUPIL),
            path("M-7.4 3.4Q0 8 7.4 3.4Q6 9.8 0 9.8Q-6 9.8 -7.4 3.4Z", iris),
            circle(-3, -4.4, 4, WHITE),
            circle(4.2, 2.4, 1.8, WHITE),
        ],
        x,
        y,
        size / 10,
    )


def happy_eye(x, y, size):
    return place(line("M-9 3Q0 -9 9 3", PUPIL, 4), x, y, size / 10)


def sleeping_eye(x, y, size):
    return place(line("M-9 -1Q0 9 9 -1", PUPIL, 3.6), x, y, size / 10)


def smile(x, y, size):
    return place(line("M-10 0Q0 9 10 0", PUPIL, min(3.6, 42 / size)), x, y, size / 10)


def laugh(x, y, size):
    return place(
        [
            path("M-10 0Q0 2.4 10 0Q9 12 0 12Q-9 12 -10 0Z", "#6e2047", PUPIL, min(2, 30 / size)),
            path("M-5.6 9.4Q0 4 5.6 9.4Q3 11.3 0 11.3Q-3 11.3 -5.6 9.4Z", BLUSH),
        ],
        x,
        y,
        size / 10,
    )


def cheek(x, y, size):
    return ellipse(x, y, size, size * 0.62, BLUSH, opacity=0.55)


def shine(x, y, size, turn=-30):
    return place(ellipse(0, 0, size, size * 0.42, WHITE, opacity=0.6), x, y, turn=turn)


def sparkle(x, y, size, colour=GLOW):
    return [glow(x, y, size * 1.7, colour, 0.5), path(twinkle(size, x, y), lighter(colour, 0.45))]


def gold_star(x, y, size, turn=0, colour=GOLD):
    """A plump star with round tips."""
    outline = star(20, inner=0.54)
    paint = fade(lighter(colour, 0.45), colour, darker(colour, 0.08))
    return place(
        [
            path(outline, darker(colour, 0.42), darker(colour, 0.42), 10),
            path(outline, paint, paint, 5),
            line("M-5 -9L-1 -16", WHITE, 2.6, 0.8),
        ],
        x,
        y,
        size / 25,
        turn,
    )


def firefly(x, y, size, turn=0):
    """Seen from the front, hovering; `size` is the radius of its lamp."""
    wings = [
        place(ellipse(0, -9, 5.5, 10, "#e4f6ff", "#7fa8d8", 1.2), side * 4, -8, turn=side * 62) for side in (-1, 1)
    ]
    head = "#7a5cc8"
    return place(
        [
            glow(0, 2, 26, GLOW, 0.8),
            wings,
            ball(0, 2, 10, 10, "#ffe14d", 1.5),
            line("M-2 -16Q-3 -21 -7 -21M2 -16Q3 -21 7 -21", mix(head, WHITE, 0.3), 1.4),
            ball(0, -10, 7.4, 6.6, head, 1.4),
            [[circle(side * 3, -10.5, 2.4, WHITE), circle(side * 2.8, -10.2, 1.3, PUPIL)] for side in (-1, 1)],
        ],
        x,
        y,
        size / 10,
        turn,
    )


def crown(x, y, size, turn=0, gem="#ff6f91"):
    return place(
        [
            solid("M-22 0L-28 -28L-13 -16L0 -35L13 -16L28 -28L22 0Q0 6 -22 0Z", GOLD, 3),
            [ball(tip_x, tip_y, 4.4, 4.4, GLOW, 2) for tip_x, tip_y in ((-28, -29), (0, -37), (28, -29))],
            ball(0, -9, 5, 6, gem, 2),
        ],
        x,
        y,
        size / 28,
        turn,
    )
