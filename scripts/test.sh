#!/usr/bin/env bash
# Sets up, builds and runs every test. Extra arguments go to ctest (e.g. -L unit).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
# Most tests spend their time waiting for a simulated device or a timer, so
# a machine with few cores runs four at a time rather than one a core.
jobs="$(nproc)"
(( jobs < 4 )) && jobs=4
ctest --output-on-failure --parallel "$jobs" --timeout 600 "$@"
