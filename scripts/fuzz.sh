#!/usr/bin/env bash
# Builds (if needed) and runs one fuzz target for SECONDS against its seeds:
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options ...]
#   scripts/fuzz.sh            # lists the targets
#
# The targets are clang/libFuzzer programs with the address and undefined-behaviour
# sanitizers, built in $CS_BUILD_ROOT/fuzz (default build/fuzz; $CS_JOBS compile jobs,
# default 8). The seeds are fuzz/corpus/TARGET plus the game's shipped data files for that
# loader; what the fuzzer learns is kept in build/fuzz/corpus/TARGET for the next run. An input
# that crashes, trips a sanitizer, breaks a loader's promise, hangs (10 s) or takes more than
# 2 GB stops the run and is kept in build/fuzz/findings/TARGET/; run the program on that file
# to see it again. Several targets may run at once; the build is shared and locked.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t targets < <(sed -n 's/^cs_fuzz(\([a-z_]*\) .*/\1/p' fuzz/CMakeLists.txt)

usage() {
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options ...]" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
}
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
printf '%s\n' "${targets[@]}" | grep -qx -- "$target" || usage
[[ $seconds =~ ^[1-9][0-9]*$ ]] || usage

bash scripts/setup.sh

tree=${CS_BUILD_ROOT:-build}/fuzz
mkdir -p "$tree"
(
  flock 9
  if [ ! -f "$tree/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCS_FUZZ=ON \
      -DCS_BUILD_TESTS=OFF -DCS_BUILD_BENCH=OFF "-DCS_MODULE_OPTIONS=-O1;-g" >/dev/null
  fi
  cmake --build "$tree" -j "${CS_JOBS:-8}" --target "fuzz_$target"
) 9>"$tree/.build.lock"

# The shipped data this loader reads, as seeds in the target's input form.
seeds=$tree/seeds/$target
rm -rf "$seeds"
mkdir -p "$seeds"
small_mesh='{"format":1,"meshes":[{"name":"road","kind":"road","surface":"asphalt","vertices":[-5,0,0,5,0,0,-5,1,40],"indices":[0,2,1]}]}'
case $target in
  track_asset)
    # Every track's markers over a one-triangle road, and the two small tracks whole.
    for dir in assets/Tracks/*/; do
      name=$(basename "$dir")
      { cat "$dir/track.json"; printf '\0%s' "$small_mesh"; } >"$seeds/$name-markers"
    done
    for name in Test Desert; do
      { cat "assets/Tracks/$name/track.json"; printf '\0'; cat "assets/Tracks/$name/mesh.json"; } \
        >"$seeds/$name"
    done
    ;;
  # The two small tracks' scenery.
  track_scenery) for name in Test Desert; do cp "assets/Tracks/$name/scenery.json" "$seeds/$name"; done ;;
  mode_markers) cp assets/GameModes/*.json "$seeds/" ;;
  desert_extra_points) cp assets/AI/DesertExtraPoints_*.json "$seeds/" ;;
  recordings)
    for dir in assets/Recordings/*/; do
      cp "$dir/Vice1.txt" "$seeds/$(basename "$dir")-Vice1.txt"
    done
    ;;
  recordings_list) cp assets/Recordings/RecordingManager.json "$seeds/" ;;
  driver_names) cp assets/Common/Text/names.txt "$seeds/" ;;
  stage_data) cp assets/Career/Stages.json "$seeds/" ;;
  project_parameters | rater_config) cp assets/project-plugin-params-config-*.json "$seeds/" ;;
esac

corpus=$tree/corpus/$target
findings=$tree/findings/$target
mkdir -p "$corpus" "$findings"
dict=()
case $target in
  career_records | privacy_policy | preference_store | driver_names | recordings | recording_folder) ;;
  *) dict=(-dict=fuzz/json.dict) ;;
esac

options=()
case $target in
  # The recordings list warns of every path that does not load: its program's own output
  # goes, libFuzzer's and the sanitizers' stay.
  recordings_list) options=(-close_fd_mask=2) ;;
  # Inputs as long as the shipped scenery (100 kB) parse 30 times slower and reach less in the
  # same time than short ones.
  track_scenery) options=(-max_len=4096) ;;
esac

log=$tree/logs/$target.log
mkdir -p "$(dirname "$log")"
status=0
"$tree/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "${options[@]}" "$@" \
  2>"$log" || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
# The corpus as the fuzzer last held it (units and bytes); the folder also keeps the inputs
# that later ones replaced.
inputs=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | sed 's/corp: //')
found=$(find "$findings" -type f | wc -l)
echo "$target: ${executions:-?} executions in $seconds s, corpus ${inputs:-?} (inputs/bytes)," \
  "$found findings in $findings (log $log)"
if [ "$status" -ne 0 ]; then
  grep -m1 -E "ERROR|broken promise|runtime error|timeout|out-of-memory" "$log" >&2 || true
  sed -n 's/^artifact_prefix.*Test unit written to /finding: /p' "$log" >&2
  echo "run it again: $tree/fuzz/fuzz_$target FILE" >&2
fi
exit "$status"
