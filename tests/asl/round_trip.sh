#!/usr/bin/env bash
# round_trip.sh Z8_ASSEMBLE ORAX_Z8 Z8_ORAX SOURCES WORK
# The asl-dialect programs in SOURCES (each *.asm a main program, its
# include files named by its INCLUDE lines) go to ORAX and back:
#   Z8_ORAX --dialect asl     each file, main program and include files
#   ORAX_Z8 --dialect asl     each file back, the include files with /E,
#                             under the names they had, so INCLUDE finds them
# and the result must assemble to the bytes of the original, judged by the
# project's assembler (z8_assemble). The include files go first, so that the
# check of each translation by its code finds the translated files it
# includes. A line reported on the way must be one of round_trip_reported.txt
# (PROGRAM FILE:LINE [NUMBER], then why), and so must a program that does not
# come back to its bytes (BYTES FILE); each entry there must still hold: the
# list only shrinks. Prints for each program where the
# bytes first differ (address, both bytes, and the source lines that made
# them).
set -uo pipefail
assembler=${1:?usage: round_trip.sh Z8_ASSEMBLE ORAX_Z8 Z8_ORAX SOURCES WORK}
orax_z8=${2:?usage: round_trip.sh Z8_ASSEMBLE ORAX_Z8 Z8_ORAX SOURCES WORK}
z8_orax=${3:?}
sources=${4:?}
work=${5:?}
here=$(cd "$(dirname "$0")" && pwd)
# The programs as absolute names: the runs below change folder.
assembler=$(readlink -f "$assembler")
orax_z8=$(readlink -f "$orax_z8")
z8_orax=$(readlink -f "$z8_orax")
sources=$(cd "$sources" && pwd)
rm -rf "$work" && mkdir -p "$work" && work=$(cd "$work" && pwd)

# The include files a source names, one a line.
includes_of() {
  sed -n -E 's/^[^;"]*[[:space:]][Ii][Nn][Cc][Ll][Uu][Dd][Ee][[:space:]]+"([^"]+)".*/\1/p' "$1"
}

# A listing of SOURCE in LISTING, to find the line behind an address.
list() {
  "$here/assemble.sh" "$assembler" "$1" "$2.bin" "$2" >/dev/null 2>&1 || true
}

# The lowest address with code in a listing, in decimal; with a second
# argument, the file, line and text of the statement that made the byte at
# that address (decimal). Listing lines are "FILE LINE ADDRESS BYTES".
from_listing() {
  awk -v want="${2:--1}" -v folder="$(dirname "$1")" '
    function hex(s,   i, v) {
      v = 0
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
      return v
    }
    {
      address = hex($3)
      count = NF - 3
      if (lowest == "" || address < lowest) lowest = address
      if (want >= address && want < address + count && found == "") found = $1 " line " $2
    }
    END {
      if (want < 0) print lowest + 0
      else print (found == "" ? "(no statement found)" : found)
    }' "$1"
}

# Where the bytes of ORIGINAL and BACK (binaries) first differ, with the
# statements of both listings behind that address.
show_difference() {
  local name=$1 original=$2 back=$3 dir=$4
  local sizes first offset a b low address
  sizes="$(stat -c %s "$original") bytes, back $(stat -c %s "$back")"
  first=$(cmp -l "$original" "$back" 2>/dev/null | head -n 1)
  list "$sources/$name" "$dir/original.lst"
  list "$dir/asl/$name" "$dir/back.lst"
  low=$(from_listing "$dir/original.lst")
  if [ -z "$first" ]; then
    # One is the start of the other.
    offset=$(( $(stat -c %s "$original") < $(stat -c %s "$back") ? $(stat -c %s "$original") : $(stat -c %s "$back") ))
    address=$((low + offset))
    printf '%s: the bytes differ in length (%s): one ends at %04XH\n' "$name" "$sizes" "$address"
  else
    read -r offset a b <<<"$first"
    offset=$((offset - 1))
    address=$((low + offset))
    printf '%s: the bytes first differ at %04XH (byte %d; %s): %02X in the original, %02X back\n' \
      "$name" "$address" "$offset" "$sizes" "$((8#$a))" "$((8#$b))"
  fi
  printf '  original %s\n' "$(from_listing "$dir/original.lst" "$address")"
  printf '  back     %s\n' "$(from_listing "$dir/back.lst" "$address")"
}

# The reports of a run's error stream as keys: PROGRAM FILE:LINE [NUMBER].
report_keys() {
  sed -n -E 's/^([^:]+):([0-9]+):[0-9]*:? error: .*\[([0-9]+)\]$/'"$1"' \1:\2 [\3]/p' "$2"
}
kept=$here/round_trip_reported.txt
reported=$work/reported.txt
: > "$reported"

failed=0
count=0
for main in "$sources"/*.asm; do
  name=$(basename "$main")
  dir=$work/${name%.*}
  mkdir -p "$dir/orax" "$dir/asl"
  count=$((count + 1))
  problem=0

  if ! "$here/assemble.sh" "$assembler" "$main" "$dir/original.bin" 2>"$dir/original.log"; then
    echo "$name: the original does not assemble:"
    cat "$dir/original.log"
    failed=1
    continue
  fi

  # The main program and every include file it names, also through others.
  files=("$name")
  for ((i = 0; i < ${#files[@]}; i++)); do
    [ -f "$sources/${files[i]}" ] || { echo "$name: include file ${files[i]} not found"; problem=1; continue; }
    while IFS= read -r inc; do
      seen=0
      for f in "${files[@]}"; do [ "$f" = "$inc" ] && seen=1; done
      [ $seen = 1 ] || files+=("$inc")
    done < <(includes_of "$sources/${files[i]}")
  done

  for ((i = ${#files[@]} - 1; i >= 0; i--)); do
    file=${files[i]}
    [ -f "$sources/$file" ] || continue
    mkdir -p "$(dirname "$dir/orax/$file")" "$(dirname "$dir/asl/$file")"
    end=()
    [ "$i" -gt 0 ] && end=(/E)
    (cd "$sources" && "$z8_orax" --dialect asl --strict -q "$file" "$dir/orax/$file") \
      >"$dir/z8_orax.$i.console" 2>"$dir/z8_orax.$i.log" </dev/null
    status=$?
    report_keys Z8_ORAX "$dir/z8_orax.$i.log" >> "$reported"
    if { [ $status -ne 0 ] && [ $status -ne 2 ]; } || grep -qv ' error: .*\[[0-9]*\]$' "$dir/z8_orax.$i.log"; then
      echo "$name: Z8_ORAX --dialect asl $file: exit $status:"
      cat "$dir/z8_orax.$i.log"
      problem=1
    fi
    [ -f "$dir/orax/$file" ] || continue
    (cd "$dir/orax" && "$orax_z8" --dialect asl -q "$file" "$dir/asl/$file" "${end[@]}") \
      >"$dir/orax_z8.$i.console" 2>"$dir/orax_z8.$i.log" </dev/null
    status=$?
    report_keys ORAX_Z8 "$dir/orax_z8.$i.log" >> "$reported"
    if { [ $status -ne 0 ] && [ $status -ne 2 ]; } || grep -qv ' error: .*\[[0-9]*\]$' "$dir/orax_z8.$i.log"; then
      echo "$name: ORAX_Z8 --dialect asl $file${end:+ ${end[*]}}: exit $status:"
      cat "$dir/orax_z8.$i.log"
      problem=1
    fi
  done

  if [ ! -f "$dir/asl/$name" ]; then
    echo "$name: no translation back"
    problem=1
  elif ! "$here/assemble.sh" "$assembler" "$dir/asl/$name" "$dir/back.bin" 2>"$dir/back.log"; then
    echo "$name: the translation back does not assemble ($dir/asl/$name):"
    head -n 5 "$dir/back.log"
    echo "BYTES $name" >> "$reported"
  elif ! cmp -s "$dir/original.bin" "$dir/back.bin"; then
    show_difference "$name" "$dir/original.bin" "$dir/back.bin" "$dir"
    echo "BYTES $name" >> "$reported"
  else
    echo "$name: $(stat -c %s "$dir/original.bin") bytes, the same after ORAX and back"
  fi

  if [ $problem != 0 ]; then
    echo "$name: FAILED (the translations are in $dir)"
    failed=1
  fi
done

[ $count -gt 0 ] || { echo "no programs in $sources"; exit 1; }

# The reports against the kept list.
sort -u "$reported" > "$reported.sorted"
sed -e 's/[[:space:]]*#.*//' -e '/^$/d' "$kept" | sort -u > "$work/kept.sorted"
while IFS= read -r key; do
  echo "reported, not in round_trip_reported.txt: $key"
  grep -h -F "$(echo "$key" | cut -d' ' -f2 | cut -d: -f1):$(echo "$key" | cut -d: -f2 | cut -d' ' -f1):" "$work"/*/*.log | head -n 1
  failed=1
done < <(comm -23 "$reported.sorted" "$work/kept.sorted")
while IFS= read -r key; do
  echo "no longer reported, take it off round_trip_reported.txt: $key"
  failed=1
done < <(comm -13 "$reported.sorted" "$work/kept.sorted")
echo "$(wc -l < "$reported.sorted") entries found on the way, each held against the list"
exit $failed
