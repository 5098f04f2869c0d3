"""One flag for each language, simplified so that it reads at the size of a thumb."""

from .colour import CREAM, WHITE
from .geometry import polar, polygon, star
from .svg import circle, group, line, linear, path, picture, place, rect

WIDTH, HEIGHT = 88, 64
CENTRE = (WIDTH / 2, HEIGHT / 2)
RED, BLACK, YELLOW = "#dc2f3a", "#22202b", "#ffce2e"
NAVY, BLUE, GREEN = "#1f3a86", "#1f62c4", "#17924f"


def _rows(*colours):
    """Each stripe runs to the far edge, under the next, so that no seam shows between them."""
    return [
        rect(0, top := HEIGHT * at / len(colours), WIDTH, HEIGHT - top, colour) for at, colour in enumerate(colours)
    ]


def _columns(*colours):
    return [
        rect(left := WIDTH * at / len(colours), 0, WIDTH - left, HEIGHT, colour) for at, colour in enumerate(colours)
    ]


def _cross(colour, thickness, x=32):
    return [
        rect(x - thickness / 2, 0, thickness, HEIGHT, colour),
        rect(0, (HEIGHT - thickness) / 2, WIDTH, thickness, colour),
    ]


def _diagonal(colour, across, down):
    return path(
        polygon([(0, 0), (across, 0), (WIDTH, HEIGHT - down), (WIDTH, HEIGHT), (WIDTH - across, HEIGHT), (0, down)]),
        colour,
    )


def _star(x, y, radius, colour, turn=0):
    return place(path(star(radius, inner=0.39), colour), x, y, turn=turn)


def _shield(x, y, field, rim):
    return place(path("M-6 -8H6V2A6 6 0 0 1 -6 2Z", field, rim, 2.6), x, y)


def _korea():
    def trigram(angle, broken):
        bars = "".join(f"M{23 + 4 * at} -7v{'6m0 2v6' if gap else 14}" for at, gap in enumerate(broken))
        return place(line(bars, BLACK, 2.6), *CENTRE, turn=angle)

    return [
        _rows(WHITE),
        circle(*CENTRE, 15, BLUE),
        place(path("M-15 0A15 15 0 0 1 15 0A7.5 7.5 0 0 0 0 0A7.5 7.5 0 0 1 -15 0Z", RED), *CENTRE, turn=34),
        group(
            [trigram(214, (0, 0, 0)), trigram(34, (1, 1, 1)), trigram(-34, (1, 0, 1)), trigram(146, (0, 1, 0))],
            stroke_linecap="butt",
        ),
    ]


FLAGS = {
    "en-US": [
        _rows(*[RED, WHITE] * 6, RED),
        rect(0, 0, 40, 34.5, NAVY),
        [
            _star(6 + 7.2 * column + row % 2 * 3.6, 6 + 6 * row, 2.3, WHITE)
            for row in range(5)
            for column in range(5 - row % 2)
        ],
    ],
    "fr-FR": _columns(NAVY, WHITE, RED),
    "nb-NO": [_rows(RED), _cross(WHITE, 16), _cross(NAVY, 8)],
    "sv-SE": [_rows(BLUE), _cross(YELLOW, 12)],
    "es-ES": [
        _rows(RED, YELLOW, YELLOW, RED),
        _shield(27, 34, WHITE, RED),
        path("M21 24l-1 -5l4 2l3 -3l3 3l4 -2l-1 5Z", RED),
        line("M16 26V41M38 26V41", WHITE, 2),
    ],
    "ko-KR": _korea(),
    "it-IT": _columns(GREEN, WHITE, RED),
    "pt-PT": [
        _columns(GREEN, GREEN, RED, RED, RED),
        circle(35, 32, 13, "none", YELLOW, 4),
        _shield(35, 32, WHITE, RED),
        circle(35, 31.5, 2.4, NAVY),
    ],
    "da-DK": [_rows(RED), _cross(WHITE, 10)],
    "de-DE": _rows(BLACK, RED, YELLOW),
    "ru-RU": _rows(WHITE, BLUE, RED),
    "zh-CN": [
        _rows(RED),
        _star(17, 19, 10, YELLOW),
        [_star(*polar(20, angle, 17, 19), 3.4, YELLOW, angle - 90) for angle in (-32, -8, 16, 40)],
    ],
    "zh-TW": [
        _rows(RED),
        rect(0, 0, 44, 33, NAVY),
        path(star(12.5, 22, 17, tips=12), WHITE),
        circle(22, 17, 6.4, WHITE, NAVY, 1),
    ],
    "fi-FI": [_rows(WHITE), _cross(NAVY, 16)],
    "nl-NL": _rows(RED, WHITE, NAVY),
    "eu-ES": [
        _rows(RED),
        _diagonal(GREEN, 9, 6.5),
        place(_diagonal(GREEN, 9, 6.5), WIDTH, flip=True),
        _cross(WHITE, 10, 44),
    ],
    "et-EE": _rows("#2a86dc", BLACK, WHITE),
    "tr-TR": [_rows(RED), circle(32, 32, 16, WHITE), circle(36, 32, 12.8, RED), _star(53, 32, 8, WHITE, -90)],
    "cs-CZ": [_rows(WHITE, RED), path(polygon([(0, 0), CENTRE, (0, HEIGHT)]), NAVY)],
    "lt-LT": _rows(YELLOW, GREEN, RED),
    "hu-HU": _rows(RED, WHITE, GREEN),
    "ja-JP": [_rows(WHITE), circle(*CENTRE, 18, RED)],
    "sr-SP": [
        _rows(RED, NAVY, WHITE),
        place(_shield(0, 0, RED, WHITE), 31, 34, 1.4),
        line("M31 25V42M24 32H38", WHITE, 2.2),
        path("M24 20l-2 -8l5 3l4 -5l4 5l5 -3l-2 8Z", YELLOW),
    ],
    "gl-ES": [_rows(WHITE), _diagonal("#2aa2dc", 14, 10)],
    "el-GR": [
        _rows(*[BLUE, WHITE] * 4, BLUE),
        rect(0, 0, 35.5, 35.5, BLUE),
        rect(14.2, 0, 7.1, 35.6, WHITE),
        rect(0, 14.2, 35.5, 7.1, WHITE),
    ],
    "pl-PL": _rows(WHITE, RED),
    "ro-RO": _columns(NAVY, YELLOW, RED),
    "uk-UA": _rows(BLUE, YELLOW),
}


def pictures():
    folds = linear(
        (0, WHITE, 0.16), (0.3, WHITE, 0), (0.5, BLACK, 0.07), (0.72, WHITE, 0.08), (1, BLACK, 0.08), across=True
    )
    for culture, cloth in FLAGS.items():
        frame = [rect(3.5, 3.5, 89, 65, "none", 7, "#3a3270", 7), rect(3.2, 3.2, 89.6, 65.6, "none", 7, CREAM, 3.6)]
        yield f"Languages/Flag/Flag_{culture}", picture(
            96, 72, [place([cloth, rect(0, 0, WIDTH, HEIGHT, folds)], 4, 4), frame]
        )
