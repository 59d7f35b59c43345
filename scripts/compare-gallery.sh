#!/usr/bin/env bash
# Compares the PNG files of two gallery folders pixel by pixel with ffmpeg's
# psnr filter: "same" when every pixel matches (PSNR inf), otherwise the
# PSNR in dB. Used to show that a change moved no pixel of the pages.
#   scripts/compare-gallery.sh OLD_DIR NEW_DIR [NAME.png ...]
set -euo pipefail
old="$1" new="$2"; shift 2
names=("$@")
if ((${#names[@]} == 0)); then
  mapfile -t names < <(cd "$old" && ls *.png)
fi
for name in "${names[@]}"; do
  if [[ ! -f "$new/$name" ]]; then
    echo "$name: missing in $new"
    continue
  fi
  psnr=$(ffmpeg -v info -nostats -i "$old/$name" -i "$new/$name" \
           -lavfi "[0:v]format=rgba[a];[1:v]format=rgba[b];[a][b]psnr" -f null - 2>&1 |
         sed -n 's/.*Parsed_psnr.*average:\([^ ]*\).*/\1/p' | tail -1)
  if [[ -z "$psnr" ]]; then
    echo "$name: differs in size"
  elif [[ "$psnr" == "inf" ]]; then
    echo "$name: same"
  else
    echo "$name: differs (PSNR $psnr dB)"
  fi
done
