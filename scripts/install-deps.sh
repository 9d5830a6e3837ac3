#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
          libfreetype-dev libpng-dev fonts-dejavu-core
          libsdl2-dev libimgui-dev  # the editor's window back end (platform/sdl)
          xvfb xdotool x11-apps  # the editor's real-X-window program test
          clang  # clang: the fuzz targets (scripts/fuzz.sh)
          jq  # reads ctest's list of tests for the whole-binary runs (scripts/test_whole.sh)
          calculix-ccx)  # the peer finite-element program of the run benchmark (bench/README.md)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo=sudo
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
