#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: ./run.sh [molvista|fusolet|orbanex]
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh"
# Lay out the drive-C tree the programs expect (configuration, programs, sample library).
bash "$root/scripts/install-tree.sh"
case "${1:-molvista}" in
  molvista) exec "$root/build/builder/Molvista" ;;
  fusolet)  exec "$root/build/joiner/Fusolet" ;;
  orbanex)  exec "$root/build/symmetry/Orbanex" ;;
  *) echo "usage: $0 [molvista|fusolet|orbanex]" >&2; exit 2 ;;
esac
