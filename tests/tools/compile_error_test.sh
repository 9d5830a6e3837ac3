#!/usr/bin/env bash
# A compile error is shown by both commands of README.md: in a scratch copy of this tree, a line
# that does not compile is planted in a header of the copy, and the output of `scripts/test.sh`
# and of `scripts/run-example.sh` must each hold the compiler's message for that line (its
# file:line: and "error"), and each must fail.
#
# The copy's build folder is configured first and then told to include the planted header in
# front of every unit (-include, after the compiler checks of the first configure), and the
# commands build one job at a time: the first unit each compiles fails, so the test costs a
# configure and two failed compiles, not a build.
#
#   compile_error_test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/tree
mkdir -p "$copy"

# The tree's files, without its build folders.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$copy"
else
  (cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name .git -exec cp -R {} "$copy" \;)
fi

planted=$copy/common/planted_error.h
echo "int broken_by_the_test = ;" >"$planted"
cmake -S "$copy" -B "$copy/build" -G Ninja >"$work/configure.log" 2>&1 &&
  cmake -S "$copy" -B "$copy/build" -DCMAKE_CXX_FLAGS="-include $planted" >>"$work/configure.log" 2>&1 ||
  { echo "FAILED: the scratch copy does not configure:"; cat "$work/configure.log"; exit 1; }

fail=0
check() {  # check NAME STATUS: the command failed and its output (in $work/NAME.out) shows the message
  local name=$1 status=$2 message
  if [ "$status" = 0 ]; then
    echo "FAILED: $name exited 0 on a tree that does not compile"
    fail=1
  fi
  message=$(grep -m 1 "planted_error.h:1:[0-9]*: error:" "$work/$name.out") &&
    { echo "$name shows: $message"; return 0; }
  echo "FAILED: the output of $name has no compiler message for the planted line; its last lines:"
  tail -n 30 "$work/$name.out"
  fail=1
}
JOBS=1 bash "$copy/scripts/test.sh" >"$work/test.sh.out" 2>&1
check test.sh $?
JOBS=1 bash "$copy/scripts/run-example.sh" >"$work/run-example.sh.out" 2>&1
check run-example.sh $?
exit $fail
