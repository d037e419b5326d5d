#!/usr/bin/env bash
# Batch resize against ImageMagick's own mogrify on the same photos.
#
#   bench/image/run.sh [BUILD_BIN_DIR] [ROUNDS]
#
# Makes 24 photos of 4000 × 3000 (JPEG quality 92), then, alternating the two
# in each round, times `vexlo-cmd process_images_batch` (fit 1920 × 1080,
# Lanczos, JPEG quality 85, no watermark, no renaming) and `mogrify` doing the
# same resize and quality on copies of the same files. Prints the median
# wall-time ratio and both peak memories, then the same with a text watermark.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/bin}"
rounds="${2:-3}"
count=24

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/app" "$work/out" "$work/mogrify"
ln -s "$(cd "$bin" && pwd)/ImageMagick-7" "$work/app/ImageMagick-7"

echo "making $count photos of 4000x3000 in $work/photos"
seq 1 "$count" | xargs -P "$(nproc)" -I{} \
  convert -seed {} -size 4000x3000 plasma:fractal -quality 92 "$work/photos/photo_{}.jpg"

settings() {  # $1: watermark on (true/false)
  cat <<JSON
{"resize_enabled":true,"resize_preset":"custom","resize_width":1920,"resize_height":1080,
"resize_mode":"fit","resize_filter":"Lanczos","dpi":72,"watermark_enabled":$1,
"watermark_type":"text","watermark_text":"Vexlo sample","watermark_font_family":"",
"watermark_font_size":48,"watermark_color":"#ffffff","watermark_position":"bottom-right",
"watermark_opacity":0.7,"watermark_rotation":0,"watermark_image_path":"",
"output_format":"jpg","output_quality":85,"output_folder":"$work/out","remove_exif":false,
"rename_enabled":false,"rename_pattern":"","overwrite_existing":true,
"open_output_folder_after_process":false,"clear_list_after_process":false}
JSON
}

batch_args() {  # $1: watermark on
  local paths
  paths="$(printf '"%s",' "$work"/photos/*.jpg)"
  printf '{"inputPaths":[%s],"settings":%s}' "${paths%,}" "$(settings "$1" | tr -d '\n')"
}

# Runs a command under GNU time; prints "seconds kbytes".
measure() {
  local log="$work/time.log"
  /usr/bin/time -v -o "$log" "$@" >/dev/null 2>"$work/stderr.log" ||
    { cat "$work/stderr.log" >&2; return 1; }
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.3f %d\n", s, kb }' "$log"
}

run_vexlo() {  # $1: watermark on
  rm -f "$work"/out/*
  measure "$bin/vexlo-cmd" --dir "$work/app" process_images_batch "$(batch_args "$1")"
  local written
  written="$(find "$work/out" -name '*.jpg' | wc -l)"
  [ "$written" -eq "$count" ] || { echo "vexlo wrote $written of $count files" >&2; return 1; }
}

run_mogrify() {  # $1: watermark on
  rm -f "$work"/mogrify/*
  cp "$work"/photos/*.jpg "$work/mogrify/"
  local mark=()
  if [ "$1" = true ]; then
    mark=(-gravity SouthEast -fill "rgba(255,255,255,0.7)" -pointsize 48
      -annotate +10+10 "Vexlo sample")
  fi
  measure mogrify -filter Lanczos -resize 1920x1080 -quality 85 "${mark[@]}" "$work"/mogrify/*.jpg
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

compare() {  # $1: label, $2: watermark on
  local v_times=() m_times=() v_mem=0 m_mem=0 r line
  for ((r = 1; r <= rounds; r++)); do
    local order=(vexlo mogrify)
    ((r % 2 == 0)) && order=(mogrify vexlo)
    for tool in "${order[@]}"; do
      line="$("run_$tool" "$2")"
      read -r secs kb <<<"$line"
      echo "  round $r $tool: ${secs}s, ${kb} kB"
      if [ "$tool" = vexlo ]; then
        v_times+=("$secs"); ((kb > v_mem)) && v_mem=$kb
      else
        m_times+=("$secs"); ((kb > m_mem)) && m_mem=$kb
      fi
    done
  done
  local vt mt
  vt="$(printf '%s\n' "${v_times[@]}" | median)"
  mt="$(printf '%s\n' "${m_times[@]}" | median)"
  awk -v l="$1" -v vt="$vt" -v mt="$mt" -v vm="$v_mem" -v mm="$m_mem" 'BEGIN {
    printf "%s: vexlo %.2fs, mogrify %.2fs, wall-time ratio %.3f (target <= 1.0)\n", l, vt, mt, vt / mt
    printf "%s: peak memory vexlo %.1f MiB, mogrify %.1f MiB, ratio %.3f (target <= 1.2)\n",
      l, vm / 1024, mm / 1024, vm / mm }'
}

echo "resize only ($rounds rounds, median wall time)"
compare "resize" false
echo "resize and text watermark"
compare "resize+watermark" true
