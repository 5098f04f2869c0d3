"""The five Zalmors, each in eight stages from a speck to a splendid adult.

A species' `draw(stage)` stands on the origin, and its adult fills a picture: 210 units to each side and 380 up. Every
stage adds something that a child would notice; growing larger is added here.
"""

from ..colour import GLOW
from ..features import sparkle
from ..svg import picture, place
from . import axolotl, fennec, mole, snail, whale

SPECIES = [axolotl, snail, mole, fennec, whale]
SIDE = 440
GROUND = 390
GROWTH = {1: 1.0, 2: 1.0, 3: 0.8, 4: 0.85, 5: 0.9, 6: 0.94, 7: 0.97, 8: 1.0}  # the first two are drawn small


def zalmor(species, stage):
    glimmers = stage <= 2 and [sparkle(-104, -150 - 26 * stage, 13, GLOW), sparkle(104, -130 - 40 * stage, 9, GLOW)]
    return [place(species.draw(stage), scale=GROWTH[stage]), glimmers]


def pictures():
    for chapter, species in enumerate(SPECIES, 1):
        for stage in GROWTH:
            drawing = place(zalmor(species, stage), SIDE / 2, GROUND)
            yield f"Zalmors/L{chapter}_0{stage}", picture(SIDE, SIDE, drawing)
            yield f"ZalmorsDemi/L{chapter}_0{stage}", picture(SIDE // 2, SIDE // 2, place(drawing, scale=0.5))
