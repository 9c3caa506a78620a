#!/usr/bin/env bash
# Times both programs side by side with the yardsticks cat and a one-rule
# sed on generated sources of 1,000,000 lines (hyperfine: warm-ups, runs in
# rounds in which the commands take turns, medians), reports the ratios, the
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
compare() {  # program, input, output, sed rule
  local program=$1 input=$2 output=$3 rule=$4
  rm -f round-*.json sed-file-*.json
  # Twenty runs of each, in five rounds of four in which the commands take
  # turns: a busy minute of a shared machine then falls on all of them alike.
  # Each run writes a new file: the output of the run before is removed
  # first, so that no run pays for cutting a 24 MB file to nothing.
  for round in 1 2 3 4 5; do
    hyperfine -N -w 1 -r 4 --prepare "rm -f $output" --export-json "round-$round.json" \
      "$build/$program $input $output /Q" "sed $rule $input" "cat $input" > /dev/null
    # The same sed, its output going into a file as the translators' does.
    hyperfine -N -w 1 -r 4 --prepare "rm -f $work/sed.out" --output="$work/sed.out" \
      --export-json "sed-file-$round.json" "sed $rule $input" > /dev/null
  done
  local p s c f
  p=$(median 'round-*.json' 0); s=$(median 'round-*.json' 1); c=$(median 'round-*.json' 2)
  f=$(median 'sed-file-*.json' 0)
  awk -v n="$program" -v p="$p" -v s="$s" -v c="$c" -v f="$f" 'BEGIN {
    printf "%s: median %.1f ms; sed %.1f ms, cat %.1f ms; %.2fx sed, %.1fx cat\n", n, p, s, c, p / s, p / c
    printf "%s: sed writing a file %.1f ms; %.2fx that\n", n, f, p / f }'
}
compare ORAX_Z8 orax.asm orax.out s/MOVE/LD/
compare Z8_ORAX zilog.z8 zilog.out s/LD/MOVE/

for lines in 10000 1000000 10000000; do
  "$build/generate_orax" "$lines" > size.asm
  "$build/generate_zilog" "$lines" > size.z8
  /usr/bin/time -f %M -o orax.kb "$build/ORAX_Z8" size.asm size.out /Q > /dev/null || true
  /usr/bin/time -f %M -o zilog.kb "$build/Z8_ORAX" size.z8 size.orx /Q > /dev/null
  printf "peak memory at %d lines: ORAX_Z8 %.1f MiB, Z8_ORAX %.1f MiB\n" "$lines" \
    "$(echo "$(cat orax.kb) / 1024" | bc -l)" "$(echo "$(cat zilog.kb) / 1024" | bc -l)"
done
[ "$digests_ok" = yes ]
