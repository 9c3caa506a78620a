#!/usr/bin/env bash
# assemble.sh ASL SOURCE BINARY
# Assembles a Zilog-notation Z8 source with the Macro Assembler AS and writes
# its code bytes, lowest address used to highest, to BINARY. The assembler's
# messages go to standard error, and the exit status is non-zero when the
# source does not assemble. p2bin is looked for beside asl, include files
# beside the source and in the assembler's include/ folder. Exit 77 (a
# skipped test) when ASL is empty or not a program.
set -euo pipefail
asl=${1:-}; src=${2:?usage: assemble.sh ASL SOURCE BINARY}; out=${3:?}
[ -n "$asl" ] && [ -x "$asl" ] || { echo "asl not found: skipped"; exit 77; }
asl=$(cd "$(dirname "$asl")" && pwd)/$(basename "$asl")
p2bin=$(dirname "$asl")/p2bin
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
opts=(-q -gnuerrors -o "$work/out.p")
[ -d "$(dirname "$asl")/../include" ] && opts+=(-i "$(dirname "$asl")/../include")
( cd "$(dirname "$src")" && "$asl" "${opts[@]}" "$(basename "$src")" ) >&2
"$p2bin" -q "$work/out.p" "$out" -r '$-$' -l 0 > /dev/null
