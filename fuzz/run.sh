#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the sanitizers, and runs
# each for FUZZ_SECONDS (default 300) on a corpus seeded from the examples,
# the golden cases and the test sources. Exits nonzero when a target found
# something; the inputs that show it are left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-300}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

seeds=(examples tests/golden tests/no_silent_change tests/asl/programs)
[ -d ../shared/asl-oracle ] && seeds+=(../shared/asl-oracle)  # the asl oracle's snippets, where they are
mkdir -p "$build/findings"
found=0
findings=()
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "=== $name for $seconds s"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/findings/$name-" "$corpus" "${seeds[@]}" > "$build/$name.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|source lines translated|checks passed)' "$build/$name.log" || true
    echo "no finding"
  else
    found=1
    findings+=("$name")
    tail -n 40 "$build/$name.log"
    echo "FINDING: see $build/$name.log and $build/findings/"
  fi
done
# The findings again at the end, where a log cut to its last lines shows
# them: what the sanitizer or the check said, and the input in hex.
for name in "${findings[@]}"; do
  echo "=== FINDING of $name"
  grep -E -m 8 '^(==[0-9]+==ERROR|SUMMARY|ALARM|.*Timeout|.*out-of-memory|.*deadly signal)' "$build/$name.log" || true
  for input in "$build/findings/$name"-*; do
    [ -f "$input" ] || continue
    echo "$(basename "$input"), $(wc -c < "$input") bytes:"
    od -An -tx1 -v "$input" | head -n 32
  done
done
exit $found
