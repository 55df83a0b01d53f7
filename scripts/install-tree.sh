#!/usr/bin/env bash
# Lays out the programs' drive-C tree in $WINEPREFIX (default ~/.wine):
#   C:\Corvathen\Config, C:\Corvathen\PROGRAMS (with Orbanex), C:\Corvathen\Fragments\Joint,
#   C:\Morvalentix\Molecules (the sample library, only when that folder is empty), the sample
#   recipe as C:\Corvathen\Config\ToJoin.txt when there is none, and C:\Corvathen\Config\ToCalculate.ini
#   naming the sample Water folder when there is none, so Orbanex has a model on its first run.
# Usage: install-tree.sh [--orbanex PATH] [--samples DIR]
# Existing folders are found case-insensitively, as the programs find them; nothing is deleted.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
orbanex="$root/build/symmetry/Orbanex"
samples="$root/samples"
while [ $# -gt 0 ]; do
  case "$1" in
    --orbanex) orbanex="$2"; shift 2 ;;
    --samples) samples="$2"; shift 2 ;;
    *) echo "usage: $0 [--orbanex PATH] [--samples DIR]" >&2; exit 2 ;;
  esac
done

prefix="${WINEPREFIX:-$HOME/.wine}"
if [ -d "$prefix/dosdevices/c:" ]; then drive_c="$prefix/dosdevices/c:"; else drive_c="$prefix/drive_c"; fi

# The folder below $1 named $2, matched case-insensitively; created when there is none.
folder() {
  local base="$1" name="$2" match
  match="$(find "$base" -mindepth 1 -maxdepth 1 -type d -iname "$name" -print -quit 2>/dev/null || true)"
  if [ -z "$match" ]; then match="$base/$name"; mkdir -p "$match"; fi
  printf '%s\n' "$match"
}
# folder_path BASE A B C ...: each component in turn.
folder_path() {
  local dir="$1"; shift
  for part in "$@"; do dir="$(folder "$dir" "$part")"; done
  printf '%s\n' "$dir"
}

mkdir -p "$drive_c"
config="$(folder_path "$drive_c" Corvathen Config)"
programs="$(folder_path "$drive_c" Corvathen PROGRAMS)"
joint="$(folder_path "$drive_c" Corvathen Fragments Joint)"
molecules="$(folder_path "$drive_c" Morvalentix Molecules)"

if [ -x "$orbanex" ]; then
  install -m 755 "$orbanex" "$programs/Orbanex"
else
  echo "install-tree: no Orbanex at $orbanex; C:\\Corvathen\\PROGRAMS is left without it" >&2
fi

if [ -d "$samples" ] && [ -z "$(ls -A "$molecules")" ]; then
  cp -R "$samples"/* "$molecules"/   # not the dot files of the source tree
fi

recipe="$(find "$config" -maxdepth 1 -type f -iname ToJoin.txt -print -quit)"
if [ -z "$recipe" ] && [ -f "$samples/fragments/ToJoin.txt" ]; then
  cp "$samples/fragments/ToJoin.txt" "$config/ToJoin.txt"
fi

current="$(find "$config" -maxdepth 1 -type f -iname ToCalculate.ini -print -quit)"
water="$(find "$molecules" -mindepth 1 -maxdepth 1 -type d -iname Water -print -quit)"
if [ -z "$current" ] && [ -n "$water" ]; then
  # One line, the folder in its Windows form with the closing backslash, CR LF as the programs write it.
  printf 'C:\\Morvalentix\\Molecules\\%s\\\r\n' "$(basename "$water")" >"$config/ToCalculate.ini"
fi

echo "install-tree: drive C in $drive_c (joint folder $joint)"
