#!/bin/sh
# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The test command: installs what the tests need where it is missing
# (scripts/install-packages.sh test), builds the default build's harness,
# which the other presets' tests run, then runs the workflow of each PRESET
# named, or of every test preset, two side by side (each preset's tests run
# two at a time too: both cores stay busy through the long single-threaded
# stretches, the emulators, Wine, the browsers, the package builds), going
# on after a failure. The test presets are CMakePresets.json's (ctest
# --list-presets); a machine of cmake/linux-targets.txt built with a
# cross compiler is a preset here: the workflow preset "cross" with
# AREA_TARGET naming it. The packaging and wasi presets run only when named:
# the release preset runs their checks on the release's own files.
# Each preset's output goes to build/PRESET.test.log, and to the terminal
# once it has ended, whole. It ends with a line per preset (passed, failed,
# or skipped when every test skipped, with its time on the clock and the
# processors', and its tests, as CTest's JUnit file counts them), the
# run's time after the set-up, both on the clock and the processors' (user
# and system time of everything it started), and the totals; its status is
# 0 when no preset failed.
# Usage: sh scripts/test.sh [--help] [PRESET...]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
cd "$top"
# shellcheck source=scripts/lib/options.sh
. scripts/lib/options.sh
# shellcheck source=scripts/lib/machines.sh
. scripts/lib/machines.sh
read_options 0 1000 "" "$@"
shift "$options_read"
lanes=2

sh scripts/install-packages.sh test
# The test presets, as ctest reads them from CMakePresets.json.
presets=$(ctest --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p' | tr '\n' ' ')
cross_presets=$(
  linux_targets "$top" name triplet | while read -r name triplet; do
    [ "$triplet" = - ] || printf '%s ' "$name"
  done
)
# Run only when named: the release preset runs their tests on the release's
# own files (the packages; the WebAssembly program, its page and web app).
named_presets="packaging wasi"
# These first, longest first (as measured on a 2-core machine), so that the
# last to end are short ones; but windows, which mostly waits for Wine,
# beside the release's first build, which keeps both processors busy, so
# that the processor-bound presets fill the release's later stretches, one
# processor each (its second build, the browsers). The others follow, in
# the order of CMakePresets.json.
first_presets="release windows asan default fuzz libcxx"
all_presets=
for preset in $first_presets $presets; do
  case " $presets " in *" $preset "*) ;; *) continue ;; esac
  case " $all_presets $named_presets " in *" $preset "*) continue ;; esac
  names=$preset
  [ "$preset" != cross ] || names=$cross_presets
  for name in $names; do all_presets=${all_presets:+$all_presets }$name; done
done
# shellcheck disable=SC2086 # one word a preset
[ $# -gt 0 ] || set -- $all_presets
for preset in "$@"; do
  case " $all_presets $named_presets " in
  *" $preset "*) ;;
  *) echo "test.sh: no test preset $preset; the test presets are: $all_presets $named_presets" >&2 && exit 2 ;;
  esac
done

# What each preset's run left: its status and seconds, when it has ended.
ended=$(mktemp -d)
lane_groups=
stop() {
  # Each preset runs in a session of its own: its whole group is ended.
  for group in $lane_groups; do kill -TERM -- "-$group" 2>/dev/null || true; done
  rm -rf "$ended"
  exit 130
}
trap stop INT TERM HUP
trap 'rm -rf "$ended"' EXIT

mkdir -p build
started=$(date +%s)
# The processors' time of the set-up above (the packages installed where
# they were missing), which the run's figure leaves out, as its clock does.
times >"$ended/set-up"
# The presets for other machines, the Windows build and the release run the
# default build's harness: built first, before anything needs it.
echo "=== the harness of the default build, which the other presets run"
if ! { cmake --preset default && cmake --build --preset default \
  --target harness; } >build/harness.log 2>&1; then
  cat build/harness.log
  exit 1
fi
echo "built in $(($(date +%s) - started)) s"

run_preset() { # PRESET
  started_preset=$1
  case " $cross_presets " in
  *" $started_preset "*) set -- env AREA_TARGET="$started_preset" cmake --workflow --preset cross ;;
  *) set -- cmake --workflow --preset "$started_preset" ;;
  esac
  # In a session of its own, with Ctrl-C and Ctrl-\ handled as in the
  # foreground (a shell's background job ignores them, and so would every
  # test: a terminal test's Ctrl-C must reach the program).
  # shellcheck disable=SC2016 # expanded by that shell
  setsid env --default-signal=INT,QUIT sh -c 'preset=$1 ended=$2 && shift 2
    begun=$(date +%s) status=0
    "$@" >"build/$preset.test.log" 2>&1 </dev/null || status=$?
    times >"$ended/$preset.times"
    echo "$status $(($(date +%s) - begun))" >"$ended/$preset.new" && mv "$ended/$preset.new" "$ended/$preset"' \
    sh "$started_preset" "$ended" "$@" &
  lane_groups="$lane_groups $!"
}
# Prints the user and system seconds of the children whose times the shell
# command times wrote into TIMES.
children_seconds() { # TIMES
  awk 'NR == 2 {
    seconds = 0
    for (i = 1; i <= 2; i++) { split($i, part, "m"); seconds += part[1] * 60 + part[2] }
    printf "%d", seconds }' "$1"
}
# Prints the attribute COUNT (tests, failures, skipped) of the testsuite
# element of the JUnit file RESULTS: 0 when there is no such file.
junit_count() { # COUNT RESULTS
  [ -f "$2" ] || { echo 0 && return; }
  tr '\n\t' '  ' <"$2" | sed -n "s/.*<testsuite [^>]* $1=\"\([0-9]*\)\".*/\1/p"
}
summary=
passed_total=0 failed_total=0 skipped_total=0 presets_failed=0
# Reports each preset that has ended and not been reported yet: its log, then its line.
report() {
  for done_preset in $running; do
    [ -f "$ended/$done_preset" ] || continue
    read -r status seconds <"$ended/$done_preset"
    running=$(for other in $running; do [ "$other" = "$done_preset" ] || printf '%s ' "$other"; done)
    # The test presets write CTest's results as JUnit into the build folder.
    results=build/$done_preset/junit.xml
    total=$(junit_count tests "$results")
    failed=$(junit_count failures "$results")
    skipped=$(junit_count skipped "$results")
    passed=$((total - failed - skipped))
    if [ "$status" != 0 ] || [ "$failed" != 0 ] || [ "$total" = 0 ]; then
      result=failed
      presets_failed=$((presets_failed + 1))
    elif [ "$skipped" = "$total" ]; then
      result=skipped
    else
      result=passed
    fi
    echo "=== $done_preset: $result in $seconds s (build/$done_preset.test.log)"
    cat "build/$done_preset.test.log"
    [ "$status" = 0 ] || echo "test.sh: $done_preset's workflow ended with status $status"
    passed_total=$((passed_total + passed))
    failed_total=$((failed_total + failed))
    skipped_total=$((skipped_total + skipped))
    summary="$summary$(printf '%-10s %-8s %5d s (processors: %5d s)  %d tests: %d passed, %d failed, %d skipped' \
      "$done_preset" "$result" "$seconds" "$(children_seconds "$ended/$done_preset.times")" \
      "$total" "$passed" "$failed" "$skipped")
"
  done
}
count() { echo $#; }
running=
for preset in "$@"; do
  # shellcheck disable=SC2086 # one word a preset
  while [ "$(count $running)" -ge $lanes ]; do
    sleep 1
    report
  done
  # A JUnit file of an earlier run must not be counted for this one.
  rm -f "build/$preset/junit.xml"
  echo "=== $preset: started"
  run_preset "$preset"
  running="$running $preset"
done
while [ -n "$running" ]; do
  sleep 1
  report
done
wait

echo
printf '%s' "$summary"
# The processors' time of everything this run started and waited for
# (times is asked here, not in a command substitution's subshell, which
# has waited for nothing).
times >"$ended/times"
cpu=$(($(children_seconds "$ended/times") - $(children_seconds "$ended/set-up")))
wall=$(($(date +%s) - started))
echo "time: $wall s on the clock, $cpu s of the processors' (user and system) for $# presets, $presets_failed of them failed"
echo "tests: $passed_total passed, $failed_total failed, $skipped_total skipped"
[ $presets_failed = 0 ]
