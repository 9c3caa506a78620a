#!/usr/bin/env bash
# Times both programs side by side with the yardsticks cat and a one-rule
# sed on generated sources of 1,000,000 lines (hyperfine: warm-ups, runs in
# rounds in which the commands take turns, medians), each with its check by
# the code (the default) and alone (--no-verify), reports the ratios, the
# peak memory at 10,000, 1,000,000 and 10,000,000 lines, and checks the
# output digests against bench/digests.txt, so that a speed change cannot
# change a translation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
command -v hyperfine >/dev/null || {
  apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y hyperfine >/dev/null
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build/generate_orax" 1000000 > orax.asm
"$build/generate_zilog" 1000000 > zilog.z8

# The translations must not change: their digests are stored.
"$build/ORAX_Z8" orax.asm orax.out /Q > /dev/null || true
"$build/Z8_ORAX" zilog.z8 zilog.out /Q > /dev/null
digests_ok=yes
while read -r digest name; do
  actual=$(sha256sum "$name" | cut -d' ' -f1)
  if [ "$actual" != "$digest" ]; then
    echo "DIGEST CHANGED: $name is $actual, stored $digest"
    digests_ok=no
  fi
done < "$root/bench/digests.txt"
[ "$digests_ok" = yes ] && echo "output digests: unchanged"

median() {  # the median of one command's times, pooled over hyperfine exports, in ms
  python3 -c "
import glob, json, statistics, sys
times = [t for f in glob.glob(sys.argv[1]) for t in json.load(open(f))['results'][int(sys.argv[2])]['times']]
print(statistics.median(times) * 1000)" "$1" "$2"
}
compare() {  # program, input, output, sed rule, what the row is, options
  local program=$1 input=$2 output=$3 rule=$4 row=$5 options=${6:-}
  rm -f round-*.json sed-file-*.json
  # Twenty runs of each, in five rounds of four in which the commands take
  # turns: a busy minute of a shared machine then falls on all of them alike.
  # Each run writes a new file: the output of the run before is removed
  # first, so that no run pays for cutting a 24 MB file to nothing.
  for round in 1 2 3 4 5; do
    hyperfine -N -w 1 -r 4 --prepare "rm -f $output" --export-json "round-$round.json" \
      "$build/$program $input $output /Q $options" "sed $rule $input" "cat $input" > /dev/null
    # The same sed, its output going into a file as the translators' does.
    hyperfine -N -w 1 -r 4 --prepare "rm -f $work/sed.out" --output="$work/sed.out" \
      --export-json "sed-file-$round.json" "sed $rule $input" > /dev/null
  done
  local p s c f
  p=$(median 'round-*.json' 0); s=$(median 'round-*.json' 1); c=$(median 'round-*.json' 2)
  f=$(median 'sed-file-*.json' 0)
  awk -v n="$program ($row)" -v p="$p" -v s="$s" -v c="$c" -v f="$f" 'BEGIN {
    printf "%s: median %.1f ms; sed %.1f ms, cat %.1f ms; %.2fx sed, %.1fx cat\n", n, p, s, c, p / s, p / c
    printf "%s: sed writing a file %.1f ms; %.2fx that\n", n, f, p / f }'
}
compare ORAX_Z8 orax.asm orax.out s/MOVE/LD/ "with the check"
compare ORAX_Z8 orax.asm orax.out s/MOVE/LD/ "translation alone" --no-verify
compare Z8_ORAX zilog.z8 zilog.out s/LD/MOVE/ "with the check"
compare Z8_ORAX zilog.z8 zilog.out s/LD/MOVE/ "translation alone" --no-verify

# Instructions per line, steadier than time, of each program with and
# without its check, on the bench sources and on 100,000 lines (callgrind,
# when valgrind is there). The check reads a file as far as its code
# reaches 64 KiB (some 45,000 of these lines): on the shorter source it
# costs more a line.
if command -v valgrind >/dev/null; then
  "$build/generate_orax" 100000 > count.asm
  "$build/generate_zilog" 100000 > count.z8
  per_line() {  # program, input, lines, options...
    local program=$1 input=$2 lines=$3
    shift 3
    valgrind --tool=callgrind --callgrind-out-file=count.cg "$build/$program" "$input" count.out /Q -f "$@" \
      > /dev/null 2>&1 || true
    callgrind_annotate count.cg 2>/dev/null |
      awk -v lines="$lines" '/PROGRAM TOTALS/ { gsub(",", "", $1); print int($1 / lines) }'
  }
  for row in "ORAX_Z8 orax.asm 1000000" "Z8_ORAX zilog.z8 1000000" "ORAX_Z8 count.asm 100000" \
             "Z8_ORAX count.z8 100000"; do
    set -- $row
    alone=$(per_line "$1" "$2" "$3" --no-verify)
    checked=$(per_line "$1" "$2" "$3")
    awk -v n="$1" -v l="$3" -v a="$alone" -v c="$checked" 'BEGIN {
      printf "%s, %d lines: %d instructions a line alone, %d with the check (%.2fx)\n", n, l, a, c, c / a }'
  done
fi

for lines in 10000 1000000 10000000; do
  "$build/generate_orax" "$lines" > size.asm
  "$build/generate_zilog" "$lines" > size.z8
  /usr/bin/time -f %M -o orax.kb "$build/ORAX_Z8" size.asm size.out /Q > /dev/null || true
  /usr/bin/time -f %M -o zilog.kb "$build/Z8_ORAX" size.z8 size.orx /Q > /dev/null
  printf "peak memory at %d lines: ORAX_Z8 %.1f MiB, Z8_ORAX %.1f MiB\n" "$lines" \
    "$(echo "$(cat orax.kb) / 1024" | bc -l)" "$(echo "$(cat zilog.kb) / 1024" | bc -l)"
done
[ "$digests_ok" = yes ]
