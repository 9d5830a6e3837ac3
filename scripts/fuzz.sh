#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (into build-fuzz/, address and
# undefined-behaviour sanitizers on) and runs each for the given number of seconds (default 60),
# as many at once as there are cores (JOBS).
# The corpora start from the fixtures and examples and grow in build-fuzz/corpus/<target>; an
# input that crashes or trips a sanitizer is kept in build-fuzz/findings/ and fails the script.
# Each target's last lines (executions, coverage) go to build-fuzz/logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed" >&2
  exit 1
fi
dir="$root/build-fuzz"
targets=(fuzz_records fuzz_conversion fuzz_kernel_input fuzz_profile_table fuzz_record_file fuzz_patch_readers
  fuzz_postview fuzz_check_reader fuzz_user_sections fuzz_system_extract fuzz_saved_model fuzz_section_store
  fuzz_check_types fuzz_result_readers)
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFUZZ=ON -DBUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

# Seeds: the files a target reads, with the bytes in front that the target takes as its choices.
seed() {  # seed <target> <name> <prefix bytes as printf format> <file>
  local out="$dir/corpus/$1/seed-$2"
  [ -e "$out" ] && return 0
  { printf "$3"; cat "$4"; } >"$out"
}
for t in "${targets[@]}"; do mkdir -p "$dir/corpus/$t"; done
mkdir -p "$dir/findings" "$dir/logs"
n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  case "$f" in
    *YYTK.EIN|*yytk.ein) seed fuzz_kernel_input "$n" "" "$f" ;;
    *) seed fuzz_conversion "$n" "" "$f" ;;
  esac
  seed fuzz_records "$n" '\x1b' "$f"
  seed fuzz_check_reader "$n" "" "$f"
done < <(find "$root/tests/fixtures" "$root/examples" -iname '*.ein' -print0)
while IFS= read -r -d '' f; do
  n=$((n + 1))
  seed fuzz_profile_table "$n" 'IPE300          ' "$f"
done < <(find "$root/tests/fixtures" -name RADEDE -size -64k -print0)
while IFS= read -r -d '' f; do
  n=$((n + 1))
  case "$f" in
    *.OLI) seed fuzz_postview "$n" '\x02' "$f" ;;
    *) seed fuzz_postview "$n" '\x00' "$f" ;;
  esac
done < <(find "$root/tests/fixtures" \( -iname '*syst.pvw' -o -name '*.OLI' \) -print0)
for f in "$root"/tests/fixtures/patch/*; do
  n=$((n + 1))
  seed fuzz_patch_readers "$n" '\x01' "$f"
done
printf '\x00HOME=TIKO\nVKVX=4.0\nNKVX=4.2\nvmin = 5a\nVNEW=5b\n' >"$dir/corpus/fuzz_patch_readers/seed-options"
printf '\x02[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR=REG_EXPAND_SZ:%%HOME%%/kvx\n' \
  >"$dir/corpus/fuzz_patch_readers/seed-registry"
# An empty pair: .DIR of 20 bytes (magic, N = 0, E = 4, entry offset 16, start word 4), .DAT the magic.
printf '\x02\x14\x00\x00\x00BSQF\x00\x00\x00\x00\x04\x00\x00\x00\x10\x00\x00\x00\x04\x00\x00\x00BSQF' \
  >"$dir/corpus/fuzz_record_file/seed-empty"

while IFS= read -r -d '' f; do
  n=$((n + 1))
  case "$f" in
    *[qQ][uU][eE][rR].[eE][iI][nN]) seed fuzz_user_sections "$n" '\x01' "$f" ;;
    *[xX][xX][tT][kK].[eE][iI][nN]) seed fuzz_saved_model "$n" "" "$f" ;;
    *.[dD][kK][sS]) seed fuzz_section_store "$n" "" "$f" ;;
    *.def) seed fuzz_check_types "$n" "" "$f" ;;
    *) seed fuzz_system_extract "$n" "" "$f" ;;
  esac
done < <(find "$root/tests/fixtures" "$root/examples" "$root/editor/data" -size -64k \( -iname '*quer.ein' -o \
  -iname '*xxtk.ein' -o -iname '*.dks' -o -name nachweis.def -o -iname '*syst.xtr' -o -iname '*last.xtr' -o -iname '*lkom.xtr' -o \
  -iname '*klst.xtr' -o -iname '*klkm.xtr' \) -print0)
# The readers of the tables' tools: the extracts and check files kept among the fixtures (the
# corpus of the repository adds those of the hall example's run).
while IFS= read -r -d '' f; do
  n=$((n + 1))
  case "$f" in
    *syst.xtr) seed fuzz_result_readers "$n" '\x00\x00\x00' "$f" ;;
    *[aA][0-9][0-9][0-9].[pP][vV][wW]) seed fuzz_result_readers "$n" '\x03\x00\x00' "$f" ;;
    *.[pP][vV][wW]) seed fuzz_result_readers "$n" '\x04\x06\x00' "$f" ;;
    *[yY][yY][tT][kK].[eE][iI][nN]) seed fuzz_result_readers "$n" '\x02\x00\x00' "$f" ;;
  esac
done < <(find "$root/tests/fixtures" -size -64k \( -iname '*syst.xtr' -o -iname '*[ANXT][0-9][0-9][0-9].pvw' -o \
  -iname '*yytk.ein' \) -print0)
# The corpora kept in the repository (the seeds and what the campaigns found worth keeping).
for t in "${targets[@]}"; do
  if [ -d "$root/tests/fuzz/corpus/$t" ]; then cp -n "$root/tests/fuzz/corpus/$t"/* "$dir/corpus/$t/" 2>/dev/null || true; fi
done

# The targets run JOBS at a time (the number of cores by default), each for its seconds on a core
# of its own; their lines follow in the list's order.
run_target() {  # run_target <target>: its log in logs/, and logs/<target>.ok when it passed
  rm -f "$dir/logs/$1.ok"
  # Standard output (the run's console lines) is closed; the fuzzer reports on standard error.
  if ( cd "$dir/findings" && "$dir/fuzz/$1" -max_total_time="$seconds" -close_fd_mask=1 -print_final_stats=1 \
         -artifact_prefix="$dir/findings/$1-" "$dir/corpus/$1" ) >"$dir/logs/$1.log" 2>&1; then
    touch "$dir/logs/$1.ok"
  fi
}
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${JOBS:-$(nproc)}" ]; do wait -n || true; done
  run_target "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
  log="$dir/logs/$t.log"
  status=ok
  [ -e "$dir/logs/$t.ok" ] || { status=FAILED; failed=1; }
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  echo "$t: $status, ${execs:-?} executions, ${cov:-cov: ?} (log: $log)"
done
exit "$failed"
