# Sourced by the end-to-end scripts after scratch.sh (needs $work, $pids and $out).

# start_x_screen WIDTHxHEIGHT: a virtual X screen of that size (Xvfb, its log in $out/xvfb.log),
# and the environment every run of the program on it needs; false when Xvfb does not start.
start_x_screen() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  # Apply writes pointer settings: keep them away from the desktop of whoever runs the check. This
  # screen is a plain X11 desktop, whose pointer settings are the X server's own.
  export GSETTINGS_BACKEND=memory
  unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE SWAYSOCK WAYLAND_DISPLAY
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# wait_for_window: within 20 s, the main window (titled $title, at least 900 pixels wide) in
# window, win_x, win_y, win_w and win_h; false when none comes.
window=""
win_x=0
win_y=0
win_w=0
win_h=0
wait_for_window() {
  local id
  window=""
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" -ge 900 ]; then window=$id; win_x=$X; win_y=$Y; win_w=$WIDTH; win_h=$HEIGHT; return 0; fi
    done
    sleep 0.2
  done
  return 1
}
