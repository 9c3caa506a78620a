#!/usr/bin/env bash
# assemble.sh Z8_ASSEMBLE SOURCE BINARY [LISTING]
# Assembles an asl-dialect Z8 source with the project's assembler
# (z8_assemble) and writes its code bytes, lowest address used to highest,
# to BINARY; with LISTING, also the statements that made code ("FILE LINE
# ADDRESS BYTES" a line). The messages go to standard error as
# FILE:LINE:COLUMN: error: MESSAGE, and the exit status is non-zero when the
# source does not assemble. Include files are found beside the source.
set -euo pipefail
assembler=${1:?usage: assemble.sh Z8_ASSEMBLE SOURCE BINARY [LISTING]}
src=${2:?}; out=${3:?}; listing=${4:-}
assembler=$(readlink -f "$assembler")
out=$(readlink -f "$out")
args=()
[ -n "$listing" ] && args=(-L "$(readlink -f "$listing")")
( cd "$(dirname "$src")" && "$assembler" "${args[@]}" asl "$(basename "$src")" "$out" ) >&2
