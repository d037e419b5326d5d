#!/usr/bin/env bash
# Batch resize side by side with other tools on the same photos.
#
#   bench/image/run.sh [BUILD_BIN_DIR] [ROUNDS]
#
# Makes 24 photos of 4000 × 3000 (JPEG quality 92). For the job "fit into
# 1920 × 1080, Lanczos, JPEG quality 85" it times, in turn within each round:
#   vexlo    `vexlo-cmd process_images_batch` (no renaming, overwriting on)
#   mogrify  ImageMagick's mogrify on copies of the photos
#   convert  one `convert` per photo, `xargs -P <cores>` at a time
#   vips     `vipsthumbnail` on one photo after the other (no watermark)
# and prints median wall times, the ratios against the targets (mogrify
# <= 0.2, convert on every core <= 1.0) and peak memory (<= 2 GiB). Once per
# job it runs the photos one at a time through `process_image` (one process
# each) and checks that the batch wrote the very same bytes. Then the same
# job with a text watermark, and the batch on 1, 2, 4... cores for how time
# and peak memory grow with the cores.
#
# vipsthumbnail comes from Debian's libvips-tools, installed here when it is
# missing (it is needed by this benchmark only).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="${1:-$root/build/bin}"
rounds="${2:-3}"
count=24
cores="$(nproc)"

if ! command -v vipsthumbnail >/dev/null; then
  echo "installing libvips-tools for vipsthumbnail"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y -qq libvips-tools >/dev/null ||
      { apt-get update -qq && apt-get install -y -qq libvips-tools >/dev/null; } || true
  else
    sudo apt-get install -y -qq libvips-tools >/dev/null || true
  fi
fi
have_vips=false
command -v vipsthumbnail >/dev/null && have_vips=true

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/photos" "$work/app" "$work/out" "$work/single" "$work/tool"
ln -s "$(cd "$bin" && pwd)/ImageMagick-7" "$work/app/ImageMagick-7"

echo "making $count photos of 4000x3000 in $work/photos"
seq 1 "$count" | xargs -P "$cores" -I{} \
  convert -seed {} -size 4000x3000 plasma:fractal -quality 92 "$work/photos/photo_{}.jpg"

settings() {  # $1: watermark on (true/false), $2: output folder
  cat <<JSON
{"resize_enabled":true,"resize_preset":"custom","resize_width":1920,"resize_height":1080,
"resize_mode":"fit","resize_filter":"Lanczos","dpi":72,"watermark_enabled":$1,
"watermark_type":"text","watermark_text":"Vexlo sample","watermark_font_family":"",
"watermark_font_size":48,"watermark_color":"#ffffff","watermark_position":"bottom-right",
"watermark_opacity":0.7,"watermark_rotation":0,"watermark_image_path":"",
"output_format":"jpg","output_quality":85,"output_folder":"$2","remove_exif":false,
"rename_enabled":false,"rename_pattern":"","overwrite_existing":true,
"open_output_folder_after_process":false,"clear_list_after_process":false}
JSON
}

batch_args() {  # $1: watermark on
  local paths
  paths="$(printf '"%s",' "$work"/photos/*.jpg)"
  printf '{"inputPaths":[%s],"settings":%s}' "${paths%,}" "$(settings "$1" "$work/out" | tr -d '\n')"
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

check_written() {  # $1: tool, $2: folder
  local written
  written="$(find "$2" -name '*.jpg' | wc -l)"
  [ "$written" -eq "$count" ] || { echo "$1 wrote $written of $count files" >&2; return 1; }
}

run_vexlo() {  # $1: watermark on, then a command to run it under (taskset ...)
  local mark="$1"
  shift
  rm -f "$work"/out/*
  measure "$@" "$bin/vexlo-cmd" --dir "$work/app" process_images_batch "$(batch_args "$mark")"
  check_written vexlo "$work/out"
}

mark_options() {  # $1: watermark on
  if [ "$1" = true ]; then
    printf '%s\n' -gravity SouthEast -fill "rgba(255,255,255,0.7)" -pointsize 48 \
      -annotate +10+10 "Vexlo sample"
  fi
}

run_mogrify() {  # $1: watermark on
  rm -f "$work"/tool/*
  cp "$work"/photos/*.jpg "$work/tool/"
  local mark=()
  mapfile -t mark < <(mark_options "$1")
  measure mogrify -filter Lanczos -resize 1920x1080 -quality 85 "${mark[@]}" "$work"/tool/*.jpg
}

run_convert() {  # $1: watermark on
  rm -f "$work"/tool/*
  local mark=()
  mapfile -t mark < <(mark_options "$1")
  # shellcheck disable=SC2016
  measure bash -c 'printf "%s\n" "$1"/photos/*.jpg | xargs -P "$2" -I{} sh -c '\''
      photo="$1"; shift
      convert "$photo" -filter Lanczos -resize 1920x1080 -quality 85 "$@" "$0/$(basename "$photo")"
    '\'' "$1/tool" {} "${@:3}"' _ "$work" "$cores" "${mark[@]}"
  check_written convert "$work/tool"
}

run_vips() {  # $1: watermark on (not drawn: vipsthumbnail has no marks)
  rm -f "$work"/tool/*
  # shellcheck disable=SC2016
  measure bash -c 'for f in "$1"/photos/*.jpg; do
      vipsthumbnail "$f" -s 1920x1080 -o "$1/tool/%s.jpg[Q=85]" || exit 1
    done' _ "$work"
  check_written vips "$work/tool"
}

# The photos one at a time, each through `process_image` in a process of its
# own, with the index the batch gives it; then a byte comparison.
check_same_as_one_at_a_time() {  # $1: watermark on
  rm -f "$work"/single/*
  local i=0 started ended
  local single
  single="$(settings "$1" "$work/single" | tr -d '\n')"
  started="$(date +%s.%N)"
  for photo in "$work"/photos/*.jpg; do
    "$bin/vexlo-cmd" --dir "$work/app" process_image \
      "{\"inputPath\":\"$photo\",\"settings\":$single,\"batchIndex\":$i}" >/dev/null 2>&1
    i=$((i + 1))
  done
  ended="$(date +%s.%N)"
  check_written "one at a time" "$work/single"
  local differ=0
  for file in "$work"/single/*.jpg; do
    cmp -s "$file" "$work/out/$(basename "$file")" || differ=$((differ + 1))
  done
  awk -v s="$started" -v e="$ended" -v d="$differ" -v n="$count" 'BEGIN {
    printf "  one at a time: %.2fs; batch outputs differing from it: %d of %d\n", e - s, d, n }'
  [ "$differ" -eq 0 ]
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

compare() {  # $1: label, $2: watermark on
  local tools=(vexlo mogrify convert)
  [ "$have_vips" = true ] && [ "$2" = false ] && tools+=(vips)
  declare -A times=() memory=()
  local r line secs kb
  for ((r = 1; r <= rounds; r++)); do
    # Each round starts with another tool, so no tool always runs first.
    local order=("${tools[@]:$(((r - 1) % ${#tools[@]}))}" "${tools[@]:0:$(((r - 1) % ${#tools[@]}))}")
    for tool in "${order[@]}"; do
      line="$("run_$tool" "$2")"
      read -r secs kb <<<"$line"
      echo "  round $r $tool: ${secs}s, ${kb} kB"
      times[$tool]+="$secs "
      ((kb > ${memory[$tool]:-0})) && memory[$tool]=$kb
    done
  done
  check_same_as_one_at_a_time "$2"
  local vt
  vt="$(printf '%s\n' ${times[vexlo]} | median)"
  for tool in "${tools[@]}"; do
    local t target=""
    t="$(printf '%s\n' ${times[$tool]} | median)"
    case "$tool" in
      mogrify) target=" (target <= 0.2)" ;;
      convert) target=" (target <= 1.0)" ;;
    esac
    awk -v l="$1" -v tool="$tool" -v t="$t" -v vt="$vt" -v kb="${memory[$tool]}" -v tg="$target" \
      'BEGIN { printf "%s: %-8s %6.2fs  peak %7.1f MiB  vexlo/%s %.3f%s\n",
        l, tool, t, kb / 1024, tool, vt / t, tg }'
  done
  awk -v l="$1" -v kb="${memory[vexlo]}" 'BEGIN {
    printf "%s: vexlo peak memory %.2f GiB (target <= 2 GiB)\n", l, kb / 1048576 }'
}

by_cores() {  # $1: watermark on
  local n line secs kb
  for n in 1 2 4 8 16 32 64; do
    ((n > cores)) && break
    line="$(run_vexlo "$1" taskset -c "0-$((n - 1))")"
    read -r secs kb <<<"$line"
    awk -v n="$n" -v s="$secs" -v kb="$kb" 'BEGIN {
      printf "  vexlo on %2d cores: %6.2fs, peak %7.1f MiB\n", n, s, kb / 1024 }'
  done
}

echo "resize only ($rounds rounds, median wall time, $cores cores)"
compare "resize" false
echo "resize and text watermark"
compare "resize+watermark" true
echo "growth with the cores (resize only)"
by_cores false
