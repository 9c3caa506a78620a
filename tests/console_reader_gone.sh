#!/usr/bin/env bash
# A console pipe whose reader goes away early must not stop the program:
# the output file is written whole and the exit code tells of the errors.
set -u
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
for i in $(seq 1 5000); do printf '\tHALT 1\r\n'; done > in.asm
"$program" in.asm out.z8 | head -c 1 > /dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 2 ] || { echo "exit code $status, expected 2"; exit 1; }
tail -c 6 out.z8 | od -c | grep -q 'E   N   D  \\r  \\n' || { echo "output not whole"; exit 1; }
lines=$(grep -c HALT out.z8)
# each line is copied and shown again in its error line
[ "$lines" -eq 10000 ] || { echo "$lines HALT lines, expected 10000"; exit 1; }
