#!/usr/bin/env python3
"""Writes docs/levels.md, the level catalogue, from the level sources and the
solver, with a screenshot of every level and a contact sheet per zone.

    python3 scripts/level-catalogue.py [--build DIR] [--jobs N]
                                       [--solver-output DIR] [--out FILE]

(or `cmake --build build --target level-catalogue`, which builds the game,
the solver and the content first). For every content/documents/N.scene (N a
level number) it reads the head comment, `# Zone, level N: "Name".`, and the
paragraph after it (the level's one idea), and the queue (the sprites tagged
TAG_SHAPES, first drop first). It runs `solver --level N` for every level at
once, as many at a time as --jobs (default: the number of cores), and the
game once per level for a screenshot of the level at rest before the first
drop (after "Go !", and after the tutorial where there is one), small, into
docs/levels/N.png; then docs/levels/zone-Z.png lays a zone's levels out as a
player first sees them.

Score and time left are those of the committed solution
(content/solutions/N.script) replayed through the game, or of the solver's
win where there is none.

--solver-output DIR reads the solver's report for level N from DIR/N.txt
instead of running the solver (for a report kept from a slower run, or a
stand-in while the solver is being written).

Besides the solver's own warnings the catalogue warns where a level breaks
the house rules of docs/level-design.md: tolerance under 4 pt, a queue
outside 3-10 shapes, and a chance over 10 % after a zone's first two levels
or over 2 % in its last three, a zone none of whose levels leaves under 30 s,
and a committed solution that does not win (the solver itself warns of a star no play can
lose, a win that counts no settled shape, and a solution leaving more than
45 s on the clock). A level
the solver cannot win is listed as unsolved, with its line.

The exit status is 0 when the catalogue was written (unsolved levels and
warnings included), 1 when a tool is missing or a step failed.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ZONES = ["Morning Star", "Double Trouble", "Inside The Blue", "Match Three"]
LEVELS_PER_ZONE = 15
SHOT_SIZE = "284x160"
OPENING_SECONDS = 3.0  # "Ready?" and "Go !", 1.5 s each
AT_REST_AFTER = 0.5  # seconds past the opening
TUTORIAL_TAIL = 1.0  # the opening starts this long after the tutorial

SOLVED = re.compile(
    r"^level (\d+) solved: stars (\d+) of (\d+), score (\d+), time left (\d+) s, "
    r"chance ([0-9.]+) %, tolerance (\d+) pt, effort (\d+|over \d+) tries$")
UNSOLVED = re.compile(r"^level (\d+) unsolved after (\d+) tries$")
WARNING = re.compile(r"^warning: level (\d+): (.*)$")
HEAD = re.compile(r'^#\s*(.+?), level (\d+): "(.+)"\.?\s*$')
WON = re.compile(r"^level (\d+) won: score (\d+), stars (\d+) of (\d+), time left (\d+) s$")

# Queue entries by their sheet frame, as a player names them.
SHAPE_WORDS = {
    "shapeBox": "box", "shapeBoxExplosive": "explosive box", "shapeTriangle": "triangle",
    "shapeCircle": "circle", "shapePentagon": "pentagon", "shapePlus": "plus",
    "shapeStar": "star", "shapeStarGrey": "dark star", "barMedium": "bar",
    "barSmall": "short bar", "barLarge": "long bar", "square_yellow": "yellow square",
    "trangle_yellow": "yellow triangle", "pentagan_yellow": "yellow pentagon",
}


def shape_word(frame):
    if frame in SHAPE_WORDS:
        return SHAPE_WORDS[frame]
    return re.sub(r"(?<!^)(?=[A-Z])", " ", re.sub(r"^shape", "", frame)).replace("_", " ").lower()


class Level:
    def __init__(self, number, source):
        self.number = number
        self.source = source
        self.zone = ""
        self.name = ""
        self.idea = ""
        self.queue = []
        self.tutorial_seconds = 0.0
        self.report = None  # the solver's figures, or None
        self.replay = ""  # the committed solution's outcome line
        self.unsolved = ""
        self.warnings = []
        self.shot = None


def read_source(level):
    lines = level.source.read_text(encoding="utf-8").splitlines()
    if lines and (m := HEAD.match(lines[0])):
        level.zone, level.name = m.group(1), m.group(3)
    else:
        level.warnings.append('the source does not begin with # Zone, level N: "Name".')
    idea = []
    for line in lines[1:]:
        text = line.strip()
        if not text.startswith("#") or text == "#":
            break
        idea.append(text.lstrip("#").strip())
    level.idea = " ".join(idea)
    in_tutorial = False
    for line in lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        fields = dict(w.split("=", 1) for w in words if "=" in w)
        if words[0] == "sprite" and "TAG_SHAPES" in fields.get("tags", "").split(","):
            level.queue.append(shape_word(fields.get("frame", words[1] if len(words) > 1 else "?")))
        if words[0] == "node" and len(words) > 1 and words[1] == "TutorialNode":
            in_tutorial = True
        if in_tutorial and words[0] == "anim" and len(words) > 1 and words[1] == "TutorialSeq":
            fps = float(fields.get("fps", "30"))
            frames = float(fields.get("frames", "0"))
            if fps > 0:
                level.tutorial_seconds = frames / fps + TUTORIAL_TAIL


def solver_report(level, solver, resources, kept):
    """The solver's lines for the level: read from `kept` or from a run."""
    if kept:
        path = Path(kept) / f"{level.number}.txt"
        if not path.exists():
            return f"no solver report {path}"
        return path.read_text(encoding="utf-8")
    # A committed solution is what the level is graded on: the search alone
    # may not win a level that is harder than it.
    command = [solver, "--level", str(level.number), "--resources", resources]
    script = ROOT / "content" / "solutions" / f"{level.number}.script"
    if script.exists():
        command += ["--solution", str(script)]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode not in (0, 1):
        return f"the solver stopped with status {run.returncode}: {run.stderr.strip()[:300]}"
    return run.stdout


def read_report(level, text):
    for line in text.splitlines():
        line = line.strip()
        if (m := WARNING.match(line)) and int(m.group(1)) == level.number:
            level.warnings.append(m.group(2))
        elif (m := SOLVED.match(line)) and int(m.group(1)) == level.number:
            keys = ["stars", "max_stars", "score", "time_left", "chance", "tolerance", "effort"]
            level.report = dict(zip(keys, m.groups()[1:]))
        elif (m := UNSOLVED.match(line)) and int(m.group(1)) == level.number:
            level.unsolved = line
    if not level.report and not level.unsolved:
        level.unsolved = "no figures: " + (text.strip().splitlines() or ["(nothing)"])[-1][:300]


def replay_solution(level, game, resources):
    """The outcome line of content/solutions/N.script replayed through the game."""
    script = ROOT / "content" / "solutions" / f"{level.number}.script"
    if not script.exists():
        return ""
    with tempfile.TemporaryDirectory(prefix="catalogue-saves-") as saves:
        run = subprocess.run(
            [game, "--headless", "--window", SHOT_SIZE, "--level", str(level.number),
             "--script", str(script), "--save-dir", saves, "--resources", resources],
            capture_output=True, text=True)
    lines = run.stdout.strip().splitlines()
    return lines[-1] if lines else f"the replay printed nothing (status {run.returncode})"


def screenshot(level, game, resources, out_dir):
    seconds = level.tutorial_seconds + OPENING_SECONDS + AT_REST_AFTER
    frames = int(seconds * 60) + 1
    out = out_dir / f"{level.number}.png"
    with tempfile.TemporaryDirectory(prefix="catalogue-saves-") as saves:
        run = subprocess.run(
            [game, "--headless", "--window", SHOT_SIZE, "--level", str(level.number),
             "--frames", str(frames), "--screenshot", f"{seconds:.4f}:{out}",
             "--save-dir", saves, "--resources", resources],
            capture_output=True, text=True)
    if run.returncode != 0 or not out.exists():
        return f"no screenshot (status {run.returncode}): {run.stderr.strip()[-300:]}"
    level.shot = out
    return ""


def house_rules(level):
    """Warnings for the rules of docs/level-design.md the figures break."""
    found = []
    if not 3 <= len(level.queue) <= 10:
        found.append(f"a queue of {len(level.queue)} shapes (3-10 make a level)")
    if not level.report:
        return found
    place = (level.number - 1) % LEVELS_PER_ZONE
    chance = float(level.report["chance"])
    if int(level.report["tolerance"]) < 4:
        found.append(f"tolerance {level.report['tolerance']} pt: under 4 pt, a fair play can miss")
    if place >= 12 and chance > 2:
        found.append(f"chance {chance:g} %: over 2 % in a zone's last three levels")
    elif place >= 2 and chance > 10:
        found.append(f"chance {chance:g} %: over 10 % after a zone's first two levels")
    return found


def solution_figures(level):
    """Score and time left: of the committed solution, else of the solver's win."""
    if m := WON.match(level.replay):
        return [m.group(2), f"{m.group(5)} s"]
    if level.replay:
        return [cell(level.replay), ""]
    if level.report:
        return [f"{level.report['score']} (solver)", f"{level.report['time_left']} s (solver)"]
    return ["no solution", ""]


def time_left(level):
    """Seconds the committed solution (or the solver's win) leaves; 60 when unknown."""
    if m := WON.match(level.replay):
        return int(m.group(5))
    return int(level.report["time_left"]) if level.report else 60


def cell(text):
    return str(text).replace("|", "\\|").replace("\n", " ")


def write_catalogue(levels, out, shots_dir):
    rel = os.path.relpath(shots_dir, out.parent)
    rows = [
        "# Levels",
        "",
        "Written by `cmake --build build --target level-catalogue` (scripts/level-catalogue.py)",
        "from the level sources (`content/documents/N.scene`) and the solver",
        "(`tools/solver`); do not edit by hand. How to write and grade a level:",
        "[level-design.md](level-design.md). Chance: the share of random plays that win",
        "with every star; tolerance: how far every drop of the solution may move",
        "sideways, either way, and still win; effort: the solver's tries to its first",
        "full-star win of its own (\"over K\": none in K tries). Stars, chance and",
        "tolerance are graded on the committed solution where there is one. Score and",
        "time left are those of the committed solution",
        "(`content/solutions/N.script`) replayed through the game, or of the solver's",
        "win (marked so) where the level has none.",
        "",
    ]
    for z, zone in enumerate(ZONES, start=1):
        in_zone = [lv for lv in levels if (lv.number - 1) // LEVELS_PER_ZONE == z - 1]
        if not in_zone:
            continue
        rows += [f"## {zone}", ""]
        if len(in_zone) >= 3 and not any(time_left(lv) < 30 for lv in in_zone):
            rows += ["Warning: no level of this zone leaves under 30 s on the clock.", ""]
        sheet = shots_dir / f"zone-{z}.png"
        if sheet.exists():
            rows += [f"![The {zone} levels as a player first sees them]({rel}/zone-{z}.png)", ""]
        rows += [
            "| Level | Zone | Name | The one idea | Queue | Stars | Chance | Tolerance | Effort "
            "| Score | Time left | At rest | Warnings |",
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
        ]
        for lv in in_zone:
            r = lv.report
            figures = ([f"{r['stars']} of {r['max_stars']}", f"{r['chance']} %",
                        f"{r['tolerance']} pt", f"{r['effort']} tries"]
                       if r else [cell(lv.unsolved), "", "", ""])
            figures += solution_figures(lv)
            shot = f"![level {lv.number}]({rel}/{lv.number}.png)" if lv.shot else ""
            queue = f"{len(lv.queue)}: " + ", ".join(lv.queue)
            rows.append("| " + " | ".join(
                [str(lv.number), cell(lv.zone), cell(lv.name), cell(lv.idea), cell(queue)] +
                [cell(f) for f in figures] + [shot, cell("; ".join(lv.warnings))]) + " |")
        rows.append("")
    out.write_text("\n".join(rows), encoding="utf-8")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=str(ROOT / "build"), help="the build folder")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--solver-output", help="read DIR/N.txt instead of running the solver")
    ap.add_argument("--out", default=str(ROOT / "docs" / "levels.md"))
    args = ap.parse_args()

    build = Path(args.build).resolve()
    game = build / "app" / "cairnfall"
    solver = build / "tools" / "solver" / "solver"
    sheet_tool = build / "tools" / "contactsheet" / "contactsheet"
    resources = str(build / "resources")
    needed = [game, sheet_tool] + ([] if args.solver_output else [solver])
    for tool in needed:
        if not os.access(tool, os.X_OK):
            print(f"level-catalogue: {tool} is not built (cmake --build {build})", file=sys.stderr)
            return 1

    sources = sorted((p for p in (ROOT / "content" / "documents").glob("*.scene")
                      if re.fullmatch(r"\d+", p.stem) and 1 <= int(p.stem) <= 60),
                     key=lambda p: int(p.stem))
    levels = [Level(int(p.stem), p) for p in sources]
    if not levels:
        print("level-catalogue: no level sources in content/documents", file=sys.stderr)
        return 1
    out = Path(args.out).resolve()
    shots_dir = out.parent / "levels"
    shots_dir.mkdir(parents=True, exist_ok=True)
    for stale in shots_dir.glob("*.png"):
        stale.unlink()

    for lv in levels:
        read_source(lv)
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        reports = {lv.number: pool.submit(solver_report, lv, str(solver), resources,
                                          args.solver_output) for lv in levels}
        shots = {lv.number: pool.submit(screenshot, lv, str(game), resources, shots_dir)
                 for lv in levels}
        replays = {lv.number: pool.submit(replay_solution, lv, str(game), resources)
                   for lv in levels}
        for lv in levels:
            read_report(lv, reports[lv.number].result())
            lv.replay = replays[lv.number].result()
            if lv.replay and not WON.match(lv.replay):
                lv.warnings.append(f"the committed solution does not win: {lv.replay}")
            problem = shots[lv.number].result()
            if problem:
                print(f"level-catalogue: level {lv.number}: {problem}", file=sys.stderr)
                failed = True
            lv.warnings += house_rules(lv)

    for z in range(1, len(ZONES) + 1):
        in_zone = [lv for lv in levels if (lv.number - 1) // LEVELS_PER_ZONE == z - 1 and lv.shot]
        if not in_zone:
            continue
        run = subprocess.run(
            [str(sheet_tool), "--out", str(shots_dir / f"zone-{z}.png"), "--columns", "5",
             "--title", f"Zone {z}: {ZONES[z - 1]}"] +
            [f"{lv.shot}={lv.number}  {lv.name}" for lv in in_zone],
            capture_output=True, text=True)
        if run.returncode != 0:
            print(f"level-catalogue: zone {z}: {run.stderr.strip()}", file=sys.stderr)
            failed = True

    write_catalogue(levels, out, shots_dir)
    for lv in levels:
        figures = (f"stars {lv.report['stars']} of {lv.report['max_stars']}, chance "
                   f"{lv.report['chance']} %, tolerance {lv.report['tolerance']} pt"
                   if lv.report else lv.unsolved)
        print(f"level {lv.number}: {figures}" +
              "".join(f"\n  warning: {w}" for w in lv.warnings))
    print(f"level-catalogue: wrote {os.path.relpath(out, ROOT)} ({len(levels)} levels)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
