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
GROWTH = {1: 1.32, 2: 1.2, 3: 0.86, 4: 0.89, 5: 0.92, 6: 0.95, 7: 0.97, 8: 1.0}  # the first two are drawn small


def zalmor(species, stage):
    glimmers = stage <= 2 and [sparkle(-140, -214 - 20 * stage, 17, GLOW), sparkle(140, -170 - 50 * stage, 12, GLOW)]
    return [place(species.draw(stage), scale=GROWTH[stage]), glimmers]


def pictures():
    for chapter, species in enumerate(SPECIES, 1):
        for stage in GROWTH:
            drawing = place(zalmor(species, stage), SIDE / 2, GROUND)
            yield f"Zalmors/L{chapter}_0{stage}", picture(SIDE, SIDE, drawing)
            yield f"ZalmorsDemi/L{chapter}_0{stage}", picture(SIDE // 2, SIDE // 2, place(drawing, scale=0.5))
