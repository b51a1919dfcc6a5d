#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where a display exists,
# otherwise a headless race that prints what happened. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target circuit-seasons -j "$(nproc)"

game=build/release/src/app/circuit-seasons
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
# Without a display: a headless race, on Monza unless the arguments choose another.
if [ $# -eq 0 ]; then
  set -- --track monza
fi
exec "$game" --headless "$@"
