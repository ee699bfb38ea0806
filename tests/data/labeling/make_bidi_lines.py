#!/usr/bin/env python3
"""Writes bidi_lines.txt: seeded lines of mixed-direction text for the visual
run tests, which compare the engine's runs with FriBidi's levels.

Lines mix Latin, Hebrew and Arabic words, European digits, blanks,
punctuation and parentheses. Arabic-Indic digits appear only in lines whose
first strong character is right to left: in left-to-right text FriBidi and
ICU agree on their levels, but ICU reports the even-level split as one run or
two depending on its direction flags. No line holds explicit embedding
controls (the engine never sets them). Run again to regenerate the same file.
"""

import random
import sys
from pathlib import Path

SEED = 140
LINES = 600

LATIN = ["Hamburg", "map", "road", "river", "Tallinn", "zone", "label", "north", "km", "via", "St", "Ave"]
HEBREW = ["\u05e9\u05dc\u05d5\u05dd", "\u05e2\u05d9\u05e8", "\u05e8\u05d7\u05d5\u05d1", "\u05d3\u05e8\u05da",
          "\u05e0\u05d4\u05e8", "\u05d9\u05dd"]
ARABIC = ["\u0645\u0631\u062d\u0628\u0627", "\u0634\u0627\u0631\u0639", "\u0645\u062f\u064a\u0646\u0629",
          "\u0646\u0647\u0631", "\u0637\u0631\u064a\u0642", "\u0628\u062d\u0631"]
PUNCTUATION = [".", ",", "!", "?", ":", ";", "-", "/", "\u2013"]
ARABIC_INDIC = "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"


def european_number(rng):
    number = str(rng.randint(0, 99999))
    if rng.random() < 0.25:
        number += rng.choice([".", ","]) + str(rng.randint(0, 99))
    if rng.random() < 0.1:
        number = rng.choice(["+", "-", "$"]) + number
    if rng.random() < 0.1:
        number += "%"
    return number


def arabic_number(rng):
    return "".join(rng.choice(ARABIC_INDIC) for _ in range(rng.randint(1, 4)))


def token(rng, right_to_left_line):
    kinds = ["latin", "hebrew", "arabic", "digits"]
    if right_to_left_line:
        kinds.append("arabic digits")
    kind = rng.choice(kinds)
    if kind == "latin":
        return rng.choice(LATIN)
    if kind == "hebrew":
        return rng.choice(HEBREW)
    if kind == "arabic":
        return rng.choice(ARABIC)
    if kind == "digits":
        return european_number(rng)
    return arabic_number(rng)


def line(rng):
    right_to_left = rng.random() < 0.5
    first = rng.choice(HEBREW + ARABIC) if right_to_left else rng.choice(LATIN)
    if rng.random() < 0.05:
        # No strong character at all: a left-to-right paragraph of digits.
        return " ".join(european_number(rng) for _ in range(rng.randint(1, 4)))
    words = [first] + [token(rng, right_to_left) for _ in range(rng.randint(1, 9))]
    if rng.random() < 0.15:
        # A leading number or bracket before the first strong character.
        words.insert(0, rng.choice(["(", "12", "-", "\""]))
    parts = []
    open_parentheses = 0
    for word in words:
        if rng.random() < 0.15:
            word = "(" + word
            open_parentheses += 1
        if open_parentheses and rng.random() < 0.25:
            word += ")"
            open_parentheses -= 1
        if rng.random() < 0.2:
            word += rng.choice(PUNCTUATION)
        parts.append(word)
        parts.append(" " * rng.choice([1, 1, 1, 2]))
    text = "".join(parts).rstrip(" ") + ")" * open_parentheses
    if rng.random() < 0.1:
        text = " " + text
    if rng.random() < 0.1:
        text += " "
    return text


def main():
    rng = random.Random(SEED)
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name("bidi_lines.txt")
    out.write_text("".join(line(rng) + "\n" for _ in range(LINES)), encoding="utf-8")


if __name__ == "__main__":
    main()
