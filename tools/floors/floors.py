#!/usr/bin/env python3
"""Checks that the game's folders include, and link, only what stands below them.

The floors, from the bottom up. A file may include from its own folder and from any folder on a
lower floor; folders on one floor stand side by side and include nothing of each other. A
folder's CMake library may likewise link only libraries of lower floors.

    python3 tools/floors/floors.py [--root DIR]

Prints one line per violation (file, line, the include and the floors) and exits 1 if there are
any; exits 0 and prints nothing otherwise.
"""

import argparse
import pathlib
import re
import sys

FLOORS = [
    ["engine/core"],
    ["engine/sdl"],
    ["engine/input", "engine/platform", "engine/physics", "engine/tween", "engine/audio"],
    ["engine/vehiclephysics", "engine/render"],
    ["foundation"],
    ["career"],
    ["setup"],
    ["sdk", "services/parameters"],
    ["services/rater", "services/info", "services/ads"],
    ["vehicle"],
    ["opponents"],
    ["race"],
    ["hud"],
    ["menus"],
    ["app"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MODULE = re.compile(r"cs_module\(\s*(cs_\w+)\s+DEPS([^)]*)\)", re.S)
LINKS = re.compile(r"target_link_libraries\(\s*(cs_\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)([^)]*)\)",
                   re.S)


def floor_of(path):
    """The (floor index, folder) of a path inside src/, by the longest folder that holds it."""
    best = None
    for index, folders in enumerate(FLOORS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[1]):
                    best = (index, folder)
    return best


def library_floors():
    return {"cs_" + folder.replace("/", "_"): (index, folder)
            for index, folders in enumerate(FLOORS) for folder in folders}


def check_includes(src):
    problems = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(src).as_posix()
        own = floor_of(relative)
        if own is None:
            problems.append(f"src/{relative}: not in any floor; add its folder to the floors")
            continue
        text = file.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = floor_of(match.group(1))
            if target is None or target[1] == own[1]:
                continue
            if target[0] >= own[0]:
                problems.append(f"src/{relative}:{number}: includes \"{match.group(1)}\" "
                                f"({target[1]}), which does not stand below {own[1]}")
    return problems


def check_libraries(src):
    problems = []
    floors = library_floors()
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        text = cmake.read_text(encoding="utf-8")
        for pattern in (MODULE, LINKS):
            for target, deps in pattern.findall(text):
                own = floors.get(target)
                if own is None:
                    continue
                for dep in deps.split():
                    linked = floors.get(dep)
                    if linked is None or linked[1] == own[1]:
                        continue
                    if linked[0] >= own[0]:
                        problems.append(f"{cmake.relative_to(src.parent).as_posix()}: {target} "
                                        f"links {dep} ({linked[1]}), which does not stand below "
                                        f"{own[1]}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parents[2],
                        type=pathlib.Path, help="the project's folder")
    args = parser.parse_args(argv)
    src = args.root / "src"
    problems = check_includes(src) + check_libraries(src)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
