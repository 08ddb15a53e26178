#!/usr/bin/env bash
# quilbra-mouse on a virtual X screen at 100 % and at 200 % (QT_SCALE_FACTOR=2): at 200 % the
# window has twice the size, the same shape scaled, the same layout (a click on a tab at twice its
# coordinates brings up the same page), and its logo is drawn from the 2x pictures, sharper than
# the 100 % window with every pixel doubled. Screenshots of both go to OUT_DIR.
#
# usage: run-hidpi.sh QUILBRA_MOUSE SCREENSHOT_TOOL HIDPI_CHECK OUT_DIR
set -uo pipefail

program=$1
screenshot_tool=$2
check=$3
out=$4
skins="$(dirname "$program")/skins"
skin_control="$(dirname "$program")/tests/quilbra-e2e-skin-control"
title='Quilbra Wireless Gaming Mouse'
# The logo in the frame (window coordinates at 100 %).
logo=(26 14 160 36)

check_name=hidpi
source "$(dirname "$0")/checks.sh"
skip_without Xvfb
require xdotool

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.txt
source "$(dirname "$0")/scratch.sh"
source "$(dirname "$0")/skin-geometry.sh"


source "$(dirname "$0")/x-screen.sh"
# Room for the window at 200 %.
start_x_screen 2400x1400 || fail "Xvfb did not start"
export LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8

read -r tab_x tab_y < <(control_centre skin_config.ini "ADV Page")
[ -n "$tab_x" ] || fail "skin_config.ini has no \"ADV Page\""

# run SCALE NAME: the window at QT_SCALE_FACTOR=SCALE; leaves NAME-window.png, NAME-advanced.png
# (after a click on the advanced tab at SCALE times its coordinates), NAME-shape.txt and
# NAME-geometry.txt.
run() {
  local scale=$1 name=$2 pid
  QT_SCALE_FACTOR=$scale "$program" --config-dir "$work/config-$name" --virtual-receiver \
    >>"$out/quilbra-mouse-$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
  wait_for_window || fail "the window at $name did not appear"
  sleep 1
  echo "$win_w $win_h" >"$out/$name-geometry.txt"
  "$check" shape "$window" >"$out/$name-shape.txt" || fail "no shape for the window at $name"
  "$screenshot_tool" "$out/$name-window.png" "$win_x" "$win_y" "$win_w" "$win_h" || fail "no screenshot at $name"
  xdotool mousemove $((win_x + tab_x * scale)) $((win_y + tab_y * scale)) click 1
  sleep 1
  xdotool mousemove $((win_x + win_w - 4)) $((win_y + win_h - 40))
  sleep 0.5
  "$screenshot_tool" "$out/$name-advanced.png" "$win_x" "$win_y" "$win_w" "$win_h" || fail "no screenshot at $name"
  kill "$pid"
  wait "$pid" 2>/dev/null
}

run 1 1x
run 2 2x

read -r w1 h1 <"$out/1x-geometry.txt"
read -r w2 h2 <"$out/2x-geometry.txt"
[ "$w2" -eq $((2 * w1)) ] && [ "$h2" -eq $((2 * h1)) ] ||
  fail "the window is ${w2}x${h2} at 200 % and ${w1}x${h1} at 100 %: not twice"
echo "hidpi: ok: the window is ${w1}x${h1} at 100 % and ${w2}x${h2} at 200 %"

[ -s "$out/1x-shape.txt" ] || fail "the window at 100 % has no shape"
awk '{ print $1 * 2, $2 * 2, $3 * 2, $4 * 2 }' "$out/1x-shape.txt" >"$work/1x-shape-doubled.txt"
cmp -s "$work/1x-shape-doubled.txt" "$out/2x-shape.txt" ||
  fail "the shape at 200 % is not the shape at 100 % scaled (see $out/*-shape.txt)"
echo "hidpi: ok: the shape at 200 % is the shape at 100 % scaled ($(wc -l <"$out/1x-shape.txt") rectangles)"

for shot in window advanced; do
  "$check" compare "$out/1x-$shot.png" "$out/2x-$shot.png" "${logo[@]}" >"$out/$shot-comparison.txt" ||
    fail "$shot at 200 %: $(cat "$out/$shot-comparison.txt")"
  echo "hidpi: ok: $shot at 200 %: $(head -n2 "$out/$shot-comparison.txt" | tr '\n' ';')"
done
echo "hidpi: passed"
