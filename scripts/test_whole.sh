#!/usr/bin/env bash
# Runs every test binary of a build folder whole, in one process: once in its own order and
# once with its tests shuffled by a seed this script prints, so that a test that depends on
# state an earlier test left behind, or that breaks a later one, fails here.
#
#   test_whole.sh BUILD_DIR [SEED]
#   SEEDS=3 test_whole.sh BUILD_DIR     # three shuffled runs (seeds SEED, SEED+1, SEED+2)
#
# The binaries, their working folders and their environments are those ctest knows; a binary
# that ctest runs under two environments (the editor's tests with and without the window back
# end) runs once under each. SEEDS (default 1) shuffled runs follow the run in order, with the
# seeds SEED, SEED+1, ...; SEED defaults to a fresh one (1 to 99999): a failure names its seed,
# and `test_whole.sh BUILD_DIR SEED` repeats it. The binaries run at most JOBS at a time (the
# number of cores by default). Exit code 0 when every binary passed.
set -euo pipefail
dir=$(cd "$1" && pwd)
seed=${2:-$((RANDOM % 99999 + 1))}
jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
seeds=$(seq "$seed" $((seed + ${SEEDS:-1} - 1)) | paste -sd ' ')
echo "whole test binaries of $dir, in order and shuffled with --gtest_random_seed= each of $seeds"

# One line per distinct binary, working folder and environment: tab-separated, the
# environment as space-separated NAME=VALUE words.
(cd "$dir" && ctest --show-only=json-v1) | jq -r '
  .tests[]
  | select(.command != null and (.command | map(test("--gtest_filter")) | any))
  | [.command[0],
     ((.properties // []) | map(select(.name == "WORKING_DIRECTORY") | .value) | first // "."),
     ((.properties // []) | map(select(.name == "ENVIRONMENT") | .value | join(" ")) | first // "")]
  | @tsv' | sort -u > "$logs/binaries"

run_binary() {
  local binary=$1 work=$2 environment=$3 log=$4
  # shellcheck disable=SC2086  # the environment is a list of words
  (
    cd "$work" || exit 1
    env $environment "$binary" --gtest_brief=1 || exit 1
    for s in $seeds; do
      echo "shuffled with seed $s"
      env $environment "$binary" --gtest_shuffle --gtest_random_seed="$s" --gtest_brief=1 || exit 1
    done
  ) > "$log" 2>&1
}

n=0
while IFS=$'\t' read -r binary work environment; do
  n=$((n + 1))
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  ( if run_binary "$binary" "$work" "$environment" "$logs/$n.log"; then touch "$logs/$n.ok"; fi ) &
done < "$logs/binaries"
wait

failed=0
n=0
passed=0
while IFS=$'\t' read -r binary work environment; do
  n=$((n + 1))
  name="$(basename "$binary")${environment:+ ($environment)}"
  if [ -e "$logs/$n.ok" ]; then
    echo "passed whole: $name"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED whole: $name ($(grep -o 'shuffled with seed [0-9]*' "$logs/$n.log" | tail -n 1 || echo "in order"))"
    grep -E '^\[  FAILED  \]|Failure|rror' "$logs/$n.log" | head -n 40 || tail -n 40 "$logs/$n.log"
  fi
done < "$logs/binaries"
echo "whole: $passed passed, $failed failed"
[ "$failed" = 0 ]
