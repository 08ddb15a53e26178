#!/usr/bin/env bash
# Runs quilbra-mouse with the virtual receiver on a virtual X screen with a tray, clicks through
# the four tabs, selects profile 3 and presses Apply, then ends it from the tray menu; a second
# run is ended by a "Destroy" start. Screenshots go to OUT_DIR.
#
# usage: run-e2e.sh QUILBRA_MOUSE SCREENSHOT_TOOL OUT_DIR
set -uo pipefail

program=$1
screenshot_tool=$2
out=$3
skins="$(dirname "$program")/skins"
title='Quilbra Wireless Gaming Mouse'

if ! command -v Xvfb >/dev/null; then
  echo "e2e: skipped, Xvfb is not installed (scripts/install-deps installs it)"
  exit 77
fi
for tool in xdotool trayer; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*"
  "$screenshot_tool" "$out/failure.png" >/dev/null 2>&1
  exit 1
}

# --- virtual screen and tray ---
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
# Apply writes pointer settings: keep them away from the desktop of whoever runs the check.
export GSETTINGS_BACKEND=memory
mkdir -m 700 "$XDG_RUNTIME_DIR"

trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24 \
  >"$out/trayer.log" 2>&1 &
pids+=($!)
tray_window=$(timeout 10 xdotool search --sync --onlyvisible --class trayer | head -n1)
[ -n "$tray_window" ] || fail "the tray host did not come up"

# --- skin geometry ---
. "$(dirname "$0")/skin-geometry.sh"
page_origin() { awk -v name="Page position" '
    { sub(/\r$/, "") } /^\[/ { s = $0; next }
    s == "[BUTTONPOS]" { v = substr($0, index($0, "=") + 1); split(v, f, ",");
      if (f[1] == name) { print f[2], f[3]; exit } }' "$skins/skin_config.ini"; }
read -r page_x page_y < <(page_origin)
[ -n "$page_x" ] || fail "skin_config.ini has no \"Page position\""

# Finds NAME on the frame, else on the button page (in front after the window opens).
locate() {
  local at
  at=$(control_centre skin_config.ini "$1")
  [ -n "$at" ] || at=$(control_centre skin_button_control.ini "$1" "$page_x" "$page_y")
  [ -n "$at" ] || fail "no control \"$1\" in the frame or the button page"
  echo "$at"
}

window=""
win_x=0
win_y=0
wait_for_window() {
  local id
  window=""
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" -ge 900 ]; then window=$id; win_x=$X; win_y=$Y; return 0; fi
    done
    sleep 0.2
  done
  return 1
}

click_control() {
  local x y
  read -r x y < <(locate "$1")
  xdotool mousemove $((win_x + x)) $((win_y + y))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.5
}

start_program() {
  "$program" --config-dir "$work/config" --virtual-receiver >>"$out/quilbra-mouse.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  wait_for_window || fail "the main window did not appear"
}

wait_for_exit() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return $?; }
    sleep 0.1
  done
  return 124
}

# --- run 1: tabs, profile, Apply, tray Exit ---
start_program
"$screenshot_tool" "$out/01-window.png"
for tab in "Home Page" "ADV Page" "DPI Page" "Button Page"; do
  click_control "$tab"
  "$screenshot_tool" "$out/tab-${tab// /-}.png"
done
for a in Home-Page ADV-Page DPI-Page Button-Page; do
  for b in Home-Page ADV-Page DPI-Page Button-Page; do
    [ "$a" \< "$b" ] || continue
    cmp -s "$out/tab-$a.png" "$out/tab-$b.png" && fail "tabs $a and $b show the same picture"
  done
done

click_control "Profile3"
click_control "BUTTON_APPLY"
for _ in $(seq 100); do grep -q '^virtual receiver now holds:' "$out/quilbra-mouse.log" && break; sleep 0.1; done
sleep 0.3
"$screenshot_tool" "$out/02-applied.png"

grep -Eq '^CurrentProfile *= *2\r?$' "$work/config/config.ini" ||
  fail "Apply did not store profile 3 as the current profile: $(grep -i CurrentProfile "$work/config/config.ini")"
# The receiver took the whole of profile 3: six levels, lighting, seven buttons, its level in use.
level_offset=1701
level=$(od -An -tu1 -j "$level_offset" -N1 "$work/config/config/Default3.pro" | tr -d ' ')
state=$(sed -n '/^virtual receiver now holds:/,$p' "$out/quilbra-mouse.log")
[ -n "$state" ] || fail "Apply wrote nothing to the receiver"
grep -q "not set" <<<"$state" && fail "the receiver misses part of the profile: $state"
grep -q "^level in use: $((level + 1))\$" <<<"$state" ||
  fail "the receiver does not use profile 3's CPI level $((level + 1)): $state"
for n in 1 2 3 4 5; do
  size=$(stat -c %s "$work/config/config/Default$n.pro" 2>/dev/null)
  [ "$size" = 1761 ] || fail "Default$n.pro was not saved (size ${size:-none})"
done

# The tray icon is our program's small window inside the tray; its menu ends with Exit.
tray_icon=""
for id in $(xdotool search --classname quilbra-mouse 2>/dev/null); do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  if [ "$WIDTH" -le 64 ] && [ "$WIDTH" -gt 1 ]; then tray_icon=$id; break; fi
done
[ -n "$tray_icon" ] || fail "the program has no icon in the tray"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 0.5
"$screenshot_tool" "$out/03-tray-menu.png"
xdotool key Up Return
wait_for_exit "$program_pid"
status=$?
[ "$status" = 0 ] || fail "tray Exit did not end the program cleanly (status $status)"

# --- run 2: a "Destroy" start ends the running instance ---
start_program
timeout 10 "$program" --config-dir "$work/config" Destroy >>"$out/quilbra-mouse.log" 2>&1 ||
  fail "the \"Destroy\" start failed"
wait_for_exit "$program_pid"
status=$?
[ "$status" = 0 ] || fail "\"Destroy\" did not end the running instance cleanly (status $status)"

echo "e2e: passed; screenshots in $out"
