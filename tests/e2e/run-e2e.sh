#!/usr/bin/env bash
# Runs quilbra-mouse with the virtual receiver on a virtual X screen with a tray, clicks through
# the four tabs, chooses a language, opens and closes a file dialog and clicks after it, selects
# profile 3 and presses Apply, edits the CPI and lighting page and the advanced page and applies
# them, gives buttons functions from the button-function menu and the assignment dialogs and
# applies them (a click on a ticked switch right after the pointer was warped onto it counts),
# makes, records, edits and assigns a macro in the macro manager and applies it, edits it again
# and sees the button that holds it follow, sends a show request while a dialog's key field holds
# the keyboard, opens the manager on a damaged macro file (set aside and named), then ends it from
# the tray menu; a second run is ended by a
# "Destroy" start; a third, started with "Hide" before the tray, gets its icon when the tray comes
# and opens the window on a single click; a fourth, on a session bus of its own with dunst, is
# driven by quilbra-mousectl and warns of a draining battery. Screenshots go to OUT_DIR.
#
# usage: run-e2e.sh QUILBRA_MOUSE SCREENSHOT_TOOL OUT_DIR QUILBRA_MOUSECTL
set -uo pipefail

program=$1
screenshot_tool=$2
out=$3
mousectl=$4
skins="$(dirname "$program")/skins"
skin_control="$(dirname "$program")/tests/quilbra-e2e-skin-control"
grab_probe="$(dirname "$program")/tests/quilbra-e2e-keyboard-grab-probe"
title='Quilbra Wireless Gaming Mouse'

check_name=e2e
source "$(dirname "$0")/checks.sh"
skip_without Xvfb
require xdotool trayer

# Only this check's files: the Wayland check keeps its own in a folder beside them.
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
source "$(dirname "$0")/scratch.sh"

# --- virtual screen and tray ---
source "$(dirname "$0")/x-screen.sh"
start_x_screen 1280x800 || fail "Xvfb did not start"
# The launcher entry of a program that is tied to a profile later: the home page shows its name
# and icon.
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/applications"
printf '[Desktop Entry]\nType=Application\nName=Quilbra Test Game\nIcon=%s\nExec=quilbra-e2e-game --full\n' \
  "$(cd "$(dirname "$program")" && pwd)/Icon.ico" >"$XDG_DATA_HOME/applications/quilbra-e2e-game.desktop"

start_tray() {
  trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24 \
    >>"$out/trayer.log" 2>&1 &
  tray_pid=$!
  pids+=("$tray_pid")
  tray_window=$(timeout 10 xdotool search --sync --onlyvisible --class trayer | head -n1)
  [ -n "$tray_window" ] || fail "the tray host did not come up"
}
start_tray

# --- skin geometry ---
. "$(dirname "$0")/skin-geometry.sh"
read -r page_x page_y _ < <(control_rect skin_config.ini "Page position")
[ -n "$page_x" ] || fail "skin_config.ini has no \"Page position\""

# Finds NAME on the frame, else on the button page (in front after the window opens).
locate() {
  local at
  at=$(control_centre skin_config.ini "$1" 2>/dev/null)
  [ -n "$at" ] || at=$(control_centre skin_button_control.ini "$1" "$page_x" "$page_y")
  [ -n "$at" ] || fail "no control \"$1\" in the frame or the button page"
  echo "$at"
}

# find_window NAME-PATTERN: the first visible window of that name, within 10 s. A window that
# vanishes while xdotool looks (a menu closing) ends its whole search with an X error, so look again.
find_window() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id" && return 0
    sleep 0.2
  done
  return 1
}
# shown NAME-PATTERN, gone NAME-PATTERN: a visible window of that name is there, is not.
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { ! shown "$1"; }
# shot_matches SHOT FILE REFERENCE, shot_differs SHOT FILE REFERENCE: SHOT (the screenshot tool
# or a function that shoots a part of the window) into FILE is, is not, the picture in REFERENCE.
shot_matches() { "$1" "$2" && cmp -s "$2" "$3"; }
shot_differs() { "$1" "$2" && ! cmp -s "$2" "$3"; }

# click_at X Y: a click at window coordinates.
click_at() {
  xdotool mousemove $((win_x + $1)) $((win_y + $2))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.5
}

click_control() {
  local x y
  read -r x y < <(locate "$1")
  click_at "$x" "$y"
}

# click_on_page FILE NAME: a click on the middle of a control of a page skin.
click_on_page() {
  local x y
  read -r x y < <(control_centre "$1" "$2" "$page_x" "$page_y")
  [ -n "$x" ] || fail "no control \"$2\" in $1"
  click_at "$x" "$y"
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

# The language menu in the skin's colours; after a choice it marks the language in use.
click_control "Language"
xdotool key Down Return
wait_for 5 grep -Eq '^Language *= *0\r?$' "$work/config/config.ini" ||
  fail "choosing English in the language menu did not store it: $(grep -i Language "$work/config/config.ini")"
click_control "Language"
"$screenshot_tool" "$out/language-menu.png"
xdotool key Escape
sleep 0.3

# A file dialog over the window, in the same colours; the first click after it closes counts.
click_control "Save"
wait_for 5 shown '^Save As$' || fail "Save Profile opened no file dialog"
sleep 0.5
"$screenshot_tool" "$out/file-dialog.png"
xdotool key Escape
wait_for 5 gone '^Save As$' || fail "Escape did not close the file dialog"
click_control "ADV Page"
wait_for 2 shot_matches "$screenshot_tool" "$out/click-after-dialog.png" "$out/tab-ADV-Page.png" ||
  fail "the first click after the file dialog closed did not bring the ADV page up"
click_control "Button Page"

# status_shot FILE: the frame's status line, which says whether the last Apply reached the mouse.
status_shot() {
  local x y w h
  read -r x y w h < <(control_rect skin_config.ini Status)
  "$screenshot_tool" "$1" $((win_x + x)) $((win_y + y)) "$w" "$h"
}
click_control "Profile3"
status_shot "$work/status-before.png"
click_control "BUTTON_APPLY"
wait_for 10 grep -q '^virtual receiver now holds:' "$out/quilbra-mouse.log" || fail "Apply wrote nothing to the receiver"
wait_for 5 shot_differs status_shot "$out/02-apply-status.png" "$work/status-before.png" || fail "Apply did not say that the profile reached the mouse"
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

# --- CPI and lighting page, advanced page: every edit reaches the saved profile and the receiver ---
cpi_skin=skin_dpi_control.ini
adv_skin=skin_adv_control.ini
profile3="$work/config/config/Default3.pro"

# receiver_writes: how often the program has shown what its receiver holds.
receiver_writes() { grep -c '^virtual receiver now holds:' "$out/quilbra-mouse.log"; }
writes_since() { [ "$(receiver_writes)" -gt "$1" ]; }
# receiver_state: what the program showed last that its receiver holds.
receiver_state() {
  awk '/^virtual receiver now holds:/ { block = "" } { block = block $0 "\n" } END { printf "%s", block }' \
    "$out/quilbra-mouse.log"
}
# apply_and_wait: Apply, then wait until the program has begun to show what the receiver now holds.
apply_and_wait() {
  local before
  before=$(receiver_writes)
  click_control "BUTTON_APPLY"
  wait_for 10 writes_since "$before" || fail "Apply wrote nothing to the receiver"
}
# expect_saved FIELD VALUE: what "quilbra-mousectl profile show" prints for profile 3's file.
expect_saved() {
  local line
  line=$("$mousectl" profile show "$profile3" | grep -F "$1: ")
  [ "$line" = "$1: $2" ] || fail "the saved profile has \"$line\", expected \"$1: $2\""
}
# expect_receiver LINE: the receiver holds LINE (the program may still be writing what it holds).
receiver_holds() { grep -qxF "$1" <<<"$(receiver_state)"; }
expect_receiver() {
  wait_for 2 receiver_holds "$1" || fail "the receiver does not hold \"$1\": $(receiver_state)"
}
# page_shot FILE: the page area only (the frame around it shows hover marks).
page_shot() {
  "$screenshot_tool" "$1" $((win_x + page_x)) $((win_y + page_y)) $((win_w - page_x)) $((win_h - page_y))
}
# swatch_colour FILE NAME: the colour a swatch of a page shows, as #rrggbb.
swatch_colour() {
  local x y
  read -r x y < <(control_centre "$1" "$2" "$page_x" "$page_y")
  "$screenshot_tool" --pixel $((win_x + x)) $((win_y + y))
}
click_slider() {
  local x y
  read -r x y < <(slider_point "$@" "$page_x" "$page_y")
  click_at "$x" "$y"
}
click_spin() {
  local x y
  read -r x y < <(spin_arrow "$1" "$2" "$3" "$page_x" "$page_y")
  click_at "$x" "$y"
}

# First away from the factory values: level 6 off, steady light at brightness 0, 125 Hz.
click_control "DPI Page"
click_on_page $cpi_skin DPICheck6
click_on_page $cpi_skin "Standard Mode"
click_on_page $cpi_skin LightLv0
click_control "ADV Page"
click_on_page $adv_skin 125Hz
apply_and_wait
expect_saved "CpiLevels[5].Enabled" 0
expect_saved LightMode 0
expect_saved Brightness 0
expect_saved ReportRate 1
expect_receiver "lighting: rate 1 light 0x00 speed 0x00"
# pointer_property NAME: the value of a property of the X server's pointer, which Apply sets.
pointer_property() {
  xinput list-props "Xvfb mouse" | sed -n "s/^[[:space:]]*$1 ([0-9]*):[[:space:]]*//p"
}
# The factory profile has no pointer precision: no acceleration profile.
[ "$(pointer_property 'Device Accel Profile')" = -1 ] ||
  fail "Apply did not turn the X server's acceleration off: $(pointer_property 'Device Accel Profile')"

# Then each control once: the result is what a user would choose.
click_on_page $adv_skin 500Hz
click_slider $adv_skin "Slider Pointer Speed" -5 5 3
click_on_page $adv_skin "Enhance pointer precision"
click_spin $adv_skin "Spin Double Click Speed" up
click_spin $adv_skin "Spin scroll speed" up
click_on_page $adv_skin "Radio one page"
click_slider $adv_skin "Slider Pointer Visibility" 1 6 3
click_on_page $adv_skin "Display Pointer Trails"
"$screenshot_tool" "$out/04-advanced-page.png"
click_control "DPI Page"
# mode_shot FILE: the row of the levels' buttons, which name the CPI of each level's step.
mode_shot() {
  local left top right bottom x y w h
  read -r left top w h < <(control_rect $cpi_skin Mode1)
  read -r x y w h < <(control_rect $cpi_skin Mode6)
  right=$((x + w)) bottom=$((y + h))
  "$screenshot_tool" "$1" $((win_x + page_x + left)) $((win_y + page_y + top)) $((right - left)) $((bottom - top))
}
mode_shot "$work/modes-before.png"
click_spin $cpi_skin DPI3 up
# Level 3's button now names 4000, the CPI of its new step, as its spin does.
wait_for 2 shot_differs mode_shot "$out/06-cpi-level-captions.png" "$work/modes-before.png" ||
  fail "level 3's button still names the CPI of its old step"
click_on_page $cpi_skin DPICheck6
click_on_page $cpi_skin Mode2
click_on_page $cpi_skin "Breath Mode"
click_slider $cpi_skin Light 0 3 2
click_slider $cpi_skin "Breath Speed" 0 3 3
click_on_page $cpi_skin BreathLightFunc
# Level 3's own colour through the colour dialog, typed into its HTML field.
click_on_page $cpi_skin DPIColor3
dialog=$(find_window '^Select Colou?r$')
[ -n "$dialog" ] || fail "the colour dialog did not open"
sleep 0.5
"$screenshot_tool" "$out/05-colour-dialog-opened.png"
xdotool windowfocus --sync "$dialog" key alt+h key ctrl+a type '#8e71ff'
"$screenshot_tool" "$out/05-colour-dialog-typed.png"
xdotool key Return
wait_for 5 gone '^Select Colou?r$' || fail "the colour dialog did not close"
# Without a window manager nobody hands the focus back to the main window, and the skins only take
# clicks in the active window.
xdotool windowfocus --sync "$window"
sleep 0.5
# Each channel is stored as its nearest step and shown as that step: the colour comes back as typed.
[ "$(swatch_colour $cpi_skin DPIColor3)" = "#8e71ff" ] ||
  fail "DPIColor3 shows $(swatch_colour $cpi_skin DPIColor3), expected #8e71ff"
"$screenshot_tool" "$out/06-cpi-page.png"
apply_and_wait
expect_saved "CpiLevels[2].CpiIndex" 3
expect_saved "CpiLevels[5].Enabled" 1
expect_saved CurrentCpiLevel 1
expect_saved LightMode 1
expect_saved Brightness 2
expect_saved BreathSpeed 3
expect_saved "CpiLevels[2].R" 5
expect_saved "CpiLevels[2].G" 4
expect_saved "CpiLevels[2].B" 9
expect_saved ReportRate 4
expect_saved PointerSpeed 16
expect_saved EnhancePointerPrecision 1
expect_saved DoubleClickTime 620
expect_saved WheelScrollLines 4
expect_saved ScrollOnePage 1
expect_saved PointerTrailLength 3
expect_saved PointerTrails 1
grep -Eq '^DPI Indicator *= *1\r?$' "$work/config/config.ini" ||
  fail "Apply did not store the CPI indicator: $(grep -i 'DPI Indicator' "$work/config/config.ini")"
# Each level shows its own colour now; step 3 of the CPI table is code 2.
expect_receiver "cpi level 3: colour 5,4,9 code 2"
expect_receiver "cpi level 1: colour 9,0,0 code 4"
expect_receiver "level in use: 2"
expect_receiver "lighting: rate 4 light 0x04 speed 0x40"
# Pointer speed 16 and precision on reach the X server (deceleration 10/16, the classic profile).
[ "$(pointer_property 'Device Accel Constant Deceleration')" = 0.625000 ] ||
  fail "Apply did not set the pointer speed: $(pointer_property 'Device Accel Constant Deceleration')"
[ "$(pointer_property 'Device Accel Profile')" = 0 ] ||
  fail "Apply did not turn the X server's acceleration on: $(pointer_property 'Device Accel Profile')"

# Another profile and back: both pages show profile 3's values again.
for tab in "DPI Page" "ADV Page"; do
  click_control "$tab"
  page_shot "$work/before.png"
  click_control "Profile1"
  page_shot "$work/other.png"
  click_control "Profile3"
  page_shot "$work/after.png"
  cmp -s "$work/before.png" "$work/other.png" && fail "$tab shows profile 1 as it shows profile 3"
  cmp -s "$work/before.png" "$work/after.png" || {
    cp "$work/before.png" "$out/07-before-${tab// /-}.png"; cp "$work/after.png" "$out/07-after-${tab// /-}.png"
    fail "$tab shows other values after selecting profile 1 and profile 3 again"
  }
done

# A plain X11 desktop has no double-click, wheel or trail setting: those captions are dimmed and
# say so in a tool tip, which appears while the pointer rests on one.
read -r x y < <(control_centre $adv_skin DoubleClickSpeedCaption "$page_x" "$page_y")
program_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
more_windows() { [ "$(program_windows)" -gt "$1" ]; }
windows_before=$(program_windows)
xdotool mousemove $((win_x + x)) $((win_y + y))
sleep 0.3
xdotool mousemove $((win_x + x + 2)) $((win_y + y))
tip_shown=no
wait_for 3 more_windows "$windows_before" && tip_shown=yes
sleep 0.3
"$screenshot_tool" "$out/04-advanced-page-not-applied.png"
[ $tip_shown = yes ] || fail "no tool tip over the double-click caption, which this desktop cannot take"
xdotool mousemove $((win_x + 4)) $((win_y + win_h - 4))
sleep 0.5

# --- button page: functions from the menu and from the assignment dialogs ---
button_skin=skin_button_control.ini
# park_pointer: away from every control, so that no hover look is in a screenshot.
park_pointer() {
  xdotool mousemove $((win_x + 4)) $((win_y + win_h - 4))
  sleep 0.4
}
# label_shot N FILE: the label of button N.
label_shot() {
  local x y w h
  read -r x y w h < <(control_rect $button_skin "Btn$1")
  "$screenshot_tool" "$2" $((win_x + page_x + x)) $((win_y + page_y + y)) "$w" "$h"
}
# open_button_menu N: the function menu of button N.
open_button_menu() {
  click_on_page $button_skin "Btn$1"
  sleep 0.3
}
# choose_menu_item N: the Nth visible item of the open menu, by keyboard.
choose_menu_item() {
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
# wait_for_dialog TITLE: the dialog window of that title; sets dlg, dlg_x, dlg_y, dlg_w, dlg_h.
wait_for_dialog() {
  dlg=$(find_window "^$1\$")
  [ -n "$dlg" ] || fail "the \"$1\" dialog did not open"
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  dlg_x=$X dlg_y=$Y dlg_w=$WIDTH dlg_h=$HEIGHT
  sleep 0.5
}
# wait_for_box [OVER]: the message box, which has no title (over the dialog OVER, if given);
# sets dlg and its geometry as above.
wait_for_box() {
  local id
  for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --classname quilbra-mouse 2>/dev/null); do
      [ "$id" = "${1:-}" ] && continue
      eval "$(xdotool getwindowgeometry --shell "$id")"
      # Neither the tray icon nor the main window.
      if [ "$WIDTH" -gt 64 ] && [ "$WIDTH" -lt 900 ]; then
        dlg=$id dlg_x=$X dlg_y=$Y dlg_w=$WIDTH dlg_h=$HEIGHT
        sleep 0.5
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no message box opened"
}
dialog_shot() {
  xdotool mousemove 1 $((win_y + win_h + 20))
  sleep 0.4
  "$screenshot_tool" "$1" "$dlg_x" "$dlg_y" "$dlg_w" "$dlg_h"
}
# click_in_dialog FILE NAME: a click on a control of the open dialog.
click_in_dialog() {
  local x y
  read -r x y < <(control_centre "$1" "$2")
  [ -n "$x" ] || fail "no control \"$2\" in $1"
  xdotool mousemove $((dlg_x + x)) $((dlg_y + y))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.4
}
# wait_until_closed WHAT: the dialog or box found last is gone.
dialog_closed() { ! xdotool search --onlyvisible --classname quilbra-mouse | grep -qx "$dlg"; }
wait_until_closed() {
  wait_for 5 dialog_closed || fail "$1 did not close"
}
# Menu order of the items offered for buttons 1 to 5 (CPI steps only for 6 and 7 come later).
combo_item=8
mouse_repeat_item=10
editor_item=11

click_control "Button Page"
park_pointer
for n in 1 2 3 4 5 6 7; do label_shot $n "$work/label-before-$n.png"; done

# "Copy" for button 4, from the Edit submenu.
open_button_menu 4
park_pointer
"$screenshot_tool" "$out/08-button-menu.png"
for _ in $(seq $editor_item); do xdotool key Down; done
xdotool key Right
sleep 0.3
"$screenshot_tool" "$out/09-button-menu-edit.png"
xdotool key Return
sleep 0.3

# Ctrl+Shift+K for button 5: tick the boxes, type the key into the key field.
open_button_menu 5
choose_menu_item $combo_item
wait_for_dialog "Combo Key"
dialog_shot "$out/10-combo-dialog.png"
click_in_dialog skin_combo.ini Ctrl
click_in_dialog skin_combo.ini Shift
click_in_dialog skin_combo.ini "Single Key"
xdotool key k
sleep 0.3
dialog_shot "$out/11-combo-dialog-filled.png"
click_in_dialog skin_combo.ini BUTTON_OK
wait_until_closed "the combination dialog"

# Right button three times for button 6.
open_button_menu 6
choose_menu_item $mouse_repeat_item
wait_for_dialog "Mouse click"
dialog_shot "$out/12-mouse-repeat-dialog.png"
click_in_dialog skin_fire_button.ini btn
sleep 0.3
"$screenshot_tool" "$out/13-mouse-repeat-choice.png"
choose_menu_item 2
click_in_dialog skin_fire_button.ini times
xdotool key ctrl+a type 3
sleep 0.3
dialog_shot "$out/14-mouse-repeat-filled.png"
click_in_dialog skin_fire_button.ini BUTTON_OK
wait_until_closed "the mouse-button repeat dialog"

# Button 1 holds the only Click: its label warns instead of offering the menu.
click_on_page $button_skin Btn1
wait_for_box
dialog_shot "$out/15-click-warning.png"
click_in_dialog skin_message_hint.ini BUTTON_OK1
wait_until_closed "the warning"

park_pointer
page_shot "$out/16-button-page.png"
for n in 1 2 3 4 5 6 7; do
  label_shot $n "$work/label-after-$n.png"
  if [ $n -ge 4 ] && [ $n -le 6 ]; then
    cmp -s "$work/label-before-$n.png" "$work/label-after-$n.png" && fail "the label of button $n still shows its old function"
  else
    cmp -s "$work/label-before-$n.png" "$work/label-after-$n.png" || fail "the label of button $n changed"
  fi
done

apply_and_wait
expect_saved "ButtonSlots[3].Action.FunctionId" "36 (Copy)"
expect_saved "ButtonSlots[3].Action.Events" "L-CTRL P, C P, C R, L-CTRL R"
expect_saved "ButtonSlots[4].Label" "None 0, Ctrl 1, Shift 1, Alt 0, Win 0"
expect_saved "ButtonSlots[4].Action.FunctionId" "19 (Combo Key)"
expect_saved "ButtonSlots[4].Action.Events" "L-CTRL P, L-SHIFT P, K P, K R, L-SHIFT R, L-CTRL R"
expect_saved "ButtonSlots[5].RepeatCount" 3
expect_saved "ButtonSlots[5].Action.FunctionId" "18 (Mouse click)"
expect_saved "ButtonSlots[5].Action.SingleKey" 0
expect_saved "ButtonSlots[5].Action.Events" "Right button P, Right button R, Right button P, Right button R, Right button P, Right button R"
expect_saved "ButtonSlots[0].Action.FunctionId" "13 (Click)"
# What the receiver holds for buttons 4 to 6 is what the saved profile gives it.
from_file=$("$mousectl" --config-dir "$work/config" --virtual-receiver receiver-state apply --profile 3 2>&1)
for n in 4 5 6; do
  line=$(grep "^button $n: " <<<"$from_file")
  [[ "$line" == "button $n: data "* ]] || fail "the saved profile gives button $n no button data: $from_file"
  expect_receiver "$line"
done

# The combination dialog opens again on button 5's combination; Cancel keeps it.
open_button_menu 5
choose_menu_item $combo_item
wait_for_dialog "Combo Key"
dialog_shot "$out/17-combo-dialog-reopened.png"
cmp -s "$out/11-combo-dialog-filled.png" "$out/17-combo-dialog-reopened.png" ||
  fail "the combination dialog does not show button 5's combination again"
# The pointer warped straight onto the ticked Ctrl, with no move over the dialog first, then a
# click: the click counts. A second one ticks it again.
read -r x y < <(control_centre skin_combo.ini Ctrl)
xdotool mousemove $((dlg_x + x)) $((dlg_y + y)) click 1
sleep 0.4
dialog_shot "$out/17-combo-ctrl-cleared-by-warped-click.png"
cmp -s "$out/17-combo-dialog-reopened.png" "$out/17-combo-ctrl-cleared-by-warped-click.png" &&
  fail "a click on the ticked Ctrl after the pointer was warped onto it did nothing"
xdotool mousemove $((dlg_x + x)) $((dlg_y + y)) click 1
sleep 0.4
dialog_shot "$work/combo-ctrl-ticked-again.png"
cmp -s "$out/17-combo-dialog-reopened.png" "$work/combo-ctrl-ticked-again.png" ||
  fail "a second click did not tick Ctrl again"
# A second start's show request while the key field holds the keyboard (no window manager here):
# the dialog stays in front of the window, so Cancel can be clicked, and then the keyboard is free.
click_in_dialog skin_combo.ini "Single Key"
"$grab_probe" >/dev/null 2>&1 && fail "the key field of the dialog in front does not hold the keyboard"
timeout 10 "$program" --config-dir "$work/config" >>"$out/quilbra-mouse.log" 2>&1 || fail "the second start failed"
sleep 1
"$screenshot_tool" "$out/17b-show-request-over-dialog.png"
"$grab_probe" >/dev/null 2>&1 && fail "after the show request the key field of the dialog in front no longer holds the keyboard"
click_in_dialog skin_combo.ini BUTTON_CANCEL
wait_until_closed "the combination dialog (behind the window after a show request?)"
"$grab_probe" >>"$out/grab-probe.log" 2>&1 || fail "the keyboard is still held after the dialog closed"
park_pointer
label_shot 5 "$work/label-cancelled-5.png"
cmp -s "$work/label-after-5.png" "$work/label-cancelled-5.png" || fail "cancelling the dialog changed button 5"

# --- macro manager: a macro made from nothing, recorded, edited, assigned and applied ---
manager_skin=skin_macro_manager.ini
macro_item=1
# sequence_row_click BUTTON ROW: a click of mouse BUTTON on row ROW of the key-sequence view,
# whose rows are 18 pixels high inside a frame of about 2.
sequence_row_click() {
  local x y w h
  read -r x y w h < <(control_rect $manager_skin BUTTON_List_key_sequence)
  xdotool mousemove $((dlg_x + x + w / 2)) $((dlg_y + y + 2 + 18 * $2 + 9))
  sleep 0.2
  xdotool click "$1"
  sleep 0.4
}
open_button_menu 4
choose_menu_item $macro_item
wait_for_dialog "Macro Manager"
click_in_dialog $manager_skin BUTTON_New
xdotool type Reload
xdotool key Return
sleep 0.3
click_in_dialog $manager_skin BUTTON_Start_Record
xdotool key a b
sleep 0.3
dialog_shot "$out/18-macro-recording.png"
click_in_dialog $manager_skin BUTTON_Start_Record
# A Left click before row 1 (A's release): Insert Mouse Event, Left, Click.
sequence_row_click 1 1
sequence_row_click 3 1
"$screenshot_tool" "$out/19-macro-edit-menu.png"
xdotool key Down Down Down Right Right Down Down Return
sleep 0.3
dialog_shot "$out/20-macro-edited.png"
click_in_dialog $manager_skin BUTTON_OK
wait_until_closed "the macro manager"
park_pointer
label_shot 4 "$work/label-macro-4.png"
cmp -s "$work/label-after-4.png" "$work/label-macro-4.png" && fail "the label of button 4 does not show the macro"
"$screenshot_tool" "$out/21-button-page-macro.png" $((win_x + page_x)) $((win_y + page_y)) $((win_w - page_x)) $((win_h - page_y))

apply_and_wait
macro_events="A P, Left button P, Left button R, A R, B P, B R"
expect_saved "ButtonSlots[3].Label" '"Reload"'
expect_saved "ButtonSlots[3].Action.Events" "$macro_events"
shown=$("$mousectl" --config-dir "$work/config" macros show 0) || fail "quilbra-mousectl macros show 0 failed"
grep -qxF 'Label: "Reload"' <<<"$shown" || fail "macro 0 is not \"Reload\": $shown"
grep -qxF "Action.Events: $macro_events" <<<"$shown" || fail "macro 0 does not hold the recorded events: $shown"
from_file=$("$mousectl" --config-dir "$work/config" --virtual-receiver receiver-state apply --profile 3 2>&1)
line=$(grep "^button 4: " <<<"$from_file")
[[ "$line" == "button 4: data "* ]] || fail "the saved profile gives button 4 no macro data: $from_file"
expect_receiver "$line"

# Opened again on button 4, the manager shows the macro; deleting it asks first, and Cancel keeps it.
open_button_menu 4
choose_menu_item $macro_item
wait_for_dialog "Macro Manager"
dialog_shot "$out/22-macro-manager-reopened.png"
click_in_dialog $manager_skin BUTTON_Delete
manager=$dlg manager_x=$dlg_x manager_y=$dlg_y manager_w=$dlg_w manager_h=$dlg_h
wait_for_box "$manager"
dialog_shot "$out/23-macro-delete-question.png"
click_in_dialog skin_message.ini BUTTON_CANCEL
wait_until_closed "the question"
dlg=$manager dlg_x=$manager_x dlg_y=$manager_y dlg_w=$manager_w dlg_h=$manager_h
dialog_shot "$out/24-macro-kept.png"
# OK writes the list as the manager holds it now.
click_in_dialog $manager_skin BUTTON_OK
wait_until_closed "the macro manager"
"$mousectl" --config-dir "$work/config" macros list | grep -qx '0: Reload (6 events)' ||
  fail "cancelling the question did not keep the macro"

# Editing the macro in "Macro Setting" reaches button 4, which holds a copy of it: the window
# names the button, and Apply sends its new keys.
click_on_page $button_skin "Macro Edit"
wait_for_dialog "Macro Manager"
read -r x y w h < <(control_rect $manager_skin BUTTON_List_MacroName)
xdotool mousemove $((dlg_x + x + w / 2)) $((dlg_y + y + 10)) click 1
sleep 0.4
# Row 0 (A's press) deleted through the edit menu.
sequence_row_click 1 0
sequence_row_click 3 0
xdotool key Down Down Down Down Return
sleep 0.3
dialog_shot "$out/25-macro-edited-again.png"
click_in_dialog $manager_skin BUTTON_OK
manager=$dlg
wait_for_box "$manager"
dialog_shot "$out/26-macro-follows-button.png"
click_in_dialog skin_message_hint.ini BUTTON_OK1
wait_until_closed "the message"
apply_and_wait
macro_events="Left button P, Left button R, A R, B P, B R"
expect_saved "ButtonSlots[3].Action.Events" "$macro_events"
from_file=$("$mousectl" --config-dir "$work/config" --virtual-receiver receiver-state apply --profile 3 2>&1)
line=$(grep "^button 4: " <<<"$from_file")
expect_receiver "$line"

# A damaged macro library is set aside, not destroyed, and the user is told where it went.
macro_file="$work/config/config/macro.qel"
printf 'appended' >>"$macro_file"
open_button_menu 4
choose_menu_item $macro_item
wait_for_box
dialog_shot "$out/24b-macro-file-set-aside.png"
click_in_dialog skin_message_hint.ini BUTTON_OK1
wait_until_closed "the message of the damaged macro file"
wait_for_dialog "Macro Manager"
click_in_dialog $manager_skin BUTTON_CANCEL
wait_until_closed "the macro manager"
set_aside=$(ls "$macro_file".damaged-* 2>/dev/null | head -n1)
[ -n "$set_aside" ] || fail "the damaged macro file was not set aside"
[ "$(stat -c %s "$set_aside")" = 8812 ] || fail "the set-aside macro file is not the damaged one, whole"
"$mousectl" --config-dir "$work/config" macros list 2>&1 | grep -q 'is empty' ||
  fail "the damaged macro file was not replaced by an empty library"

# The tray icon is our program's small window inside the tray; its menu ends with Exit.
find_tray_icon() {
  local id
  tray_icon=""
  for _ in $(seq 50); do
    for id in $(xdotool search --classname quilbra-mouse 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" -le 64 ] && [ "$WIDTH" -gt 1 ]; then tray_icon=$id; return 0; fi
    done
    sleep 0.2
  done
  return 1
}
find_tray_icon || fail "the program has no icon in the tray"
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

# --- run 3: a tray that comes after the program (autostart before the panel), and a single click
# on its icon; "Hide" keeps the window closed until then ---
kill "$tray_pid"
wait "$tray_pid" 2>/dev/null
"$program" --config-dir "$work/config" --virtual-receiver Hide >>"$out/quilbra-mouse.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
sleep 2
[ -z "$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null)" ] || fail "\"Hide\" showed the window"
start_tray
find_tray_icon || fail "the tray that came after the program has no icon of it"
"$screenshot_tool" "$out/27-late-tray.png"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
wait_for_window || fail "a single click on the tray icon did not show the window"
sleep 0.3
"$screenshot_tool" "$out/28-tray-click.png"
# The window alone, for the software centres' listing (packaging/screenshots/).
eval "$(xdotool getwindowgeometry --shell "$window")"
"$screenshot_tool" "$out/window.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
timeout 10 "$program" --config-dir "$work/config" Destroy >>"$out/quilbra-mouse.log" 2>&1 ||
  fail "the \"Destroy\" start failed"
wait_for_exit "$program_pid" || fail "\"Destroy\" did not end the instance started with \"Hide\""

# --- run 4: one owner of the receiver. On a session bus of the check's own with a real
# notification server (dunst): quilbra-mousectl selects and writes a profile through the running
# program, and a draining battery gives one notice at 20 % and one at 5 %, the second in place of
# the first ---
require dbus-daemon dbus-monitor dunst dunstctl gdbus
# No services started on demand: a call to a missing name fails instead of starting the desktop's.
printf '%s\n' "<busconfig><type>session</type><listen>unix:dir=$work</listen><auth>EXTERNAL</auth>" \
  '<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>' \
  '<allow own="*"/></policy></busconfig>' >"$work/bus.conf"
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 >"$work/bus-address" 2>>"$out/dbus.log" &
pids+=($!)
wait_for 5 test -s "$work/bus-address" || fail "dbus-daemon did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
has_owner() {
  gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus -m org.freedesktop.DBus.NameHasOwner "$1" |
    grep -q true
}
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$out/notify-calls.log" 2>&1 &
pids+=($!)
dunst >"$out/dunst.log" 2>&1 &
pids+=($!)
wait_for 5 has_owner org.freedesktop.Notifications || fail "dunst did not come up on the bus"

# The program starts on profile 1; its battery falls by 4 a second from 230 (41 %).
sed -i 's/^CurrentProfile *=.*/CurrentProfile=0/' "$work/config/config.ini"
"$program" --config-dir "$work/config" --virtual-receiver=battery=230,drain=4 >>"$out/quilbra-mouse.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
wait_for_window || fail "the main window did not appear on the session bus run"
wait_for 5 has_owner io.github.quilbra_mouse.QuilbraMouse || fail "the program did not take its name on the session bus"
park_pointer
# The page alone: the battery beside it changes by itself.
page_shot "$work/bus-before.png"
selected=$("$mousectl" --config-dir "$work/config" profile select 3 2>&1) ||
  fail "quilbra-mousectl profile select 3 failed: $selected"
[ "$selected" = "selected profile 3" ] || fail "profile select 3 printed \"$selected\""
wait_for 5 shot_differs page_shot "$work/bus-after.png" "$work/bus-before.png" ||
  fail "profile select 3 did not change what the page shows"
"$screenshot_tool" "$out/31-profile-selected-by-tool.png" "$win_x" "$win_y" "$win_w" "$win_h"
before=$(receiver_writes)
applied=$("$mousectl" --config-dir "$work/config" apply 2>&1) || fail "quilbra-mousectl apply failed: $applied"
[[ $applied == "applied profile 3: "*" commands acknowledged in "* ]] || fail "apply printed \"$applied\""
writes_since "$before" || fail "apply through the program wrote nothing to its receiver"
grep -Eq '^CurrentProfile *= *2\r?$' "$work/config/config.ini" ||
  fail "apply through the program did not store profile 3: $(grep -i CurrentProfile "$work/config/config.ini")"
level=$(od -An -tu1 -j "$level_offset" -N1 "$profile3" | tr -d ' ')
grep -q "^level in use: $((level + 1))\$" <<<"$(receiver_state)" ||
  fail "the receiver does not hold profile 3 after apply through the program: $(receiver_state)"
"$screenshot_tool" "$out/32-applied-by-tool.png" "$win_x" "$win_y" "$win_w" "$win_h"

# A program tied to profile 3 with the tool: the running window takes it at once, the home page
# names it from its launcher entry, and profile 3's button carries the mark.
click_control "Home Page"
page_shot "$work/home-before.png"
tied=$("$mousectl" --config-dir "$work/config" profile game 3 /usr/games/quilbra-e2e-game 2>&1) ||
  fail "quilbra-mousectl profile game 3 failed: $tied"
grep -qx 'profile 3: /usr/games/quilbra-e2e-game' <<<"$tied" || fail "profile game printed \"$tied\""
grep -Eq '^GameSwitching *= *1\r?$' "$work/config/config.ini" || fail "tying the first program did not turn switching on"
wait_for 5 shot_differs page_shot "$work/home-after.png" "$work/home-before.png" ||
  fail "the home page does not show the program tied by the tool"
"$screenshot_tool" "$out/35-home-page-tied-program.png" "$win_x" "$win_y" "$win_w" "$win_h"

# 41 % falls below 20 % after about 6 readings and below 5 % after about 9; then it stays down.
notices() { grep -c 'member=Notify' "$out/notify-calls.log"; }
for _ in $(seq 200); do [ "$(notices)" -ge 2 ] && break; sleep 0.1; done
sleep 4
"$screenshot_tool" "$out/33-battery-notice.png"
[ "$(notices)" = 2 ] || fail "the falling battery gave $(notices) notices, expected 2: $(cat "$out/notify-calls.log")"
grep -q 'string "Mouse battery low"' "$out/notify-calls.log" || fail "no notice that the battery is low"
grep -q 'string "Mouse battery almost empty"' "$out/notify-calls.log" || fail "no notice that the battery is almost empty"
# Notify's second argument is the notice to replace: none for the first, the first for the second.
replaces=$(awk '/member=Notify/ { getline; getline; print $2 }' "$out/notify-calls.log" | tr '\n' ' ')
[[ $replaces =~ ^0\ [1-9][0-9]*\ $ ]] || fail "the notices replaced \"$replaces\", expected 0 and then the first"
[ "$(dunstctl count displayed)" = 1 ] ||
  fail "dunst shows $(dunstctl count displayed) notices, expected the second in place of the first"
# The tray icon's tooltip: the receiver and the battery's percentage (the notice, which stays
# until it is closed, would cover it).
dunstctl close-all
find_tray_icon || fail "the program on the session bus has no icon in the tray"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 2
"$screenshot_tool" "$out/34-tray-tooltip.png"
timeout 10 "$program" --config-dir "$work/config" Destroy >>"$out/quilbra-mouse.log" 2>&1 ||
  fail "the \"Destroy\" start failed"
wait_for_exit "$program_pid" || fail "\"Destroy\" did not end the instance on the session bus"

echo "e2e: passed; screenshots in $out"
