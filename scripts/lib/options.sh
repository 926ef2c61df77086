# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# A script's options, operands and the words it stops with. Sourced; defines
# functions and nothing else.
# shellcheck shell=sh

# Sets VARIABLE to PATH, taken relative to where the script was called from
# (a name that ends in a newline keeps it, which a command substitution
# would drop).
absolute() { # VARIABLE PATH
  case $2 in
  /*) eval "$1=\$2" ;;
  *) eval "$1=\$PWD/\$2" ;;
  esac
}

# The one loop over a script's options. Each script declares them: a word
# --NAME=VARIABLE for an option that takes a path (VARIABLE set to it, taken
# as absolute() takes it; empty when not given), --NAME:VARIABLE for one that
# takes any other value (set to it as given), a word --NAME for one that
# takes none (the variable NAME set to yes when given, no otherwise). The
# options come before the operands; -- ends them. --help prints the
# script's usage and what its header says (script_help) and exits 0; an
# option not declared, one without its value, or fewer than MIN or more
# than MAX operands exits 2 with the usage. Sets $options_read to the
# number of words the caller shifts away before its operands.
read_options() { # MIN MAX DECLARATIONS ARGUMENT...
  options_min=$1 options_max=$2 options_declared=$3
  shift 3
  for declared in $options_declared; do
    case $declared in
    *=*) eval "${declared#*=}=''" ;;
    *:*) eval "${declared#*:}=''" ;;
    *) eval "${declared#--}=no" ;;
    esac
  done
  options_read=0
  while [ $# -gt 0 ]; do
    case $1 in
    --help)
      script_help
      exit 0
      ;;
    --)
      options_read=$((options_read + 1))
      shift
      break
      ;;
    -?*) ;;
    *) break ;;
    esac
    found=''
    for declared in $options_declared; do
      name=${declared%%=*}
      [ "${name%%:*}" != "$1" ] || found=$declared
    done
    case $found in
    '') usage_error ;;
    *=*)
      [ $# -gt 1 ] || usage_error
      absolute "${found#*=}" "$2"
      options_read=$((options_read + 1))
      shift
      ;;
    *:*)
      [ $# -gt 1 ] || usage_error
      eval "${found#*:}=\$2"
      options_read=$((options_read + 1))
      shift
      ;;
    *) eval "${found#--}=yes" ;;
    esac
    options_read=$((options_read + 1))
    shift
  done
  if [ $# -lt "$options_min" ] || [ $# -gt "$options_max" ]; then usage_error; fi
}
# The script's usage, written once: its header's line "# Usage: ...".
script_usage() {
  sed -n '/^# Usage: /{s/^# //p;q}' "$0"
}
# The usage, then the rest of the script's header (the comment at its top,
# its licence aside).
script_help() {
  script_usage
  echo
  awk 'NR == 1 { next } !/^#/ { exit } /^# (SPDX-|Usage: |shellcheck )/ { next } { sub(/^# ?/, ""); print }' "$0"
}
usage_error() {
  script_usage >&2
  exit 2
}
# Says what stops the script, and exits 2.
give_up() { # WHY
  echo "$(basename "$0"): $1" >&2
  exit 2
}
