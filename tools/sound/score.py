"""Reads the score notation that README.md describes, and writes it as MIDI."""

import itertools
import random
import re
import struct
from dataclasses import dataclass, field
from fractions import Fraction

# General MIDI programs, counted from zero.
INSTRUMENTS = {
    "celesta": 8, "glockenspiel": 9, "music-box": 10, "vibraphone": 11, "marimba": 12, "xylophone": 13,
    "guitar": 24, "bass": 32, "pizzicato": 45, "harp": 46, "strings": 49, "bassoon": 70, "clarinet": 71,
    "flute": 73, "kalimba": 108, "wood-block": 115, "applause": 126, "drums": 0,
}
DRUMS = {"clap": 39, "conga": 63, "low-conga": 64, "cabasa": 69, "block": 76, "low-block": 77, "triangle": 81,
         "shaker": 82}
DYNAMICS = {"pp": 44, "p": 58, "mp": 70, "mf": 82, "f": 96}
LETTERS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
          "sus": (0, 5, 7)}
# A degree is a member of the chord (root, third or fifth) and a number of octaves above the root.
DEGREES = {"1": (0, 0), "3": (1, 0), "5": (2, 0), "8": (0, 1), "10": (1, 1), "12": (2, 1), "15": (0, 2)}

DRUM_CHANNEL = 9
TICKS_PER_BEAT = 960
DOWNBEAT_ACCENT = 6
TOUCH_VARIATION = 4


@dataclass
class Voice:
    instrument: str
    channel: int
    volume: int = 100
    pan: int = 64
    reverb: int = 60
    low: str = "C3"
    ring: Fraction = Fraction(0)


@dataclass
class Score:
    name: str
    tempo: Fraction = Fraction(60)
    meter: Fraction = Fraction(0)
    gain: Fraction = Fraction(0)
    voices: dict = field(default_factory=dict)
    sections: dict = field(default_factory=dict)
    form: list = field(default_factory=list)


def pitch_class(name):
    return LETTERS[name[0]] + name[1:].count("#") - name[1:].count("b")


def pitch(name):
    return pitch_class(name[:-1]) + 12 * (int(name[-1]) + 1)


def read_scores(path):
    scores = []
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        word, *rest = line.split()
        if word == "sound":
            score, section = Score(rest[0]), ""
            scores.append(score)
        elif word in ("tempo", "meter", "gain"):
            setattr(score, word, Fraction(rest[0]))
        elif word == "voice":
            score.voices[rest[0]] = read_voice(rest[1], rest[2:], len(score.voices))
        elif word == "form":
            score.form = rest
        elif word == "section":
            section = rest[0]
        elif word.endswith(":"):
            part = word[:-1]
            if part != "chords" and part not in score.voices:
                score.voices[part] = read_voice(part, [], len(score.voices))
            score.sections.setdefault(section, {}).setdefault(part, []).extend(rest + ["|"])
        else:
            raise ValueError(f"{path.name}: cannot read '{line}'")
    return scores


def read_voice(instrument, options, index):
    if instrument not in INSTRUMENTS:
        raise ValueError(f"unknown instrument or voice '{instrument}'")
    channel = DRUM_CHANNEL if instrument == "drums" else index + (index >= DRUM_CHANNEL)
    voice = Voice(instrument, channel)
    for name, value in (option.split("=") for option in options):
        setattr(voice, name, type(getattr(voice, name))(value))
    return voice


def read_part(score, tokens):
    """Returns the part's (start, beats, symbol, velocity) steps and its length in beats."""
    steps, now, beats, velocity = [], Fraction(0), Fraction(1), DYNAMICS["mf"]
    for token in tokens:
        if token == "|":
            if score.meter and now % score.meter:
                raise ValueError(f"{score.name}: bar {now // score.meter + 1} does not add up in {' '.join(tokens)}")
        elif token in DYNAMICS:
            velocity = DYNAMICS[token]
        else:
            symbol, _, length = token.partition(":")
            beats = Fraction(length) if length else beats
            if symbol != "r":
                steps.append((now, beats, symbol, velocity))
            now += beats
    return steps, now


def pitches(symbol, voice, chord):
    if symbol in DRUMS:
        return [DRUMS[symbol]]
    if symbol != "chord" and symbol not in DEGREES:
        return [pitch(symbol)]
    letter, quality = re.fullmatch(r"([A-G][#b]?)(.*)", chord).groups()
    low = pitch(voice.low)
    root = low + (pitch_class(letter) - low) % 12
    if symbol == "chord":
        return [low + (root + interval - low) % 12 for interval in CHORDS[quality]]
    member, octaves = DEGREES[symbol]
    return [root + CHORDS[quality][member] + 12 * octaves]


def perform(score):
    """Returns every (start, beats, voice, pitch, velocity) note of the score and its length in beats."""
    notes, section_start = [], Fraction(0)
    touch = random.Random(score.name)
    for section in score.form or [""]:
        parts = {name: read_part(score, tokens) for name, tokens in score.sections[section].items()}
        section_length = max(length for _, length in parts.values())
        chords, _ = parts.pop("chords", ([], 0))
        for name, (steps, length) in parts.items():
            voice = score.voices[name]
            repeats = section_length // length if score.meter else 1
            for repeat, (start, beats, symbols, velocity) in itertools.product(range(repeats), steps):
                start += repeat * length
                chord = next((symbol for at, _, symbol, _ in reversed(chords) if at <= start), None)
                if score.meter:
                    velocity += touch.randint(-TOUCH_VARIATION, TOUCH_VARIATION)
                    velocity += DOWNBEAT_ACCENT if start % score.meter == 0 else 0
                for symbol in symbols.split("+"):
                    for key in pitches(symbol, voice, chord):
                        notes.append((section_start + start, beats + voice.ring, voice, key, velocity))
        section_start += section_length
    return notes, section_start


def variable_length(number):
    groups = [number & 0x7F]
    while number := number >> 7:
        groups.insert(0, number & 0x7F | 0x80)
    return bytes(groups)


def to_midi(score, tail_seconds):
    """Returns the score as a MIDI file that runs on for the tail, and its length in seconds without the tail."""
    notes, length = perform(score)
    events = [(0, b"\xff\x51\x03" + round(60_000_000 / score.tempo).to_bytes(3, "big"))]
    for voice in score.voices.values():
        events.append((0, bytes([0xC0 | voice.channel, INSTRUMENTS[voice.instrument]])))
        for controller, value in ((7, voice.volume), (10, voice.pan), (91, voice.reverb)):
            events.append((0, bytes([0xB0 | voice.channel, controller, value])))

    # A ringing note ends where the same key is struck again, or its release would cut the new note short.
    next_strike = {}
    for start, beats, voice, key, velocity in sorted(notes, key=lambda note: note[0], reverse=True):
        end = min(start + beats, next_strike.get((voice.channel, key), start + beats))
        next_strike[voice.channel, key] = start
        events.append((round(start * TICKS_PER_BEAT), bytes([0x90 | voice.channel, key, velocity])))
        events.append((round(end * TICKS_PER_BEAT) - 1, bytes([0x80 | voice.channel, key, 0])))
    events.sort(key=lambda event: event[0])
    last_tick = round((length + tail_seconds * score.tempo / 60) * TICKS_PER_BEAT)
    events.append((max(last_tick, events[-1][0]), b"\xff\x2f\x00"))

    track, now = b"", 0
    for tick, message in events:
        track += variable_length(tick - now) + message
        now = tick
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track, length * 60 / score.tempo
