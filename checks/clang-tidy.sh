#!/bin/sh
# Runs clang-tidy on the program's sources with the build's compile
# commands, less the options that only GCC knows (clang stops at them).
# Usage: clang-tidy.sh CLANG_TIDY BUILD_DIR SOURCE...
set -eu
tidy=$1 build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/ -fno-tree-loop-distribute-patterns//g' "$build/compile_commands.json" >"$work/compile_commands.json"
"$tidy" --quiet -p "$work" "$@"
