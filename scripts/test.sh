#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, then an address and
# undefined-behaviour sanitizer build, then the concurrency tests under the thread sanitizer.
# Tests that open a window run under a virtual X server, in the normal build (the system's GL
# driver is not built with the sanitizers). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=${CS_JOBS:-$(nproc)}  # parallel build and test jobs
root=${CS_BUILD_ROOT:-build}  # where the three build trees go
export CTEST_OUTPUT_ON_FAILURE=1

step() { printf '\n== %s\n' "$*"; }

run_suite() {  # build dir
  ctest --test-dir "$1" -j "$jobs" --timeout 600 -LE display
}

run_window_tests() {  # build dir
  if [ -n "$(ctest --test-dir "$1" -N -L display | grep -E '^ +Test +#')" ]; then
    # A virtual screen with Mesa's software renderer; each run gets its own display number.
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
      ctest --test-dir "$1" -j 1 --timeout 600 -L display
  fi
}

step "format"
git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run --Werror

step "floors: every folder includes and links only what stands below it"
python3 tools/floors/floors.py

step "normal build"
cmake -S . -B "$root/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCS_BUILD_TESTS=ON -DCS_BUILD_BENCH=ON >/dev/null
cmake --build "$root/release" -j "$jobs"
run_suite "$root/release"
run_window_tests "$root/release"

# The sanitizer trees are unity builds, which compile in half the time; the normal build stays
# one compile per source, so a file missing an include still fails and clangd and clang-tidy
# get a command for every file. Here the game's libraries are built at -O1: the races run
# three times faster than at -O0 and the reports keep their lines.
step "address and undefined-behaviour sanitizer build"
cmake -S . -B "$root/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCS_SANITIZE=ON \
  -DCS_BUILD_TESTS=ON -DCS_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON \
  "-DCS_MODULE_OPTIONS=-O1;-g1" >/dev/null
cmake --build "$root/asan" -j "$jobs"
# The suppressions name leaks inside linked libraries that the game cannot mend.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp" run_suite "$root/asan"

step "thread sanitizer build (concurrency tests)"
cmake -S . -B "$root/tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCS_TSAN=ON \
  -DCS_BUILD_TESTS=ON -DCS_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
# Only the programs that hold concurrency tests.
cmake --build "$root/tsan" -j "$jobs" --target test_foundation_concurrency \
  test_engine_platform_network test_sdk_concurrency
ctest --test-dir "$root/tsan" -j "$jobs" --timeout 600 -L concurrency

step "all tests passed"
