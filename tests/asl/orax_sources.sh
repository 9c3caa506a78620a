#!/usr/bin/env bash
# orax_sources.sh ASL ORAX_Z8 GENERATE_ORAX WORK SOURCE...
# The project's ORAX sources, and 2000 lines of the bench generator's
# output, go through ORAX_Z8 --dialect asl /I; each translation must
# assemble with asl with no error. asl's messages name the lines of the
# translation, which are shown with them. Exit 77 (a skipped test) when ASL
# is empty or not a program.
set -uo pipefail
asl=${1:-}
orax_z8=${2:?usage: orax_sources.sh ASL ORAX_Z8 GENERATE_ORAX WORK SOURCE...}
generate=${3:?}
work=${4:?}
shift 4
[ -n "$asl" ] && [ -x "$asl" ] || { echo "asl not found: skipped"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)

sources=("$@")
"$generate" 2000 > "$work/generated.asm" || { echo "$generate failed"; exit 1; }
sources+=("$work/generated.asm")

failed=0
for source in "${sources[@]}"; do
  name=$(basename "$source")
  out=$work/${name%.*}.z8
  (cd "$(dirname "$source")" && "$orax_z8" --dialect asl /I -q "$name" "$out") \
    >"$out.console" 2>"$out.log" </dev/null
  status=$?
  if [ ! -f "$out" ]; then
    echo "$name: ORAX_Z8 --dialect asl wrote nothing (exit $status):"
    cat "$out.log"
    failed=1
    continue
  fi
  if "$here/assemble.sh" "$asl" "$out" "$out.bin" 2>"$out.asl"; then
    echo "$name: assembles ($(stat -c %s "$out.bin") bytes; ORAX_Z8 exit $status)"
    continue
  fi
  echo "$name: the translation does not assemble ($out):"
  # file:line:column: message, with the translated line behind it
  while IFS= read -r message; do
    line=$(sed -n -E 's/^[^:]*:([0-9]+):.*/\1/p' <<<"$message")
    if [ -n "$line" ]; then
      printf '  %s\n      %s\n' "$message" "$(sed -n "${line}p" "$out" | tr -d '\r')"
    else
      printf '  %s\n' "$message"
    fi
  done < <(sort -u "$out.asl" | sort -t: -k2,2n | head -n 40)
  if [ -s "$out.log" ]; then
    echo "  ORAX_Z8 reported (exit $status):"
    sed 's/^/  /' "$out.log"
  fi
  failed=1
done
exit $failed
