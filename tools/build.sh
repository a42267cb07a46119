#!/usr/bin/env bash
# Configures and builds into build/ (warnings as errors with WERROR=1); the targets given, or all.
set -euo pipefail
cd "$(dirname "$0")/.."
# A build folder configured for the clone's former place cannot be reused as it is: its cache goes,
# its files (the settings file among them) stay.
cache=build/CMakeCache.txt
if [ -e "$cache" ] && ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache"; then
    rm -rf "$cache" build/CMakeFiles
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKORAN_WARNINGS_AS_ERRORS="${WERROR:-0}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
