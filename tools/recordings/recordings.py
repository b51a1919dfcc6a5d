#!/usr/bin/env python3
"""Records the race recordings shipped with the game, with the game itself.

    recordings.py --game EXE [--assets DIR] [--jobs N]

For every track that has shipped recordings (Monza, Canyon and Country, each normal and
reversed) and every car type that has them (the six original racers), the game drives one
headless solo race with the AI at the wheel and --record, which saves the drive as
Races/<TrackFolder>/<Type>1.txt in a scratch data folder. Each is copied to
assets/Recordings/<TrackFolder>/<Type>1.txt, and assets/Recordings/RecordingManager.json lists
them by track variant and type, as the recording manager reads them. A race is the same for
the same seed, so a run of the tool on the same build writes the same files.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
SEED = 1

# (list field, track option, reversed, track folder)
VARIANTS = [
    ("monzaNormalRecordings", "monza", False, "MonzaNor"),
    ("monzaRevRecordings", "monza", True, "MonzaRev"),
    ("canyonNormalRecordings", "canyon", False, "CanyonNor"),
    ("canyonRevRecordings", "canyon", True, "CanyonRev"),
    ("countryNormalRecordings", "country", False, "CountryNor"),
    ("countryRevRecordings", "country", True, "CountryRev"),
]
# (list field, car type)
TYPES = [
    ("bullet", "Bullet"),
    ("blaze", "Blaze"),
    ("r18", "R18"),
    ("sunstorm", "Sunstorm"),
    ("tsunami", "Tsunami"),
    ("vice", "Vice"),
]


def record(game, scratch, track, reversed_, folder, car):
    """Races one solo race with --record; the saved recording's path."""
    data_dir = os.path.join(scratch, folder + car)
    args = [game, "--headless", "--json", "--record", "--track", track, "--car", car,
            "--opponents", "0", "--seed", str(SEED), "--data-dir", data_dir]
    if reversed_:
        args.append("--reversed")
    out = subprocess.run(args, check=False, capture_output=True, text=True)
    report = json.loads(out.stdout)
    expected = folder + "/" + car + "1.txt"
    if out.returncode != 0 or report.get("recordings") != [expected]:
        raise RuntimeError(f"{track} {car}: the race saved {report.get('recordings')}, "
                           f"not {expected} (exit {out.returncode})")
    return os.path.join(data_dir, "Races", expected)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the circuit-seasons executable")
    parser.add_argument("--assets", default=DEFAULT_ASSETS)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_args()

    target = os.path.join(options.assets, "Recordings")
    listing = {}
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        races = {}
        for field, track, reversed_, folder in VARIANTS:
            listing[field] = {}
            for type_field, car in TYPES:
                races[(field, type_field, folder, car)] = pool.submit(
                    record, options.game, scratch, track, reversed_, folder, car)
        for (field, type_field, folder, car), race in races.items():
            source = race.result()
            os.makedirs(os.path.join(target, folder), exist_ok=True)
            shutil.copyfile(source, os.path.join(target, folder, car + "1.txt"))
            listing[field][type_field] = ["Recordings/" + folder + "/" + car + "1"]
    with open(os.path.join(target, "RecordingManager.json"), "w", encoding="utf-8") as out:
        json.dump(listing, out, indent=2)
        out.write("\n")
    print(f"recordings: {len(VARIANTS) * len(TYPES)} written under {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
