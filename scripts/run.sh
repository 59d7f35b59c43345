#!/usr/bin/env bash
# Sets up, builds and starts Bastrel against simulated devices on loopback.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAVRIN_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
bin="$build/bin"
sim_pid=""
if [[ -x "$bin/devsim" ]]; then
  "$bin/devsim" --demo &
  sim_pid=$!
  trap '[[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true' EXIT
fi
"$bin/Bastrel" "$@"
