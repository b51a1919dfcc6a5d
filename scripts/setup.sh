#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the game.
# Safe to run again: it only asks apt for packages that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git python3
  clang-format clang-tidy clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev nlohmann-json3-dev
  libsqlite3-dev sqlite3 libssl-dev
  libbullet-dev
  libsdl2-dev libgl-dev libegl-dev libgles-dev libfreetype-dev fonts-wqy-microhei zlib1g-dev
  libcurl4-openssl-dev openssl
  xvfb xauth libgl1-mesa-dri mesa-utils imagemagick x11-utils
  dpkg-dev desktop-file-utils appstream groff-base
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
