# Sourced by the scripts that click on skinned windows. Needs $skins, the skins folder, and
# QUILBRA_SKIN_CONTROL, the quilbra-e2e-skin-control program (the e2e ctest sets it), which knows
# the control names from the control tables and fails for any other.
skin_control=${QUILBRA_SKIN_CONTROL:?set QUILBRA_SKIN_CONTROL to the quilbra-e2e-skin-control program}

# control_rect FILE NAME: LEFT TOP WIDTH HEIGHT of control NAME of skin FILE.
control_rect() {
  "$skin_control" "$skins" "$1" "$2"
}

# control_centre FILE NAME [DX DY]: the centre of control NAME of skin FILE, in window
# coordinates, moved by DX DY.
control_centre() {
  local rect left top width height
  rect=$(control_rect "$1" "$2") || return 1
  read -r left top width height <<<"$rect"
  echo $((left + width / 2 + ${3:-0})) $((top + height / 2 + ${4:-0}))
}
