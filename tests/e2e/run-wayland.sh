#!/usr/bin/env bash
# Runs quilbra-mouse with Qt's Wayland platform under weston.
# 1. Headless backend: started with "Hide" before any tray exists; then a StatusNotifierItem tray
#    comes on a private session bus and activates the program's icon once (a single click). The
#    window must then map, render cut out by its mask, and take input only inside the mask.
# 2. X11 backend on a virtual X screen, for pointer input: dragging the frame moves the window,
#    through the compositor's own move.
# Screenshots and logs go to OUT_DIR.
#
# usage: run-wayland.sh QUILBRA_MOUSE TRAY_HOST WAYLAND_CHECK OUT_DIR
set -uo pipefail

program=$1
tray_host=$2
check=$3
out=$4
mask="$(dirname "$program")/skins/config_mask.bmp"

check_name=wayland
source "$(dirname "$0")/checks.sh"
require weston weston-screenshooter dbus-daemon Xvfb xdotool
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
  { echo "wayland: Qt's Wayland platform is missing (scripts/install-deps installs qt6-wayland)"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/scratch.sh"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
export GSETTINGS_BACKEND=memory

# A session bus of our own, so no tray of the machine's desktop is seen.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$out/dbus.log" 2>&1 &
pids+=($!)
wait_for 5 test -s "$work/bus" || fail "dbus-daemon did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

# A plain desktop without a panel, so that everything else on a screenshot is the window.
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
INI
# start_weston BACKEND SOCKET: --debug lets weston-screenshooter take screenshots; pixman renders
# them (the headless backend's default renderer draws nothing).
start_weston() {
  weston --config="$work/weston.ini" --backend="$1" --use-pixman --width=1280 --height=800 \
    --socket="$2" --debug >>"$out/weston.log" 2>&1 &
  pids+=($!)
  export WAYLAND_DISPLAY=$2
  wait_for 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston ($1) did not start"
}
# screenshot FILE
screenshot() {
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && timeout 20 weston-screenshooter) || fail "weston-screenshooter failed"
  mv "$work"/wayland-screenshot-*.png "$1" || fail "weston-screenshooter saved nothing"
}

# --- 1: headless; the tray comes after a "Hide" start, its activation shows the window ---
start_weston headless-backend.so wayland-quilbra

# The client's protocol log shows the surfaces, their input regions and the toplevel's mapping.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland \
  "$program" --config-dir "$work/config" --virtual-receiver Hide >"$out/quilbra-mouse.log" 2>"$work/protocol.log" &
program_pid=$!
pids+=("$program_pid")
toplevel_shown() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Quilbra Wireless Gaming Mouse")' "$work/protocol.log"; }
reached_compositor() { grep -q 'xdg_wm_base' "$work/protocol.log"; }
wait_for 10 reached_compositor || fail "the program did not reach the compositor"
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(tail -n5 "$out/quilbra-mouse.log")"
toplevel_shown && fail "\"Hide\" showed the window"

"$tray_host" >"$out/tray.log" 2>&1 &
pids+=($!)
wait_for 10 grep -q '^registered ' "$out/tray.log" || fail "the program put no icon in the tray that came later"
wait_for 10 grep -q '^activated' "$out/tray.log" || fail "the tray could not activate the icon: $(cat "$out/tray.log")"
wait_for 10 toplevel_shown || fail "activating the tray icon did not show the window"
sleep 1

screenshot "$out/window.png"
grep -E 'set_input_region|wl_region|xdg_toplevel|set_app_id' "$work/protocol.log" >"$out/protocol.log"
"$check" "$out/window.png" "$mask" "$work/protocol.log" || fail "see $out/window.png"
grep -q 'set_app_id("io.github.quilbra_mouse.QuilbraMouse")' "$work/protocol.log" || fail "the window does not name its launcher as app id"
timeout 10 "$program" --config-dir "$work/config" Destroy >>"$out/quilbra-mouse.log" 2>&1 || fail "the \"Destroy\" start failed"
wait_for 10 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "\"Destroy\" did not end the program"

# --- 2: X11 backend on a virtual X screen; a drag on the frame moves the window ---
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
pids+=($!)
wait_for 5 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
start_weston x11-backend.so wayland-quilbra-x11
# weston's output window covers the X screen from its corner, so X coordinates are weston's.
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland \
  "$program" --config-dir "$work/config" --virtual-receiver >>"$out/quilbra-mouse.log" 2>"$work/protocol-x11.log" &
program_pid=$!
pids+=("$program_pid")
toplevel_shown_x11() { grep -q 'xdg_toplevel@[0-9]*\.set_title' "$work/protocol-x11.log"; }
wait_for 10 toplevel_shown_x11 || fail "the window did not appear under the X11 backend"
sleep 1
screenshot "$out/drag-before.png"
read -r x0 y0 < <("$check" --window "$out/drag-before.png") || fail "no window on $out/drag-before.png"
# The logo, a part of the frame that is no control.
xdotool mousemove $((x0 + 93)) $((y0 + 45))
sleep 0.3
xdotool mousedown 1
sleep 0.2
for step in $(seq 10); do
  xdotool mousemove $((x0 + 93 + step * 20)) $((y0 + 45 + step * 10))
  sleep 0.05
done
sleep 0.2
xdotool mouseup 1
sleep 0.5
screenshot "$out/drag-after.png"
read -r x1 y1 < <("$check" --window "$out/drag-after.png") || fail "no window on $out/drag-after.png"
grep -q 'xdg_toplevel@[0-9]*\.move(' "$work/protocol-x11.log" || fail "the drag did not ask the compositor to move the window"
[ "$((x1 - x0)),$((y1 - y0))" = "200,100" ] ||
  fail "dragging by (200, 100) moved the window from ($x0, $y0) to ($x1, $y1)"
echo "wayland: passed; screenshots in $out"
