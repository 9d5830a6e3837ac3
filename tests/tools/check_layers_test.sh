#!/usr/bin/env bash
# The layer check on one case: "source" is this tree, which must pass; any other case is a small
# tree of tests/fixtures/layers: the tree "tree" (three rooms whose edges and includes go
# downwards, one inner-header include listed), or that tree with the files of the case's folder
# laid over it. The check's output must be the case's expected.out, line for line, and its exit
# status 0 for the two trees that pass and 1 for every case that breaks a rule.
#
# Each expected.out was written by the check and read against its case: it names the one change
# the case makes (the edge, include, cycle, folder or list line) and nothing else.
#
#   check_layers_test.sh CASE       (LAYER_CHECK may name the built check program)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check_layers.sh"
case=$1
if [ "$case" = source ]; then
  out=$(bash "$check" "$root" 2>&1) || { echo "FAILED: the tree breaks its layers:"; echo "$out"; exit 1; }
  echo "$out"
  exit 0
fi
fixtures=$root/tests/fixtures/layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$fixtures/tree" "$work/t"
[ "$case" = tree ] || (cd "$fixtures/$case" && find . -type f ! -name expected.out -exec cp --parents {} "$work/t" \;)
bash "$check" "$work/t" > "$work/out" 2>&1
status=$?
want=1
[ "$case" = tree ] || [ "$case" = build-trees ] && want=0
fail=0
if [ $status != $want ]; then
  echo "FAILED: exit status $status, expected $want"
  fail=1
fi
if ! diff -u "$fixtures/$case/expected.out" "$work/out"; then
  echo "FAILED: the output differs from $case/expected.out"
  fail=1
fi
[ $fail = 0 ] && cat "$work/out"
exit $fail
