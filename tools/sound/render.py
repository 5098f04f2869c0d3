#!/usr/bin/env python3
"""Renders the scores beside this script into assets/Sons and prints the levels of the finished files."""

import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
from score import read_scores, to_midi

HERE = Path(__file__).resolve().parent
OUTPUT = HERE.parents[1] / "assets" / "Sons"
SAMPLE_RATE = 44100
TAIL_SECONDS = 5

# Decibels below full scale. An effect is levelled by its loudest twentieth of a second, music by its average.
EFFECT_LEVEL = -17
MUSIC_LEVEL = -30
PEAK_LIMIT = -3


def run(*command):
    result = subprocess.run([str(word) for word in command], capture_output=True, text=True)
    if result.returncode:
        sys.exit(f"{command[0]} failed: {result.stderr}")
    return result.stderr


def statistics(path, labels, *effects):
    lines = run("sox", path, "-n", *effects, "stats").splitlines()
    return [float(line.removeprefix(label).split()[0]) for label in labels for line in lines if line.startswith(label)]


def measure(path):
    """Returns the length in seconds, and the peak, loudest and average levels."""
    seconds, peak, average = statistics(path, ["Length s", "Pk lev dB", "RMS lev dB"])
    # sox leaves the first quarter of a second out of this figure, and that is most of a short effect.
    loudest, = statistics(path, ["RMS Pk dB"], "pad", 0.5)
    return seconds, peak, loudest, average


def synthesise(midi, sound_font, target):
    settings = ["synth.chorus.active=0", "synth.reverb.room-size=0.55", "synth.reverb.damp=0.4",
                "synth.reverb.width=0.8", "synth.reverb.level=0.7"]
    run("fluidsynth", "-niq", "-g", 0.5, "-r", SAMPLE_RATE, "-O", "float", "-F", target,
        *(f"-o{setting}" for setting in settings), sound_font, midi)


def close_loop(source, seconds, target):
    """Lays what still rings after the last bar over the first, so that the end runs into the start."""
    length = f"{round(seconds * SAMPLE_RATE)}s"
    tail = source.with_name("tail.wav")
    run("sox", source, tail, "trim", length)
    run("sox", "-m", "-v", 1, source, "-v", 1, tail, target, "trim", 0, length)


def fade_effect(source, seconds, target):
    """Lets the last note die away, for longer after a long effect than after a short one."""
    decay = float(min(0.15 + seconds, 1.5))
    run("sox", source, target, "highpass", 60, "fade", "h", 0, float(seconds) + decay, decay)


def render(score, is_music, sound_font):
    target = OUTPUT / f"{score.name}.ogg"
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        midi, raw, cut, levelled = (Path(folder, name) for name in ("in.mid", "raw.wav", "cut.wav", "out.wav"))
        data, seconds = to_midi(score, TAIL_SECONDS)
        midi.write_bytes(data)
        synthesise(midi, sound_font, raw)
        (close_loop if is_music else fade_effect)(raw, seconds, cut)
        _, peak, loudest, average = measure(cut)
        gain = MUSIC_LEVEL - average if is_music else EFFECT_LEVEL - loudest
        run("sox", cut, levelled, "gain", min(gain + score.gain, PEAK_LIMIT - peak))
        # A fixed stream serial keeps an unchanged score from changing its file.
        run("oggenc", "--quiet", "--quality", 4, "--serial", 1, "--output", target, levelled)
    return target


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("names", nargs="*", help="render only these sounds")
    parser.add_argument("--sound-font", type=Path, default=Path("/usr/share/sounds/sf2/FluidR3_GM.sf2"))
    arguments = parser.parse_args()
    if not arguments.sound_font.is_file():
        parser.error(f"no sound font at {arguments.sound_font}")
    scores = {score.name: (score, path.parent.name == "music")
              for path in sorted(HERE.rglob("*.score")) for score in read_scores(path)}
    if unknown := set(arguments.names) - set(scores):
        parser.error(f"no score for {', '.join(sorted(unknown))}")

    print(f"{'':42}{'seconds':>9}{'peak':>9}{'loudest':>9}{'average':>9}")
    for name in arguments.names or scores:
        figures = measure(render(*scores[name], arguments.sound_font))
        print(f"{name:42}" + "".join(f"{figure:9.2f}" for figure in figures))


if __name__ == "__main__":
    main()
