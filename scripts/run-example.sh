#!/usr/bin/env bash
# Builds calc and the tools that show its results, runs it on the example components in scratch
# copies and shows what they left: for the portal the run status, the results as tables, its
# status screens and its result pictures, naming the listing as the file to open; for the
# columns, whose design checks leave a detail print list, its result pictures, the print list
# as a text file to open, the utilisation of each check at each detail point with the governing
# combination and along every member (check_tables); for the steel hall of the second-order
# analysis its run status, its load collectives and buckling set as tables and pictures and,
# last, the utilisations of its steel check along the members. The build shows its progress and,
# should it fail, the compiler's messages.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
dir="$root/build"
cmake -S "$root" -B "$dir" -G Ninja >/dev/null
# Only calc and the tools: the tests are built by scripts/test.sh.
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target calc result_tables print_list_text result_picture check_tables
tools="$dir/tests/tools"
# The installation the examples run against: the profile table written for the tests.
export RAZIZIV="$root/tests/fixtures/radede"
export DATA="$RAZIZIV/DATA"
work=$(mktemp -d)

# pictures ID: every result picture of the run as a PNG in pictures/.
pictures() {
  mkdir -p pictures
  local p
  for p in "$1"L[0-9][0-9][0-9].pvw "$1"K[0-9][0-9][0-9].pvw; do
    [ -f "$p" ] || continue
    "$tools/result_picture" "$1syst.pvw" "$p" "pictures/${p%.pvw}.png" || echo "(no picture of $p)"
  done
  # The load collectives of an iterative analysis have no picture files: drawn from the extracts.
  local n
  if [ -f "$1lkom.xtr" ]; then
    for n in $("$tools/result_tables" . "$1" | sed -n 's/^Load collective \([0-9]*\):.*/\1/p'); do
      "$tools/result_picture" "$1syst.pvw" "$1lkom.xtr" "$n" "pictures/$1-collective-$n.png" || echo "(no picture of collective $n)"
    done
  fi
  echo "== result pictures (frame, deformed shape, M, N and Q) in $PWD/pictures:"
  (cd pictures && ls -- *.png 2>/dev/null | paste -sd ' ') || echo "(none)"
}

# The portal.
mkdir -p "$work/portal"
cp -r "$root/examples/portal/." "$work/portal/"
# The status screens of the run, as numbered PNG files.
export PLANEFRAME_SCREEN_DIR="$work/portal/screens"
mkdir -p "$PLANEFRAME_SCREEN_DIR"
cd "$work/portal"
echo "== calc PORT in $PWD"
set +e
"$dir/bin/calc" PORT
rc=$?
set -e
echo "== exit code $rc; files left:"
ls -l
for f in PORT.RTI PORT.ERF; do
  if [ -f "$f" ]; then echo "== $f"; iconv -f CP850 -t UTF-8 "$f" || cat "$f"; fi
done
if [ -f PORTxx.dru ]; then echo "== the listing of the run (code page 850): $PWD/PORTxx.dru"; fi
echo "== results per load case (from PORTsyst.xtr, PORTklst.xtr and PORTlast.xtr)"
"$tools/result_tables" . PORT || echo "(no result tables)"
echo "== status screens of the run in $PLANEFRAME_SCREEN_DIR:"
(cd "$PLANEFRAME_SCREEN_DIR" && ls -- *.png 2>/dev/null | paste -sd ' ') || echo "(none)"
pictures PORT
unset PLANEFRAME_SCREEN_DIR

# The columns with their steel and timber checks.
mkdir -p "$work/columns"
cp -r "$root/examples/columns/." "$work/columns/"
cd "$work/columns"
echo "== calc COLS in $PWD"
set +e
"$dir/bin/calc" COLS >/dev/null
rc=$?
set -e
echo "== exit code $rc; files left:"
ls
"$tools/print_list_text" COLSNWLB.OLI >COLSNWLB.txt
echo "== the detail print list COLSNWLB.OLI as text (also in $PWD/COLSNWLB.txt)"
cat COLSNWLB.txt
pictures COLS
echo "== utilisations at the detail points (from the plain text of COLSNWLB.OLI, in COLSNWLB.txt)"
# Per detail point and check: the utilisation U of every combination; the largest governs.
awk '
  function flush() { if (check != "") printf "   %-28s U = %s  governing: %s\n", check, best, governing; check = "" }
  /^ Detailnachweispunkt/ { flush(); sub(/^ /, ""); print; next }
  /^ Nachweis [0-9]+:/ { flush(); check = $0; sub(/^ /, "", check); best = -1; next }
  /^  (Extremierung|Lastkollektiv) [0-9]+:/ { combination = $0; sub(/^  /, "", combination); next }
  /^  Zusammenfassung:/ { combination = ""; next }
  /Max. Ausnutzung:/ && check != "" && combination != "" {
    u = $0; sub(/.*U = /, "", u); sub(/ .*/, "", u)
    if (u + 0 > best + 0) { best = u; governing = combination }
  }
  END { flush() }' COLSNWLB.txt
echo "== utilisations of the checks along the members (check_tables, from the checks' postview files)"
"$tools/check_tables" . COLS pictures || echo "(no utilisation tables)"

# The steel hall (a gable frame made with the editor): second order (mode 20), its steel stress
# check over the load collectives the editor generated after DIN 18800.
mkdir -p "$work/hall"
cp -r "$root/examples/hall/." "$work/hall/"
cd "$work/hall"
echo "== calc HALL in $PWD"
set +e
"$dir/bin/calc" HALL >/dev/null
rc=$?
set -e
echo "== exit code $rc; run status:"
iconv -f CP850 -t UTF-8 HALL.RTI || cat HALL.RTI
if [ -f HALLnw.rti ]; then echo "== status of the checks (HALLnw.rti)"; cat HALLnw.rti; fi
echo "== results per load collective and buckling set (result_tables)"
"$tools/result_tables" . HALL || echo "(no result tables)"
pictures HALL
echo "== utilisations of the steel check along the members (check_tables, from the checks' postview files)"
"$tools/check_tables" . HALL pictures || echo "(no utilisation tables)"
