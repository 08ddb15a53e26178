# Sourced by the scripts that click on skinned windows. Needs $skins, the skins folder.

# control_rect FILE NAME [DX DY]: left, top, width and height of control NAME of skin FILE, moved
# by DX DY.
control_rect() {
  awk -v name="$2" -v dx="${3:-0}" -v dy="${4:-0}" '
    { sub(/\r$/, "") }
    /^\[/ { section = $0; next }
    section == "[BUTTONPOS]" {
      value = substr($0, index($0, "=") + 1)
      n = split(value, f, ",")
      if (n >= 5 && f[1] == name) { print f[2] + dx, f[3] + dy, f[4] + 0, f[5] + 0; exit }
    }' "$skins/$1"
}

# control_centre FILE NAME [DX DY]: the centre of control NAME of skin FILE, in window
# coordinates, moved by DX DY; nothing when the skin has no such control.
control_centre() {
  local x y w h
  read -r x y w h < <(control_rect "$@")
  [ -n "$x" ] && echo $((x + w / 2)) $((y + h / 2))
}

# spin_arrow FILE NAME up|down [DX DY]: the middle of a spin's upper or lower arrow (the 15
# pixels at its right edge).
spin_arrow() {
  awk -v name="$2" -v half="$3" -v dx="${4:-0}" -v dy="${5:-0}" '
    { sub(/\r$/, "") }
    /^\[/ { section = $0; next }
    section == "[BUTTONPOS]" {
      value = substr($0, index($0, "=") + 1)
      n = split(value, f, ",")
      if (n >= 5 && f[1] == name) {
        y = half == "up" ? f[3] + f[5] / 4 : f[3] + 3 * f[5] / 4
        print int(f[2] + f[4] - 8) + dx, int(y) + dy; exit
      }
    }' "$skins/$1"
}

# slider_point FILE NAME MIN MAX VALUE [DX DY]: where a click sets a slider (not reversed) to
# VALUE: the middle of the value's bin on a straight track, or its angle on a ring's middle
# circle.
slider_point() {
  awk -v name="$2" -v min="$3" -v max="$4" -v v="$5" -v dx="${6:-0}" -v dy="${7:-0}" '
    function angle(x, y) { a = atan2(y, x) * 180 / pi; return a < 0 ? a + 360 : a }
    BEGIN { pi = atan2(0, -1) }
    { sub(/\r$/, "") }
    /^\[/ { section = $0; next }
    section == "[BUTTONPOS]" {
      value = substr($0, index($0, "=") + 1)
      n = split(value, f, ",")
      if (n < 5 || f[1] != name) next
      if (n >= 13) {
        cx = f[6]; cy = f[7]; r = (f[8] + f[9]) / 2
        start = angle(f[10] - cx, f[11] - cy)
        sweep = angle(f[12] - cx, f[13] - cy) - start
        if (sweep <= 0) sweep += 360
        a = (start + sweep * (v - min) / (max - min)) * pi / 180
        print int(cx + r * cos(a) + 0.5) + dx, int(cy + r * sin(a) + 0.5) + dy
      } else {
        print int(f[2] + (v - min + 0.5) * f[4] / (max - min + 1)) + dx, int(f[3] + f[5] / 2) + dy
      }
      exit
    }' "$skins/$1"
}
