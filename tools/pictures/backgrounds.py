"""Full-screen pictures: the boards of each chapter, the exercise book, and the grounds of the menus."""

from random import Random

from . import props
from .colour import CREAM, GLOW, GOLD, NIGHT, PAPER, WHITE, darker, lighter
from .features import sparkle
from .geometry import polar, spiral, star
from .scenery import CHAPTERS, HEIGHT, WIDTH, open_sea
from .svg import ellipse, fade, glow, line, linear, path, picture, place, radial, rect, solid, tube

# A little larger than the areas in which cards may lie.
LEFT_BOARD = (31, 32, 461, 568)
RIGHT_BOARD = (533, 32, 461, 568)
WIDE_BOARD = (22, 76, 980, 500)
DECK_TRAY = (116, 626, 792, 110)


def _screen(drawing):
    return picture(WIDTH, HEIGHT, drawing)


def _pane(area, colour, frame, opacity=0.72):
    """Tinted glass: the scenery shows through, too faintly to compete with the cards."""
    x, y, width, height = area
    return [
        rect(x, y + 5, width, height, "none", 28, "#0a0820", 13, 0.3),
        rect(*area, linear((0, colour, opacity), (1, darker(colour, 0.3), opacity + 0.04)), 28),
        rect(*area, "none", 28, darker(frame, 0.62), 10),
        rect(*area, "none", 28, frame, 5.5),
        rect(x + 12, y + 12, width - 24, height - 24, "none", 18, frame, 1.6, 0.25, "2 9"),
    ]


def _lamps(area, chapter):
    x, y, width, _ = area
    return props.garland(x + 20, x + width - 20, y + 3, width // 115, chapter.frame, chapter.lamps)


def _tray(colour, frame):
    return [rect(*DECK_TRAY, darker(colour, 0.62), 34, opacity=0.62), rect(*DECK_TRAY, "none", 34, frame, 3, 0.55)]


def _two_boards(chapter):
    left, right = chapter.boards
    links = [tube(f"M497 {y}H528", chapter.frame, 6, 2.2, darker(chapter.frame, 0.62)) for y in (306, 326)]
    return [
        chapter.landscape(),
        _pane(LEFT_BOARD, left, chapter.frame),
        _pane(RIGHT_BOARD, right, chapter.frame),
        [_lamps(board, chapter) for board in (LEFT_BOARD, RIGHT_BOARD)],
        glow(512, 316, 46, GLOW, 0.5),
        links,
        _tray(left, chapter.frame),
        chapter.trim(40, 604),
        chapter.trim(512, 606),
        chapter.trim(984, 604),
        chapter.foreground(),
    ]


def _one_board(chapter):
    left, right = chapter.boards
    x, y, width, height = WIDE_BOARD
    right_half = rect(
        x + 5, y + 5, width - 10, height - 10, linear((0.47, right, 0), (0.53, right, 0.75), across=True), 23
    )
    return [
        chapter.landscape(),
        _pane(WIDE_BOARD, left, chapter.frame),
        right_half,
        _lamps(WIDE_BOARD, chapter),
        _tray(left, chapter.frame),
        chapter.trim(40, 580),
        chapter.trim(984, 580),
        chapter.foreground(),
    ]


def _desk():
    planks = [line(f"M0 {y}H{WIDTH}", "#2e1a22", 3, 0.5) for y in range(110, HEIGHT, 128)]
    grain = [
        line(f"M{x} {y}q60 -7 120 0t130 -2", "#8a5a44", 2, 0.35)
        for x, y in ((-40, 660), (780, 690), (60, 716), (420, 760), (600, 14))
    ]
    pencil = [
        solid("M0 -9H120V9H0Z", GOLD, 2.5),
        line("M2 -3H118M2 3H118", darker(GOLD, 0.2), 1.4),
        solid("M120 -9L146 0L120 9Z", "#f6dcb4", 2.5),
        path("M137 -3.4L147 0L137 3.4Z", NIGHT),
        solid("M0 -9H-14Q-20 0 -14 9H0Z", "#ff8fa8", 2.5),
    ]
    return [
        rect(0, 0, WIDTH, HEIGHT, radial((0, "#7c4e3c"), (1, "#40263a"), r=0.75)),
        planks,
        grain,
        place(pencil, 26, 752, 0.9, -56),
    ]


def _deck_strip():
    """Taped over the book's edge, and tall enough for a phone's large ink cards."""
    return [
        rect(120, 612, 792, 142, "#1c0e1c", 8, opacity=0.35),
        rect(116, 606, 792, 142, "#fdeeb8", 8, "#c9a960", 2.5),
        [rect(x, 596, 60, 20, "#8fd8c8", 2, opacity=0.8) for x in (190, 832)],
    ]


def _page(x, width):
    top, height = 22, 584
    squares = "".join(f"M{at} {top}v{height}" for at in range(x + 20, x + width - 4, 32))
    squares += "".join(f"M{x} {at}h{width}" for at in range(top + 22, top + height, 32))
    return [
        rect(x, top + 6, width, height, "#d9cba8", 12),
        rect(x, top, width, height, PAPER, 12),
        line(squares, "#8fb4dc", 1, 0.3),
    ]


def _doodles():
    """In crayon, faint and in the corners, so that none is taken for a card."""
    flower = [
        [ellipse(*polar(13, angle), 7, 7, "none", "#e86a9a", 2, 0.45) for angle in range(18, 378, 72)],
        line("M0 20Q-4 40 2 56M0 44Q12 30 22 34Q16 48 0 44", "#3fa06a", 2, 0.45),
    ]
    snail = line(spiral(19, 2.2, 0, -20, 20) + "M-34 0H22Q34 -2 34 -22M34 -22l-5 -12M34 -22l7 -11", "#d9822f", 2, 0.45)
    stars = [
        place(line(star(size), "#7f6ad8", 2, 0.4), x, y, turn=x)
        for x, y, size in ((958, 560, 17), (924, 582, 9), (980, 522, 7))
    ]
    return [place(flower, 86, 536), place(snail, 148, 592), stars]


def _exercise_book(pages):
    cover = [
        rect(8, 20, 1008, 606, "#1c0e1c", 20, opacity=0.4),
        rect(8, 12, 1008, 608, fade("#2f8a8c", "#1f6474"), 20, "#123c4c", 3),
    ]
    bookmark = solid("M468 -6H556V62L512 50L468 62Z", "#c2456a", 3)  # the count of moves is written on it
    if pages == 1:
        margin = line("M52 22V606", "#f08a8a", 1.6, 0.6)
        return [_desk(), cover, _page(20, 984), margin, _doodles(), _deck_strip(), bookmark]
    fold = rect(472, 22, 80, 584, linear((0, "#8a7450", 0), (0.5, "#8a7450", 0.4), (1, "#8a7450", 0), across=True))
    rings = [
        [line(f"M496 {y}h.1M528 {y}h.1", "#4a3c38", 9), tube(f"M496 {y}q16 -12 32 0", "#dfe4f0", 3.5, 1.4)]
        for y in range(96, 590, 60)
    ]
    return [
        _desk(),
        cover,
        _page(20, 490),
        _page(514, 490),
        rect(514, 22, 490, 584, "#bfe0ff", 12, opacity=0.16),
        fold,
        rings,
        _doodles(),
        _deck_strip(),
        bookmark,
    ]


def _shore():
    """A little of every island, along the bottom edge."""
    return [
        props.ridge([716, 740, 756, 760, 756, 740, 716], "#221c5c"),
        props.palm(26, 760, 1.3),
        props.lotus(110, 756, 0.7),
        props.agave(176, 766, 0.5),
        props.cluster(980, 756, 0.95, "#5fe0f0", "#b583ff"),
        props.mushroom(900, 762, 0.62, turn=-6),
        props.mushroom(856, 766, 0.34, "#ffc14d", -14),
    ]


def _celebration(chapter, seed):
    random = Random(seed)
    colours = (GOLD, "#ff8fb8", "#7ff0d8", CREAM, "#b9a0ff")
    confetti = [
        place(
            rect(-6, -3, 12, 6, colours[at % 5], 2, opacity=0.85),
            512 + side * random.uniform(250, 500),
            random.uniform(80, 600),
            random.uniform(0.7, 1.4),
            random.uniform(0, 180),
        )
        for at in range(30)
        for side in (-1, 1)
    ]
    beams = props.rays(560, 16, radial((0.1, GOLD, 0), (0.38, GLOW, 0.24), (1, GOLD, 0)))
    shade = linear((0, NIGHT, 0.6), (0.18, NIGHT, 0.2), (0.8, NIGHT, 0.2), (1, NIGHT, 0.7))
    return [
        chapter.landscape(),
        chapter.foreground(),
        rect(0, 0, WIDTH, HEIGHT, shade),
        place(beams, 512, 384),
        confetti,
        [
            sparkle(512 + side * across, y + side * 40, size)
            for across, y, size in ((300, 190, 15), (400, 380, 11), (290, 500, 9))
            for side in (-1, 1)
        ],
    ]


def pictures():
    for number, chapter in enumerate(CHAPTERS, 1):
        yield f"Images/fond/Fond{number}", _screen(_two_boards(chapter))
        yield f"Images/fond/Fond{number}Ligne", _screen(_one_board(chapter))
        yield f"Images/fond/Fond{number}b", _screen([chapter.landscape(), chapter.foreground()])
        yield f"Images/Victory/Background{number}", _screen(_celebration(chapter, number))
    yield "Images/fond/FondPapier", _screen(_exercise_book(pages=2))
    yield "Images/fond/FondPapierLigne", _screen(_exercise_book(pages=1))
    yield "Images/fond/guideL4", _screen(rect(*LEFT_BOARD, WHITE, 28))
    yield "Images/fond/guideR4", _screen(rect(*RIGHT_BOARD, WHITE, 28))
    yield "Anims/TutoGoal/Fond1Fuzzy20", _screen(
        [_two_boards(CHAPTERS[0]), rect(0, 0, WIDTH, HEIGHT, NIGHT, opacity=0.45)]
    )

    frame = lighter("#b9a0ff", 0.4)
    yield "Images/Title/Background", _screen(open_sea())
    yield "Images/Options/Background", _screen([open_sea(), _pane((40, 40, 944, 688), "#35307c", frame, 0.8), _shore()])
    yield "Images/About/Background", _screen(
        [open_sea(), _pane((335, 170, 678, 430), "#35307c", frame, 0.88), _shore()]
    )
