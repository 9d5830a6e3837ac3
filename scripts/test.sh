#!/usr/bin/env bash
# Builds and runs all tests: the plain build, then the build with address and
# undefined-behaviour sanitizers. Every test binary then runs whole (scripts/test_whole.sh), in
# its order and shuffled with a printed seed, in both builds. The plain build's tests also run
# under ctest, one process per test: the one run in which a test finds no state that another
# test left behind in its process, so a test that leans on an earlier one fails there every
# time, not only when a shuffle puts it first. The sanitized build runs under ctest only the
# entries that are not GoogleTest cases (the script tests of tests/tools); starting the
# sanitizer runtime once per test would cost more than all its whole runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for sanitize in 0 1; do
  SANITIZE=$sanitize bash "$root/scripts/build.sh"
  dir=$root/build
  if [ "$sanitize" = 1 ]; then dir=$root/build-sanitize; fi
  if [ "$sanitize" = 0 ]; then
    ( cd "$dir" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" )
  else
    # The names of the entries whose command is no GoogleTest binary, as one anchored regex.
    scripts=$(cd "$dir" && ctest --show-only=json-v1 | jq -r '
      [.tests[] | select(.command != null and (.command | map(test("--gtest_filter")) | any | not))
       | .name | gsub("(?<c>[][.*+?()|{}^$\\\\])"; "\\\(.c)")] | "^(" + join("|") + ")$"')
    ( cd "$dir" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" -R "$scripts" )
  fi
  bash "$root/scripts/test_whole.sh" "$dir"
done
