# What the kernel tests check inside the test machine (run-vm), whichever way the receiver is
# made: quilbra-mousectl and quilbra-mouse reach it through the HID core, hidraw, udev and hidapi.
# Every log, and each profile write as the program traced it beside what the receiver received,
# go to OUT.
#
# Sourced by a test with its arguments BUILD_DIR SOURCE_DIR OUT VID PID. The test sets
# receiver_program first (the receiver program with the options it always takes; it takes
# --vid, --pid, --replug and the options of --virtual-receiver, reads commands on standard input
# and prints "received" and "sent" lines, as uhid-receiver does) and defines receiver_node (the
# hidraw node of the receiver's vendor interface, nothing while there is none).

build=$1
source=$2
out=$3
vid=$4
pid=$5
ctl=$build/quilbra-mousectl
gui=$build/quilbra-mouse
skins=$build/skins
skin_control=$build/tests/quilbra-e2e-skin-control
data=$source/tests/data/device
title='Quilbra Wireless Gaming Mouse'
# The user at the seat, whom the udev rule gives the receiver (a user the host surely has).
seat_user=65534
. "$source/tests/e2e/skin-geometry.sh"

. "$source/tests/e2e/scratch.sh"
passed=0
failed=0

say() {
  local uptime
  read -r uptime _ </proc/uptime
  echo "kernel test: $* ($uptime s)"
}
pass() { say "ok: $1"; passed=$((passed + 1)); }
# fail WHAT [FILE...]: the files are shown for the log.
fail() {
  say "FAILED: $1"
  shift
  for f in "$@"; do echo "--- $f"; cat "$f"; done
  failed=$((failed + 1))
}
# check WHAT COMMAND... [-- FILE...]
check() {
  local what=$1 files=()
  shift
  local args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do args+=("$1"); shift; done
  [ $# -gt 0 ] && shift && files=("$@")
  if "${args[@]}"; then pass "$what"; else fail "$what" "${files[@]}"; fi
}
# The tally, as the test's status.
finish_checks() {
  say "$passed passed, $failed failed"
  [ "$failed" = 0 ]
}
# pause SECONDS: a read that times out on a pipe nobody writes to, so no program is started
# (each costs about half a second under emulation).
exec {idle_fd}<> <(:)
pause() { read -r -t "$1" -u "$idle_fd" _ || :; }
# wait_for SECONDS COMMAND...: true as soon as COMMAND is.
wait_for() {
  local seconds=$1 deadline=$((EPOCHSECONDS + $1))
  shift
  until "$@"; do
    [ "$EPOCHSECONDS" -lt "$deadline" ] || { say "waited $seconds s in vain for: $* (now $EPOCHSECONDS, deadline $deadline)"; return 1; }
    pause 0.1
  done
}
has_line() { grep -Eq "$2" "$1"; }
lines_after() { tail -n "+$(($2 + 1))" "$1"; }
# hidraw_node_where TEXT: the hidraw node whose HID device's uevent has TEXT, read without
# starting a program.
hidraw_node_where() {
  local hidraw uevent=
  for hidraw in /sys/class/hidraw/hidraw*; do
    read -r -d '' uevent 2>/dev/null <"$hidraw/device/uevent"
    [[ "$uevent" == *"$1"* ]] && { echo "/dev/${hidraw##*/}"; return; }
  done
}

# A user folder whose "config.ini" names the receiver's identifiers.
new_config() {
  mkdir -p "$1"
  sed -e "s/^VID=.*/VID=$vid/" -e "s/^PID=.*/PID=$pid/" "$build/config-set.ini" >"$1/config.ini"
}

# start_receiver NAME [ARGS...]: the receiver, logging to OUT/NAME.log; lines written to file
# descriptor $receiver_control are its commands.
start_receiver() {
  local name=$1
  shift
  receiver_log=$out/$name.log
  mkfifo "$work/$name.control"
  "${receiver_program[@]}" --vid "$vid" --pid "$pid" "$@" <"$work/$name.control" >"$receiver_log" 2>&1 &
  receiver_pid=$!
  pids+=("$receiver_pid")
  exec {receiver_control}>"$work/$name.control"
}
stop_receiver() {
  kill "$receiver_pid" 2>/dev/null
  wait "$receiver_pid" 2>/dev/null
  exec {receiver_control}>&-
  wait_for 10 receiver_gone
}
receiver_present() { [ -n "$(receiver_node)" ]; }
receiver_gone() { [ -z "$(receiver_node)" ]; }
# The bytes of the reports the receiver took, from line FROM of its log on.
received_reports() { lines_after "$receiver_log" "$1" | sed -n 's/^received //p'; }

# A logind seat whose active user is $seat_user: udev's uaccess builtin (73-seat-late.rules)
# reads it from /run/systemd/seats and gives that user an ACL on each node tagged "uaccess".
# Before the receiver arrives, so that its nodes are made with it.
mkdir -p /run/systemd/seats
printf 'ACTIVE=c1\nACTIVE_UID=%s\n' "$seat_user" >/run/systemd/seats/seat0

# check_devices WHAT EXPECTED [SED_ARGUMENTS...]: quilbra-mousectl devices prints what sed makes
# of the file EXPECTED with SED_ARGUMENTS, with the receiver's identifiers in place of 1209:0001.
check_devices() {
  local what=$1 expected=$2
  shift 2
  "$ctl" --config-dir "$config" devices >"$out/devices.txt" 2>&1
  sed "$@" -e "s| 1209:0001 | ${vid^^}:${pid^^} |" "$expected" >"$work/devices.expected"
  check "devices lists $what, matched from the descriptor in sysfs" \
    cmp -s "$out/devices.txt" "$work/devices.expected" -- "$out/devices.txt" "$work/devices.expected"
}

# The project's rule, and it alone, tags the receiver's node "uaccess" (udevadm test shows it,
# with the rule and with every rule of that name masked), and the user at the seat has an ACL on
# the node and can open it.
check_udev_rule() {
  local node device rule=/etc/udev/rules.d/70-quilbra-mouse.rules
  node=$(receiver_node)
  device=/sys/class/hidraw/${node#/dev/}
  tagged_by_rule() {
    udevadm test "$device" >"$out/udevadm-test.txt" 2>&1
    mv "$rule" "$work/"
    ln -s /dev/null "$rule"
    udevadm test "$device" >"$out/udevadm-test-without-rule.txt" 2>&1
    rm "$rule"
    mv "$work/70-quilbra-mouse.rules" "$rule"
    grep -q '^CURRENT_TAGS=.*:uaccess:' "$out/udevadm-test.txt" &&
      ! grep -q '^CURRENT_TAGS=.*:uaccess:' "$out/udevadm-test-without-rule.txt"
  }
  check "udevadm test shows the project's rule tagging $node uaccess" \
    tagged_by_rule -- "$out/udevadm-test.txt" "$out/udevadm-test-without-rule.txt"
  # ls marks a node with an ACL with "+" after its mode.
  ls -l "$node" >"$out/receiver-node.txt"
  local user_config=/tmp/seat-user
  new_config "$user_config"
  chown -R "$seat_user" "$user_config"
  setpriv --reuid "$seat_user" --regid "$seat_user" --clear-groups --reset-env -- \
    "$ctl" --config-dir "$user_config" devices >"$out/devices-as-user.txt" 2>&1
  opened_as_user() {
    grep -q '^c.........+ ' "$out/receiver-node.txt" && grep -q "^$node .* match\$" "$out/devices-as-user.txt"
  }
  check "the user at the seat has an ACL on $node and opens it" \
    opened_as_user -- "$out/receiver-node.txt" "$out/devices-as-user.txt"
}

# check_apply WHAT EXPECTED_TRACE: apply --trace writes the current profile of $config (WHAT)
# through the kernel, every command acknowledged as EXPECTED_TRACE shows, and the receiver
# received exactly the traced bytes. The trace beside what the receiver received goes to
# OUT/WHAT-side-by-side.txt (spaces as dashes).
check_apply() {
  local what=$1 name=${1// /-} expected=$2 mark status count
  mark=$(wc -l <"$receiver_log")
  "$ctl" --config-dir "$config" apply --trace >"$out/$name-trace.txt" 2>"$work/$name.err"
  status=$?
  count=$(wc -l <"$expected")
  # The trace, then one line that sums the write up.
  grep -v '^applied profile ' "$out/$name-trace.txt" >"$work/$name-commands.txt"
  traced_as_expected() {
    cmp -s "$work/$name-commands.txt" "$expected" &&
      tail -n1 "$out/$name-trace.txt" | grep -Eqx "applied profile 1: $count commands acknowledged in [0-9]+\.[0-9]{2} s"
  }
  check "apply --trace writes $what through hidraw, each of its $count commands acknowledged (exit $status)" \
    traced_as_expected -- "$out/$name-trace.txt" "$work/$name.err"
  received_reports "$mark" >"$out/$name-received.txt"
  sed 's/ ack$\| fail$//' "$work/$name-commands.txt" >"$work/$name-traced"
  check "the receiver received the traced commands of $what byte for byte" \
    cmp -s "$work/$name-traced" "$out/$name-received.txt" -- "$out/$name-received.txt" "$receiver_log"
  {
    printf '%-28s   %s\n' "apply --trace" "$(basename "${receiver_program[0]}") received"
    paste -d'|' "$work/$name-commands.txt" "$out/$name-received.txt" | awk -F'|' '{ printf "%-28s   %s\n", $1, $2 }'
  } >"$out/$name-side-by-side.txt"
  cat "$out/$name-side-by-side.txt"
}

# check_battery [DISCARDED]: readings on the receiver's schedule (battery=230 every second) and
# one on request (200): what battery --wait shows is what the receiver sent, in order, the first
# at level 230; but for the DISCARDED (default 0) reports the kernel drops as the program opens
# the device (usbhid drops what comes in the first 50 ms: the report that waited in the
# receiver's endpoint while no program listened).
check_battery() {
  local discarded=${1:-0} mark battery_pid
  battery_as_sent() {
    local shown sent
    shown=$(sed -n 's/^battery .* reading \([0-9]*\)$/\1/p' "$out/battery.txt" | xargs -r printf '%02x\n')
    sent=$(lines_after "$receiver_log" "$mark" | awk '$1 == "sent" && $3 == "75" { print $4 }' | tail -n "+$((discarded + 1))")
    grep -v '^quilbra-mousectl: ' "$out/battery.txt" | head -n1 | grep -qx 'battery 41% level 230 reading 230' &&
      grep -qx c8 <<<"$shown" && [ "$shown" = "$(head -n "$(wc -l <<<"$shown")" <<<"$sent")" ]
  }
  # Reports leave the receiver once the program holds the device open; the request follows the
  # first the program gets. The log is followed from the mark on by reads, so that the request
  # is made at once: the program waits only a few seconds.
  local log_fd line sent_count=0
  sent_since_mark() {
    while read -r -u "$log_fd" line; do
      [[ "$line" == "sent "* ]] && sent_count=$((sent_count + 1))
      [ "$sent_count" -gt "$discarded" ] && return 0
    done
    return 1
  }
  mark=$(wc -l <"$receiver_log")
  exec {log_fd}<"$receiver_log"
  for ((line = 0; line < mark; line++)); do read -r -u "$log_fd" _; done
  "$ctl" --config-dir "$config" battery --wait 3 >"$out/battery.txt" 2>&1 &
  battery_pid=$!
  wait_for 10 sent_since_mark && echo "battery 200" >&"$receiver_control"
  exec {log_fd}<&-
  wait "$battery_pid"
  check "battery --wait shows the readings the receiver sent, scheduled and on request" \
    battery_as_sent -- "$out/battery.txt" "$receiver_log"
}

# The receiver started with latency=2,unplug=5 goes away at the fifth command of apply, which
# writes the factory profile.
check_removal_during_write() {
  local status
  config=$work/unplug
  new_config "$config"
  ended_at_fifth() {
    [ "$status" = 1 ] && [ "$(wc -l <"$out/apply-unplugged.txt")" = 5 ] &&
      [ "$(tail -n1 "$out/apply-unplugged.txt")" = '05 b2 04 09 09 00 05 fail' ] &&
      grep -qx 'quilbra-mousectl: apply stopped at command 5 of 15, CpiLevelCommand (05 b2 04 09 09 00 05): the receiver was removed' \
        "$out/apply-unplugged.err"
  }
  removed_from_kernel() { grep -qx removed "$receiver_log" && receiver_gone; }
  "$ctl" --config-dir "$config" apply --trace >"$out/apply-unplugged.txt" 2>"$out/apply-unplugged.err"
  status=$?
  check "a removal at the fifth command ends apply there with exit 1, the receiver released" \
    ended_at_fifth -- "$out/apply-unplugged.txt" "$out/apply-unplugged.err" "$receiver_log"
  check "the receiver left as a kernel device" removed_from_kernel -- "$receiver_log"
}

# quilbra-mouse under Xvfb: arrival, battery, Apply, removal during a write, replug. Starts the
# receiver itself, with a fault at the 20th command and a replug.
check_window() {
  config=$work/gui
  new_config "$config"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
  pids+=($!)
  wait_for 30 test -s "$work/display"
  export DISPLAY=":$(head -n1 "$work/display")"
  export XDG_RUNTIME_DIR=$work/runtime
  export GSETTINGS_BACKEND=memory
  export QT_LOGGING_RULES="quilbra.device.debug=true"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  log=$out/quilbra-mouse.log
  "$gui" --config-dir "$config" >"$log" 2>&1 &
  pids+=($!)
  check "quilbra-mouse starts without a receiver" wait_for 180 has_line "$log" '^quilbra.device: no receiver$' -- "$log"

  # Commands 1-15 are the first write; the second write loses the receiver at its fifth.
  line_follows() { grep -A1 -x "quilbra.device: $1" "$log" | tail -n +2 | grep -qx "quilbra.device: $2"; }
  # A claim follows the udev event that told of a change; on a slow machine a replugged
  # receiver can be there already when the removal's events come.
  claims_on_udev_events() { [ "$(grep -A1 '^quilbra.device: udev ' "$log" | grep -c '^quilbra.device: receiver claimed: ')" = "$1" ]; }
  acknowledged_commands() { [ "$(grep -c '^quilbra.device: command .* ack$' "$log")" = "$1" ]; }
  window_hidden() { ! xdotool search --onlyvisible --name "^$title\$" >/dev/null; }
  # Sets X and Y to the main window's position.
  find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -ge 900 ] && return 0
    done
    return 1
  }
  click_apply() {
    local x y
    read -r x y < <(control_centre skin_config.ini BUTTON_APPLY)
    xdotool mousemove $((X + x)) $((Y + y)) sleep 0.3 mousedown 1 sleep 0.1 mouseup 1
  }

  start_receiver gui latency=2,battery=230,unplug=20 --replug 1500
  wait_for 20 has_line "$log" 'receiver claimed'
  local node
  node=$(receiver_node)
  check "it claims the receiver on arrival, told by udev" claims_on_udev_events 1 -- "$log"
  check "it shows the receiver's battery reading" \
    wait_for 20 has_line "$log" '^quilbra.device: battery shown: level 230 image 3$' -- "$log" "$receiver_log"
  check "its window opens on the first arrival" wait_for 30 find_window -- "$log"
  click_apply
  check "Apply writes the profile, each command acknowledged" wait_for 30 acknowledged_commands 15 -- "$log"
  click_apply
  check "a removal during the second write fails its fifth command and releases the receiver" \
    wait_for 30 line_follows 'command 05 b2 04 09 09 00 05 fail' "receiver released: $node" -- "$log" "$receiver_log"
  sed -n 's/^quilbra.device: command \(.*\) \(ack\|fail\)$/\1/p' "$log" >"$work/gui-commands"
  received_reports 0 >"$work/gui-received"
  check "the receiver received what quilbra-mouse wrote, byte for byte" \
    cmp -s "$work/gui-commands" "$work/gui-received" -- "$work/gui-commands" "$work/gui-received"
  check "its window is hidden with the receiver gone" window_hidden
  check "the replugged receiver is claimed again, told by udev" \
    wait_for 20 claims_on_udev_events 2 -- "$log" "$receiver_log"
}
