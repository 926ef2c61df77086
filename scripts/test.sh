#!/bin/sh
# The test command: installs what the tests need where it is missing
# (scripts/install-packages.sh test), then runs the workflow of each PRESET
# named, or of every test preset, one after another, going on after a
# failure. Each preset's output goes to the terminal and to
# build/PRESET.test.log. It ends with a line per preset (passed, failed, or
# skipped when every test skipped, with its time and tests) and the totals;
# its status is 0 when no preset failed.
# Usage: sh scripts/test.sh [PRESET...]
set -eu
top=$(CDPATH='' cd -- "$(dirname -- "$0")/.." && pwd)
cd "$top"
# Each machine of cmake/linux-targets.txt but the build machine has its preset.
cross_presets=$(awk '!/^[[:space:]]*(#|$)/ && $2 != "-" { printf "%s ", $1 }' cmake/linux-targets.txt)
all_presets="default packaging asan fuzz ${cross_presets}musl libcxx windows wasi release"
# shellcheck disable=SC2086 # one word a preset
[ $# -gt 0 ] || set -- $all_presets
for preset in "$@"; do
  case " $all_presets " in
  *" $preset "*) ;;
  *) echo "test.sh: no test preset $preset; the test presets are: $all_presets" >&2 && exit 2 ;;
  esac
done

sh scripts/install-packages.sh test
mkdir -p build
# The builds for other machines, the Windows build and the release run the
# default build's harness: built first when the default preset is not run.
case " $* " in
*" default "*) ;;
*)
  echo "=== the harness of the default build, which the presets named run"
  if ! { cmake --preset default && cmake --build --preset default \
    --target transcript_test long_input_test terminal_test reader_program_test; } >build/harness.log 2>&1; then
    cat build/harness.log
    exit 1
  fi
  ;;
esac
summary=
passed_total=0 failed_total=0 skipped_total=0 presets_failed=0
started=$(date +%s)
for preset in "$@"; do
  echo "=== $preset"
  log=build/$preset.test.log
  preset_started=$(date +%s)
  status=0
  { cmake --workflow --preset "$preset" 2>&1 || echo "test.sh: status $?"; } | tee "$log"
  grep -q '^test.sh: status' "$log" && status=1
  seconds=$(($(date +%s) - preset_started))
  # CTest's own count ("N% tests passed, F tests failed out of T") and its list of skipped tests.
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
  failed=$(sed -n 's/.* tests passed, \([0-9]*\) tests failed out of .*/\1/p' "$log" | tail -n 1)
  skipped=$(grep -c '^[[:space:]]*[0-9]* - .* (Skipped)$' "$log" || true)
  total=${total:-0} failed=${failed:-0}
  passed=$((total - failed - skipped))
  if [ $status != 0 ] || [ "$failed" != 0 ] || [ "$total" = 0 ]; then
    result=failed
    presets_failed=$((presets_failed + 1))
  elif [ "$skipped" = "$total" ]; then
    result=skipped
  else
    result=passed
  fi
  passed_total=$((passed_total + passed))
  failed_total=$((failed_total + failed))
  skipped_total=$((skipped_total + skipped))
  summary="$summary$(printf '%-10s %-8s %5d s  %d tests: %d passed, %d failed, %d skipped' \
    "$preset" "$result" "$seconds" "$total" "$passed" "$failed" "$skipped")
"
done

echo
printf '%s' "$summary"
echo "time: $(($(date +%s) - started)) s for $# presets, $presets_failed of them failed"
echo "tests: $passed_total passed, $failed_total failed, $skipped_total skipped"
[ $presets_failed = 0 ]
