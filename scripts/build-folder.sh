#!/usr/bin/env bash
# Prints the build folder of the compiler that CXX names: build/ for the default compiler (CXX
# unset), build-<compiler>/ for another (build-clang++-19/ for CXX=clang++-19). With --programs,
# the folder of ./run.sh's build of the programs alone: the same name followed by -programs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name=build
read -r compiler rest <<<"${CXX:-}" || true
if [ -n "$compiler" ]; then
  name="build-$(basename "$compiler")${rest:+-$rest}"
  name="${name//[^A-Za-z0-9._+-]/-}"
fi
if [ "${1:-}" = --programs ]; then name="$name-programs"; fi
printf '%s\n' "$root/$name"
