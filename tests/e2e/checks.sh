# Sourced by the end-to-end scripts once they have set check_name (the word their lines start
# with): how a check skips, fails and waits. fail leaves a screenshot of the screen in
# $out/failure.png first when $screenshot_tool is set.

# skip_without TOOL...: the check is skipped (exit 77) where one of the tools is not installed.
skip_without() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null ||
      { echo "$check_name: skipped, $tool is not installed (scripts/install-deps installs it)"; exit 77; }
  done
}

# require TOOL...: the check fails where one of the tools is missing.
require() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "$check_name: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
}

fail() {
  echo "$check_name: FAILED: $*"
  [ -z "${screenshot_tool:-}" ] || "$screenshot_tool" "$out/failure.png" >/dev/null 2>&1
  exit 1
}

# wait_for SECONDS COMMAND...: runs the command every 0.1 s until it succeeds; false when it did
# not within the time.
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
