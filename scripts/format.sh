#!/usr/bin/env bash
# Formats every C++ file of the tree (the files git knows) with the layout of .clang-format.
#   scripts/format.sh            rewrites the files in place
#   scripts/format.sh --check    changes nothing; lists the files whose layout differs (exit 1 if any)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "format.sh: clang-format is missing (Debian package clang-format)" >&2
  exit 2
fi
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  differing=0
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      differing=1
    fi
  done
  exit "$differing"
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --style=file -i
echo "formatted ${#files[@]} files"
