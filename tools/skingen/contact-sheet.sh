#!/bin/bash
# Renders every default skin with quilbra-skin-render, as the program sets it up (English
# captions), in its Normal state and with every control hovered, and lays them out on one sheet.
#   tools/skingen/contact-sheet.sh BUILD_DIR OUT.png
# BUILD_DIR holds quilbra-skin-render, skin-contact-sheet and the generated skins/ folder.
set -euo pipefail

build=$(cd "$1" && pwd)
out=$2
render=${QUILBRA_SKIN_RENDER:-$build/quilbra-skin-render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

white=0xFFFFFF
label() { echo "text:$1:$2:${3:-8}:$white:1:0=$4"; }        # NAME ALIGN SIZE TEXT: inert label
active() { echo "text:$1:$2:${3:-8}:$white:0:0=$4"; }       # NAME ALIGN SIZE TEXT: clickable
common() {
  local n
  for n in 1 2 3 4 5; do echo "toggle:Profile$n:0"; active "Profile$n" 0 8 "PROFILE $n"; echo "disable:Profile $n name"; done
  active BUTTON_OK 0 8 OK; active BUTTON_CANCEL 0 8 Cancel; active BUTTON_APPLY 0 8 Apply
  active Save 0 8 "Save Profile"; active Load 0 8 "Load Profile"; active Reset 0 8 Reset; active "Reset All" 0 8 "Restore All"
  echo check:Profile1
}

ops_config() {
  common
  local tab
  for tab in "Home Page" "Button Page" "ADV Page" "DPI Page"; do echo "toggle:$tab:1"; done
  active "Home Page" 0 10 "Home Base"; active "Button Page" 0 10 "Button Setting"
  active "ADV Page" 0 10 "ADV. Setting"; active "DPI Page" 0 10 "CPI / LIGHT"
  echo "check:Button Page"
  echo "level:Battery:212:255:240:15:1:0"; echo picture:BatteryImage
  active Language -1 8 English; label Version -1 6 "VERSION: 0.1.0"
  echo "hide:Page position"; echo paintall; echo show:BatteryImage:BatteryState4.bmp
}

ops_home_control() { echo paintall; }

ops_button_control() {
  local captions=("" "Click" "Right Click" "Middle Button" "Backward" "Forward" "CPI -" "CPI +") n
  for n in 1 2 3 4 5 6 7; do
    active "Btn$n" -1 8 "      ${captions[$n]}"
    echo "attach:Btn$n:BtnExt$n"
    echo "overlay:Btn$n:MouseImage/MouseImage0.jpg:MouseImage/MouseImage$n.jpg:MouseImage/MouseImage$n.jpg::252:14:504:414"
  done
  echo hide:MouseImage; active "Macro Edit" 0 8 "Macro Setting"
  echo swatch:BreathLightColor; echo swatchcolor:BreathLightColor:0xFF8C2F; echo paintall
}

ops_adv_control() {
  local r
  for r in 125Hz 250Hz 500Hz 1000Hz; do echo "toggle:$r:1"; done
  echo check:1000Hz
  label ReportRateCaption -1 8 "POLLING RATE"; label "Lower Power" -1 8 "Lower Power"
  label "Moderate Power" -1 8 "Moderate Power"; label "High Power" -1 8 "High Power"
  echo "toggle:Enhance pointer precision:-1"; echo "check:Enhance pointer precision"
  echo "spin:Spin Pointer Speed:-5:5:0:1"; echo "slider:Slider Pointer Speed:-5:5:0:0"
  label EnhancePointCaption -1 8 "Enabled Mouse Acceleration / Enhance Pointer Precision"
  label PointSpeedCaption -1 8 "WINDOWS: POINTER SPEED"
  echo "spin:Spin Double Click Speed:0:10:5:1"; echo "slider:Slider Double Click Speed:0:10:5:1"
  label DoubleClickSpeedCaption -1 8 "Mouse Double Click Speed"
  echo "spin:Spin scroll speed:1:10:3:1"; echo "slider:Scroll speed:1:10:3:0"
  echo "toggle:Radio scrollspeed_ON_OFF:2"; echo "toggle:Radio one page:2"; echo "check:Radio scrollspeed_ON_OFF"
  label ScrollSpeedCaption -1 8 "VERTICAL SCROLL SPEED (MOUSE WHEEL)"
  label RadioOnePageCaption -1 8 "1 PAGE (SCROLL A FULL PAGE)"
  echo "slider:Slider Pointer Visibility:1:6:6:0"; echo "toggle:Display Pointer Trails:-1"
  label PointVisibilityCaption -1 8 "WINDOWS: POINTER VISIBILITY"
  label DisplayPointTrailsCaption -1 8 "DISPLAY POINTER TRAILS"
  label ResetCaption -1 8 "DRIVER RESET"; label ResetCaption1 1 8 "RESET TO FACTORY DEFAULT"
  echo paintall
}

ops_dpi_control() {
  local cpi=(1000 2000 3000 4000 7200 0) colours=(0x0000FF 0x00FFFF 0x00FF00 0xFFFF00 0xFF0000 0xFF00FF) j
  for j in 1 2 3 4 5 6; do
    echo "toggle:DPICheck$j:-1"; echo "toggle:Mode$j:0"; active "Mode$j" 0 8 "${cpi[$((j - 1))]}"
    echo "spin:DPI$j:0:5:$((j - 1)):0"; echo "text:DPI$j:0:8:$white:0:0=${cpi[$((j - 1))]}"
    echo "swatch:DPIColor$j"; echo "swatchcolor:DPIColor$j:${colours[$((j - 1))]}"
  done
  for j in 1 2 3 4 5; do echo "check:DPICheck$j"; label "DPIColorMode$j" 0 8 "PROFILE$j"; done
  echo disable:Mode6; echo check:Mode2; echo check:DPICheck2; echo disable:DPICheck2
  label DPIModeCaption 1 8 CPI; label DPIColorCaption 1 8 "PROFILE COLOR"
  echo toggle:BreathLightFunc:-1; label BreathLighFuncCaption -1 8 "CPI indicator"
  echo swatch:BreathLightColor; echo swatchcolor:BreathLightColor:0x00FFFF
  echo "toggle:Standard Mode:1"; echo "toggle:Breath Mode:1"; echo "check:Standard Mode"
  echo "slider:Light:0:3:2:0"; echo "slider:Breath Speed:0:3:1:0"
  for j in 0 1 2 3; do echo "toggle:LightLv$j:2"; echo "toggle:BreathSpeed$j:3"; done
  echo check:LightLv2; echo check:BreathSpeed1
  label BrightnessCaption 1 8 BRIGHTNESS; label BreathingCaption 1 8 BREATHING
  echo paintall
}

title() { echo "text:Caption Title:0:14:0xFF6400:1:0=$1"; }

ops_message() {
  title "Reset current profile to factory settings"
  echo "text:Caption Message:0:12:$white:1:1=Are you sure you want to reset the current profile to the factory settings?"
  echo "text:Caption Message1:0:10:$white:1:0=We recommend saving before resetting your profile!"
  active BUTTON_OK 0 10 OK; active BUTTON_CANCEL 0 10 Cancel; echo paintall
}

ops_message_hint() {
  title "Warning!"
  echo "text:Caption Message:0:12:$white:1:1=At least one key must be \"click.\""
  active BUTTON_OK1 0 10 OK; echo paintall
}

dialog_buttons() { active BUTTON_OK 0 10 OK; active BUTTON_CANCEL 0 10 Cancel; }

ops_combo() {
  title "Combo Key"; dialog_buttons
  local m
  echo toggle:None:-1; for m in Ctrl Shift Alt Win+; do echo "toggle:$m:-1"; done
  echo check:Ctrl; echo check:Alt
  echo "text:Caption Single Key:-1:8:-1:1:0=(Single key)"; echo paintall
}

repeat_fields() {
  echo "text:Repeat Caption:1:8:$white:1:0=Repeat"
  echo "text:Repeat Hint Caption:0:8:$white:1:1=Number of times (range 0 to 20, 0 represents a simple keypress)"
}

ops_fire_button() {
  title "Mouse click"; dialog_buttons; repeat_fields
  echo "text:Btn Caption:1:8:$white:1:0=Button"; echo caption:btn=LB; echo paintall
}

ops_keyboard() {
  title "Keyboard keys"; dialog_buttons; repeat_fields
  echo "text:Caption Single Key:-1:8:-1:1:0=(Single key)"; echo paintall
}

ops_select_macro() {
  title "Select"; dialog_buttons
  echo "text:Caption Macro Select:0:8:-1:1:0=Macro definitions"
  echo "caption:Macro=Copy and paste"; echo "text:Repeat Caption:1:8:$white:1:0=Repeat"
  local r
  for r in 1 2 3; do echo "toggle:repeat$r:0"; done
  echo check:repeat1; echo paintall
}

ops_macro_manager() {
  title "Macro Manager"; dialog_buttons
  echo "text:Caption Macro Select:0:8:-1:1:0=Macro definitions"
  echo "text:Caption Key Sequence:0:8:-1:1:0=Key sequence"
  active BUTTON_New 0 10 New; active BUTTON_Delete 0 10 Delete
  local t
  for t in BUTTON_Delay_ON_OFF BUTTON_LoopTimes_ON_OFF BUTTON_Start_Record; do echo "toggle:$t:-1"; done
  echo check:BUTTON_LoopTimes_ON_OFF; active BUTTON_Start_Record 0 10 "Start Recording"; echo paintall
}

# A copy of the skins folder whose Normal pictures are the Over pictures: every control hovered.
mkdir -p "$work/over"
cp -r "$build/skins/." "$work/over/"
for ini in "$work"/over/skin_*.ini; do
  over=$(sed -n 's/^Over=//p' "$ini")
  sed -i "s/^Normal=.*/Normal=$over/" "$ini"
done

skins=(config home_control button_control adv_control dpi_control message message_hint combo fire_button keyboard
       select_macro macro_manager)
sheet_args=()
for skin in "${skins[@]}"; do
  mapfile -t ops < <("ops_$skin")
  "$render" --skins "$build/skins/" --skin "skin_$skin.ini" --out "$work/$skin-normal.png" --font "DejaVu Sans" \
    "${ops[@]}" > /dev/null
  "$render" --skins "$work/over/" --skin "skin_$skin.ini" --out "$work/$skin-over.png" --font "DejaVu Sans" \
    "${ops[@]}" > /dev/null
  sheet_args+=("skin_$skin.ini" "$work/$skin-normal.png" "$work/$skin-over.png")
done
"$build/skin-contact-sheet" "$out" "${sheet_args[@]}"
