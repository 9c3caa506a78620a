#!/usr/bin/env bash
# orax_sources_all.sh Z8_ASSEMBLE ORAX_Z8 GENERATE_ORAX SOURCE_DIR
# Translates every ORAX source of the project (examples/, the no-silent-change
# sources, the ORAX inputs of the golden cases, and a few thousand lines of
# the bench generator) with ORAX_Z8 --dialect asl /I and assembles each
# result as asl's notation with the project's assembler (z8_assemble). It may
# report an error only on a line that ORAX_Z8 reported itself: the output
# line in front of an error line pair ("; error" source line, "; error ^"
# marker line). Any other error fails the check.
set -euo pipefail
assembler=${1:?usage: orax_sources_all.sh Z8_ASSEMBLE ORAX_Z8 GENERATE_ORAX SOURCE_DIR}; orax_z8=${2:?}
generate=${3:?}; root=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
failures=0 checked=0

# The output lines that ORAX_Z8 reported: each stands in front of its error
# line pair ("; error " and the source line, "; error " and the marker line).
reported_lines() {
  tr -d '\r' < "$1" | awk '/^; error / && !previous { print NR - 1 } { previous = /^; error / }'
}

# check NAME FOLDER FILE [FIXTURE]: translate FILE (in FOLDER, where its
# insert files are) and assemble the translation. A FIXTURE (the input of a
# golden case, the bench generator's text) need not be a whole program: a
# symbol it leaves undefined or defines twice is not counted.
check() {
  local name=$1 folder=$2 file=$3 fixture=${4:-} out status=0
  out=$work/$(echo "$name" | tr '/ ' '__').z8
  (cd "$folder" && "$orax_z8" "$file" "$out" --dialect asl /I /Q -f < /dev/null > /dev/null 2>&1) ||
    status=$?
  # 4: a fatal error (a missing or cyclic insert file); nothing to assemble.
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then return 0; fi
  checked=$((checked + 1))
  local allowed messages bad
  allowed=$(reported_lines "$out" | tr '\n' ' ')
  messages=$("$here/assemble.sh" "$assembler" "$out" "$work/bytes" 2>&1 >/dev/null || true)
  bad=$(printf '%s\n' "$messages" | awk -v allowed=" $allowed" -v base="$(basename "$out")" \
    -v fixture="$fixture" '
    index($0, base ":") == 1 && $0 !~ /: warning:/ &&
    !(fixture != "" && $0 ~ /: (symbol not defined|symbol double defined|labels do not settle)$/) {
      split($0, part, ":"); if (index(allowed, " " part[2] " ") == 0) print
    }')
  if [ -n "$bad" ]; then
    echo "FAIL $name: errors on lines ORAX_Z8 did not report:"
    printf '%s\n' "$bad" | head -20
    failures=$((failures + 1))
  fi
}

for file in "$root"/examples/*.asm "$root"/tests/no_silent_change/*.asm; do
  check "${file#"$root"/}" "$(dirname "$file")" "$(basename "$file")"
done
# The ORAX inputs of the ORAX_Z8 golden cases: each main file (an insert
# file, named by a .INS of its folder, is read through its main file).
while IFS= read -r -d '' file; do
  folder=$(dirname "$file") base=$(basename "$file")
  stem=${base%.*}
  if grep -D skip -qis "^[^;]*\.INS[[:blank:]]*\"\?$stem\b" "$folder"/*.* 2>/dev/null; then continue; fi
  check "${file#"$root"/}" "$folder" "$base" fixture
done < <(find "$root/tests/golden/orax_z8" -path '*/in/*' -type f \
           \( -iname '*.asm' -o -iname '*.orx' -o -iname '*.inp' \) -print0 | sort -z)
"$generate" 3000 > "$work/bench.asm"
check bench.asm "$work" bench.asm fixture

echo "$checked translations assembled, $failures with errors on unreported lines"
[ "$failures" -eq 0 ]
