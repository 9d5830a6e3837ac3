#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder it must not use: every library uses
# only the libraries below it. The table names, per folder, the folders whose headers it may
# include besides its own (a folder not in the table may include anything).
#
#   check_layers.sh [ROOT]      (ROOT defaults to the source tree of this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# folder                 may include headers of
read -r -d '' table <<'TABLE' || true
common
platform/kvx             common platform/screen
platform/screen          common
pictures
platform/vemogrft        common platform/kvx platform/screen
platform/vemowin         common platform/kvx platform/screen
platform/win32           common
platform/sdl             common platform/kvx platform/screen platform/vemowin platform/vemogrft
calc/run/base            common platform/kvx
calc/sections            common calc/run/base
calc/run/conversion      common calc/run/base calc/sections
calc/run/model           common calc/run/base calc/sections calc/run/conversion
calc/analysis            common calc/run/base calc/sections calc/run/conversion calc/run/model calc/memberdesign
calc/extracts            common calc/run/base calc/sections calc/run/conversion calc/run/model calc/analysis
calc/run/screen          common platform/kvx platform/screen platform/vemowin calc/run/base calc/sections calc/run/conversion calc/run/model calc/analysis
calc/concrete/kernel     common
calc/concrete/model      common calc/concrete/kernel
calc/memberdesign        common calc/run/base calc/sections calc/concrete/kernel
calc/checks              common platform/vemowin platform/vemogrft platform/kvx calc/run/base calc/sections calc/extracts calc/concrete/model calc/concrete/kernel
editor/core              common platform/kvx platform/screen platform/vemowin platform/vemogrft
editor/loads             common platform/kvx platform/screen platform/vemowin platform/vemogrft editor/core
editor/sections          common platform/kvx platform/screen platform/vemowin platform/vemogrft editor/core
editor                   common platform/kvx platform/screen platform/vemowin platform/vemogrft platform/sdl editor/core editor/loads editor/sections
patch                    common platform/win32
calc/run                 common platform/kvx calc/run/base calc/sections calc/run/conversion calc/run/model calc/analysis calc/extracts calc/run/screen calc/checks calc/memberdesign
TABLE

declare -A allowed
while read -r folder uses; do
  [ -n "$folder" ] || continue
  allowed[$folder]=" $folder $uses "
done <<< "$table"

# The folders' own files (a sub-folder is a library of its own with its own table line), then one
# grep over all of them: lines "file:number:text". Each program started costs a noticeable time on
# a loaded machine, so the check starts three in all rather than three per folder. The outputs
# are taken whole and split at the line ends (read and mapfile would take them from a pipe byte by
# byte, a system call each).
folders=()
for folder in "${!allowed[@]}"; do
  [ -d "$root/$folder" ] && folders+=("$root/$folder")
done
split_lines() { IFS=$'\n'; set -f; lines=($1); set +f; IFS=$' \t\n'; }
lines=()
if [ "${#folders[@]}" -gt 0 ]; then
  split_lines "$(find "${folders[@]}" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | sort)"
fi
files=("${lines[@]}")
lines=()
if [ "${#files[@]}" -gt 0 ]; then
  split_lines "$(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${files[@]}" || true)"
fi

violations=0
for line in "${lines[@]}"; do
  file=${line%%:*}
  rest=${line#*:}
  number=${rest%%:*}
  folder=${file%/*}
  folder=${folder#"$root"/}
  [[ $rest =~ include[[:space:]]+\"([^\"]+)\" ]] || continue
  header=${BASH_REMATCH[1]}
  [[ $header == */* ]] || continue
  dir=${header%/*}
  [ "$dir" = . ] && continue
  # Headers of the tree only (the first part names a top folder of the tree).
  [ -d "$root/${dir%%/*}" ] || continue
  case ${allowed[$folder]} in
    *" $dir "*) ;;
    *)
      echo "${file#"$root"/}:$number: includes $header, but $folder may use only:${allowed[$folder]}"
      violations=$((violations + 1))
      ;;
  esac
done

if [ "$violations" -gt 0 ]; then
  echo "$violations include(s) against the layers" >&2
  exit 1
fi
echo "layers: every include goes downwards"
