#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (or those named as arguments), only
# when some are missing: as root, or through sudo; without either it names them and the command
# that installs them, and stops. A CXX naming clang (CXX=clang++-19) adds that compiler's package.
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6opengl6-dev
          libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
          xvfb xauth fonts-dejavu-core openbox)
if [ $# -gt 0 ]; then packages=("$@"); fi
compiler=""
read -r compiler _ <<<"${CXX:-}" || true
case "$(basename "${compiler:-c++}")" in
  clang++-[0-9]* | clang-[0-9]*) packages+=("clang-${compiler##*-}") ;;
  clang++ | clang) packages+=(clang) ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: no dpkg-query, so nothing is checked or installed here; the build needs" \
       "these Debian packages or their like: ${packages[*]}" >&2
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing Debian packages: ${missing[*]}" >&2
  echo "Install them as root (there is no sudo here), then run this again:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
