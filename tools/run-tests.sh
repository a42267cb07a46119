#!/usr/bin/env bash
# Fresh Debian 12, as root: installs, builds with warnings as errors and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
WERROR=1 bash tools/build.sh
cd build
ctest --output-on-failure --timeout 300 -j"$(nproc)"
