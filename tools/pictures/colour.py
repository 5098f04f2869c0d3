"""Colours, written "#rrggbb", and the few that every picture shares."""

import colorsys

WHITE = "#ffffff"
CREAM = "#fff7e3"
GLOW = "#fff0a0"
GOLD = "#ffc93d"
BLUSH = "#ff7d96"
NIGHT = "#1b1840"
PUPIL = "#2a1a3a"
INK = "#26305c"
PAPER = "#fbf4e0"


def _channels(colour):
    return [int(colour[at : at + 2], 16) / 255 for at in (1, 3, 5)]


def _written(channels):
    return "#" + "".join(f"{round(255 * min(1, max(0, channel))):02x}" for channel in channels)


def mix(first, second, share):
    """The colour that lies `share` of the way from the first to the second."""
    return _written(a + (b - a) * share for a, b in zip(_channels(first), _channels(second)))


def lighter(colour, share):
    return mix(colour, WHITE, share)


def darker(colour, share):
    """Darkens as a painter would: the hue turns towards violet and stays rich, where black would muddy it."""
    hue, saturation, value = colorsys.rgb_to_hsv(*_channels(colour))
    way_to_violet = (0.75 - hue + 0.5) % 1 - 0.5
    hue = (hue + max(-0.06, min(0.06, way_to_violet)) * share) % 1
    return _written(colorsys.hsv_to_rgb(hue, min(1, saturation + 0.4 * share), value * (1 - 0.85 * share)))


def outline_of(colour):
    return darker(colour, 0.52)


def brightness(colour):
    red, green, blue = _channels(colour)
    return 0.3 * red + 0.59 * green + 0.11 * blue
