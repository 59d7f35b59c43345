#!/usr/bin/env bash
# Configures and builds into build/ (or $TAVRIN_BUILD_DIR). Extra arguments
# go to CMake, e.g. -DTAVRIN_SANITIZE=ON. TAVRIN_BUILD_JOBS caps the parallel
# compile jobs on a machine shared with other builds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$root/build}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# A fresh build takes about 3.5 GB, most of it precompiled headers, and the
# compiler cache up to its limit besides. With less room the compilers fail
# part-way with "No space left on device": say so before they start.
mkdir -p "$build"
free_mb="$(df -Pm "$build" | awk 'NR == 2 { print $4 }')"
if [[ "$free_mb" =~ ^[0-9]+$ ]] && (( free_mb < 6000 )); then
  echo "warning: only $free_mb MB free where $build is; a fresh build needs about 3,500 MB and the compiler cache up to $CCACHE_MAXSIZE" >&2
fi
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "${TAVRIN_BUILD_JOBS:-$(nproc)}"
