#!/usr/bin/env bash
# A start from the launcher says what it waits for: quilbra-mouse without a receiver on a virtual X
# screen, told through a real notification server (dunst on a private session bus) with a tray and
# without one, and through the skinned message box where no server answers. Then a receiver with
# identifiers unknown to the settings is offered, taken with OK, and its identifiers stored.
# Screenshots go to OUT_DIR.
#
# usage: run-first-launch.sh QUILBRA_MOUSE SCREENSHOT_TOOL OUT_DIR
set -uo pipefail

program=$1
screenshot_tool=$2
out=$3
skins="$(dirname "$program")/skins"
skin_control="$(dirname "$program")/tests/quilbra-e2e-skin-control"

check_name="first launch"
source "$(dirname "$0")/checks.sh"
skip_without Xvfb
require xdotool trayer dunst dunstctl dbus-daemon gdbus

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
source "$(dirname "$0")/scratch.sh"
source "$(dirname "$0")/skin-geometry.sh"

# Every case is checked, a failed one too: this fail goes on.
failed=0
fail() {
  echo "first launch: FAILED: $*"
  "$screenshot_tool" "$out/failure-$((failed + 1)).png" >/dev/null 2>&1
  failed=$((failed + 1))
}
pass() { echo "first launch: ok: $*"; }

source "$(dirname "$0")/x-screen.sh"
start_x_screen 1280x800 || { echo "first launch: Xvfb did not start"; exit 1; }
export LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8

# A private session bus; dunst is started here, not by the bus, and awaited by its name.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" >"$out/dbus.log" 2>&1 &
pids+=($!)
wait_for 5 test -S "$work/bus" || { echo "first launch: the session bus did not start"; exit 1; }
bus="unix:path=$work/bus"
server_ready() {
  DBUS_SESSION_BUS_ADDRESS=$bus gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null | grep -q true
}
DBUS_SESSION_BUS_ADDRESS=$bus dunst >"$out/dunst.log" 2>&1 &
pids+=($!)
wait_for 10 server_ready || { echo "first launch: dunst did not take its name"; exit 1; }

# notified TEXT PNG: the one notification dunst shows is the program's, saying TEXT; it is shot to
# OUT/PNG and then closed.
notified() {
  local count
  count=$(DBUS_SESSION_BUS_ADDRESS=$bus dunstctl count displayed)
  [ "$count" = 1 ] || return 1
  sleep 0.3
  "$screenshot_tool" "$out/$2"
  DBUS_SESSION_BUS_ADDRESS=$bus dunstctl close-all
  DBUS_SESSION_BUS_ADDRESS=$bus dunstctl history >"$work/history.json"
  grep -q '"Waiting for the receiver"' "$work/history.json" && grep -qF "$1" "$work/history.json"
}
# The program's visible window (a box or the main window, not its tray icon), or nothing.
program_window() {
  local id
  for id in $(xdotool search --onlyvisible --classname quilbra-mouse 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -ge 200 ] && { echo "$id"; return; }
  done
}
window_shown() { [ -n "$(program_window)" ]; }

# run NAME BUS [ARGS...]: quilbra-mouse in a fresh folder of its own, logging to OUT/NAME.log.
run() {
  local name=$1 address=$2
  shift 2
  config=$work/$name
  mkdir -p "$config"
  DBUS_SESSION_BUS_ADDRESS=$address "$program" --config-dir "$config" "$@" >"$out/$name.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
stop() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
}

# --- with a tray: the notification says the program waits there ---
trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24 >"$out/trayer.log" 2>&1 &
tray_pid=$!
pids+=("$tray_pid")
timeout 10 xdotool search --sync --onlyvisible --class trayer >/dev/null || { echo "first launch: no tray"; exit 1; }
run with-tray "$bus"
if wait_for 20 notified "waits in the tray" 00-notice-with-tray.png; then
  pass "with a tray, a notification says that it waits in the tray (00-notice-with-tray.png)"
else
  fail "no notification about the tray" "$(cat "$work/history.json" 2>/dev/null)"
fi
sleep 1
[ "$(DBUS_SESSION_BUS_ADDRESS=$bus dunstctl count history)" = 1 ] && ! window_shown &&
  pass "once, and no window besides" || fail "more than one notice, or a window"
stop
kill "$tray_pid"
wait "$tray_pid" 2>/dev/null
DBUS_SESSION_BUS_ADDRESS=$bus dunstctl history-clear 2>/dev/null

# --- without a tray: the window opens when the receiver comes, and how to end the program ---
run without-tray "$bus"
if wait_for 20 notified "quilbra-mouse Destroy" 00-notice-without-tray.png; then
  pass "without a tray, the notification says that the window opens when the receiver comes and how to end (00-notice-without-tray.png)"
else
  fail "no notification for a desktop without a tray"
fi
stop

# --- without a notification server: the skinned message box says it ---
run no-server "unix:path=$work/no-bus"
if wait_for 20 window_shown; then
  sleep 0.5
  "$screenshot_tool" "$out/01-waiting-box.png"
  pass "without a notification server, the message box says it (01-waiting-box.png)"
else
  fail "nothing shown without a notification server"
fi
stop

# --- a receiver of another batch: offered, taken with OK, its identifiers stored ---
run offer "unix:path=$work/no-bus" --virtual-receiver=vid=1234,pid=abcd
if wait_for 20 window_shown; then
  sleep 0.5
  "$screenshot_tool" "$out/02-receiver-offer.png"
  eval "$(xdotool getwindowgeometry --shell "$(program_window)")"
  read -r x y < <(control_centre skin_message.ini BUTTON_OK)
  xdotool mousemove $((X + x)) $((Y + y)) sleep 0.3 click 1
  main_window() {
    local id
    for id in $(xdotool search --onlyvisible --classname quilbra-mouse 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -ge 900 ] && return 0
    done
    return 1
  }
  if wait_for 20 main_window && grep -qx 'VID=1234' "$config/config.ini" && grep -qx 'PID=ABCD' "$config/config.ini"; then
    "$screenshot_tool" "$out/03-offer-taken.png"
    pass "OK stores 1234:ABCD in config.ini and the window opens with the receiver (03-offer-taken.png)"
  else
    fail "the offered receiver was not taken" "$(cat "$config/config.ini")"
  fi
else
  fail "no offer for a receiver with other identifiers"
fi
stop

echo "first launch: $failed failed"
[ "$failed" = 0 ]
