# Sourced by the scripts that click on skinned windows. Needs $skins, the skins folder, and
# $skin_control, the quilbra-e2e-skin-control program (build/tests/), which knows the control
# names from the control tables and fails for any other.
: "${skin_control:?set skin_control to the quilbra-e2e-skin-control program}"

# control_rect FILE NAME: LEFT TOP WIDTH HEIGHT of control NAME of skin FILE, and for a ring
# control with an arc CX CY OUTER INNER SX SY EX EY.
control_rect() {
  "$skin_control" "$skins" "$1" "$2"
}

# control_centre FILE NAME [DX DY]: the centre of control NAME of skin FILE, in window
# coordinates, moved by DX DY.
control_centre() {
  local rect left top width height
  rect=$(control_rect "$1" "$2") || return 1
  read -r left top width height _ <<<"$rect"
  echo $((left + width / 2 + ${3:-0})) $((top + height / 2 + ${4:-0}))
}

# spin_arrow FILE NAME up|down [DX DY]: the middle of a spin's upper or lower arrow (the 15
# pixels at its right edge).
spin_arrow() {
  local rect left top width height y
  rect=$(control_rect "$1" "$2") || return 1
  read -r left top width height _ <<<"$rect"
  if [ "$3" = up ]; then y=$((top + height / 4)); else y=$((top + 3 * height / 4)); fi
  echo $((left + width - 8 + ${4:-0})) $((y + ${5:-0}))
}

# slider_point FILE NAME MIN MAX VALUE [DX DY]: where a click sets a slider (not reversed) to
# VALUE: the middle of the value's bin on a straight track, or its angle on a ring's middle
# circle.
slider_point() {
  local rect
  rect=$(control_rect "$1" "$2") || return 1
  awk -v min="$3" -v max="$4" -v v="$5" -v dx="${6:-0}" -v dy="${7:-0}" '
    function angle(x, y) { a = atan2(y, x) * 180 / pi; return a < 0 ? a + 360 : a }
    BEGIN { pi = atan2(0, -1) }
    NF >= 12 {
      cx = $5; cy = $6; r = ($7 + $8) / 2
      start = angle($9 - cx, $10 - cy)
      sweep = angle($11 - cx, $12 - cy) - start
      if (sweep <= 0) sweep += 360
      a = (start + sweep * (v - min) / (max - min)) * pi / 180
      print int(cx + r * cos(a) + 0.5) + dx, int(cy + r * sin(a) + 0.5) + dy
      next
    }
    { print int($1 + (v - min + 0.5) * $3 / (max - min + 1)) + dx, int($2 + $4 / 2) + dy }' <<<"$rect"
}
