#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with SANITIZE=1), showing the build's
# progress and every message of the compiler.
set -euo pipefail
# JOBS sets how many compile and test jobs run at once (the number of cores by default).
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
if [ "${SANITIZE:-0}" = 1 ]; then
  dir="$root/build-sanitize"; extra=(-DSANITIZE=ON)
else
  dir="$root/build"; extra=()
fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
echo "built in $dir"
