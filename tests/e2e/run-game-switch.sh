#!/usr/bin/env bash
# Profiles that follow the program in front, on a virtual X screen with openbox: profile 3 is tied
# to xmessage with quilbra-mousectl; bringing xmessage's window to the front makes the emulated
# receiver hold profile 3, bringing the main window back to the front gives it the user's profile
# 1 again, and config.ini keeps the user's choice throughout. Screenshots go to OUT_DIR.
#
# usage: run-game-switch.sh QUILBRA_MOUSE SCREENSHOT_TOOL OUT_DIR QUILBRA_MOUSECTL
set -uo pipefail

program=$1
screenshot_tool=$2
out=$3
mousectl=$4
title='Quilbra Wireless Gaming Mouse'
skins="$(dirname "$program")/skins"
skin_control="$(dirname "$program")/tests/quilbra-e2e-skin-control"

check_name=game-switch
source "$(dirname "$0")/checks.sh"
skip_without Xvfb openbox xdotool xprop xmessage
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
source "$(dirname "$0")/scratch.sh"

source "$(dirname "$0")/x-screen.sh"
start_x_screen 1280x800 || fail "Xvfb did not start"
export HOME="$work/home"
mkdir -p "$HOME"
openbox --sm-disable >"$out/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 5 wm_running || fail "openbox did not start"

# What the receiver holds after a write of profile N, from a copy of the user's files.
expected_state() {
  rm -rf "$work/expect" && cp -r "$work/config" "$work/expect"
  "$mousectl" --config-dir "$work/expect" --virtual-receiver receiver-state apply --profile "$1" 2>&1 |
    grep -v -e '^applied ' -e '^virtual receiver'
}
# What the program's last write left in its receiver.
held_state() {
  awk '/^virtual receiver now holds:/ { block = ""; next } { block = block $0 "\n" } END { printf "%s", block }' \
    "$out/quilbra-mouse.log" | grep -v '^$'
}
writes() { grep -c '^virtual receiver now holds:' "$out/quilbra-mouse.log"; }
written() { [ "$(writes)" -ge "$1" ]; }
current_profile() { grep -E '^CurrentProfile *=' "$work/config/config.ini" | tr -d '\r' | sed 's/.*= *//'; }

mkdir -p "$work/config"
"$mousectl" --config-dir "$work/config" profiles reset all >/dev/null || fail "profiles reset failed"
tied=$("$mousectl" --config-dir "$work/config" profile game 3 "$(command -v xmessage)" 2>&1) ||
  fail "profile game 3 failed: $tied"
profile1=$(expected_state 1)
profile3=$(expected_state 3)
[ "$profile1" != "$profile3" ] || fail "profiles 1 and 3 leave the same state in the receiver"

"$program" --config-dir "$work/config" --virtual-receiver >"$out/quilbra-mouse.log" 2>&1 &
pids+=($!)
main=""
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || fail "the main window did not appear"
sleep 1
user_profile=$(current_profile)

xmessage -name quilbra-game -geometry 300x120+900+600 'A tied program' &
pids+=($!)
game=$(timeout 10 xdotool search --sync --onlyvisible --name '^quilbra-game$' | head -n1)
[ -n "$game" ] || fail "xmessage did not show its window"
# front WINDOW STATE WHAT SHOT: brings WINDOW to the front and expects one write that leaves STATE
# in the receiver, the user's choice kept in config.ini.
front() {
  local before
  before=$(writes)
  xdotool windowactivate --sync "$1"
  wait_for 10 written $((before + 1)) || fail "bringing $3 to the front wrote nothing"
  sleep 0.5
  [ "$(held_state)" = "$2" ] || fail "with $3 in front the receiver holds: $(held_state)"
  [ "$(current_profile)" = "$user_profile" ] || fail "the stored choice changed to $(current_profile)"
  "$screenshot_tool" "$out/$4"
}
front "$game" "$profile3" "the tied program" 01-tied-program-in-front.png
front "$main" "$profile1" "another window" 02-user-profile-back.png

# The home page names the program tied to profile 3, which the window shows while it is worn.
. "$(dirname "$0")/skin-geometry.sh"
read -r x y < <(control_centre skin_config.ini "Home Page")
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + x)) $((Y + y)) click 1
sleep 1
front "$game" "$profile3" "the tied program" 03-tied-program-again.png
"$screenshot_tool" "$out/04-home-page-tied-program.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
front "$main" "$profile1" "another window" 05-user-profile-back-again.png

# A quick Alt+Tab through the tied program and back writes nothing.
before=$(writes)
xdotool windowactivate "$game" windowactivate "$main"
sleep 1.5
[ "$(writes)" = "$before" ] || fail "a quick switch through the tied program wrote $(( $(writes) - before )) times"

echo "game-switch: passed; screenshots in $out"
