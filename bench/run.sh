#!/usr/bin/env bash
# Times ORAX_Z8 on a generated source of 1,000,000 lines (or $LINES) and
# reports the throughput and the peak memory.
set -euo pipefail
program=$(realpath "${1:-build/ORAX_Z8}")
generator=$(dirname "$program")/generate_orax
lines=${LINES:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" "$lines" > "$work/big.asm"
bytes=$(stat -c %s "$work/big.asm")
cd "$work"
/usr/bin/time -v "$program" big.asm big.z8 > console.txt 2> time.txt || true
seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' time.txt)
peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
tail -n 1 console.txt
awk -v b="$bytes" -v s="$seconds" -v k="$peak_kb" -v l="$lines" 'BEGIN {
  printf "input: %d lines, %.1f MB\n", l, b / 1e6
  printf "time: %.2f s, %.1f MB/s\n", s, (s > 0 ? b / 1e6 / s : 0)
  printf "peak memory: %.1f MB\n", k / 1024 }'
