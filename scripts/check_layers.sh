#!/usr/bin/env bash
# The layer check: every library edge and every include of the tree goes downwards in the table
# of rooms of README.md ("Layout"), the link graph has no cycle, a room is entered only through
# its door (besides the inner-header includes that remain, scripts/inner_includes.txt) and every
# source folder has its line. The work is done by scripts/layer_check.cpp, built here once per
# version of its source (or the program LAYER_CHECK names, as the tests build it).
#
#   check_layers.sh [ROOT]      (ROOT defaults to the source tree of this script)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(cd "$here/.." && pwd)}
program=${LAYER_CHECK:-}
if [ -z "$program" ]; then
  source=$here/layer_check.cpp
  sum=$(cksum < "$source" | cut -d' ' -f1)
  program=${TMPDIR:-/tmp}/planeframe-layer-check-$(id -u)-$sum
  if [ ! -x "$program" ]; then
    # Built under a name of its own and renamed, so that checks started at once never run half a file.
    partial=$(mktemp "$program.XXXXXX")
    g++ -std=c++20 -O1 -Wall -Wextra -o "$partial" "$source"
    mv -f "$partial" "$program"
  fi
fi
exec "$program" "$root"
