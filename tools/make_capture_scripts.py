#!/usr/bin/env python3
"""Writes tests/scripts/captures/*.txt: the scripted runs whose frames the
capture test compares with the pictures in tests/data/captures/.

Every screen the game shows is captured once, in the middle of a phase
(never during a fade):

- title.txt: the title, then the name entry with its default name, the
  key-input line while a ten-letter name is typed, and the name shown.
- match-win.txt, match-loss.txt, match-draw.txt: a match each, shortened
  to one inning with the debug keys (D, then F1 eight times, then D) and
  played by clicking panel 5 every 7 frames. With the seeds named in their
  first line (HURLBAT_SEED) they bring up every picture of the match
  between them: both sides' pitches, hits, strikes, runs and strikeouts,
  both second guesses, the side change, the three results, the closing
  and the last screen.
- records.txt: the records screen (with whatever career the save holds).
- fatal.txt: the keyboard fails on the title, and the report shows.
- howto.txt: the how-to-play card from the title: H, then a click back to
  the title; F1, a Shift that leaves the card shown, then a key back; a
  controller's Back button, then Escape, which quits there. The capture
  test holds every card against one kept picture and every title after a
  card against the title before it.

The frames were found by capturing every frame of each run and noting
which picture it showed; if the music or the rules change the length of a
phase, do that again and put the new frames here.
"""
import os

CLICK_PANEL_5 = "click left 271 160"


def header(comment):
    return [f"# {comment}", "# Written by tools/make_capture_scripts.py; see there for the plan."]


def title_and_name(name, captures):
    """Title, start, name entry (typing name unless None), OK at 420."""
    lines = ["1 mouse 160 160", "150 click left 160 162"]
    if name is not None:
        lines += ["300 click left 160 110", f"305 type {name}", "310 key down return", "312 key up return"]
    lines += ["420 click left 160 215"]
    lines += [f"{frame} capture {file}" for frame, file in captures]
    return lines


def match(seed, result, name, captures, closing):
    """closing: the frame the closing picture first shows. The clicks stop
    there, so that the last screen, which fades in from black from the
    closing's 181st frame on, is seen whole before a click leaves it."""
    lines = header(f"A one-inning match that ends in a {result}, replayed headless with HURLBAT_SEED={seed}.")
    lines += title_and_name(name, [])
    # The first wait for a panel starts at frame 800: debug mode on, the
    # final inning down to the first, debug mode off, then panel 5.
    lines += ["810 key tap d"] + [f"{812 + 2 * i} key tap f1" for i in range(8)] + ["830 key tap d"]
    lines += [f"{frame} {CLICK_PANEL_5}" for frame in range(840, closing, 7)]
    last = closing + 181
    lines += [f"{last + 100} {CLICK_PANEL_5}"]
    lines += [f"{frame} capture {result}-{file}" for frame, file in captures + [(last + 90, "last.png")]]
    return lines


SCRIPTS = {
    "title.txt": header("The title and the name entry; any seed.")
    + title_and_name("WWWWWWWWWW", [(140, "title.png"), (290, "name-default.png"), (307, "name-typing.png"),
                                     (400, "name-typed.png")]),
    "match-win.txt": match(1, "win", "WWWWWWWWWW", [
        (700, "opening.png"), (829, "debug.png"), (836, "wait-pitching.png"), (887, "pitch-pitching.png"),
        (978, "strike-cpu.png"), (1167, "hit-cpu.png"), (1400, "run-cpu.png"), (2007, "strikeout-cpu.png"),
        (2200, "side-change.png"), (2392, "pitch-batting.png"), (2483, "strike-player.png"),
        (2532, "wait-batting.png"), (2672, "hit-player.png"), (2870, "run-player.png"),
        (3120, "second-guess-column.png"), (3939, "strikeout-player.png"), (4136, "result.png"),
        (4338, "closing.png")], 4288),
    "match-loss.txt": match(108, "loss", None, [(1132, "second-guess-row.png"), (3200, "result.png")], 3388),
    "match-draw.txt": match(100, "draw", "\u305f\u308d\u3046", [(2392, "pitch-batting.png"), (3690, "result.png")], 3878),
    "records.txt": header("The records screen from the title; any seed.")
    + ["1 mouse 160 160", "150 click left 160 180", "300 capture records.png"],
    "howto.txt": header("The how-to-play card from the title and back; any seed.")
    + ["1 mouse 160 160", "140 capture title.png",
       "200 key tap h", "330 capture howto.png", "340 click left 160 100", "480 capture title-after-click.png",
       "500 key tap f1", "630 capture howto-f1.png", "640 key tap lshift", "650 capture howto-shift.png",
       "660 key tap space", "800 capture title-after-key.png",
       "820 pad add", "821 pad button back down", "822 pad button back up", "950 capture howto-pad.png",
       "960 key down escape", "1100 capture after-escape.png"],
    "fatal.txt": header("The keyboard fails on the title: the report of the fatal error; any seed.")
    + ["1 mouse 160 160", "100 fail keyboard", "110 capture fatal.png"],
}

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "tests", "scripts", "captures")
    os.makedirs(out, exist_ok=True)
    for name, lines in SCRIPTS.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
