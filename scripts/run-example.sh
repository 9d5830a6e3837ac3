#!/usr/bin/env bash
# Builds calc, runs it on the example component in a scratch copy and shows what it left.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(bash "$root/scripts/build.sh" | tail -n 1)
# The installation the example runs against: the profile table written for the tests.
export RAZIZIV="$root/tests/fixtures/radede"
export DATA="$RAZIZIV/DATA"
work=$(mktemp -d)
cp -r "$root/examples/portal/." "$work/"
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
echo "== result extracts and pictures written:"
ls -l -- *.xtr *.pvw 2>/dev/null || echo "(none)"
if [ -f PORTL001.pvw ]; then
  echo "== PORTL001.pvw (results of load case 1)"
  iconv -f CP850 -t UTF-8 PORTL001.pvw || cat PORTL001.pvw
fi
