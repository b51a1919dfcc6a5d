#!/usr/bin/env bash
# Builds the Debian package of the game: a release build of the game alone, then CPack, whose
# dependencies are read by dpkg-shlibdeps from the libraries the executable links. Checks what
# the package installs (desktop entry and AppStream metainfo) and prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${CS_BUILD_ROOT:-build}/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCS_BUILD_TESTS=OFF -DCS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/circuit-seasons_*.deb | head -n 1)

# What the package would put on the system, unpacked into a scratch folder and validated.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
desktop-file-validate "$scratch"/usr/share/applications/*.desktop
appstreamcli validate-tree --no-net "$scratch/usr" >/dev/null

dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
echo "package: $deb"
