#!/usr/bin/env bash
# orax_sources.sh ASL ORAX_Z8 GENERATE_ORAX WORK SOURCE...
# The project's ORAX sources, and 2000 lines of the bench generator's
# output, go through ORAX_Z8 --dialect asl /I; each translation must
# assemble with asl with no error. asl's messages name the lines of the
# translation, which are shown with them. Two kinds of message are the
# source's own and not counted (they are shown): one on a line behind a
# backslash, which ORAX_Z8 copies untouched for the assembler its author
# had in mind, and, in the bench generator's output, which is a mix of
# lines rather than a program, the undefined and twice defined symbols
# (BASE; LIMIT and LOOP$ again in one routine). Exit 77 (a skipped test)
# when ASL is empty or not a program.
set -uo pipefail
asl=${1:-}
orax_z8=${2:?usage: orax_sources.sh ASL ORAX_Z8 GENERATE_ORAX WORK SOURCE...}
generate=${3:?}
work=${4:?}
shift 4
[ -n "$asl" ] && [ -x "$asl" ] || { echo "asl not found: skipped"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
orax_z8=$(readlink -f "$orax_z8")  # the runs below change folder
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
  # The source's own lines behind a backslash, as ORAX_Z8 copies them.
  sed -n 's/^\\//p' "$source" | tr -d '\r' > "$out.untouched"
  generated=0
  [ "$source" = "$work/generated.asm" ] && generated=1
  # file:line:column: message, with the translated line behind it; the count
  # of the messages that are not the source's own on the last line
  sort -u "$out.asl" | sort -t: -k2,2n | awk -v generated=$generated '
    FILENAME == ARGV[1] { untouched[$0] = 1; next }
    FILENAME == ARGV[2] { sub(/\r$/, ""); text[FNR] = $0; next }
    {
      split($0, part, ":")
      line = part[2] + 0
      own = ""
      if ((text[line] in untouched) && text[line] != "")
        own = "  (a line behind a backslash: not counted)"
      else if (generated && ($0 ~ /symbol undefined|symbol double defined/))
        own = "  (the generator\047s symbols: not counted)"
      else
        counted++
      print "  " $0 own
      print "      " text[line]
    }
    END { print counted + 0 }' "$out.untouched" "$out" - > "$out.report"
  counted=$(tail -n 1 "$out.report")
  report=$(sed '$d' "$out.report")$'\n'
  if [ $counted = 0 ]; then
    echo "$name: assembles but for the source's own lines ($out):"
    printf '%s' "$report" | head -n 20
    continue
  fi
  echo "$name: the translation does not assemble ($out):"
  printf '%s' "$report" | head -n 80
  if [ -s "$out.log" ]; then
    echo "  ORAX_Z8 reported (exit $status):"
    sed 's/^/  /' "$out.log"
  fi
  failed=1
done
exit $failed
