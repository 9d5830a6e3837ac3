#!/usr/bin/env bash
# Builds calc, runs it on the example component in a scratch copy and shows what it left: the
# run status, the listing, the results as tables, and the names of its status screens.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$root/scripts/build.sh" | tail -n 1)
# The installation the example runs against: the profile table written for the tests.
export RAZIZIV="$root/tests/fixtures/radede"
export DATA="$RAZIZIV/DATA"
work=$(mktemp -d)
cp -r "$root/examples/portal/." "$work/"
# The status screens of the run, as numbered PNG files.
export PLANEFRAME_SCREEN_DIR="$work/screens"
mkdir -p "$PLANEFRAME_SCREEN_DIR"
cd "$work"
echo "== calc PORT in $work"
set +e
"$dir/bin/calc" PORT
rc=$?
set -e
echo "== exit code $rc; files left:"
ls -l
for f in PORT.RTI PORT.ERF PORTxx.dru; do
  if [ -f "$f" ]; then echo "== $f"; iconv -f CP850 -t UTF-8 "$f" || cat "$f"; fi
done
echo "== results per load case (from PORTsyst.xtr, PORTklst.xtr and PORTlast.xtr)"
"$dir/tests/tools/result_tables" . PORT || echo "(no result tables)"
echo "== status screens of the run in $PLANEFRAME_SCREEN_DIR:"
(cd "$PLANEFRAME_SCREEN_DIR" && ls -- *.png 2>/dev/null | paste -sd ' ') || echo "(none)"
