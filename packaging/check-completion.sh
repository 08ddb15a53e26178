#!/usr/bin/env bash
# Completes quilbra-mousectl command lines with the installed bash-completion helpers and compares
# the offers with the expected ones.
#
# usage: check-completion.sh COMPLETION_FILE
set -u

helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "completion: $helpers is missing (scripts/install-deps installs bash-completion)"; exit 1; }
source "$helpers"
source "$1"

failures=0
# expect "LINE" "OFFERS": LINE's last word is the one being completed ('' for a new word).
expect() {
  # bash splits the words at "=" too, as its COMP_WORDBREAKS says
  read -r -a COMP_WORDS <<<"${1//=/ = }"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _quilbra_mousectl quilbra-mousectl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local offered="${COMPREPLY[*]}"
  if [ "$offered" != "$2" ]; then
    echo "completion: FAILED: '$1' offers '$offered', expected '$2'"
    failures=$((failures + 1))
  fi
}

expect "quilbra-mousectl " "profiles profile keys macros settings descriptor devices use-receiver apply battery receiver-state watch"
expect "quilbra-mousectl pro" "profiles profile"
expect "quilbra-mousectl --v" "--virtual-receiver --version"
expect "quilbra-mousectl profiles " "reset"
expect "quilbra-mousectl profiles reset " "1 2 3 4 5 all"
expect "quilbra-mousectl profiles reset 2 " ""
expect "quilbra-mousectl profile " "show select game"
expect "quilbra-mousectl profile select " "1 2 3 4 5"
expect "quilbra-mousectl profile game " "1 2 3 4 5"
expect "quilbra-mousectl profile game 2 --" "--config-dir --virtual-receiver --version --clear"
expect "quilbra-mousectl watch --" "--config-dir --virtual-receiver --version --seconds"
expect "quilbra-mousectl macros " "list show"
expect "quilbra-mousectl apply --" "--config-dir --virtual-receiver --version --profile --trace"
expect "quilbra-mousectl apply --profile " "1 2 3 4 5"
expect "quilbra-mousectl battery --w" "--wait"
expect "quilbra-mousectl keys " ""
# Options before the command, with and without a value, leave the command word found.
expect "quilbra-mousectl --config-dir /tmp --virtual-receiver=latency=2 ma" "macros"
expect "quilbra-mousectl --config-dir /tmp receiver-state ap" "apply"
expect "quilbra-mousectl --virtual-receiver receiver-state apply --t" "--trace"

if [ "$failures" -gt 0 ]; then
  echo "completion: $failures case(s) failed"
  exit 1
fi
echo "completion: passed"
