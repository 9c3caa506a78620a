#!/bin/sh
# make demo: each example with its translation, line by line: the ORAX
# sources (*.asm) through ORAX_Z8, the Zilog sources (*.z8) through Z8_ORAX.
#
#   examples/demo.sh [BUILD]   BUILD: the folder with the two programs
#                              (default build); the translations go to BUILD/demo
#
# Each program runs once on the example as a user runs it (/Q: the console
# shows only the reported lines and the summary), and that output is shown.
# To pair each source line with the lines made of it, the example is
# translated once more with a marker comment in front of every line and
# behind the last: the markers cut that output into the pieces of each line.
# That output must be the first one but for the markers; where it is not,
# the whole source is shown, then the whole translation.
set -u
cd "$(dirname "$0")/.." || exit 1
build=${1:-build}
out=$build/demo
rm -rf "$out" && mkdir -p "$out/paired" || exit 1

# The terminal's width; 100 away from a terminal.
cols=${COLUMNS:-}
if [ -z "$cols" ] && [ -t 1 ]; then
  cols=$(tput cols 2>/dev/null)
fi
case $cols in '' | *[!0-9]*) cols=100 ;; esac
[ "$cols" -lt 60 ] && cols=60
[ "$cols" -gt 170 ] && cols=170

marker=';@@demo@@'
wide=160

# The layout. Arguments: the source, then the output with its markers (or,
# where the lines are not paired, the output itself). Each source line is
# followed by the lines made of it; from 160 columns on, where most lines
# fit twice, they stand beside it instead. Tabs are expanded to stops of 8,
# long lines are wrapped at a blank. A line that the translation leaves as
# it is is written once, marked =; beside each other only a comment line or
# a blank line, across both columns.
# shellcheck disable=SC2016 # the awk program, not the shell's
layout='
function expand(s,   out, i, c) {
  out = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "\t") { do out = out " "; while (length(out) % 8) }
    else out = out c
  }
  return out
}
# Cuts s into pieces of at most w characters, piece[first] on; returns the
# index behind the last. The pieces after the first are indented by 2.
function wrap(s, w, first,   n, cut, i) {
  n = first
  while (length(s) > w) {
    cut = 0
    for (i = w + 1; i > w / 2; i--)
      if (substr(s, i, 1) == " ") { cut = i; break }
    if (cut) { piece[n++] = substr(s, 1, cut - 1); s = substr(s, cut + 1) }
    else { piece[n++] = substr(s, 1, w); s = substr(s, w + 1) }
    sub(/^ +/, "", s)
    if (s == "") return n
    s = "  " s
  }
  piece[n++] = s
  return n
}
function pad(s, w) { return sprintf("%-" w "s", s) }
function put(s) { sub(/ +$/, "", s); print s }
function dashes(w,   s) { s = ""; while (length(s) < w) s = s "-"; return s }
# One line across the width: the line number (or ""), a mark and the text.
function across(num, mark, text,   n, i) {
  split("", piece)
  n = wrap(text, cols - 8, 0)
  for (i = 0; i < n; i++)
    put(sprintf("%4s %s", (i == 0 ? num : ""), (mark == "" ? "" : mark " ") piece[i]))
}
# Source line num (none: "") beside the output lines of group k.
function beside(num, text, k,   nl, nr, i, j, left) {
  split("", piece)
  nl = num == "" ? 0 : wrap(text, lw, 0)
  for (i = 0; i < nl; i++) left[i] = piece[i]
  nr = 0
  for (j = 1; j <= count[k]; j++) nr = wrap(line[k, j], rw, nr)
  for (i = 0; i < nl || i < nr; i++)
    put(sprintf("%4s %s | %s", (i == 0 ? num : ""), pad(i < nl ? left[i] : "", lw),
                (i < nr ? piece[i] : "")))
}
function under(num, text, k,   j) {
  if (num != "") across(num, " ", text)
  for (j = 1; j <= count[k]; j++) across("", ">", line[k, j])
}
function same(i) { return count[i] == 1 && line[i, 1] == source[i] }
function spans(i) { return same(i) && source[i] ~ /^ *(;|$)/ }
BEGIN { k = 0 }
{ sub(/\r$/, "") }
FNR == NR { source[++n] = expand($0); next }
paired != "" && $0 == marker { k++; next }
{ line[k, ++count[k]] = expand($0) }
END {
  if (paired == "") {
    print " " left_title ", then its translation " right_title
    print dashes(cols - 1)
    for (i = 1; i <= n; i++) across(i, " ", source[i])
    print dashes(cols - 1)
    under("", "", 0)
  } else if (cols >= wide) {
    # The source column as wide as its lines, at most half the width.
    lw = length(left_title)
    for (i = 1; i <= n; i++) if (!spans(i) && length(source[i]) > lw) lw = length(source[i])
    if (lw > int((cols - 9) / 2)) lw = int((cols - 9) / 2)
    rw = cols - 9 - lw
    print pad(" " left_title, lw + 6) "| " right_title
    print dashes(lw + 6) "+" dashes(rw + 1)
    beside("", "", 0)
    for (i = 1; i <= n; i++)
      if (spans(i)) across(i, "", source[i])
      else beside(i, source[i], i)
    beside("", "", n + 1)
  } else {
    print " " left_title "  >  " right_title
    print dashes(cols - 1)
    under("", "", 0)
    for (i = 1; i <= n; i++)
      if (same(i)) across(i, "=", source[i])
      else under(i, source[i], i)
    under("", "", n + 1)
  }
}
'

# show PROGRAM SOURCE OUTPUT: translates SOURCE into OUTPUT, then shows both.
show() {
  program=$1 source=$2 output=$3
  echo
  echo "\$ $build/$program $source $output /Q"
  "$build/$program" "$source" "$output" /Q </dev/null 2>&1
  [ -f "$output" ] || return 0

  copy=$out/paired/$(basename "$source")
  awk -v marker="$marker" 'BEGIN { print marker } { sub(/\r$/, ""); print; print marker }' \
    "$source" >"$copy"
  "$build/$program" "$copy" "$copy.out" /Q </dev/null >/dev/null 2>&1
  tr -d '\r' <"$output" >"$copy.plain"
  if [ -f "$copy.out" ] && tr -d '\r' <"$copy.out" | grep -vxF -e "$marker" |
    cmp -s - "$copy.plain"; then
    paired=$copy.out
  else
    paired=
  fi
  echo
  awk -v marker="$marker" -v cols="$cols" -v wide="$wide" -v paired="$paired" \
    -v left_title="$source" -v right_title="$output" "$layout" "$source" "${paired:-$output}"
}

if [ "$cols" -ge "$wide" ]; then
  echo "The examples beside their translations (in $out/):"
else
  echo "The examples and their translations (in $out/): each source line is followed by"
  echo "the lines made of it (>), or marked = where it stays as it is."
fi
for source in examples/*.asm; do
  [ -f "$source" ] && show ORAX_Z8 "$source" "$out/$(basename "$source" .asm).z8"
done
for source in examples/*.z8; do
  [ -f "$source" ] && show Z8_ORAX "$source" "$out/$(basename "$source" .z8).orx"
done
echo
echo "Next: $build/ORAX_Z8 yourfile.asm yourfile.z8   ($build/ORAX_Z8 --help for the options)"
