# Sourced by the scripts that click on skinned windows. Needs $skins, the skins folder.

# control_centre FILE NAME [DX DY]: the centre of control NAME of skin FILE, in window
# coordinates, moved by DX DY.
control_centre() {
  awk -v name="$2" -v dx="${3:-0}" -v dy="${4:-0}" '
    { sub(/\r$/, "") }
    /^\[/ { section = $0; next }
    section == "[BUTTONPOS]" {
      value = substr($0, index($0, "=") + 1)
      n = split(value, f, ",")
      if (n >= 5 && f[1] == name) { print int(f[2] + f[4] / 2) + dx, int(f[3] + f[5] / 2) + dy; exit }
    }' "$skins/$1"
}
