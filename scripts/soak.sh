#!/usr/bin/env bash
# Runs N headless races in parallel processes with the address and undefined-behaviour
# sanitizer build (the build/asan tree of scripts/test.sh, built here if missing) and reports
# what went wrong:
#
#   scripts/soak.sh N [-j JOBS] [-o FOLDER]
#
# Race i takes race shape i mod S and seed 1 + i div S; the shapes are every track in both
# directions, each Desert course, each game mode on the track that carries its markers in both
# directions, and a training race. Each may race 1800 game seconds, twice the longest race (a
# three-times-the-laps race on Country takes about 900, the game's default limit). JOBS
# defaults to the number of cores (CS_SOAK_JOBS also sets it). Every race's JSON and standard
# error stay in FOLDER (default build/soak).
#
# The report: crashes (an exit other than 0 or 3, a signal, or no end within 20 minutes),
# sanitizer reports, races that did not finish (exit 3), the slowest race's wall time over the
# median, the largest game time over the median of its shape, and the slow races: those whose
# game time is over 1.5 times the median of their shape. Exits 1 when a race crashed or a sanitizer spoke, else 0.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/soak.sh N [-j JOBS] [-o FOLDER]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
count=$1
shift
[[ $count =~ ^[1-9][0-9]*$ ]] || usage
jobs=${CS_SOAK_JOBS:-$(nproc)}
root=${CS_BUILD_ROOT:-build}
out=$root/soak
while [ $# -gt 0 ]; do
  case $1 in
    -j) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    -o) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    *) usage ;;
  esac
done
[[ $jobs =~ ^[1-9][0-9]*$ ]] || usage

bash scripts/setup.sh

game=$root/asan/src/app/circuit-seasons
if [ ! -f "$root/asan/build.ninja" ]; then
  # The same tree as scripts/test.sh's sanitizer step.
  cmake -S . -B "$root/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCS_SANITIZE=ON \
    -DCS_BUILD_TESTS=ON -DCS_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON \
    "-DCS_MODULE_OPTIONS=-O1;-g1" >/dev/null
fi
cmake --build "$root/asan" -j "$jobs" --target circuit-seasons

shapes=()
for track in monza canyon country test; do
  shapes+=("--track $track" "--track $track --reversed")
done
for course in 0 1 2 3; do
  shapes+=("--track desert --param $course")
done
for mode in Duel:country Domination:country Survival:country Overtake:country \
  LapRace3x:country Endurance:monza BestSpeed:monza Findings:monza KingOfTheHill:monza \
  BestTime:canyon; do
  shapes+=("--track ${mode#*:} --mode ${mode%%:*}" "--track ${mode#*:} --reversed --mode ${mode%%:*}")
done
shapes+=("--track monza --training")

rm -rf "$out"
mkdir -p "$out/races" "$out/data"
for ((i = 0; i < count; i++)); do
  shape=$((i % ${#shapes[@]}))
  echo "$i $shape $((1 + i / ${#shapes[@]})) ${shapes[$shape]}"
done >"$out/plan"

export game out
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
race() {  # index shape seed options...
  local index=$1 shape=$2 seed=$3
  shift 3
  local start end status=0
  start=$(date +%s.%N)
  timeout 1200 "$game" --headless --json --seed "$seed" --max-time 1800 \
    --data-dir "$out/data/$index" "$@" \
    >"$out/races/$index.json" 2>"$out/races/$index.err" || status=$?
  end=$(date +%s.%N)
  rm -rf "$out/data/$index"
  echo "$index $shape $seed $status $start $end $*" >"$out/races/$index.meta"
}
export -f race

echo "soak: $count races of ${#shapes[@]} shapes, $jobs at a time, in $out"
xargs -P "$jobs" -L 1 bash -c 'race "$@"' race <"$out/plan"

python3 - "$out" <<'EOF'
import json, pathlib, statistics, sys

out = pathlib.Path(sys.argv[1])
races = []
for meta in sorted(out.glob("races/*.meta"), key=lambda p: int(p.stem)):
    index, shape, seed, status, start, end, *options = meta.read_text().split()
    err = (out / "races" / f"{index}.err").read_text(errors="replace")
    try:
        game_seconds = json.loads((out / "races" / f"{index}.json").read_text())["gameSeconds"]
    except (ValueError, KeyError):
        game_seconds = None
    races.append({"index": int(index), "shape": int(shape), "seed": int(seed),
                  "status": int(status), "wall": float(end) - float(start),
                  "options": " ".join(options), "err": err, "game": game_seconds})

def line(race):
    game = f"{race['game']:.0f} game s" if race["game"] is not None else "no result"
    return (f"  race {race['index']}: --seed {race['seed']} {race['options']} "
            f"(exit {race['status']}, {game}, {race['wall']:.1f} s)")

markers = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
           "WARNING: AddressSanitizer")
crashed = [r for r in races if r["status"] not in (0, 3)]
reported = [r for r in races if any(m in r["err"] for m in markers)]
unfinished = [r for r in races if r["status"] == 3]
walls = [r["wall"] for r in races]
median = statistics.median(walls)
slowest = max(races, key=lambda r: r["wall"])
by_shape = {}
for r in races:
    if r["game"] is not None:
        by_shape.setdefault(r["shape"], []).append(r["game"])
slow = [r for r in races if r["game"] is not None and len(by_shape[r["shape"]]) > 1
        and r["game"] > 1.5 * statistics.median(by_shape[r["shape"]])]

print(f"races: {len(races)}")
print(f"crashes: {len(crashed)}")
for r in crashed:
    print(line(r))
print(f"sanitizer reports: {len(reported)}")
for r in reported:
    print(line(r))
print(f"did not finish (exit 3): {len(unfinished)}")
for r in unfinished:
    print(line(r))
print(f"wall time: median {median:.1f} s, slowest {slowest['wall']:.1f} s, "
      f"slowest / median {slowest['wall'] / median:.2f}")
print(line(slowest))
worst = max((r for r in races if r["game"] is not None and len(by_shape[r["shape"]]) > 1),
            key=lambda r: r["game"] / statistics.median(by_shape[r["shape"]]), default=None)
if worst is not None:
    ratio = worst["game"] / statistics.median(by_shape[worst["shape"]])
    print(f"game time over its shape's median, at most: {ratio:.2f}")
    print(line(worst))
print(f"slow races (game time over 1.5 x their shape's median): {len(slow)}")
for r in slow:
    print(line(r) + f", shape median {statistics.median(by_shape[r['shape']]):.0f} game s")
sys.exit(1 if crashed or reported else 0)
EOF
