#!/usr/bin/env bash
# Builds and runs all tests: the plain build, then the build with address and
# undefined-behaviour sanitizers. Each build's tests run under ctest, one process per test,
# and then every test binary whole (scripts/test_whole.sh), in order and shuffled.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for sanitize in 0 1; do
  dir=$(SANITIZE=$sanitize bash "$root/scripts/build.sh" | tail -n 1)
  ( cd "$dir" && ctest --output-on-failure -j "${JOBS:-$(nproc)}" )
  bash "$root/scripts/test_whole.sh" "$dir"
done
