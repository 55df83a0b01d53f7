#!/usr/bin/env bash
# Installs what is missing, builds the three programs, and starts one:
#   ./run.sh [molvista|fusolet|orbanex]
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
case "${1:-molvista}" in
  molvista) program=builder/Molvista ;;
  fusolet) program=joiner/Fusolet ;;
  orbanex) program=symmetry/Orbanex ;;
  *) echo "usage: $0 [molvista|fusolet|orbanex]" >&2; exit 2 ;;
esac
bash "$root/scripts/build.sh" --programs
build="$(bash "$root/scripts/build-folder.sh" --programs)"
# Lay out the drive-C tree the programs expect (configuration, programs, sample library).
bash "$root/scripts/install-tree.sh" --orbanex "$build/symmetry/Orbanex"
exec "$build/$program"
