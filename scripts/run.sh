#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in a window where a display exists,
# otherwise a headless race that prints what happened. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target circuit-seasons -j "$(nproc)"

# A display named in the environment that answers: Wayland by its socket, X11 by asking it.
display_usable() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local socket=$WAYLAND_DISPLAY
    case $socket in
      /*) ;;
      *) socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket ;;
    esac
    if [ -S "$socket" ]; then
      return 0
    fi
  fi
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

game=build/release/src/app/circuit-seasons
if display_usable; then
  exec "$game" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: the display does not answer; racing without a window" >&2
fi
# Without a display: a headless race, on Monza unless the arguments choose another.
if [ $# -eq 0 ]; then
  set -- --track monza
fi
exec "$game" --headless "$@"
