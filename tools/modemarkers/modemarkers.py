#!/usr/bin/env python3
"""Lays the game modes' markers on the generated tracks.

    modemarkers.py [--assets DIR]           write assets/GameModes/<Name>.json
    modemarkers.py --check [--assets DIR]   do the committed files match a fresh layout?

Each mode template names its track; markers sit on the centre line of the normal direction at
fractions of the lap from the start line (a finding may sit off it by a lateral offset), in
checkpoint order. A marker is [x, y, z, yaw, size x, size y, size z]: its pose and its
trigger box along its own axes. Gates (Duel, Survival, the speed trap, King of the Hill) face
across the road, their x axis along the driving direction, so the ring the race puts 5 m
behind them spans the road; a finding faces the driving direction, its back part 6 m ahead.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
FORMAT = 1

GATE_ALONG = 3.0
GATE_UP = 8.0
GATE_MARGIN = 6.0  # wider than the road, so a car on the verge still counts
FINDING_SIZE = (5.0, 4.0, 2.0)  # across, up, along

MONZA_FINDINGS_OFFSETS = [0.0, -2.5, 2.5, 0.0, 2.5, -2.5, 0.0, -2.5, 2.5, 0.0]

# name: (mode, track, kind, [fractions of the lap] or [(fraction, lateral offset)])
MODES = {
    "CountryDuel": ("Duel", "Country", "gate", [0.33, 0.66, 0.97]),
    "MonzaEndurance": ("Endurance", "Monza", "gate", []),
    "HighwayDomination": ("Domination", "Country", "gate", []),
    # At the end of the 1 km back straight, before the braking point.
    "BestSpeed": ("BestSpeed", "Monza", "gate", [3140.0 / 5705.05]),
    "CountrySurvival": ("Survival", "Country", "gate", [(i + 0.5) / 6 for i in range(6)]),
    "MonzaFindings": (
        "Findings",
        "Monza",
        "finding",
        [(0.06 + 0.094 * i, MONZA_FINDINGS_OFFSETS[i]) for i in range(10)],
    ),
    "CanyonBestTime": ("BestTime", "Canyon", "gate", []),
    "HighwayOvertake": ("Overtake", "Country", "gate", []),
    "MonzaKingOfTheHill": ("KingOfTheHill", "Monza", "gate", [(i + 1) / 9 for i in range(8)]),
    "CountryLapRace3x": ("LapRace3x", "Country", "gate", []),
}


def number(value):
    text = "%.2f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def centre_line(track):
    """Pose at a fraction of the lap in the normal driving direction: (x, y, z, yaw)."""
    buoys = track["buoys"]
    direction = track["directions"]["normal"]
    n = len(buoys)
    sign = -1 if direction["indexAgainstDriving"] else 1
    start = direction["startBuoy"]

    def pose(fraction):
        i = (start + sign * int(round(fraction * n - 0.5))) % n
        x, y, z, yaw = buoys[i]
        return x, y, z, (yaw + (180.0 if sign < 0 else 0.0)) % 360.0

    return pose


def marker(track, kind, place):
    fraction, offset = place if isinstance(place, tuple) else (place, 0.0)
    x, y, z, yaw = centre_line(track)(fraction)
    rad = math.radians(yaw)
    # Right of the driving direction (yaw 0 faces +Z, 90 faces +X).
    x += math.cos(rad) * offset
    z -= math.sin(rad) * offset
    if kind == "finding":
        return [x, y, z, yaw] + list(FINDING_SIZE)
    return [x, y, z, (yaw - 90.0) % 360.0, GATE_ALONG, GATE_UP, track["width"] + GATE_MARGIN]


def layout(name, assets):
    mode, track_name, kind, places = MODES[name]
    with open(os.path.join(assets, "Tracks", track_name, "track.json")) as f:
        track = json.load(f)
    lines = ["{", '  "format": %d,' % FORMAT, '  "mode": "%s",' % mode,
             '  "track": "%s",' % track_name]
    if kind == "finding":
        lines.append('  "back": [%s],' % ",".join(number(v) for v in FINDING_SIZE))
    markers = [marker(track, kind, p) for p in places]
    if markers:
        lines.append('  "markers": [')
        rows = ["    [" + ",".join(number(v) for v in m) + "]" for m in markers]
        lines.append(",\n".join(rows))
        lines.append("  ]")
    else:
        lines.append('  "markers": []')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=DEFAULT_ASSETS, help="the assets folder")
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing")
    args = parser.parse_args(argv)
    folder = os.path.join(args.assets, "GameModes")
    stale = []
    for name in MODES:
        text = layout(name, args.assets)
        path = os.path.join(folder, name + ".json")
        if args.check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        os.makedirs(folder, exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run tools/modemarkers/modemarkers.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
