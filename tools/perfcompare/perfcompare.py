#!/usr/bin/env python3
"""Measures the game against a bare SDL program run in the same conditions.

The game and two builds of the bare program run one after the other in the
same X server (a private Xvfb unless --display is given) with the same SDL
settings: the bare program alone, and the same program linked to every
shared library the game links ("+libs"), so that what loading those costs
is told apart from what the game does itself. Every figure is reported as
a ratio to both, so that a busy machine moves all sides alike:

  cpu title / match     CPU time per second of wall time, window open
  cpu zoom 4            the title at zoom 4, against the game's own zoom 1
                        (the match at zoom 4 and the bare program's are shown too)
  start headless        exec to exit at frame 5 without a window
  start window          exec to the end of a run that shows one frame
  memory title / match  peak resident memory, against the bare windows';
                        also against a third build that calls the libraries
                        (see below), printed after the table
  whole game            the headless replay of tests/scripts/whole_game.txt

    tools/perfcompare/perfcompare.py [--build build] [--seconds 8]

The bare programs are BUILD/perfcompare-bare and BUILD/perfcompare-bare-libs
(targets perfcompare_bare and perfcompare_bare_libs), built with the game.
BUILD/perfcompare-bare-used (target perfcompare_bare_used) is the bare program
calling those libraries for the least a program with text and sound asks of
them: a font found by fontconfig and a line of text drawn each frame, one
WAV file (the game's match music) and one PNG file read, and the audio
device asked for; its peak memory shows what using them costs beside what
loading them costs.
The game runs in a temporary folder with the packed art of BUILD/run, so no
save file of a player is touched.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# A game started without a save file opens its window at the largest whole
# zoom that fits three quarters of the display. These script lines give it a
# display on which that zoom is 1 (the bare program's window) or 4.
ZOOM1 = "0 display 320 240\n"
ZOOM4 = "0 display 1708 1280\n"


def cpu_seconds(pid):
    """CPU time of the process's live threads, to the nanosecond (the clock
    ticks of /proc/PID/stat are too coarse for a 1% load)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass  # the thread ended meanwhile
    return total / 1e9


def child_of(pid):
    for _ in range(1000):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                kids = f.read().split()
            if kids:
                return int(kids[0])
        except OSError:
            pass
        time.sleep(0.001)
    return pid


def run(cmd, env, cwd, warm=None, seconds=None, timeout=600):
    """Runs cmd; returns wall seconds, CPU share between warm and warm+seconds
    (None when not asked), peak resident KiB, exit status and CPU seconds.
    GNU time starts the program, so that the peak is the program's own and
    not that of the Python process it was forked from."""
    with tempfile.NamedTemporaryFile("r", prefix="perfcompare-time-") as out:
        start = time.monotonic()
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M %U %S", "-o", out.name] + cmd, env=env, cwd=cwd,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        share = None
        if warm is not None:
            pid = child_of(proc.pid)
            time.sleep(max(0, start + warm - time.monotonic()))
            c0, t0 = cpu_seconds(pid), time.monotonic()
            time.sleep(seconds)
            c1, t1 = cpu_seconds(pid), time.monotonic()
            share = (c1 - c0) / (t1 - t0)
        try:
            code = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            code = proc.wait()
        wall = time.monotonic() - start
        fields = out.read().split()
    peak, user, system = int(fields[-3]), float(fields[-2]), float(fields[-1])
    return wall, share, peak, code, user + system


class Game:
    def __init__(self, build, env):
        self.exe = os.path.join(build, "run", "hurlbat")
        self.dir = tempfile.mkdtemp(prefix="perfcompare-")
        # (The build lists its cluster files in the run folder.)
        with open(os.path.join(build, "run", "clusters.txt")) as f:
            clusters = f.read().split()
        for name in clusters:
            os.symlink(os.path.join(build, "run", name), os.path.join(self.dir, name))
        self.env = dict(env, HURLBAT_SEED="7", XDG_STATE_HOME=self.dir, XDG_DATA_HOME=self.dir)

    def run(self, script, extra=None, **kw):
        for name in os.listdir(self.dir):
            if name.startswith("HurlbatSave"):
                os.remove(os.path.join(self.dir, name))  # every run is a first start
        env = dict(self.env, **(extra or {}))
        if script is not None:
            with open(os.path.join(self.dir, "run.script"), "w") as f:
                f.write(script)
            env["HURLBAT_SCRIPT"] = "run.script"
        return run([self.exe], env, self.dir, **kw)


def start_xvfb():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            break
    # Without GLX: SDL's X11 windows would otherwise load a GL driver that
    # neither program uses, and its start-up and memory would hide theirs.
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-extension", "GLX"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(500):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return xvfb, f":{n}"
        time.sleep(0.01)
    sys.exit("perfcompare: Xvfb did not start")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default: build)")
    ap.add_argument("--bare", help="bare program (default: BUILD/perfcompare-bare)")
    ap.add_argument("--bare-libs", help="bare program with the game's libraries (default: BUILD/perfcompare-bare-libs)")
    ap.add_argument("--seconds", type=float, default=8, help="length of each CPU sample (default 8)")
    ap.add_argument("--starts", type=int, default=7, help="start-up runs of each program (median kept)")
    ap.add_argument("--renderer", default="software", help="SDL_RENDER_DRIVER for all ('' keeps SDL's choice)")
    ap.add_argument("--display", help="use this X display instead of a private Xvfb")
    ap.add_argument("--skip-whole-game", action="store_true")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    bare = args.bare or os.path.join(build, "perfcompare-bare")
    bare_libs = args.bare_libs or os.path.join(build, "perfcompare-bare-libs")
    bare_used = os.path.join(build, "perfcompare-bare-used")
    used_files = [os.path.join(build, "assets", "mus1.wav"), os.path.join(build, "assets", "icon-256.png")]

    xvfb = None
    display = args.display
    if not display:
        xvfb, display = start_xvfb()
    env = {k: v for k, v in os.environ.items() if not k.startswith(("HURLBAT_", "SDL_"))}
    env["DISPLAY"] = display
    if args.renderer:
        env["SDL_RENDER_DRIVER"] = args.renderer
    game = Game(build, env)
    rows = []

    # A row: the game's figure, the bare program's, the bare program's with
    # the game's libraries, and the goal as (ratio, "bare" or "libs").
    def row(name, game_value, bare_value, libs_value, goal=None, unit=""):
        rows.append((name, game_value, bare_value, libs_value, goal, unit))

    try:
        D, W = args.seconds, 2.0
        frames = lambda seconds: int((seconds + 1) * 60)

        # CPU with a window open; the bare programs' figures come first.
        _, bare_cpu, bare_mem, _, _ = run([bare, str(frames(W + D))], env, None, warm=W, seconds=D)
        _, libs_cpu, libs_mem, _, _ = run([bare_libs, str(frames(W + D))], env, None, warm=W, seconds=D)
        _, bare_cpu4, _, _, _ = run([bare, str(frames(W + D)), "4"], env, None, warm=W, seconds=D)
        used_mem = None
        if os.path.exists(bare_used):
            used_mem = run([bare_used, str(frames(W + D)), "1"] + used_files, env, None)[2]
        title = f"{frames(W + D)} close\n"
        _, title_cpu, title_mem, _, _ = game.run(ZOOM1 + title, warm=W, seconds=D)
        _, zoom_cpu, _, _, _ = game.run(ZOOM4 + title, warm=W, seconds=D)
        # The match: the whole game's clicks up to a point well inside the match.
        match_start = 9.5  # seconds: title, name entry and the opening are over
        end = frames(match_start + D)
        lines = []
        with open(os.path.join(ROOT, "tests", "scripts", "whole_game.txt")) as f:
            for line in f:
                m = re.match(r"\s*(\d+)\s", line)
                if m and int(m.group(1)) < end and " capture " not in line:
                    lines.append(line)
        _, match_cpu, match_mem, _, _ = game.run(ZOOM1 + "".join(lines) + f"{end} close\n", warm=match_start, seconds=D)
        _, match_cpu4, _, _, _ = game.run(ZOOM4 + "".join(lines) + f"{end} close\n", warm=match_start, seconds=D)

        row("CPU, title (share of a core)", title_cpu, bare_cpu, libs_cpu, (1.5, "bare"))
        row("CPU, match", match_cpu, bare_cpu, libs_cpu, (2.0, "bare"))
        zoom = [("CPU, title at zoom 4 vs zoom 1", zoom_cpu, title_cpu, 2.0),
                ("  (match at zoom 4 vs zoom 1)", match_cpu4, match_cpu, None),
                ("  (bare at zoom 4 vs zoom 1)", bare_cpu4, bare_cpu, None)]

        # Exec to the end of a short run, taking the programs in turn.
        headless = dict(env, SDL_VIDEODRIVER="dummy")
        keys = ("gh", "bh", "lh", "gw", "bw", "lw")
        times = {k: [] for k in keys}
        cpus = {k: [] for k in keys}

        def keep(key, result):
            times[key].append(result[0])
            cpus[key].append(result[4])

        for _ in range(args.starts):
            keep("bh", run([bare, "5"], headless, None))
            keep("lh", run([bare_libs, "5"], headless, None))
            keep("gh", game.run("5 close\n", {"HURLBAT_HEADLESS": "1"}))
            keep("bw", run([bare, "1"], env, None))
            keep("lw", run([bare_libs, "1"], env, None))
            keep("gw", game.run(ZOOM1 + "1 close\n"))
        med = {k: statistics.median(v) * 1000 for k, v in times.items()}
        cpu = {k: statistics.median(v) * 1000 for k, v in cpus.items()}
        row("exec to exit at frame 5, headless (ms)", med["gh"], med["bh"], med["lh"], (1.5, "bare"))
        row("exec to first frame, window (ms)", med["gw"], med["bw"], med["lw"], (1.1, "bare"))
        row("  (CPU of the headless runs, ms)", cpu["gh"], cpu["bh"], cpu["lh"])
        row("  (CPU of the window runs, ms)", cpu["gw"], cpu["bw"], cpu["lw"])
        row("peak memory, title (MiB)", title_mem / 1024, bare_mem / 1024, libs_mem / 1024, (1.5, "bare"))
        row("peak memory, match (MiB)", match_mem / 1024, bare_mem / 1024, libs_mem / 1024, (1.4, "libs"))

        whole = None
        if not args.skip_whole_game:
            script = open(os.path.join(ROOT, "tests", "scripts", "whole_game.txt")).read()
            script = "".join(l for l in script.splitlines(True) if " capture " not in l)
            last = max(int(m.group(1)) for m in re.finditer(r"^\s*(\d+)\s", script, re.M))
            wall, _, _, code, cpu = game.run(script, {"HURLBAT_HEADLESS": "1"})
            whole = (last, wall, cpu, code)
    finally:
        if xvfb:
            xvfb.send_signal(signal.SIGTERM)
            xvfb.wait()
        shutil.rmtree(game.dir, ignore_errors=True)

    ratio = lambda a, b: a / b if b else float("inf")
    print(f"{'measure':40} {'game':>9} {'bare':>9} {'+libs':>9} {'/bare':>6} {'/+libs':>6}  goal")
    for name, g, b, l, goal, unit in rows:
        rb, rl = ratio(g, b), ratio(g, l)
        verdict = ""
        if goal:
            limit, against = goal
            met = (rb if against == "bare" else rl) <= limit
            verdict = f"<= {limit}x {'bare' if against == 'bare' else '+libs'}  {'met' if met else 'NOT MET'}"
        print(f"{name:40} {g:9.4f} {b:9.4f} {l:9.4f} {rb:6.2f} {rl:6.2f}  {verdict}")
    print(f"{'the game against itself':40} {'game':>9} {'zoom 1':>9}")
    for name, g, base, limit in zoom:
        verdict = "" if limit is None else f"<= {limit}x  {'met' if ratio(g, base) <= limit else 'NOT MET'}"
        print(f"{name:40} {g:9.4f} {base:9.4f} {'':9} {ratio(g, base):6.2f} {'':6}  {verdict}")
    if used_mem:
        print(f"{'against the bare program using the libs':40} {'game':>9} {'used':>9}")
        for name, g in (("peak memory, title (MiB)", title_mem), ("peak memory, match (MiB)", match_mem)):
            print(f"{name:40} {g / 1024:9.4f} {used_mem / 1024:9.4f} {'':9} {ratio(g, used_mem):6.2f}")
    if whole:
        last, wall, cpu, code = whole
        print(f"whole game headless: {last} frames, {wall:.2f} s wall ({last / 60 / wall:.0f}x real time), "
              f"{cpu:.2f} s CPU ({last / 60 / cpu:.0f}x real time per CPU second), exit {code}  goal >= 300x")


if __name__ == "__main__":
    main()
