#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# Works as root or through sudo; does nothing when everything is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done < "$here/packages.txt"

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ONVIF test peer (npm "onvif"), pinned by its lockfile; a test peer only.
# Debian's nodejs comes without npm; a Node.js that bundles npm needs nothing more.
if ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends npm
fi
peer="$here/../tools/onvif-peer"
if [[ ! -d "$peer/node_modules/onvif" ]]; then
  echo "setup: installing the ONVIF test peer"
  (cd "$peer" && npm ci --no-audit --no-fund --loglevel=error)
fi
