#!/usr/bin/env bash
# Runs two calc binaries on the same components and compares every file they leave with cmp.
#
#   compare_outputs.sh OLD_CALC NEW_CALC [MAKE_FRAME_INPUT]
#
# Components: examples/portal, every fixture folder of tests/fixtures/conversion (its <id>.EIN),
# and the generated frames of bench/ (24 x 30 with 1 and 5 segments, 10 load cases; with
# LOAD_CASES_98=1 also 98 load cases; with MODE20=1 also the mode-20 frame, fixed and on ground
# beams). MAKE_FRAME_INPUT defaults to bench/make_frame_input
# beside NEW_CALC's build folder. The status screens are not compared: they show the free
# memory of the moment. Exit code 0 when every file is byte-identical.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_CALC NEW_CALC [MAKE_FRAME_INPUT]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
frame_tool=${3:-$(dirname "$new")/../bench/make_frame_input}
[ -x "$frame_tool" ] && frame_tool=$(realpath "$frame_tool")
export RAZIZIV="$root/tests/fixtures/radede"
export DATA="$RAZIZIV/DATA"
unset PLANEFRAME_PHASE_TRACE PLANEFRAME_SCREEN_DIR PLANEFRAME_DRAW_TRACE
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
compared=0

# run_component NAME ID SOURCE_EIN: one run per binary, then cmp of every file it leaves.
run_component() {
  local name=$1 id=$2 input=$3 side calc dir
  for side in old new; do
    if [ $side = old ]; then calc=$old; else calc=$new; fi
    dir="$scratch/$name/$side"
    mkdir -p "$dir/run"
    cp "$input" "$dir/run/$id.EIN"
    # The user cross sections the editor saves beside the input: without them the run stops.
    [ -f "$(dirname "$input")/${id}QUER.EIN" ] && cp "$(dirname "$input")/${id}QUER.EIN" "$dir/run/"
    (cd "$dir/run" && "$calc" "$id" > stdout.txt 2> stderr.txt; echo "exit $?" > exit.txt)
  done
  local a="$scratch/$name/old/run" b="$scratch/$name/new/run" f
  local list_a list_b
  list_a=$(cd "$a" && find . -type f | sort)
  list_b=$(cd "$b" && find . -type f | sort)
  if [ "$list_a" != "$list_b" ]; then
    echo "DIFFER $name: the runs leave different files"
    diff <(echo "$list_a") <(echo "$list_b") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
  local bad=0
  while IFS= read -r f; do
    [ -f "$b/$f" ] || continue
    compared=$((compared + 1))
    if ! cmp -s "$a/$f" "$b/$f"; then
      echo "DIFFER $name: ${f#./}"
      bad=1
    fi
  done <<< "$list_a"
  if [ $bad = 1 ]; then failures=$((failures + 1)); else echo "same   $name ($(echo "$list_a" | wc -l) files, $(cat "$a/exit.txt"))"; fi
  rm -rf "$scratch/$name"
}

run_component portal PORT "$root/examples/portal/PORT.EIN"
for folder in "$root"/tests/fixtures/conversion/*/; do
  for input in "$folder"*.EIN; do
    base=$(basename "$input" .EIN)
    case $base in *YYTK) continue ;; esac
    run_component "$(basename "$folder")" "$base" "$input"
  done
done

if [ -x "$frame_tool" ]; then
  cases="1:10 5:10"
  [ "${LOAD_CASES_98:-0}" = 1 ] && cases="$cases 1:98 5:98"
  for c in $cases; do
    segments=${c%%:*} loads=${c##*:}
    mkdir -p "$scratch/inputs"
    "$frame_tool" "$scratch/inputs/FRAM.EIN" 24 30 "$segments" "$loads" > /dev/null
    run_component "frame-${segments}seg-${loads}lc" FRAM "$scratch/inputs/FRAM.EIN"
  done
  if [ "${MODE20:-0}" = 1 ]; then
    for ground in 0 1; do
      mkdir -p "$scratch/inputs"
      "$frame_tool" "$scratch/inputs/FRAM.EIN" 24 30 1 10 20 "$ground" > /dev/null
      run_component "frame-mode20-ground${ground}" FRAM "$scratch/inputs/FRAM.EIN"
    done
  fi
else
  echo "no make_frame_input at $frame_tool: frames skipped" >&2
  failures=$((failures + 1))
fi

echo "$compared files compared, $failures components differ"
[ $failures = 0 ]
