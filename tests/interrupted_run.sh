#!/usr/bin/env bash
# A run that is interrupted halfway (Ctrl-C, SIGTERM, SIGHUP) leaves the
# previous output as it was and no temporary file behind; an endless input
# line keeps memory flat until the run is stopped.
set -u
# Job control: a background job of a script would ignore SIGINT otherwise.
set -m
orax_z8=$1
z8_orax=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "$*"; exit 1; }

# The output of an earlier run, finished by hand.
previous=$(printf ';\tORAX_Z8   1.0   28-I-1994\r\n\tNOP\t; finished by hand\r\n')
temporaries() { find . -name '.out.*' | wc -l; }

for signal in INT TERM HUP; do
  printf '%s' "$previous" > out.z8
  rm -f in.fifo && mkfifo in.fifo
  "$orax_z8" -q in.fifo out.z8 2>/dev/null &
  pid=$!
  exec 3>in.fifo
  for i in $(seq 1 2000); do printf '\tMOVE #16'"'"'FF,R5\r\n'; done >&3
  # The program reads the lines and waits for more: halfway through its run.
  for _ in $(seq 1 100); do [ "$(temporaries)" -gt 0 ] && break; sleep 0.05; done
  [ "$(temporaries)" -eq 1 ] || fail "SIG$signal: no temporary output while running"
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  exec 3>&-
  [ "$status" -gt 128 ] || fail "SIG$signal: exit code $status, expected the signal's"
  [ "$(cat out.z8)" = "$previous" ] || fail "SIG$signal: the previous output changed"
  [ "$(temporaries)" -eq 0 ] || fail "SIG$signal: a temporary file is left behind"
  [ ! -e 'out.z8~' ] || fail "SIG$signal: a backup was made"
done

# /dev/zero is one endless line: it is read and skipped beyond what is
# kept, with memory flat, until the run is stopped.
for program in "$orax_z8" "$z8_orax"; do
  "$program" -q /dev/zero out.zero 2>/dev/null &
  pid=$!
  sleep 1
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid"
  [ "${peak:-0}" -gt 0 ] || fail "$program: no memory reading"
  # Well under what a second of /dev/zero kept whole would take (gigabytes).
  [ "$peak" -lt 200000 ] || fail "$program: $peak kB of memory for /dev/zero"
  [ ! -e out.zero ] || fail "$program: an output of a stopped run"
  [ "$(temporaries)" -eq 0 ] || fail "$program: a temporary file is left behind"
done
echo "interrupted runs leave the previous output; /dev/zero keeps memory flat"
