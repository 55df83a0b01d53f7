#!/usr/bin/env bash
# Configures and builds into the folder of the compiler that CXX names (scripts/build-folder.sh).
#   scripts/build.sh             every target, tests too, with compiler warnings as errors
#                                (./test.sh and CI)
#   scripts/build.sh --programs  only Molvista, Fusolet and Orbanex and what they need, warnings
#                                left as warnings, so that a newer compiler or Qt still builds them
#                                (./run.sh)
# Further arguments go to CMake after the defaults (-DCORVATHEN_WERROR=OFF turns the errors back
# into warnings). CMake's output is kept in the folder's configure.log and shown whole only when
# the configure fails; otherwise its line naming the compiler and Qt is shown.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
options=(-DCORVATHEN_WERROR=ON)
targets=()
folder_options=()
if [ "${1:-}" = --programs ]; then
  shift
  options=(-DCORVATHEN_WERROR=OFF)
  targets=(--target Molvista Fusolet Orbanex)
  folder_options=(--programs)
fi
bash "$root/scripts/install-deps.sh"
build="$(bash "$root/scripts/build-folder.sh" "${folder_options[@]}")"

# CMake keeps the compiler a folder was first configured with, whatever CXX says later: a folder
# configured with another compiler than the one CMake would take now is configured afresh.
wanted=""
read -r wanted _ <<<"${CXX:-}" || true
if [ -z "$wanted" ]; then
  for name in c++ g++ clang++; do
    if command -v "$name" >/dev/null 2>&1; then wanted="$name"; break; fi
  done
fi
wanted="$(command -v "$wanted" 2>/dev/null || true)"
cached="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)"
for argument in "$@"; do
  case "$argument" in -DCMAKE_CXX_COMPILER=* | -DCMAKE_CXX_COMPILER:*) wanted="" ;; esac
done
if [ -n "$cached" ] && [ -n "$wanted" ] && [ "$cached" != "$wanted" ]; then
  echo "build: $build was configured with $cached; configuring it afresh with $wanted"
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi

mkdir -p "$build"
log="$build/configure.log"
if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "build: configuring $build failed (the output above is kept in $log)" >&2
  exit 1
fi
sed -n 's/^-- \(Corvathen: .*\)$/\1/p' "$log"
if grep -q '^CMake .*Warning' "$log"; then echo "build: CMake gave warnings, see $log"; fi
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
