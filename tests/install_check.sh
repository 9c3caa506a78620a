#!/usr/bin/env bash
# Installs the build into a fresh prefix, runs both programs from there and
# renders their manual pages, which must give no warning.
set -eu
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
for program in ORAX_Z8 Z8_ORAX; do
  version=$("$prefix/bin/$program" --version)
  [[ $version == "$program "* ]] || { echo "$program --version gave: $version"; exit 1; }
  page="$prefix/share/man/man1/$program.1"
  [ -f "$page" ] || { echo "no manual page $page"; exit 1; }
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
  text=$(MANWIDTH=80 man -M "$prefix/share/man" "$program" 2>&1)
  for section in SYNOPSIS OPTIONS DIALOGUE DIAGNOSTICS "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" <<< "$text" || { echo "$program(1) has no $section"; exit 1; }
  done
done
