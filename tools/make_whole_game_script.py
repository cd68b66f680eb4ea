#!/usr/bin/env python3
"""Writes tests/scripts/whole_game.txt: a scripted run of a whole game.

Title -> start -> a typed name -> OK -> a full nine-inning match in which
the player clicks panel 5 every 7 frames (clicks during the timed phases
are ignored by the game, so each wait ends within 7 frames) -> the last
screen -> title -> records -> back -> Escape.

With HURLBAT_SEED=7 the match is over and the title back by frame ~22,600;
the clicking goes on to frame 24,000 for a margin (clicks on the grid's
place do nothing on the title). If the music or the rules change the
match's length a lot, run this again with new numbers.
"""
import os

LINES = [
    "# A whole game, replayed headless with HURLBAT_SEED=7.",
    "# Written by tools/make_whole_game_script.py; see there for the plan.",
    "1 mouse 160 160",
    "150 click left 160 162",  # title: start
    "300 click left 160 110",  # name entry: the name box
    "310 text たろう",  # typed, then Enter
    "360 capture name.png",
    "420 click left 160 215",  # name entry: OK
    "850 capture first-pitch.png",  # pitch phase of the first pitch
    "1040 capture second-pitch.png",  # pitch phase of the second pitch
]
for frame in range(520, 24000, 7):
    LINES.append(f"{frame} click left 271 160")  # panel 5
LINES += [
    "24100 click left 160 180",  # title: records
    "24300 capture records.png",
    "24400 click left 160 222",  # records: back
    "24600 key down escape",
]

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "tests", "scripts", "whole_game.txt")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(LINES) + "\n")
