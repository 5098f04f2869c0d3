"""Remakes the pictures under assets/.

    /usr/bin/python3 -m tools.pictures [SUBJECT...]

Each subject is a module whose `pictures()` yields pairs of a resource path and the text of its SVG file.
"""

import argparse
import importlib
from pathlib import Path

SUBJECTS = [
    "cards",
    "effects",
    "arrows",
    "buttons",
    "flags",
    "backgrounds",
    "chapter_map",
    "title",
    "zalmors",
    "wall",
    "account",
    "family",
    "family_apps",
]
ASSETS = Path(__file__).resolve().parents[2] / "assets"


def main():
    parser = argparse.ArgumentParser(prog="python3 -m tools.pictures", description="Remakes the game's pictures.")
    parser.add_argument("subjects", nargs="*", metavar="SUBJECT", help=f"any of {', '.join(SUBJECTS)}; all by default")
    subjects = parser.parse_args().subjects or SUBJECTS
    if unknown := set(subjects) - set(SUBJECTS):
        parser.error(f"unknown subject: {', '.join(sorted(unknown))}")

    for subject in subjects:
        for resource, text in importlib.import_module(f".{subject}", __package__).pictures():
            file = ASSETS / f"{resource}.svg"
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        for relative, text in getattr(importlib.import_module(f".{subject}", __package__), "other_files", list)():
            file = ASSETS.parent / relative
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)


main()
