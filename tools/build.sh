#!/usr/bin/env bash
# Configures and builds into build/ (warnings as errors with WERROR=1).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELKORAN_WARNINGS_AS_ERRORS="${WERROR:-0}" >/dev/null
cmake --build build -j"$(nproc)"
