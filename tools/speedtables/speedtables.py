#!/usr/bin/env python3
"""Writes the AI drivers' section speed tables from the generated track data.

    speedtables.py                      write src/opponents/AISpeedLimitsTables.cpp
    speedtables.py --check              generate into a temporary folder and compare byte for
                                        byte with the committed source; exit 1 on a difference
    speedtables.py --report             print each table's section count and speed range

Python 3 standard library only. Reads assets/Tracks/<Name>/track.json (see tools/trackgen).
"""

import argparse
import filecmp
import json
import math
import os
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_ASSETS = os.path.join(ROOT, "assets")
DEFAULT_OUTPUT = os.path.join(ROOT, "src", "opponents", "AISpeedLimitsTables.cpp")

# Car types with tables, in the order the tables are written, and their top display speeds
# (the cap of the car's drivetrain): the fast sections run at it.
TYPES = [("vice", 360), ("blaze", 380), ("bullet", 320), ("r18", 400), ("sunstorm", 340),
         ("tsunami", 300)]
# Small per-type changes to the corner speeds: the light, nimble cars carry a little more
# speed through a corner, the heavy one a little less.
CORNER_OFFSET = {"vice": 0, "blaze": 0, "bullet": 5, "r18": 10, "sunstorm": 0, "tsunami": -5}
# The one table whose fast sections are not at the type's top speed.
FAST_OVERRIDE = {("sunstorm", "CanyonReversed"): 360}

# Corner speed from the tightest radius: v = CORNER_K * sqrt(radius) display units, about one g
# of grip, rounded to 5 and kept between CORNER_MIN and CORNER_MAX (and below the fast speed).
CORNER_K = 23.0
CORNER_MIN = 130
CORNER_MAX = 310
# Corners at least this wide are taken flat out.
FLAT_RADIUS = 400.0
# Braking zone: the driver brakes the skill-scaled speed difference away at about this
# deceleration, and it looks this far ahead (its next waypoint is up to 20 m in front).
SKILL = 0.7
BRAKE_DECEL = 6.0
LOOK_AHEAD = 20.0
# Neighbouring corners whose sections touch and whose speeds are this close share a section.
MERGE_SPEED = 10
# A straight shorter than this between two corners is not worth speeding up on: the earlier
# corner's limit holds until the next one.
MIN_FAST_METRES = 40.0

# The hand-made tables used as they stand.
GIVEN_VICE_MONZA_NORMAL = [
    (341, 350, 360), (351, 362, 250), (363, 374, 150), (375, 400, 360), (401, 475, 360),
    (476, 485, 170), (486, 488, 190), (489, 514, 300), (515, 525, 225), (526, 549, 300),
    (550, 556, 205), (0, 93, 360), (94, 105, 140), (106, 115, 300), (116, 119, 200),
    (120, 209, 360), (210, 240, 200), (241, 340, 360)]
T = None  # the fast speed in the Desert lists
DESERT = {
    1: [(0, 1, T), (1, 2, 100), (2, 3, T), (3, 4, 150), (4, 5, T), (5, 6, 100), (6, 8, T),
        (8, 9, 100), (9, 10, T), (10, 11, 70), (11, 13, 100), (13, 15, T), (15, 16, 150),
        (16, 17, T), (17, 18, 100), (18, 19, T)],
    2: [(0, 1, T), (1, 2, 100), (2, 3, T), (3, 4, 100), (4, 5, T), (5, 6, 130), (6, 7, T),
        (7, 8, 100), (8, 10, T), (10, 11, 130), (11, 13, T), (13, 14, 120), (14, 15, T),
        (15, 16, 100), (16, 17, T), (17, 18, 70), (18, 19, T), (19, 20, 80), (20, 21, T)],
    3: [(0, 1, T), (1, 2, 120), (2, 3, T), (3, 4, 80), (4, 5, T), (5, 7, 100), (7, 9, 150),
        (9, 10, T), (10, 11, 150), (11, 12, T), (12, 13, 100), (13, 14, T), (14, 15, 100),
        (15, 16, T), (16, 17, 100), (17, 18, T), (18, 19, 70), (19, 20, T), (20, 21, 120),
        (21, 23, T), (23, 24, 100), (24, 25, 100), (25, 27, T)],
}
# A random Desert course has only its gates on the route (10 to 12 of them) and nothing is
# known of the turns between them: every leg runs at the fastest gate speed of the fixed
# courses.
DESERT_RANDOM_GATES = 12
DESERT_RANDOM_SPEED = 150

# Section counts of the hand-made tables of the same variants: the derived tables split their
# longest fast stretches until they have as many (when the layout gives fewer).
TARGET_COUNTS = {
    "MonzaNormal": {"bullet": 18, "tsunami": 18, "blaze": 18, "r18": 19, "sunstorm": 18,
                    "vice": 18},
    "MonzaReversed": dict.fromkeys(("bullet", "tsunami", "blaze", "r18", "sunstorm", "vice"), 22),
    "CanyonNormal": {"bullet": 24, "tsunami": 25, "blaze": 25, "r18": 25, "sunstorm": 24,
                     "vice": 24},
    "CanyonReversed": dict.fromkeys(("bullet", "tsunami", "blaze", "r18", "sunstorm", "vice"),
                                    29),
    "CountryNormal": {"bullet": 18, "tsunami": 18, "blaze": 18, "r18": 18, "sunstorm": 19,
                      "vice": 18},
    "CountryReversed": {"bullet": 17, "tsunami": 17, "blaze": 18, "r18": 18, "sunstorm": 17,
                        "vice": 17},
}
# Derived track variants: (variant, track folder, direction).
DERIVED = [("MonzaNormal", "Monza", "normal"), ("MonzaReversed", "Monza", "reversed"),
           ("CanyonNormal", "Canyon", "normal"), ("CanyonReversed", "Canyon", "reversed"),
           ("CountryNormal", "Country", "normal"), ("CountryReversed", "Country", "reversed"),
           ("TestNormal", "Test", "normal"), ("TestReversed", "Test", "reversed")]
VARIANTS = ["MonzaNormal", "MonzaReversed", "CanyonNormal", "CanyonReversed", "CountryNormal",
            "CountryReversed", "Desert_1", "Desert_2", "Desert_3", "TestNormal", "TestReversed",
            "Desert_Random"]


def load_track(assets, name):
    with open(os.path.join(assets, "Tracks", name, "track.json"), encoding="utf-8") as f:
        return json.load(f)


def round5(v):
    return int(5 * math.floor(v / 5.0 + 0.5))


def corner_speed(radius, type_name, fast):
    v = round5(CORNER_K * math.sqrt(radius)) + CORNER_OFFSET[type_name]
    return max(CORNER_MIN, min(CORNER_MAX, fast - 10, v))


def brake_waypoints(v_from, v_to, spacing):
    """Waypoints before a corner at which its limit must start for the driver to brake in time."""
    a = SKILL * v_from / 7.2
    b = SKILL * v_to / 7.2
    metres = max(0.0, (a * a - b * b) / (2.0 * BRAKE_DECEL) - LOOK_AHEAD)
    return int(math.ceil(metres / spacing))


class Route:
    """Waypoint indexes of one driving direction as positions 0..n-1 from its start line."""

    def __init__(self, data, direction):
        d = data["directions"][direction]
        self.n = len(data["waypoints"])
        self.start = d["startWaypoint"]
        self.descending = d["indexAgainstDriving"]
        self.spacing = data["lengthMetres"] / self.n

    def pos(self, index):
        return (self.start - index) % self.n if self.descending else (index - self.start) % self.n

    def index(self, pos):
        return (self.start - pos) % self.n if self.descending else (self.start + pos) % self.n


def corners_in_driving_order(data, direction, route):
    """(first pos, last pos, radius) of every corner, in driving order."""
    result = []
    for c in data["corners"]:
        a, b = (route.pos(w) for w in c["waypoints"])
        if direction == "reversed":
            a, b = b, a
        if b < a:  # a corner across the start line: keep it on the side where it begins
            b += route.n
        result.append((a, b, c["radius"]))
    result.sort()
    return result


def slow_sections(corners, route, type_name, fast):
    """Corner sections in positions: from the braking point to one waypoint past the exit."""
    slow = []
    previous_exit = 0
    for a, b, radius in corners:
        if radius >= FLAT_RADIUS:
            continue
        v = corner_speed(radius, type_name, fast)
        # On a short straight the car never reaches the fast speed, so it brakes at most over
        # the second half of it.
        lead = min(brake_waypoints(fast, v, route.spacing), max(0, a - previous_exit) // 2)
        first = a - lead
        last = min(b + 1, route.n - 1)
        previous_exit = b
        if slow and (first - slow[-1][1] - 1) * route.spacing < MIN_FAST_METRES:
            slow[-1] = (slow[-1][0], max(slow[-1][1], first - 1), slow[-1][2])
        if slow and first <= slow[-1][1] + 1:
            pf, pl, pv = slow[-1]
            if abs(pv - v) <= MERGE_SPEED:
                slow[-1] = (pf, max(pl, last), min(pv, v))
                continue
            if v < pv:  # the tighter corner's braking zone takes the end of the wider one
                pl = max(pf, first - 1)
                slow[-1] = (pf, pl, pv)
            first = pl + 1
            if first > last:
                continue
        slow.append((max(first, 0), last, v))
    return slow


def derive(data, direction, type_name, fast, target):
    """Sections [first index, last index, speed] in driving order from the start line."""
    route = Route(data, direction)
    slow = slow_sections(corners_in_driving_order(data, direction, route), route, type_name,
                         fast)
    # Fast sections fill the gaps up to the last waypoint before the start line.
    sections = []
    cursor = 0
    for first, last, v in slow:
        if first > cursor:
            sections.append([cursor, first - 1, fast])
        sections.append([first, last, v])
        cursor = last + 1
    if cursor <= route.n - 1:
        sections.append([cursor, route.n - 1, fast])
    # Index pairs run one way only: a section across the end of the route is cut there.
    wrap = route.pos(0 if route.descending else route.n - 1)
    cut = []
    for first, last, v in sections:
        if first <= wrap < last:
            cut += [[first, wrap, v], [wrap + 1, last, v]]
        else:
            cut.append([first, last, v])
    sections = cut
    if target is not None:
        fit_count(sections, target, fast, wrap)
    return [(route.index(f), route.index(l), v) for f, l, v in sections]


def fit_count(sections, target, fast, wrap):
    """Towards the hand-made tables' section count: neighbouring corners of the closest speeds
    share a section (at the lower speed), or the longest fast stretches are halved."""
    while len(sections) > target:
        pairs = [(abs(sections[k][2] - sections[k + 1][2]), k) for k in range(len(sections) - 1)
                 if sections[k][2] < fast and sections[k + 1][2] < fast
                 and sections[k][1] != wrap]
        if not pairs:
            return
        _, k = min(pairs)
        a, b = sections[k], sections[k + 1]
        sections[k:k + 2] = [[a[0], b[1], min(a[2], b[2])]]
    while len(sections) < target:
        longest = max((s for s in sections if s[2] == fast), key=lambda s: s[1] - s[0])
        if longest[1] - longest[0] < 1:
            return
        k = sections.index(longest)
        mid = (longest[0] + longest[1]) // 2
        sections[k:k + 1] = [[longest[0], mid, fast], [mid + 1, longest[1], fast]]


def build_tables(assets):
    tracks = {}
    tables = {}
    for type_name, top in TYPES:
        for variant, track, direction in DERIVED:
            if track not in tracks:
                tracks[track] = load_track(assets, track)
            fast = FAST_OVERRIDE.get((type_name, variant), top)
            target = TARGET_COUNTS.get(variant, {}).get(type_name)
            tables[(type_name, variant)] = derive(tracks[track], direction, type_name, fast,
                                                  target)
        tables[("vice", "MonzaNormal")] = list(GIVEN_VICE_MONZA_NORMAL)
        for course, sections in DESERT.items():
            tables[(type_name, "Desert_%d" % course)] = [
                (f, l, top if v is T else v) for f, l, v in sections]
        tables[(type_name, "Desert_Random")] = [
            (i, i + 1, DESERT_RANDOM_SPEED) for i in range(DESERT_RANDOM_GATES - 1)]
    return tables


def render(tables):
    lines = [
        "// Generated by tools/speedtables/speedtables.py from assets/Tracks/*/track.json: do not",
        "// edit. After a track changes, regenerate with `python3 tools/speedtables/speedtables.py`",
        "// and commit this file with the track data (CTest checks that the two agree).",
        "//",
        "// One line per section: first waypoint, last waypoint, speed limit in display units.",
        "#include \"opponents/AISpeedLimits.h\"",
        "",
        "namespace opponents {",
        "",
        "// clang-format off",
        "AISpeedLimits::AISpeedLimits() {",
    ]
    for type_name, _ in TYPES:
        for variant in VARIANTS:
            lines.append("    %s%s = {" % (type_name, variant))
            for first, last, v in tables[(type_name, variant)]:
                lines.append("        %d, %d, %d," % (first, last, v))
            lines.append("    };")
    lines += ["}", "// clang-format on", "", "}  // namespace opponents", ""]
    return "\n".join(lines)


def write(path, tables):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(render(tables))


def report(tables):
    for type_name, _ in TYPES:
        for variant in VARIANTS:
            t = tables[(type_name, variant)]
            speeds = [v for _, _, v in t]
            print("%-9s %-16s %2d: %d-%d" % (type_name, variant, len(t), min(speeds),
                                             max(speeds)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=DEFAULT_ASSETS, help="the assets folder")
    parser.add_argument("--output", default=DEFAULT_OUTPUT, help="the generated source")
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh generation with the committed source")
    parser.add_argument("--report", action="store_true",
                        help="print section counts and speed ranges")
    args = parser.parse_args(argv)
    tables = build_tables(args.assets)
    if args.report:
        report(tables)
        return 0
    if not args.check:
        write(args.output, tables)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, os.path.basename(args.output))
        write(fresh, tables)
        if not os.path.exists(args.output) or not filecmp.cmp(fresh, args.output, shallow=False):
            print("%s differs from a fresh generation; run tools/speedtables/speedtables.py"
                  % args.output, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
