#!/usr/bin/env bash
# The layer check passes on the tree and on a small tree whose includes go downwards, and fails,
# naming the file and the header, as soon as a lower folder includes a header of a higher one.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAILED: $*"; status=1; }

bash "$check" "$root" > "$work/tree.out" 2>&1 || fail "the tree itself breaks its layers: $(cat "$work/tree.out")"

mkdir -p "$work/t/common" "$work/t/calc/run/base" "$work/t/calc/analysis"
echo '#pragma once' > "$work/t/common/records.h"
printf '#include "calc/run/base/work_array.h"\n#include "common/records.h"\n#include <vector>\n' \
  > "$work/t/calc/run/base/work_array.cpp"
echo '#pragma once' > "$work/t/calc/run/base/work_array.h"
printf '#include "calc/run/base/work_array.h"\n' > "$work/t/calc/analysis/assembly.cpp"
bash "$check" "$work/t" > "$work/down.out" 2>&1 || fail "includes downwards are refused: $(cat "$work/down.out")"

# The deliberately wrong include: the base includes a header of the analysis.
echo '#include "calc/analysis/assembly.h"' >> "$work/t/calc/run/base/work_array.cpp"
if bash "$check" "$work/t" > "$work/up.out" 2>&1; then
  fail "an include upwards passes"
elif ! grep -q 'calc/run/base/work_array.cpp:4: includes calc/analysis/assembly.h' "$work/up.out"; then
  fail "the refusal does not name the file and the header: $(cat "$work/up.out")"
fi
[ $status = 0 ] && echo "layer check: passes downwards, fails upwards"
exit $status
