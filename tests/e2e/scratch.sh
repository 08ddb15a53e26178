# Sourced by the end-to-end scripts: a scratch folder in $work, and, when the script exits, the
# background processes it listed in pids ended and the folder removed.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
