#!/usr/bin/env bash
# Configures and builds into build/ (or $TAVRIN_BUILD_DIR). Extra arguments
# go to CMake, e.g. -DTAVRIN_SANITIZE=ON. TAVRIN_BUILD_JOBS caps the parallel
# compile jobs on a machine shared with other builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "${TAVRIN_BUILD_JOBS:-$(nproc)}"
